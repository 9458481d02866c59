// SPDX-License-Identifier: MIT
// What every registry backend must do for the settings store; the same rows
// run over the file backend on POSIX and over the real registry on Windows.
#include "expect_store_error.h"
#include "scratch_registry.h"
#include "settings_store.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using quorvel::Registry;
using quorvel::SettingsStore;
using quorvel::StoreError;
using quorvel::testing::expectStoreError;

namespace {

// Using-declarations, not a directive: argument-dependent lookup sees only these.
using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// This fixture sits over ScratchRegistry, which supplies the backend under test. Each open()
// builds a new store on the same registry, and registry() lets tests query keys directly.
class StoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> open(const std::string& key = quorvel::kProgramKey)
    {
        return std::make_unique<SettingsStore>(m_scratch.registry(), key);
    }
    Registry& registry() { return m_scratch.registry(); }

    quorvel::testing::ScratchRegistry m_scratch;
};

struct IntegerRow {
    const char* stored;
    std::int32_t expected;
};

class ReadIntegerTest : public StoreTest, public ::testing::WithParamInterface<IntegerRow> {};

TEST_P(ReadIntegerTest, StoredTextParsesOrGivesTheDefault)
{
    auto store = open();
    // The stored text is written as a string and then parsed as an integer. The default of 77
    // comes back whenever the text is not a plain decimal that fits in int32.
    store->writeText("Common", "Requests", GetParam().stored);
    EXPECT_EQ(store->readInteger("Common", "Requests", 77), GetParam().expected)
        << '"' << GetParam().stored << '"';
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Accepted inputs are an optional sign followed by decimal digits covering the full int32 range.
// One past either end, overlong digits, trailing letters, empty text, a leading or trailing space,
// a lone sign and 0x notation all give the default.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerTest,
                         ::testing::Values(IntegerRow{"12", 12}, IntegerRow{"65535", 65535},
                                           IntegerRow{"-5", -5}, IntegerRow{"+7", 7}, IntegerRow{"0", 0},
                                           IntegerRow{"2147483647", kMax},
                                           IntegerRow{"-2147483648", kMin}, IntegerRow{"2147483648", 77},
                                           IntegerRow{"-2147483649", 77}, IntegerRow{"99999999999", 77},
                                           IntegerRow{"12abc", 77}, IntegerRow{"", 77},
                                           IntegerRow{" 5", 77}, IntegerRow{"5 ", 77},
                                           IntegerRow{"-", 77}, IntegerRow{"0x10", 77}));

TEST_F(StoreTest, MissingKeySectionOrValueGivesTheDefault)
{
    // A key that was never created also gives the default rather than an error.
    EXPECT_EQ(open("SOFTWARE\\Nobody")->readInteger("Common", "Lng", 3), 3);
    auto store = open();
    EXPECT_EQ(store->readInteger("Common", "Lng", -1), -1);
    EXPECT_EQ(store->readText("User", "Name", "fallback"), "fallback");
    // An empty string, once written, is a present value, so it reads back as "" and not as the
    // fallback.
    store->writeText("User", "Name", "");
    EXPECT_EQ(store->readText("User", "Name", "fallback"), "");
    EXPECT_EQ(store->readText("User", "Surname", "fallback"), "fallback");
    // Integers are stored as decimal text, so the same value can be read either as text or as an
    // integer.
    store->writeInteger("Common", "Marker", 65535);
    EXPECT_EQ(store->readText("Common", "Marker", ""), "65535");
    EXPECT_EQ(store->readInteger("Common", "Marker", 0), 65535);
}

