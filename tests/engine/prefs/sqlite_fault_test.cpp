// Faults a real machine meets, made for real in a child process: a full disk, too few file
// handles, no permission, a read-only folder. None of them may cost the player the profile.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/store_integrity.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::integrityOf;
using testing::readFile;
using testing::TempFolder;

constexpr const char* kMoney = "1234";
constexpr const char* kItems = R"([{"t":3,"l":2},{"t":0,"l":1}])";

// A profile worth keeping, several pages long.
void writeProfile(const fs::path& path) {
    SqlitePreferenceStore store(path);
    store.setString("money", kMoney);
    store.setString("powerUp", kItems);
    for (int i = 0; i < 40; ++i) store.setString("carStatus_" + std::to_string(i), std::string(300, 'c'));
    ASSERT_TRUE(store.flush());
}

bool anyCopyAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) return true;
    return false;
}

// What the child saw of its run.
struct Seen {
    std::string money, items;   // as read at the start
    bool firstFlush = false;    // with the fault
    std::string problem;        // saveProblem() after it
    std::string log;            // every line of the store's log
    bool laterFlush = false;    // after the fault went away
};

class SmallDisk;

struct Fault {
    std::string name;
    // Before the child starts: makes the folder with the profile in it and the fault; false skips
    // the case.
    std::function<bool(const fs::path& folder, SmallDisk& disk)> arrange;
    // In the child: before the store opens, and once it is open.
    std::function<void()> beforeOpen;
    std::function<void(const fs::path& folder)> afterOpen;
    // In the child, once the first flush has failed; empty when the fault cannot go away.
    std::function<void(const fs::path& folder)> cure;
    bool profileReadable = true;
    std::string problem;
};

void writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Runs one game's worth of store use in a child: read the profile, spend the items for money, flush.
Seen runInChild(const Fault& fault, const fs::path& folder) {
    int report[2];
    if (pipe(report) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        // The report goes out on fd 3, and nothing else is open: file-handle limits count from 4.
        dup2(report[1], 3);
        for (int fd = 4; fd < 1024; ++fd) close(fd);
        if (fault.beforeOpen) fault.beforeOpen();
        Seen seen;
        {
            LogCapture log;
            SqlitePreferenceStore store(folder / "prefs.sqlite");
            seen.money = store.getString("money");
            seen.items = store.getString("powerUp");
            if (fault.afterOpen) fault.afterOpen(folder);
            store.setString("money", "999");
            store.setString("powerUp", "[]");
            seen.firstFlush = store.flush();
            seen.problem = store.saveProblem();
            if (fault.cure) {
                fault.cure(folder);
                seen.laterFlush = store.flush();
            }
            for (const auto& line : log.lines()) seen.log += line + "\n";
        }
        const std::string text = seen.money + '\0' + seen.items + '\0' + (seen.firstFlush ? "1" : "0") + '\0' +
                                 seen.problem + '\0' + (seen.laterFlush ? "1" : "0") + '\0' + seen.log;
        writeAll(3, text);
        _exit(0);
    }
    close(report[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    waitpid(child, nullptr, 0);
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '\0') parts.emplace_back();
        else parts.back() += c;
    }
    parts.resize(6);
    Seen seen;
    seen.money = parts[0];
    seen.items = parts[1];
    seen.firstFlush = parts[2] == "1";
    seen.problem = parts[3];
    seen.laterFlush = parts[4] == "1";
    seen.log = parts[5];
    return seen;
}

