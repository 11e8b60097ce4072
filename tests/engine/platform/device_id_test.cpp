#include "engine/platform/device_id.hpp"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/data_folder.hpp"
#include "tests/engine/platform/platform_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;

class DeviceIdTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeviceId::resetForTests();
        DataFolder::setOverride({});
    }
    TempFolder dir;
};

TEST_F(DeviceIdTest, IsMadeOnceAndKept) {
    const fs::path file = dir / "device_id";
    const std::string id = DeviceId::loadOrCreate(file);
    EXPECT_TRUE(DeviceId::isValid(id)) << id;
    EXPECT_EQ(readFile(file), id + "\n");
    EXPECT_EQ(DeviceId::loadOrCreate(file), id);
}

TEST_F(DeviceIdTest, IsRandomPerInstallationEvenWithTheGameSeedFixed) {
    Random::seed(7);
    const std::string first = DeviceId::loadOrCreate(dir / "a");
    Random::seed(7);
    const std::string second = DeviceId::loadOrCreate(dir / "b");
    EXPECT_NE(first, second);
}

TEST_F(DeviceIdTest, AnEmptyOrCorruptFileIsReplacedAndLoggedWithoutTheId) {
    const std::string stale = "0123456789abcdef0123456789abcdef";
    for (const std::string& content : {std::string(), std::string("\n"), std::string("not an id"),
                                      stale.substr(0, 31), stale + "0", std::string("0123456789ABCDEF0123456789ABCDEF"),
                                      std::string("0123456789abcdef\n0123456789abcdef"), std::string(1, '\0') + stale}) {
        const fs::path file = dir / "device_id";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        LogCapture log;
        const std::string id = DeviceId::loadOrCreate(file);
        EXPECT_TRUE(DeviceId::isValid(id));
        EXPECT_EQ(readFile(file), id + "\n");
        ASSERT_EQ(log.lines().size(), 1u) << content;
        EXPECT_TRUE(log.contains("new id")) << log.lines()[0];
        EXPECT_FALSE(log.contains(id)) << "the id went to the log";
    }
}

TEST_F(DeviceIdTest, TrailingLineBreaksAreAccepted) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    std::ofstream(dir / "device_id") << id << "\r\n";
    LogCapture log;
    EXPECT_EQ(DeviceId::loadOrCreate(dir / "device_id"), id);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DeviceIdTest, AnIdThatCannotBeKeptStillServesThisRun) {
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    const std::string id = DeviceId::loadOrCreate(dir / "file" / "device_id");
    EXPECT_TRUE(DeviceId::isValid(id));
    EXPECT_TRUE(log.contains("this run only"));

    // A folder where the file should be: unreadable and not replaceable, but no crash.
    fs::create_directory(dir / "device_id");
    log.clear();
    EXPECT_TRUE(DeviceId::isValid(DeviceId::loadOrCreate(dir / "device_id")));
    EXPECT_TRUE(log.contains("this run only"));
}

TEST_F(DeviceIdTest, GetUsesTheDataFolderAndCaches) {
    DataFolder::setOverride(dir / "data");
    const std::string id = DeviceId::get();
    EXPECT_EQ(readFile(dir / "data" / "device_id"), id + "\n");
    fs::remove(dir / "data" / "device_id");
    EXPECT_EQ(DeviceId::get(), id);

    DeviceId::inject("fixed");
    EXPECT_EQ(DeviceId::get(), "fixed");
    DeviceId::inject(std::nullopt);
    EXPECT_EQ(DeviceId::get(), id);
}

} // namespace
} // namespace engine
