// SPDX-License-Identifier: MIT
#include "expect_store_error.h"
#include "failing_sync.h"
#include "file_registry.h"
#include "settings_store.h"
#include "store_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quorvel::FileRegistry;
using quorvel::SettingsStore;
using quorvel::testing::expectStoreError;
using quorvel::testing::FailingSync;
using quorvel::testing::FailSyncs;
using quorvel::testing::readAll;

namespace {

// The baseline store holds Lng as "1", which later checks read back to see that a failed or stray
// write changed nothing.
const char* const kStored = "Windows Registry Editor Version 5.00\n\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n"
                            "\"Lng\"=\"1\"\n";

// Each test gets its own temporary folder; a test may point store elsewhere before calling readLng
// or writeLng.
class TargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = quorvel::testing::makeTempFolder("target");
        store = dir / "registry.reg";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void put(const fs::path& path, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the next line runs.
        std::ofstream(path, std::ios::binary) << text;
    }
    // A new FileRegistry per call makes each read go to the file the way a later start would; ""
    // comes back when Lng is absent.
    std::string readLng()
    {
        FileRegistry registry(store.string());
        return SettingsStore(registry, quorvel::kProgramKey).readText(quorvel::kCommon, "Lng", "");
    }
    void writeLng(int value)
    {
        FileRegistry registry(store.string());
        SettingsStore(registry, quorvel::kProgramKey).writeInteger(quorvel::kCommon, "Lng", value);
    }

    fs::path dir;
    fs::path store;
};

// A store that is a symlink is read and written at its target, the link stays.
TEST_F(TargetTest, SymlinkedStoreIsWrittenThroughToItsTarget)
{
    fs::create_directories(dir / "dotfiles" / "quorvel");
    const fs::path target = dir / "dotfiles" / "quorvel" / "registry.reg";
    put(target, kStored);
    fs::create_symlink("dotfiles/quorvel/registry.reg", dir / "link.reg");
    fs::create_directories(dir / "config");
    // The chain resolves as config/registry.reg to ../link.reg, that is dir/link.reg, and on to
    // dotfiles/quorvel/registry.reg, since relative targets are resolved against each link's own
    // folder.
    store = dir / "config" / "registry.reg";
    fs::create_symlink("../link.reg", store); // a chain of two links

    EXPECT_EQ(readLng(), "1");
    writeLng(0);

    // Replacing the file by renaming onto the store's path would have turned the link into a
    // regular file; these two checks show the link itself was left as it was.
    EXPECT_TRUE(fs::is_symlink(store));
    EXPECT_EQ(fs::read_symlink(store), "../link.reg");
    EXPECT_NE(readAll(target).find("\"Lng\"=\"0\""), std::string::npos);
    EXPECT_EQ(readLng(), "0");
    // The temporary file lived beside the target and is gone.
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(store.string() + ".tmp"));
}

TEST_F(TargetTest, DanglingSymlinkCreatesItsTarget)
{
    // The link's relative target resolves to dir/elsewhere.reg, which does not exist until the
    // write creates it.
    fs::create_symlink("elsewhere.reg", store);
    writeLng(1);
    EXPECT_TRUE(fs::is_symlink(store));
    EXPECT_TRUE(fs::is_regular_file(dir / "elsewhere.reg"));
    EXPECT_EQ(readLng(), "1");
}