// A small file system of its own (only root may mount one); unmounted with the object.
class SmallDisk {
public:
    bool mount(const fs::path& at, const char* options) {
        mounted_ = ::mount("vantorel-test", at.c_str(), "tmpfs", 0, options) == 0;
        if (mounted_) at_ = at;
        return mounted_;
    }
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

// Fills the folder's file system up, but for `room` bytes.
void fillUp(const fs::path& folder, std::size_t room) {
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
    truncate((folder / "filler").c_str(), static_cast<off_t>(fs::file_size(folder / "filler") - room));
}

// The unprivileged player the child becomes when the test runs as root (root ignores permissions).
std::optional<std::pair<uid_t, gid_t>> player() {
    if (geteuid() != 0) return std::pair{geteuid(), getegid()};
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return std::nullopt;
    return std::pair{nobody->pw_uid, nobody->pw_gid};
}

void becomePlayer() {
    const auto who = player();
    if (geteuid() == 0 && who && (setgid(who->second) != 0 || setuid(who->first) != 0)) _exit(90);
}

// The folder and the file belong to the player, so that only the mode keeps them out.
bool giveToPlayer(const fs::path& folder) {
    const auto who = player();
    if (!who) return false;
    fs::permissions(folder.parent_path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    for (const fs::path& p : {folder, folder / "prefs.sqlite"})
        if (chown(p.c_str(), who->first, who->second) != 0) return false;
    return true;
}

void limitFileHandles(rlim_t count) {
    rlimit limit{count, RLIM_INFINITY};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = count;
    setrlimit(RLIMIT_NOFILE, &limit);
}

void raiseFileHandles() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 1024);
    setrlimit(RLIMIT_NOFILE, &limit);
}

bool profileIn(const fs::path& folder) {
    fs::create_directories(folder);
    writeProfile(folder / "prefs.sqlite");
    return fs::exists(folder / "prefs.sqlite");
}

bool profileOnASmallDisk(const fs::path& folder, SmallDisk& disk) {
    fs::create_directories(folder);
    return disk.mount(folder, "size=512k") && profileIn(folder);
}

void freeTheDisk(const fs::path& folder) { fs::remove(folder / "filler"); }

Fault fault(std::string name, std::function<bool(const fs::path&, SmallDisk&)> arrange, std::string problem) {
    Fault f;
    f.name = std::move(name);
    f.arrange = std::move(arrange);
    f.problem = std::move(problem);
    return f;
}

bool profileOnly(const fs::path& folder, SmallDisk&) { return profileIn(folder); }

