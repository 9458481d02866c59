// SPDX-License-Identifier: MIT
#include "posix_file.h"

#include "autostart.h"
#include "failing_sync.h"
#include "store_test_util.h"
#include "table_rows.h"
#include "user_registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace posix = quorvel::posix;
using quorvel::testing::FailingSync;
using quorvel::testing::FailSyncs;
using quorvel::testing::readAll;

namespace {

// What the user database says in this program: a fixed home, or no entry.
bool g_userDatabase = true;

} // namespace

// Stands in for the C library's getpwuid in this program and ignores the uid: the ConfigHome rows
// expect its fixed home when HOME is empty or unset, and no entry at all while g_userDatabase is
// false.
extern "C" passwd* getpwuid(uid_t)
{
    // Static storage, so the pointer handed back stays valid after return, as callers of getpwuid
    // expect; only pw_dir is ever set.
    static char home[] = "/home/from-passwd";
    static passwd entry{};
    entry.pw_dir = home;
    return g_userDatabase ? &entry : nullptr;
}

namespace quorvel::posix {

// Parameter lists print the name, not the bytes.
void PrintTo(Temporary temporary, std::ostream* os)
{
    *os << (temporary == Temporary::Fixed ? "fixed" : "unique");
}

} // namespace quorvel::posix

namespace {

using quorvel::testing::rows::PrintTo;

// Returns the permission bits, including setuid, setgid and sticky (masked with 07777), or 0 when
// stat fails, so a missing path never matches an expected mode such as 0640.
mode_t modeOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Counts only the direct entries of dir, without recursing; the replace test expects 1, which
// means only the target remains and no temporary file was left behind.
int entriesIn(const fs::path& dir)
{
    int n = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(dir))
        ++n;
    return n;
}

// A disk with room for only a few bytes more: writes past the limit fail with
// EFBIG, as they would with ENOSPC on a full one.
class FullDisk {
public:
    // Lowers only the soft file size limit, to 16 bytes for the whole process. SIGXFSZ is ignored
    // first because exceeding RLIMIT_FSIZE would otherwise end the process; with it ignored, the
    // write fails with EFBIG instead.
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = 16;
        // The hard limit is copied unchanged from m_old, so the destructor can raise the soft
        // limit back without privileges.
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    // Undoes both changes in reverse order, so the small limit lasts only while the owning
    // optional holds the object.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old{};
    // Previous SIGXFSZ disposition as returned by std::signal, put back by the destructor.
    void (*m_signal)(int) = nullptr;
};

enum class Fault {
    None,
    FullDisk,
    ReadOnlyFolder,
    FileSyncFails,
    FolderSyncFails,
    FolderSyncUnsupported
};

struct FaultRow {
    const char* name;
    Fault fault;
    int error;     // what replaceFile returns
    bool replaced; // the new contents are in place afterwards
};