// A device, a FIFO or a folder in the store's place (directly or behind a
// link) fails every read and write with the store's messages, without
// blocking, and is never replaced.
TEST_F(TargetTest, NonRegularStoreFailsAndIsNeverReplaced)
{
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    const struct {
        const char* name;
        fs::path place;
        bool link;
    } rows[] = {
        {"link to /dev/null", "/dev/null", true},
        {"link to a FIFO", fifo, true},
        {"a FIFO", fifo, false},
        {"link to a folder", dir / "folder", true},
        {"a folder", dir / "folder", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // This clears only the previous row's link, since a row that moved the FIFO or folder into
        // the store's place moved it back at its end.
        fs::remove_all(store);
        if (row.link)
            fs::create_symlink(row.place, store);
        else
            fs::rename(row.place, store);
        // The type of the entry itself, not of what it points to, is taken before any call so the
        // end of the row can show nothing replaced it.
        const auto type = fs::symlink_status(store).type();

        FileRegistry registry(store.string());
        SettingsStore settings(registry, quorvel::kProgramKey);
        expectStoreError([&] { settings.readInteger(quorvel::kCommon, "Lng", 0); },
                         "Failed to get data for 'Lng'");
        expectStoreError([&] { settings.writeInteger(quorvel::kCommon, "Lng", 1); },
                         "Failed to create key Common");
        {
            // Inside a batch the same error must come out, whether it is raised by the write or by
            // the commit.
            quorvel::WriteBatch batch(registry);
            expectStoreError(
                [&] {
                    settings.writeInteger(quorvel::kCommon, "Lng", 1);
                    batch.commit();
                },
                "Failed to create key Common");
        }

        EXPECT_EQ(fs::symlink_status(store).type(), type);
        if (!row.link)
            fs::rename(store, row.place);
    }
    // The target of the first row's link is still a character device, so nothing was ever written
    // onto it.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(TargetTest, SyncFailuresAreWriteErrors)
{
    put(store, kStored);
    for (const FailingSync failing : {FailingSync::File, FailingSync::Folder}) {
        SCOPED_TRACE(failing == FailingSync::File ? "file" : "folder");
        // The failing sync lives in a unique_ptr so that reset can end it before the checks below
        // and before the next row.
        auto failed = std::make_unique<FailSyncs>(failing);
        FileRegistry registry(store.string());
        SettingsStore settings(registry, quorvel::kProgramKey);
        expectStoreError([&] { settings.writeInteger(quorvel::kCommon, "Started", 2); },
                         "Failed to set data for 'Started'");
        quorvel::WriteBatch batch(registry);
        settings.writeInteger(quorvel::kCommon, "Marker", 0);
        // In a batch the sync happens at commit, and the error still names the value that was
        // written.
        expectStoreError([&] { batch.commit(); }, "Failed to set data for 'Marker'");
        failed.reset();
        EXPECT_FALSE(fs::exists(store.string() + ".tmp"));
    }
    // A failing file sync never replaced the store.
    EXPECT_EQ(readLng(), "1");
}

// Only the store's own temporary name goes, only where the store's lock
// file shows a writer has been, and it is never read as data.
TEST_F(TargetTest, StartRemovesOnlyTheStrayTemporaryFile)
{
    put(store, kStored);
    // The stray file holds Lng "7", so a read that took it as data would not give "1".
    put(store.string() + ".tmp",
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n"
        "\"Lng\"=\"7\"\n");
    // .tmp2 and other.reg.tmp are names close to the store's temporary one, which must both
    // survive.
    put(store.string() + ".tmp2", "x");
    put(dir / "other.reg.tmp", "x");
    EXPECT_EQ(readLng(), "1");

    // No writer has held the lock here yet: nothing is touched or created.
    EXPECT_FALSE(FileRegistry(store.string()).removeStrayTemporary());
    EXPECT_TRUE(fs::exists(store.string() + ".tmp"));
    // Checking for the stray file created no lock file either.
    EXPECT_FALSE(fs::exists(store.string() + ".lock"));

    writeLng(0);
    // The first real write leaves a lock file behind, and only from then on is a .tmp next to the
    // store treated as a writer's leftover.
    EXPECT_TRUE(fs::exists(store.string() + ".lock"));
    put(store.string() + ".tmp", "left by a killed writer");
    EXPECT_TRUE(FileRegistry(store.string()).removeStrayTemporary());
    // Once the stray file is gone a second check finds nothing and reports false.
    EXPECT_FALSE(FileRegistry(store.string()).removeStrayTemporary());
    EXPECT_FALSE(fs::exists(store.string() + ".tmp"));
    EXPECT_TRUE(fs::exists(store.string() + ".tmp2"));
    EXPECT_TRUE(fs::exists(dir / "other.reg.tmp"));
    EXPECT_EQ(readLng(), "0");
}

} // namespace