TEST_F(StoreTest, OpenCreatesTheKeyWithoutSectionsAndReadsCreateNothing)
{
    EXPECT_EQ(registry().readValue("SOFTWARE\\Quorvel\\Common", "Lng").type, Registry::Type::Missing);
    EXPECT_FALSE(registry().keyExists("SOFTWARE\\Quorvel"));

    auto store = open();
    // Opening creates the program key together with its parent, and keyExists finds them
    // regardless of case.
    EXPECT_TRUE(registry().keyExists("SOFTWARE"));
    EXPECT_TRUE(registry().keyExists("software\\QUORVEL"));
    store->readInteger("Init", "d1", 0);
    store->readText("Common", "Location", "");
    store->deleteValue("Common", "Lng");
    store->deleteValue("Nothing", "Lng");
    // None of these reads or deletes may create a section key.
    for (const char* section : {"Common", "Init", "User", "Nothing"})
        EXPECT_FALSE(registry().keyExists(std::string("SOFTWARE\\Quorvel\\") + section)) << section;

    // Only a write creates a section.
    store->writeInteger("Init", "d1", 5);
    EXPECT_TRUE(registry().keyExists("SOFTWARE\\Quorvel\\Init"));
}

TEST_F(StoreTest, DeleteRemovesOnlyAnExistingValue)
{
    // Section and value names match regardless of case, so deleting "run"/"QUORVEL" removes
    // Quorvel and leaves Other. Deleting the already-removed value again must not throw.
    auto store = open(quorvel::kRunKey);
    store->writeText("Run", "Quorvel", "/usr/bin/quorvel");
    store->writeText("Run", "Other", "x");
    store->deleteValue("run", "QUORVEL");
    EXPECT_EQ(store->readText("Run", "Quorvel", "none"), "none");
    EXPECT_EQ(store->readText("Run", "Other", "none"), "x");
    store->deleteValue("Run", "Quorvel");
}

TEST_F(StoreTest, WriteFlagStoresOneOrZero)
{
    auto store = open();
    store->writeFlag("Common", "Reg", true);
    EXPECT_EQ(store->readText("Common", "Reg", ""), "1");
    store->writeFlag("Common", "Reg", false);
    EXPECT_EQ(store->readText("Common", "Reg", ""), "0");
}

TEST_F(StoreTest, NamesAreCaseInsensitive)
{
    open("Software\\Quorvel")->writeInteger("Common", "Requests", 5);
    auto upper = open("SOFTWARE\\Quorvel");
    EXPECT_EQ(upper->readInteger("COMMON", "requests", 0), 5);
    upper->writeInteger("common", "REQUESTS", 6);
    EXPECT_EQ(open()->readInteger("Common", "Requests", 0), 6);
    // Case-insensitive matching also covers Cyrillic names.
    open()->writeText("User", "Имя", "Пётр");
    EXPECT_EQ(open()->readText("USER", "ИМЯ", ""), "Пётр");
}

TEST_F(StoreTest, KeyThatCannotBeCreatedFailsWritesButNotOpenReadsOrDeletes)
{
    std::unique_ptr<SettingsStore> store;
    // A leading backslash makes a key path that cannot be created. Opening still succeeds, reads
    // give defaults and the delete is silent.
    ASSERT_NO_THROW(store = open("\\SOFTWARE\\Quorvel"));
    EXPECT_EQ(store->readInteger("Common", "Lng", 4), 4);
    EXPECT_EQ(store->readText("User", "Name", "x"), "x");
    EXPECT_NO_THROW(store->deleteValue("Common", "Lng"));
    // Every write fails, and the message names the section it tried to create.
    expectStoreError([&] { store->writeInteger("Common", "Lng", 1); }, "Failed to create key Common");
    expectStoreError([&] { store->writeFlag("Init", "Reg", true); }, "Failed to create key Init");
    expectStoreError([&] { store->writeText("User", "Name", "x"); }, "Failed to create key User");
}

struct TextRow {
    const char* name;
    std::string text;
};

class TextRoundTrip : public StoreTest, public ::testing::WithParamInterface<TextRow> {};

TEST_P(TextRoundTrip, ReadsBackWhatWasWritten)
{
    open()->writeText("User", "Name", GetParam().text);
    // reopen gives a fresh registry over the same storage, so the text must come back from what
    // was actually stored.
    auto again = m_scratch.reopen();
    EXPECT_EQ(SettingsStore(*again, quorvel::kProgramKey).readText("User", "Name", "missing"),
              GetParam().text);
}

