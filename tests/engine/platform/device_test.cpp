#include "engine/platform/device.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::resetForTests(); }
    void TearDown() override {
        Device::resetForTests();
        Engine::resetForTests();
    }
};

TEST_F(DeviceTest, StartsHeadlessWithThePlatformDefaults) {
    EXPECT_EQ(Device::screenWidth(), 800);
    EXPECT_EQ(Device::screenHeight(), 480);
    EXPECT_EQ(Device::vibrationCount(), 0);
    EXPECT_EQ(Device::targetFrameRate(), Device::kNoFrameRateTarget);
    EXPECT_EQ(Device::sleepTimeout(), Device::kSystemSleepSetting);
    EXPECT_FALSE(Device::runInBackground());
    EXPECT_EQ(Device::requestedResolution(), std::nullopt);
}

TEST_F(DeviceTest, KeepsWhatTheGameSets) {
    Device::vibrate();
    Device::vibrate();
    EXPECT_EQ(Device::vibrationCount(), 2);

    Device::setRunInBackground(true);
    Device::setResolution(800, 480, true);
    Device::setSleepTimeout(Device::kNeverSleep);
    Device::setTargetFrameRate(30);
    EXPECT_TRUE(Device::runInBackground());
    EXPECT_EQ(Device::requestedResolution(), (Device::Resolution{800, 480, true}));
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
    EXPECT_EQ(Device::targetFrameRate(), 30);

    Device::setScreenSize(1280, 768);
    EXPECT_EQ(Device::screenWidth(), 1280);
    EXPECT_EQ(Device::screenHeight(), 768);
}

TEST_F(DeviceTest, RefusesSizesThatAreNotPositive) {
    LogCapture log;
    Device::setScreenSize(0, 480);
    Device::setScreenSize(800, -1);
    Device::setResolution(0, 0, true);
    EXPECT_EQ(Device::screenWidth(), 800);
    EXPECT_EQ(Device::screenHeight(), 480);
    EXPECT_EQ(Device::requestedResolution(), std::nullopt);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(DeviceTest, QuitAsksTheFrameLoopToEnd) {
    EXPECT_FALSE(Device::quitRequested());
    Device::quit();
    EXPECT_TRUE(Device::quitRequested());
    EXPECT_TRUE(Engine::quitRequested());
}

} // namespace
} // namespace engine
