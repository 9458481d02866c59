// SPDX-License-Identifier: MIT
#include "file_registry.h"
#include "settings_store.h"
#include "store_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

using quorvel::FileRegistry;
using quorvel::SettingsStore;
using quorvel::WriteBatch;

// Every test gets a fresh folder and file. Started is committed as 41 in SetUp, before any batch,
// so 41 is the value already in the file.
class WriteBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = quorvel::testing::makeTempFolder("batch");
        path = folder / "registry.reg";
        registry = std::make_unique<FileRegistry>(path.string());
        SettingsStore store(*registry, quorvel::kProgramKey);
        store.writeInteger(quorvel::kCommon, "Started", 41);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Another handle on the same file, as another process would see it.
    std::string readFromOutside(const std::string& name)
    {
        // A separate FileRegistry opened from the path sees only what reached the file.
        // "<missing>" stands for a value that is absent there.
        FileRegistry outside(path.string());
        SettingsStore store(outside, quorvel::kProgramKey);
        return store.readText(quorvel::kCommon, name, "<missing>");
    }

    std::filesystem::path folder;
    std::filesystem::path path;
    std::unique_ptr<FileRegistry> registry;
};

TEST_F(WriteBatchTest, WritesReachTheFileTogetherAtCommit)
{
    SettingsStore store(*registry, quorvel::kProgramKey);
    // The batch is opened before the writes. They are readable through the store right away, but
    // another handle sees them only after commit.
    WriteBatch batch(*registry);
    store.writeInteger(quorvel::kCommon, "Started", 42);
    store.writeText(quorvel::kUser, "Name", "Иван");
    EXPECT_EQ(store.readInteger(quorvel::kCommon, "Started", 0), 42);
    EXPECT_EQ(store.readText(quorvel::kUser, "Name", ""), "Иван");
    EXPECT_EQ(readFromOutside("Started"), "41");
    batch.commit();
    EXPECT_EQ(readFromOutside("Started"), "42");
    EXPECT_EQ(store.readText(quorvel::kUser, "Name", ""), "Иван");
}

TEST_F(WriteBatchTest, AnErrorKeepsWhatWasWrittenBeforeIt)
{
    SettingsStore store(*registry, quorvel::kProgramKey);
    // The name with a line feed makes the block end in StoreError. The test still expects the
    // Requests write made before it to be in the file afterwards.
    EXPECT_THROW(
        {
            WriteBatch batch(*registry);
            store.writeInteger(quorvel::kCommon, "Requests", 5);
            store.writeText(quorvel::kCommon, "bad\nname", "x");
            batch.commit();
        },
        quorvel::StoreError);
    EXPECT_EQ(readFromOutside("Requests"), "5");
}

TEST_F(WriteBatchTest, NestedBatchesCommitOnceAtTheOutermost)
{
    SettingsStore store(*registry, quorvel::kProgramKey);
    WriteBatch outer(*registry);
    {
        WriteBatch inner(*registry);
        store.writeInteger(quorvel::kCommon, "AY", 3);
        // With an outer batch open, the inner commit writes nothing to the file, as the outside
        // read just below shows.
        inner.commit();
    }
    EXPECT_EQ(readFromOutside("AY"), "<missing>");
    outer.commit();
    EXPECT_EQ(readFromOutside("AY"), "3");
}

TEST_F(WriteBatchTest, AFolderThatTurnsReadOnlyFailsAtCommit)
{
    SettingsStore store(*registry, quorvel::kProgramKey);
    ::chmod(folder.c_str(), 0555);
    {
        // The folder was made read-only first. Unprivileged then hands the tree to the nobody user
        // and drops the effective uid when running as root, because root would ignore the mode.
        // Its destructor restores root before the mode is reset below.
        quorvel::testing::Unprivileged user(folder);
        WriteBatch batch(*registry);
        store.writeInteger(quorvel::kCommon, "Started", 43);
        try {
            batch.commit();
            ADD_FAILURE() << "commit into a read-only folder succeeded";
        } catch (const quorvel::StoreError& error) {
            // The error message names the value that failed.
            EXPECT_STREQ(error.what(), "Failed to set data for 'Started'");
        }
    }
    ::chmod(folder.c_str(), 0700);
    // The failed commit must leave the file's old value in place.
    EXPECT_EQ(readFromOutside("Started"), "41");
}

} // namespace
