// SPDX-License-Identifier: MIT
#include "expect_store_error.h"
#include "file_registry.h"
#include "reg_file.h"
#include "settings_store.h"
#include "store_test_util.h"
#include "table_rows.h"
#include "user_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quorvel::FileRegistry;
using quorvel::SettingsStore;
using quorvel::StoreError;
using quorvel::testing::expectStoreError;
using quorvel::testing::readAll;

namespace {

// This is the first line of every version 5.00 export. writeFile puts it in front of each body,
// and the first test expects a newly created file to begin with it.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";

// Binary mode keeps the bytes exactly as given, with no newline translation. The stream is a
// temporary, so it is flushed and closed at the end of the statement, before any following read.
void writeRaw(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// rfind with a start position of 0 can only match at the beginning, so this is a prefix test on
// the file name. The result keeps directory iteration order, which is unspecified, so callers
// compare contents as a set rather than in order.
std::vector<fs::path> brokenCopies(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("registry.reg.broken-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// A private folder per test; the store file lies one folder deeper so that
// creating the folder is part of what is tested.
using quorvel::testing::Unprivileged;

class StoreTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary root with m_dir and m_file beneath it. m_dir does not exist
    // yet, so tests can check that opening a store creates the folder and that reads do not.
    void SetUp() override
    {
        m_root = quorvel::testing::makeTempFolder("store");
        m_dir = m_root / "quorvel";
        m_file = m_dir / "registry.reg";
        // Only the path is given here. The first test shows that this registry and reads through
        // it create no folder and no file before a store is opened.
        m_registry = std::make_unique<FileRegistry>(m_file.string());
    }
    void TearDown() override
    {
        // Errors are ignored because m_dir may never have been created. Owner permissions are
        // restored first because tests that make the folder read-only would otherwise leave
        // remove_all unable to delete its contents.
        std::error_code ignored;
        fs::permissions(m_dir, fs::perms::owner_all, ignored);
        fs::remove_all(m_root, ignored);
    }

    // Each call builds a new SettingsStore over the one shared FileRegistry. A test can therefore
    // open several stores, even with differently spelled keys, and see each other's writes through
    // the same file.
    std::unique_ptr<SettingsStore> open(const std::string& key = quorvel::kProgramKey)
    {
        return std::make_unique<SettingsStore>(*m_registry, key);
    }

    // The folder is created first because the ofstream in writeRaw cannot create missing
    // directories. The header is prepended, so a body needs only its key and value lines.
    void writeFile(const std::string& body)
    {
        fs::create_directories(m_dir);
        writeRaw(m_file, kHeader + body);
    }

    fs::path m_root;
    fs::path m_dir;
    fs::path m_file;
    std::unique_ptr<FileRegistry> m_registry;
};

TEST_F(StoreTest, OpenCreatesTheProgramKeyAndReadsCreateNothing)
{
    // A registry that was never opened reads defaults without touching the disk.
    EXPECT_EQ(m_registry->readValue("SOFTWARE\\Quorvel\\Common", "Lng").type,
              quorvel::Registry::Type::Missing);
    EXPECT_FALSE(m_registry->keyExists("SOFTWARE\\Quorvel"));
    EXPECT_FALSE(fs::exists(m_dir));

    // Opening the store is the first step that touches the disk. It creates the folder and a file
    // holding only the header, the program key section and one blank line.
    auto store = open();
    const std::string created = kHeader + std::string("[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel]\n\n");
    EXPECT_EQ(readAll(m_file), created);
    open("Software\\QUORVEL"); // the same key: nothing to write
    // Reads and deletes of absent values and sections must leave the file byte for byte unchanged.
    // This includes deleting from a section that was never created.
    store->readInteger("Init", "d1", 0);
    store->readText("Common", "Location", "");
    store->deleteValue("Common", "Lng");
    store->deleteValue("Nothing", "Lng");
    EXPECT_EQ(readAll(m_file), created);
    // Reading from Init did not create that section's key.
    EXPECT_FALSE(m_registry->keyExists("SOFTWARE\\Quorvel\\Init"));
}

TEST_F(StoreTest, FlagIsPlainTextInTheFile)
{
    // The flag is stored as the quoted string "0", not as a dword, so the file shows it as plain
    // text.
    open()->writeFlag("Common", "Reg", false);
    EXPECT_NE(readAll(m_file).find("\"Reg\"=\"0\"\n"), std::string::npos);
}

// A registry file as it comes from elsewhere, one value written into it, and
// the whole file expected afterwards (reg_files/written/<name>.reg).
struct FileRow {
    const char* name;
    const char* file;
    // This is the key path passed to open(). It may be spelled differently from the key already in
    // the file.
    const char* key;
    // readSection, readName and readText name a value already present in the sample and the text
    // it must give. It is read before and after the write to show that the write left it intact.
    const char* readSection;
    const char* readName;
    const char* readText;
    // section, valueName and text describe the single value written. It is read back, and the
    // whole file is then compared with written/<name>.reg.
    const char* section;
    const char* valueName;
    const char* text;
};

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// This reuses the file fixture, so each row gets its own private folder, and the row chooses which
// sample file is copied in.
class ForeignFileTest : public StoreTest, public ::testing::WithParamInterface<FileRow> {};

TEST_P(ForeignFileTest, ReadsWritesOneValueAndKeepsEverythingElse)
{
    const FileRow& row = GetParam();
    // QUORVEL_REG_FILES names the folder of sample .reg files and their expected rewritten forms.
    const fs::path files = QUORVEL_REG_FILES;
    const std::string original = readAll(files / row.file);
    // An empty read would turn the later comparisons into checks against an empty file. A missing
    // or empty sample therefore stops the row here.
    ASSERT_FALSE(original.empty()) << row.file;
    fs::create_directories(m_dir);
    // The sample is copied byte for byte, so its encoding, byte-order mark and line endings reach
    // the store unchanged.
    writeRaw(m_file, original);

    EXPECT_EQ(open(row.key)->readText(row.readSection, row.readName, "missing"), row.readText);
    // Opening and reading must not normalise the file. Only the write that follows may rewrite it.
    EXPECT_EQ(readAll(m_file), original) << "opening and reading rewrote the file";
    open(row.key)->writeText(row.section, row.valueName, row.text);
    // Each check opens a new store, so the values come from what the rewritten file now holds.
    EXPECT_EQ(open(row.key)->readText(row.section, row.valueName, "missing"), row.text);
    EXPECT_EQ(open(row.key)->readText(row.readSection, row.readName, "missing"), row.readText);
    // Comparing the whole file pins every unrelated line, the encoding chosen and the line endings
    // the rewrite produced.
    EXPECT_EQ(readAll(m_file), readAll(files / "written" / (std::string(row.name) + ".reg")));
    // A sample that parses as an export must never be moved aside as broken.
    EXPECT_TRUE(brokenCopies(m_dir).empty());
}

// Two rows share regedit4_cp1251.reg. Writing "Łukasz" forces the conversion described in the row
// comment, while writing "Пётр" keeps the old form, as that row's name says.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFileTest,
    ::testing::Values(FileRow{"Utf8", "utf8.reg", quorvel::kProgramKey, "User", "Surname", "Иванов",
                              "Common", "Requests", "13"},
                      FileRow{"Utf8BomCrlf", "utf8_bom_crlf.reg", quorvel::kProgramKey, "User", "Name",
                              "Иван", "Common", "Skin", "3"},
                      FileRow{"Utf16Export", "utf16le_export.reg", quorvel::kProgramKey, "User",
                              "Middlename", "Иванович", "Common", "Requests", "13"},
                      // Cut inside "Middlename": that line stays as it is, the half character goes.
                      FileRow{"Utf16Truncated", "utf16le_truncated.reg", quorvel::kProgramKey, "User",
                              "Surname", "Иванов", "User", "Name", "Пётр"},
                      // Rewritten as a version 5.00 file in UTF-16LE; "Ł" has no Windows-1251 byte.
                      FileRow{"Regedit4", "regedit4_cp1251.reg", quorvel::kProgramKey, "User",
                              "Middlename", "Иванович", "User", "Name", "Łukasz"},
                      FileRow{"Regedit4KeptWhileTextsFit", "regedit4_cp1251.reg", quorvel::kProgramKey,
                              "User", "Middlename", "Иванович", "User", "Name", "Пётр"},
                      FileRow{"MixedLineEnds", "mixed_eol.reg", quorvel::kProgramKey, "User", "Surname",
                              "Иванов", "Common", "Requests", "13"},
                      // The personalisation dialog's spelling of the program key.
                      FileRow{"NewSectionKeepsTheKeySpelling", "first_start.reg", "Software\\Quorvel",
                              "Common", "Location", "Russia", "User", "Surname", "Иванов"}),
    rowName);

// Every launch writes: a REGEDIT4 file stays one while what is written fits
// its code page, and the one rewrite that converts it keeps the old file
// beside it, once.
TEST_F(StoreTest, Regedit4IsConvertedOnlyWhenNeededAndKeptOnce)
{
    const fs::path files = QUORVEL_REG_FILES;
    const std::string original = readAll(files / "regedit4_cp1251.reg");
    // The backup lies beside the store file, with ".regedit4" appended to the full file name.
    const fs::path backup = m_file.string() + ".regedit4";
    fs::create_directories(m_dir);
    writeRaw(m_file, original);

    // Both the integer and the Cyrillic surname fit Windows-1251. After these two writes the file
    // must still start with the REGEDIT4 line ending in CRLF, and no backup may exist yet.
    open()->writeInteger("Common", "Started", 1);
    open()->writeText("User", "Surname", "Сидоров");
    EXPECT_EQ(readAll(m_file).rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_FALSE(fs::exists(backup));
    // This snapshot is the REGEDIT4 state just before conversion. The backup must hold exactly
    // this, not the sample copied in at the start.
    const std::string beforeConversion = readAll(m_file);

    // "Ł" cannot be written in the old code page, so this write converts the file. Afterwards the
    // file must begin with the UTF-16LE byte-order mark FF FE.
    open()->writeText("User", "Name", "Łukasz");
    EXPECT_EQ(readAll(m_file).rfind("\xFF\xFE", 0), 0u);
    EXPECT_EQ(readAll(backup), beforeConversion);
    // Only the owner may read and write the backup. No group, other or execute bits may be set.
    EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A value written before the conversion reads back unchanged after it.
    EXPECT_EQ(open()->readText("User", "Surname", ""), "Сидоров");

    // A later REGEDIT4 file converted again leaves the first copy alone.
    writeRaw(m_file, original);
    // This second REGEDIT4 file differs from beforeConversion, because it lacks the Started and
    // Surname writes. A backup still equal to beforeConversion therefore shows it was not
    // overwritten.
    open()->writeText("User", "Name", "Łukasz");
    EXPECT_EQ(readAll(backup), beforeConversion);
}

TEST_F(StoreTest, NamesKeepTheirFirstSpellingInTheFile)
{
    // The second store spells key, section and name in other cases. The value becomes 6, but the
    // file keeps the first spellings: no "REQUESTS" and no lowercase section header.
    open("Software\\Quorvel")->writeInteger("Common", "Requests", 5);
    open("SOFTWARE\\Quorvel")->writeInteger("common", "REQUESTS", 6);
    const std::string file = readAll(m_file);
    EXPECT_NE(file.find("\"Requests\"=\"6\""), std::string::npos) << file;
    EXPECT_EQ(file.find("REQUESTS"), std::string::npos) << file;
    EXPECT_EQ(file.find("[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\common]"), std::string::npos) << file;
}

TEST_F(StoreTest, TextsRoundTripThroughTheFile)
{
    // Each row gives a text and the required start of its line in the file. Quotes and backslashes
    // are escaped inside a quoted string, and Cyrillic stays literal. Texts with line breaks are
    // written as hex(1) with UTF-16LE bytes: the Crlf row keeps CR and LF as separate units and
    // ends with a NUL unit.
    const struct {
        const char* name;
        std::string text;
        const char* storedLine; // how the line starts in the file
    } rows[] = {
        {"Quote", "a\"b\\c", "\"Quote\"=\"a\\\"b\\\\c\""},
        {"Отчество", "Иванович", "\"Отчество\"=\"Иванович\""},
        {"Lines", "first\nsecond", "\"Lines\"=hex(1):66,00,69,00"},
        {"Crlf", "a\r\nb", "\"Crlf\"=hex(1):61,00,0d,00,0a,00,62,00,00,00"},
        {"Empty", "", "\"Empty\"=\"\""},
    };
    // Every write goes through a new store on the shared registry.
    for (const auto& row : rows)
        open()->writeText("User", row.name, row.text);
    const std::string file = readAll(m_file);
    // A new FileRegistry over the same path must parse the file from disk. The texts read back
    // therefore come from the stored lines and not from m_registry.
    FileRegistry fresh(m_file.string());
    SettingsStore again(fresh, quorvel::kProgramKey);
    for (const auto& row : rows) {
        EXPECT_EQ(again.readText("User", row.name, "missing"), row.text) << row.name;
        // The leading "\n" anchors the match at the start of a line, so a stored line cannot be
        // found inside another value.
        EXPECT_NE(file.find(std::string("\n") + row.storedLine), std::string::npos) << row.name << "\n"
                                                                                    << file;
    }
}

TEST_F(StoreTest, HexStringsStopAtTheFirstNul)
{
    // In UTF-16LE, 41,00 is "A", then comes a NUL unit, then "B". Reading ends at the NUL, so only
    // "A" is returned.
    writeFile("[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\User]\n"
              "\"Name\"=hex(1):41,00,00,00,42,00,00,00\n");
    EXPECT_EQ(open()->readText("User", "Name", "x"), "A");
}

TEST_F(StoreTest, NonStringLineFormsAreOtherValues)
{
    // All four are lines for a value named Requests that is not a plain string: dword, raw hex,
    // hex(b) and hex(7) forms.
    const char* const values[] = {
        "\"Requests\"=dword:0000000c",
        "\"Requests\"=hex:0c,00,00,00",
        "\"Requests\"=hex(b):0c,00,00,00,00,00,00,00",
        "\"Requests\"=hex(7):31,00,00,00,00,00",
    };
    for (const char* value : values) {
        // writeFile replaces the whole file, so each form is tested on its own.
        writeFile(std::string("[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n") + value + "\n");
        // The lowercase name still finds "Requests", and the type is reported as Other rather than
        // Missing.
        EXPECT_EQ(m_registry->readValue("SOFTWARE\\Quorvel\\Common", "requests").type,
                  quorvel::Registry::Type::Other)
            << value;
        // Writing replaces it with a string value.
        open()->writeInteger("Common", "Requests", 1);
        EXPECT_EQ(open()->readInteger("Common", "Requests", 0), 1) << value;
    }
}

TEST_F(StoreTest, UnknownLinesSurviveARewrite)
{
    // These lines are ones the store does not interpret: a comment, a default value, junk, a
    // deletion marker, a hex value continued over two lines, and a section of another hive with a
    // value in it. Each must come back verbatim and in this order.
    const std::vector<std::string> kept = {
        "; kept comment",
        "@=\"default\"",
        "this is not a registry line",
        "\"Gone\"=-",
        "\"Multi\"=hex(7):41,00,00,00,\\",
        "  00,00",
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel]",
        "\"Lng\"=\"9\"",
    };
    std::string body = "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n";
    for (const std::string& line : kept)
        body += line + "\n";
    writeFile(body);
    auto store = open();
    // One write goes into the existing Common section and one creates the Init section, so the
    // rewrite has to insert lines in both ways.
    store->writeInteger("Common", "Lng", 1);
    store->writeInteger("Init", "d1", 42);
    const std::string file = readAll(m_file);
    // Each search starts just after the previous match, so the loop checks order as well as
    // presence. The surrounding newlines force whole-line matches.
    std::size_t at = 0;
    for (const std::string& line : kept) {
        const auto found = file.find("\n" + line + "\n", at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << file;
        at = found + 1;
    }
    // Lng reads as 1, not as the "9" under the HKEY_LOCAL_MACHINE section, so that section's
    // values are not taken as the program key's.
    EXPECT_EQ(store->readInteger("Common", "Lng", 0), 1);
    EXPECT_EQ(store->readInteger("Init", "d1", 0), 42);
}

TEST_F(StoreTest, BrokenFileIsMovedAsideAndDefaultsApply)
{
    fs::create_directories(m_dir);
    // Without the export header, this text is not a registry file.
    const std::string first = "not a registry export\n\"Lng\"=\"1\"\n";
    writeRaw(m_file, first);
    // A plain read of a broken file gives Missing and leaves the file where it is. Moving it aside
    // happens only when a store is opened.
    EXPECT_EQ(m_registry->readValue("SOFTWARE\\Quorvel\\Common", "Lng").type,
              quorvel::Registry::Type::Missing);
    EXPECT_TRUE(brokenCopies(m_dir).empty()) << "a read moved the file";

    // Opening moves the broken file to a registry.reg.broken- copy and starts over, so defaults
    // apply and a write then works.
    auto store = open();
    EXPECT_EQ(store->readInteger("Common", "Lng", 0), 0);
    store->writeInteger("Common", "Lng", 1);
    EXPECT_EQ(store->readInteger("Common", "Lng", 0), 1);
    EXPECT_TRUE(quorvel::isRegistryExport(readAll(m_file)));

    // A second broken file within the same second keeps the first copy.
    // An export in UTF-16 without its byte-order mark is no export either.
    std::string second;
    // Each header byte followed by a NUL forms UTF-16LE text with no byte-order mark.
    for (const char c : std::string(kHeader))
        second += {c, '\0'};
    writeRaw(m_file, second);
    // Opening again moves this second file aside as well. Two copies with distinct names must
    // exist, holding exactly the two broken texts.
    open();
    const auto copies = brokenCopies(m_dir);
    ASSERT_EQ(copies.size(), 2u);
    std::set<std::string> contents;
    for (const auto& copy : copies)
        contents.insert(readAll(copy));
    EXPECT_EQ(contents, (std::set<std::string>{first, second}));
}

TEST_F(StoreTest, FolderAndFileArePrivate)
{
    // A umask of 022 would leave group and other read bits. The test expects 0700 for the folder
    // and 0600 for the file regardless, and it restores the old mask immediately so other tests
    // are not affected.
    const mode_t old = ::umask(022);
    open()->writeInteger("Common", "Lng", 1);
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(m_dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(m_file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // No temporary file may remain after the write completes.
    EXPECT_FALSE(fs::exists(m_dir / "registry.reg.tmp"));
}

TEST_F(StoreTest, ReadOnlyFolderFailsWritesButNotOpenOrReads)
{
    open()->writeInteger("Common", "Lng", 1);
    const std::string before = readAll(m_file);
    Unprivileged user(m_root);
    // With read and execute only, the file in the folder stays readable, but nothing in it can be
    // created or replaced.
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);

    std::unique_ptr<SettingsStore> other;
    // Opening a key that is absent from the file must not throw. The failure shows up only at the
    // first write, as the error on the writeFlag call below shows.
    EXPECT_NO_THROW(other = open("SOFTWARE\\Elsewhere"));
    auto store = open();
    EXPECT_EQ(store->readInteger("Common", "Lng", 0), 1);
    // Each failing write names what it attempted: setting an existing value, or creating a missing
    // section key.
    expectStoreError([&] { store->writeInteger("Common", "Lng", 0); }, "Failed to set data for 'Lng'");
    expectStoreError([&] { store->writeText("Init", "d1", "5"); }, "Failed to create key Init");
    expectStoreError([&] { other->writeFlag("Common", "Reg", true); }, "Failed to create key Common");
    // The delete raises no error. Like the failed writes, it leaves the file identical to its
    // state before the folder was locked.
    EXPECT_NO_THROW(store->deleteValue("Common", "Lng"));
    EXPECT_EQ(readAll(m_file), before);
    fs::permissions(m_dir, fs::perms::owner_all);
}

TEST_F(StoreTest, UnreadableFileFailsReads)
{
    open()->writeInteger("Common", "Lng", 1);
    {
        Unprivileged user(m_root);
        // With no permission bits, the read fails with an error naming the value instead of
        // returning the default.
        fs::permissions(m_file, fs::perms::none);
        expectStoreError([&] { open()->readInteger("Common", "Lng", 0); },
                         "Failed to get data for 'Lng'");
        // Permissions are restored inside the scope so the file is usable for what follows.
        fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);
    }
    // A folder where the file should be cannot be read either, even by root.
    fs::remove(m_file);
    // With a directory where the file should be, reads fail. The later check shows that the store
    // did not move the directory aside as a broken file.
    fs::create_directory(m_file);
    expectStoreError([&] { open()->readText("User", "Name", ""); }, "Failed to get data for 'Name'");
    EXPECT_TRUE(fs::is_directory(m_file));
}

TEST(UserRegistry, ConfigDirectoryFollowsXdgRules)
{
    // Both variables are saved with unset kept distinct from empty, so the end of the test can
    // restore or unset each one exactly.
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";

    // Only an absolute XDG_CONFIG_HOME is used, with quorvel appended. A relative, empty or unset
    // value falls back to HOME/.config/quorvel.
    const struct {
        const char* xdg; // nullptr: unset
        const char* expected;
    } rows[] = {
        {"/cfg/here", "/cfg/here/quorvel"},
        {"relative/cfg", "/home/tester/.config/quorvel"},
        {"", "/home/tester/.config/quorvel"},
        {nullptr, "/home/tester/.config/quorvel"},
    };
    ::setenv("HOME", "/home/tester", 1);
    for (const auto& row : rows) {
        if (row.xdg)
            ::setenv("XDG_CONFIG_HOME", row.xdg, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(quorvel::configDirectory(), row.expected) << (row.xdg ? row.xdg : "unset");
    }

    // The real temporary folder lets openUserRegistry create its file there. The inner scope
    // destroys the registry and store before the file is read.
    const fs::path pattern = quorvel::testing::makeTempFolder("xdg");
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    {
        auto registry = quorvel::openUserRegistry();
        SettingsStore(*registry, quorvel::kProgramKey).writeText("Common", "Location", "Russia");
    }
    const std::string file = readAll(pattern / "quorvel" / "registry.reg");
    EXPECT_NE(file.find("\"Location\"=\"Russia\""), std::string::npos) << file;
    fs::remove_all(pattern);

    // Each variable is put back as found: set to its saved text, or unset if it was unset before.
    savedXdg ? ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
