#include "engine/platform/data_folder.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/xdg_folders.hpp"
#include "tests/engine/platform/platform_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;
using testing::TempFolder;

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::setOverride({}); }
    TempFolder dir;
    ScopedEnvironment env;
};

TEST_F(DataFolderTest, FollowsTheXdgRules) {
    env.set("HOME", (dir / "home").string());
    env.set("XDG_DATA_HOME", (dir / "xdg").string());
    env.set("XDG_CONFIG_HOME", (dir / "config").string());
    EXPECT_EQ(DataFolder::defaultPath(), dir / "xdg" / "vantorel");
    EXPECT_EQ(XdgFolders::configHome(), dir / "config");

    // A relative value is ignored, as is an empty one.
    for (const char* value : {"relative/share", ""}) {
        env.set("XDG_DATA_HOME", value);
        env.set("XDG_CONFIG_HOME", value);
        EXPECT_EQ(DataFolder::defaultPath(), dir / "home" / ".local" / "share" / "vantorel") << value;
        EXPECT_EQ(XdgFolders::configHome(), dir / "home" / ".config") << value;
    }
    env.set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DataFolder::defaultPath(), dir / "home" / ".local" / "share" / "vantorel");
}

TEST_F(DataFolderTest, HomeFallsBackToThePasswordDatabase) {
    env.set("HOME", std::nullopt);
    EXPECT_TRUE(XdgFolders::home().is_absolute());
}

TEST_F(DataFolderTest, IsCreatedOnDemandAndTheOverrideWins) {
    env.set("XDG_DATA_HOME", (dir / "xdg").string());
    EXPECT_FALSE(fs::exists(dir / "xdg"));
    EXPECT_EQ(DataFolder::path(), dir / "xdg" / "vantorel");
    EXPECT_TRUE(fs::is_directory(dir / "xdg" / "vantorel"));

    DataFolder::setOverride(dir / "run" / "one");
    EXPECT_EQ(DataFolder::path(), dir / "run" / "one");
    EXPECT_TRUE(fs::is_directory(dir / "run" / "one"));

    DataFolder::setOverride({});
    EXPECT_EQ(DataFolder::path(), dir / "xdg" / "vantorel");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsLoggedOnce) {
    std::ofstream(dir / "file") << "x";
    DataFolder::setOverride(dir / "file" / "sub");
    LogCapture log;
    EXPECT_EQ(DataFolder::path(), dir / "file" / "sub");
    DataFolder::path();
    EXPECT_EQ(log.count("cannot create"), 1u);
}

} // namespace
} // namespace engine