// Each FaultRow is crossed with both Temporary kinds, giving 12 cases, and every case gets a fresh
// folder from SetUp.
class ReplaceFile : public ::testing::TestWithParam<std::tuple<FaultRow, posix::Temporary>> {
protected:
    void SetUp() override { dir = quorvel::testing::makeTempFolder("posix-file"); }
    void TearDown() override
    {
        // ReadOnlyFolder rows leave dir without owner write permission, and remove_all could not
        // delete the entries inside it until that permission is restored.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_P(ReplaceFile, ReportsTheFailedStepAndLeavesNoTemporaryFile)
{
    const auto& [row, temporary] = GetParam();
    const fs::path target = dir / "file";
    std::ofstream(target) << "old";
    // At 4096 bytes, the update is far past FullDisk's 16-byte limit, so that fault must stop the
    // write.
    const std::string updated(4096, 'n');

    int error = -1;
    {
        // The fault objects live in this inner block, so each destructor undoes its fault before
        // the checks below read the file and list the folder.
        std::optional<FullDisk> fullDisk;
        std::optional<FailSyncs> failingSync;
        std::optional<quorvel::testing::Unprivileged> user;
        switch (row.fault) {
        case Fault::None: break;
        case Fault::FullDisk: fullDisk.emplace(); break;
        case Fault::ReadOnlyFolder:
            // Removes write permission from the folder, so no new file can be created there; the
            // row expects EACCES and the old contents.
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            user.emplace(dir);
            break;
        case Fault::FileSyncFails: failingSync.emplace(FailingSync::File); break;
        case Fault::FolderSyncFails: failingSync.emplace(FailingSync::Folder); break;
        // With EINVAL on a folder fsync, the row expects replaceFile to report success.
        case Fault::FolderSyncUnsupported: failingSync.emplace(FailingSync::Folder, EINVAL); break;
        }
        error = posix::replaceFile(target.string(), updated, 0640, temporary);
    }

    EXPECT_EQ(error, row.error) << std::strerror(error);
    // On any failure before the rename, the old contents must still be there, untouched.
    EXPECT_EQ(readAll(target), row.replaced ? updated : "old");
    if (row.replaced) {
        EXPECT_EQ(modeOf(target), 0640u);
    }
    // Exactly one entry whatever the fault: the target, with no temporary file left over.
    EXPECT_EQ(entriesIn(dir), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReplaceFile,
    ::testing::Combine(
        ::testing::Values(FaultRow{"none", Fault::None, 0, true},
                          FaultRow{"full_disk", Fault::FullDisk, EFBIG, false},
                          FaultRow{"read_only_folder", Fault::ReadOnlyFolder, EACCES, false},
                          FaultRow{"file_sync_fails", Fault::FileSyncFails, EIO, false},
                          // The rename happened but may not last: still a failed write.
                          FaultRow{"folder_sync_fails", Fault::FolderSyncFails, EIO, true},
                          // A file system that cannot sync folders at all.
                          FaultRow{"folder_sync_unsupported", Fault::FolderSyncUnsupported, 0, true}),
        ::testing::Values(posix::Temporary::Fixed, posix::Temporary::Unique)),
    [](const auto& info) {
        // Joins the row name with the Temporary name printed by the PrintTo above, for example
        // "full_disk_unique".
        return std::string(std::get<0>(info.param).name) + "_"
            + ::testing::PrintToString(std::get<1>(info.param));
    });

struct ReadRow {
    const char* name;
    const char* path; // under the test's folder
    posix::ReadStatus status;
    // Expected contents of the output string after the call.
    const char* text;
};

class ReadFile : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadFile, ReadsOnlyRegularFilesWithoutBlocking)
{
    const fs::path dir = quorvel::testing::makeTempFolder("posix-read");
    std::ofstream(dir / "file") << "contents";
    std::ofstream(dir / "empty");
    fs::create_directory(dir / "folder");
    // Opening a fifo for reading blocks until a writer appears, so the Failed row for it also
    // shows that readFile does not wait.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    // Starts non-empty, so every row with "" shows that readFile clears text even when it returns
    // Absent or Failed.
    std::string text = "stale";
    EXPECT_EQ(posix::readFile((dir / GetParam().path).string(), text), GetParam().status);
    EXPECT_EQ(text, GetParam().text);
    fs::remove_all(dir);
}

// A path through a regular file ("file/x") counts as Absent, like a plain missing name, while a
// folder or fifo counts as Failed.
INSTANTIATE_TEST_SUITE_P(Places, ReadFile,
                         ::testing::Values(ReadRow{"file", "file", posix::ReadStatus::Ok, "contents"},
                                           ReadRow{"empty", "empty", posix::ReadStatus::Ok, ""},
                                           ReadRow{"missing", "missing", posix::ReadStatus::Absent, ""},
                                           ReadRow{"under_a_file", "file/x", posix::ReadStatus::Absent,
                                                   ""},
                                           ReadRow{"folder", "folder", posix::ReadStatus::Failed, ""},
                                           ReadRow{"fifo", "fifo", posix::ReadStatus::Failed, ""}),
                         quorvel::testing::rows::rowName);

TEST(MakeFolders, CreatesPrivateFoldersAndRefusesWhatIsInTheWay)
{
    const fs::path dir = quorvel::testing::makeTempFolder("posix-folders");
    std::ofstream(dir / "file");

    // Creates every missing level, and each one must get mode 0700.
    EXPECT_TRUE(posix::makeFolders((dir / "a" / "b" / "c").string()));
    for (const fs::path& created : {dir / "a", dir / "a" / "b", dir / "a" / "b" / "c"})
        EXPECT_EQ(modeOf(created), 0700u) << created;
    // An existing folder counts as success; a file in the way, or a path that passes through a
    // file, counts as failure.
    EXPECT_TRUE(posix::makeFolders((dir / "a").string()));
    EXPECT_FALSE(posix::makeFolders((dir / "file").string()));
    EXPECT_FALSE(posix::makeFolders((dir / "file" / "sub").string()));

    // With a made read-only, the nested creation must fail under Unprivileged and leave nothing
    // behind.
    fs::permissions(dir / "a", fs::perms::owner_read | fs::perms::owner_exec);
    {
        quorvel::testing::Unprivileged user(dir);
        EXPECT_FALSE(posix::makeFolders((dir / "a" / "new").string()));
    }
    EXPECT_FALSE(fs::exists(dir / "a" / "new"));
    // Restores write permission so remove_all can clean up.
    fs::permissions(dir / "a", fs::perms::owner_all);
    fs::remove_all(dir);
}

struct HomeRow {
    const char* name;
    const char* xdg;  // nullptr: unset
    const char* home; // nullptr: unset
    bool userDatabase;
    const char* configHome;
};

// SetUp saves only the variables that are set. TearDown unsets both, then restores the saved ones,
// so a variable that was unset before stays unset; it also resets the fake user database.
class ConfigHome : public ::testing::TestWithParam<HomeRow> {
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"})
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
    }
    void TearDown() override
    {
        g_userDatabase = true;
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("HOME");
        for (const auto& [name, value] : m_saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// The store and the autostart entry follow one rule.
TEST_P(ConfigHome, StoreAndAutostartAgree)
{
    const HomeRow& row = GetParam();
    // A null value unsets the variable rather than setting it empty; the empty_xdg and no_xdg rows
    // rely on that difference.
    const auto put = [](const char* name, const char* value) {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    put("XDG_CONFIG_HOME", row.xdg);
    put("HOME", row.home);
    g_userDatabase = row.userDatabase;

    const std::string expected = row.configHome;
    // The store's folder and the autostart entry must both be built on the same configHome root.
    EXPECT_EQ(posix::configHome(), expected);
    EXPECT_EQ(quorvel::configDirectory(), expected + "/quorvel");
    EXPECT_EQ(quorvel::autostartEntryPath(), expected + "/autostart/quorvel.desktop");
}

// XDG_CONFIG_HOME is used only when it is absolute and non-empty; otherwise HOME/.config is used.
// When HOME is empty or unset, the home from the user database is used instead, and "./.config"
// when there is none.
INSTANTIATE_TEST_SUITE_P(
    Environments, ConfigHome,
    ::testing::Values(HomeRow{"xdg", "/x/config", "/h", true, "/x/config"},
                      HomeRow{"relative_xdg_is_ignored", "x/config", "/h", true, "/h/.config"},
                      HomeRow{"empty_xdg", "", "/h", true, "/h/.config"},
                      HomeRow{"no_xdg", nullptr, "/h", true, "/h/.config"},
                      HomeRow{"empty_home", nullptr, "", true, "/home/from-passwd/.config"},
                      HomeRow{"no_home", nullptr, nullptr, true, "/home/from-passwd/.config"},
                      HomeRow{"no_home_anywhere", nullptr, nullptr, false, "./.config"}),
    quorvel::testing::rows::rowName);

} // namespace