// The rows cover escaping, Cyrillic, line breaks, a tab, empty text, a character outside the BMP,
// a 5001-character text and a Windows path full of backslashes.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    ::testing::Values(TextRow{"quote_and_backslash", "a\"b\\c"}, TextRow{"cyrillic", "Иванович"},
                      TextRow{"line_feed", "first\nsecond"}, TextRow{"crlf", "a\r\nb"},
                      TextRow{"tab", "a\tb"}, TextRow{"empty", ""},
                      TextRow{"outside_the_bmp", "\xF0\x9F\x98\x80 ok"},
                      TextRow{"long", std::string(5000, 'x') + "Ж"},
                      TextRow{"windows_path", "C:\\Program Files\\Quorvel\\quorvel.exe"}),
    rowName);

TEST_F(StoreTest, TextReadsStopAtTheFirstNul)
{
    // The length argument keeps the embedded NUL in the written text. The read stops at the NUL
    // and gives "B".
    open()->writeText("User", "Surname", std::string("B\0C", 3));
    EXPECT_EQ(open()->readText("User", "Surname", "x"), "B");
    // plant stores raw bytes with type 1, a string type. A NUL unit sits between A and B, so only
    // "A" reads back.
    m_scratch.plant("SOFTWARE\\Quorvel\\User", "Name", 1, {'A', 0, 0, 0, 'B', 0, 0, 0});
    EXPECT_EQ(open()->readText("User", "Name", "x"), "A");
}

struct PlantedRow {
    const char* name;
    // This is the raw registry type number handed to plant.
    unsigned type;
    std::vector<std::uint8_t> bytes;
    const char* text; // nullptr: the value is not text
};

class PlantedValue : public StoreTest, public ::testing::WithParamInterface<PlantedRow> {};

TEST_P(PlantedValue, OnlyStringTypesReadAsText)
{
    const PlantedRow& row = GetParam();
    m_scratch.plant("SOFTWARE\\Quorvel\\Common", "Requests", row.type, row.bytes);
    auto store = open();
    if (row.text) {
        EXPECT_EQ(store->readText("Common", "Requests", "missing"), row.text);
        return;
    }
    // The message names the value as the caller spelled it.
    const struct {
        const char* spelling;
        bool asInteger;
    } calls[] = {{"Requests", true}, {"requests", false}};
    for (const auto& call : calls) {
        try {
            if (call.asInteger)
                store->readInteger("Common", call.spelling, 0);
            else
                store->readText("Common", call.spelling, "");
            // Reaching this line means the call returned instead of throwing.
            ADD_FAILURE() << call.spelling << " read without error";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.what(), std::string("Invalid data type for '") + call.spelling + "'");
        }
    }
    // Writing replaces it with a string value.
    store->writeInteger("Common", "Requests", 1);
    // The value is now a string, so readInteger parses it.
    EXPECT_EQ(store->readInteger("Common", "Requests", 0), 1);
}

// Types 1 and 2 read as text. A missing terminator is tolerated, "%A%" comes back unexpanded, and
// zero bytes give "". Types 4, 3, 11, 7 and 0 are not text.
INSTANTIATE_TEST_SUITE_P(
    Types, PlantedValue,
    ::testing::Values(
        PlantedRow{"dword", 4, {0x0c, 0, 0, 0}, nullptr},
        PlantedRow{"binary", 3, {0x0c, 0, 0, 0}, nullptr},
        PlantedRow{"qword", 11, {0x0c, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        PlantedRow{"multi_string", 7, {'1', 0, 0, 0, 0, 0}, nullptr}, PlantedRow{"none", 0, {}, nullptr},
        PlantedRow{"string", 1, {'1', 0, '2', 0, 0, 0}, "12"},
        PlantedRow{"string_without_terminator", 1, {'1', 0, '2', 0}, "12"},
        PlantedRow{"expandable_string_unexpanded", 2, {'%', 0, 'A', 0, '%', 0, 0, 0}, "%A%"},
        PlantedRow{"empty_string", 1, {}, ""}),
    rowName);

} // namespace