std::vector<Fault> faults() {
    std::vector<Fault> all;
    Fault f = fault("DiskFullAtStart", [](const fs::path& folder, SmallDisk& disk) {
        if (!profileOnASmallDisk(folder, disk)) return false;
        // Under the 32 KB of a journal index: some room, not enough.
        fillUp(folder, 12 * 1024);
        return true;
    }, "the disk is full");
    f.cure = freeTheDisk;
    all.push_back(f);

    f = fault("DiskFullDuringTheRun", profileOnASmallDisk, "the disk is full");
    f.afterOpen = [](const fs::path& folder) { fillUp(folder, 0); };
    f.cure = freeTheDisk;
    all.push_back(f);

    // A file size limit stands in for a full disk where no file system can be mounted.
    f = fault("FileSizeLimit", profileOnly, "the disk is full");
    f.beforeOpen = [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    f.cure = [](const fs::path&) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    all.push_back(f);

    // 4: not one file can be opened; 5 and 6: the file, but not its journal and index.
    for (rlim_t handles : {4, 5, 6}) {
        f = fault("FileHandles" + std::to_string(handles), profileOnly, "too many files are open");
        f.beforeOpen = [handles] { limitFileHandles(handles); };
        f.profileReadable = handles > 4;
        f.cure = nullptr;
        if (handles > 4) f.cure = [](const fs::path&) { raiseFileHandles(); };
        all.push_back(f);
    }

    f = fault("UnreadableFileInTheFolder", [](const fs::path& folder, SmallDisk&) {
        const fs::path file = folder / "prefs.sqlite";
        return profileIn(folder) && giveToPlayer(folder) && chown(file.c_str(), 0, 0) == 0 && chmod(file.c_str(), 0) == 0;
    }, "no permission for the data folder");
    f.beforeOpen = becomePlayer;
    f.profileReadable = false;
    all.push_back(f);

    f = fault("FolderWithoutPermission", [](const fs::path& folder, SmallDisk&) {
        return profileIn(folder) && giveToPlayer(folder) && chmod(folder.c_str(), 0) == 0;
    }, "no permission for the data folder");
    f.beforeOpen = becomePlayer;
    f.profileReadable = false;
    all.push_back(f);

    f = fault("ReadOnlyFolder", [](const fs::path& folder, SmallDisk&) {
        return profileIn(folder) && giveToPlayer(folder) && chmod(folder.c_str(), 0555) == 0;
    }, "the data folder is read-only");
    f.beforeOpen = becomePlayer;
    f.cure = [](const fs::path& folder) { chmod(folder.c_str(), 0755); };
    all.push_back(f);
    return all;
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class SqliteStoreFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SqliteStoreFault, KeepsTheProfileSaysWhyAndWritesOnceTheFaultIsGone) {
    const Fault& fault = GetParam();
    TempFolder root;
    const fs::path folder = root / "data";
    SmallDisk disk;
    if (!fault.arrange(folder, disk)) GTEST_SKIP() << "this machine cannot make the fault (needs root or a mount)";
    const std::string before = readFile(folder / "prefs.sqlite");

    Seen seen = runInChild(fault, folder);
    SCOPED_TRACE(seen.log);
    EXPECT_EQ(seen.money, fault.profileReadable ? kMoney : "") << "the profile is shown when it can be read";
    EXPECT_EQ(seen.items, fault.profileReadable ? kItems : "");
    EXPECT_FALSE(seen.firstFlush);
    EXPECT_EQ(seen.problem, fault.problem);

    chmod(folder.c_str(), 0755);
    chmod((folder / "prefs.sqlite").c_str(), 0644);
    EXPECT_EQ(integrityOf(folder / "prefs.sqlite"), "ok");
    EXPECT_FALSE(anyCopyAside(folder));
    SqlitePreferenceStore after(folder / "prefs.sqlite");
    if (fault.cure && fault.profileReadable) {
        EXPECT_TRUE(seen.laterFlush) << "the writes kept in memory go out once the fault is gone";
        EXPECT_EQ(after.getString("money"), "999");
        EXPECT_EQ(after.getString("powerUp"), "[]");
    } else {
        EXPECT_EQ(readFile(folder / "prefs.sqlite"), before) << "a profile not read is never written";
        EXPECT_EQ(after.getString("money"), kMoney);
        EXPECT_EQ(after.getString("powerUp"), kItems);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteStoreFault, ::testing::ValuesIn(faults()),
                         [](const auto& info) { return info.param.name; });

// A fresh store whose disk fills up at each step of its making (header page, journal index,
// tables, first values): never a damaged file, and everything saved once there is room.
TEST(SqliteStoreFreshOnAFullDisk, LeavesNoDamagedFileAndSavesOnceThereIsRoom) {
    for (std::size_t room = 0; room <= 64 * 1024; room += 4096) {
        SCOPED_TRACE("room " + std::to_string(room));
        TempFolder root;
        const fs::path folder = root / "data";
        fs::create_directories(folder);
        SmallDisk disk;
        if (!disk.mount(folder, "size=512k")) GTEST_SKIP() << "this machine cannot mount a small disk (needs root)";
        fillUp(folder, room);
        {
            LogCapture log;
            SqlitePreferenceStore store(folder / "prefs.sqlite");
            store.setString("money", kMoney);
            store.flush();
            freeTheDisk(folder);
            store.setString("powerUp", kItems);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(integrityOf(folder / "prefs.sqlite"), "ok");
        EXPECT_FALSE(anyCopyAside(folder));
        SqlitePreferenceStore after(folder / "prefs.sqlite");
        EXPECT_EQ(after.getString("money"), kMoney);
        EXPECT_EQ(after.getString("powerUp"), kItems);
    }
}

} // namespace
} // namespace engine
