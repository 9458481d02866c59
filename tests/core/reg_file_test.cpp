// SPDX-License-Identifier: MIT
#include "reg_file.h"

#include <gtest/gtest.h>

#include <sstream>

using quorvel::RegFile;
using quorvel::Registry;

namespace {

const char* const kQuorvel = "SOFTWARE\\Quorvel\\Common";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(RegFileDetect, HeaderDecidesWhetherTextIsAnExport)
{
    const struct {
        const char* text;
        bool expected;
    } rows[] = {
        {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n", true},
        {"Windows Registry Editor Version 5.00", true},
        {"Windows Registry Editor Version 5.00\r\n", true},
        {"\xEF\xBB\xBFWindows Registry Editor Version 5.00\n", true},
        {"Windows Registry Editor Version 5.00  \t\n", true},
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n", false},
        {"", false},
        {"\nWindows Registry Editor Version 5.00\n", false},
        {"windows registry editor version 5.00\n", false},
        {"Windows Registry Editor Version 5.001\n", false},
        {"garbage\x01\x02", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(quorvel::isRegistryExport(row.text), row.expected) << row.text;
}

TEST(RegFileFold, CaseInsensitiveForLatinAndCyrillic)
{
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } rows[] = {
        {"SOFTWARE\\Quorvel", "Software\\quorvel", true},
        {"Requests", "requests", true},
        {"ПРИВЕТ", "привет", true},
        {"ЁЖИК Ї", "ёжик ї", true},
        {"ÀÉÎ", "àéî", true},
        {"ΣΩ", "σω", true},
        {"а", "a", false},      // Cyrillic a is not Latin a
        {"Lng", "Lng2", false},
        {"\xFF\xFE", "\xFF\xFE", true}, // not UTF-8: compared as bytes
    };
    for (const auto& row : rows)
        EXPECT_EQ(quorvel::namesEqual(row.a, row.b), row.equal) << row.a << " / " << row.b;
}

const char* const kMixedExport = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
                                 "\n"
                                 "; hand-written comment\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
                                 "\"Lng\"=\"5\"\n"
                                 "\n"
                                 "[HKEY_CURRENT_USER\\Software\\Quorvel\\Common]\n"
                                 "@=\"default\"\n"
                                 "\"Lng\"=\"1\"\n"
                                 "\"Gone\"=-\n"
                                 "junk line here\n"
                                 "\"Count\"=dword:0000000c\n"
                                 "\"Bin\"=hex:01,02,\\\n"
                                 "  03,04\n"
                                 "\"Quote\"=\"a\\\"b\\\\c\"\n"
                                 "\"Multi\"=hex(1):61,00,0a,00,62,00,\\\n"
                                 "  00,00\n"
                                 "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\n"
                                 "\"Odd\"=hex(1):61,00,62\n"
                                 "\"Bad\"=hex(1):zz,00\n"
                                 "\"Open\"=\"unterminated\n"
                                 "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Deeper\\Key]\n"
                                 "\"Last\"=\"no newline at end\"";

TEST(RegFileParse, UntouchedTextSerialisesByteForByte)
{
    EXPECT_EQ(RegFile::parse(kMixedExport).serialise(), kMixedExport);
    std::string crlf;
    for (const std::string& line : linesOf(kMixedExport))
        crlf += line + "\r\n";
    EXPECT_EQ(RegFile::parse(crlf).serialise(), crlf);
}

TEST(RegFileParse, ValuesReadByType)
{
    const RegFile doc = RegFile::parse(kMixedExport);
    using T = Registry::Type;
    const struct {
        const char* key;
        const char* name;
        T type;
        const char* text;
    } rows[] = {
        {kQuorvel, "lng", T::String, "1"},
        {kQuorvel, "", T::String, "default"},
        {kQuorvel, "Count", T::Other, ""},
        {kQuorvel, "Bin", T::Other, ""},
        {kQuorvel, "Quote", T::String, "a\"b\\c"},
        {kQuorvel, "Multi", T::String, "a\nb"},
        {kQuorvel, "Expand", T::String, "%A%"}, // expandable strings read unexpanded
        {kQuorvel, "Odd", T::Other, ""},
        {kQuorvel, "Bad", T::Other, ""},
        {kQuorvel, "Gone", T::Missing, ""},
        {kQuorvel, "Open", T::Missing, ""},
        {"SOFTWARE\\Other", "Lng", T::Missing, ""}, // another hive
        {"Software\\Quorvel\\Deeper\\KEY", "last", T::String, "no newline at end"},
    };
    for (const auto& row : rows) {
        const Registry::Value value = doc.readValue(row.key, row.name);
        EXPECT_EQ(value.type, row.type) << row.name;
        EXPECT_EQ(value.text, row.text) << row.name;
    }
}

TEST(RegFileParse, KeysExistWithTheirParents)
{
    const RegFile doc = RegFile::parse(kMixedExport);
    EXPECT_TRUE(doc.keyExists("software\\quorvel\\COMMON"));
    EXPECT_TRUE(doc.keyExists("SOFTWARE\\Quorvel\\Deeper"));
    EXPECT_TRUE(doc.keyExists("SOFTWARE\\Quorvel"));
    EXPECT_TRUE(doc.keyExists("SOFTWARE"));
    EXPECT_FALSE(doc.keyExists("SOFTWARE\\Quorv"));
    EXPECT_FALSE(doc.keyExists("SOFTWARE\\Quorvel\\Init"));
    EXPECT_FALSE(doc.keyExists("SOFTWARE\\Other"));
}

TEST(RegFileEdit, ChangesKeepEveryOtherLineInPlace)
{
    RegFile doc = RegFile::parse(kMixedExport);
    ASSERT_EQ(doc.setString(kQuorvel, "LNG", "0"), RegFile::SetResult::Done);
    ASSERT_EQ(doc.setString(kQuorvel, "count", "12"), RegFile::SetResult::Done);
    ASSERT_EQ(doc.setString(kQuorvel, "New", "x"), RegFile::SetResult::Done);
    EXPECT_TRUE(doc.deleteValue(kQuorvel, "quote"));
    const std::string out = doc.serialise();

    // Overwritten names keep their spelling and their place.
    std::string expected = kMixedExport;
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("\"Lng\"=\"1\"\n", "\"Lng\"=\"0\"\n");
    replace("\"Count\"=dword:0000000c\n", "\"Count\"=\"12\"\n");
    replace("\"Quote\"=\"a\\\"b\\\\c\"\n", "");
    replace("\"Bad\"=hex(1):zz,00\n", "\"Bad\"=hex(1):zz,00\n\"New\"=\"x\"\n");
    EXPECT_EQ(out, expected);
}

TEST(RegFileEdit, NewKeysAppendAsSeparatedSections)
{
    RegFile doc;
    EXPECT_EQ(doc.createKey("SOFTWARE\\Quorvel"), RegFile::KeyResult::Created);
    EXPECT_EQ(doc.createKey("Software\\QUORVEL"), RegFile::KeyResult::Existed);
    EXPECT_EQ(doc.setString(kQuorvel, "Lng", "0"), RegFile::SetResult::Done);
    EXPECT_EQ(doc.setString(kQuorvel, "Requests", "12"), RegFile::SetResult::Done);
    EXPECT_EQ(doc.serialise(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel]\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n"
              "\"Lng\"=\"0\"\n"
              "\"Requests\"=\"12\"\n"
              "\n");

    // A parsed file without a final line end gets one before the new section.
    RegFile tail = RegFile::parse("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]");
    tail.setString("B", "x", "1");
    EXPECT_EQ(tail.serialise(), "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]"
                                "\r\n\r\n[HKEY_CURRENT_USER\\B]\r\n\"x\"=\"1\"\r\n\r\n");
}

TEST(RegFileEdit, ControlCharactersBecomeWrappedRegSzBytes)
{
    const std::string texts[] = {
        "one\ntwo",
        "tab\there\r\n",
        std::string("nul\0inside", 10),
        "Длинная строка с переводом\nстроки, чтобы данные заняли несколько строк файла: 😀",
    };
    for (const std::string& text : texts) {
        RegFile doc;
        doc.setString(kQuorvel, "Name \"q\"", text);
        const std::string out = doc.serialise();
        EXPECT_NE(out.find("\"Name \\\"q\\\"\"=hex(1):"), std::string::npos) << out;
        for (const std::string& line : linesOf(out)) {
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_EQ(line.find_first_of("\t\r"), std::string::npos);
        }
        const Registry::Value back = RegFile::parse(out).readValue(kQuorvel, "name \"Q\"");
        EXPECT_EQ(back.type, Registry::Type::String);
        EXPECT_EQ(back.text, text);
    }
}

TEST(RegFileEdit, ValuesAfterAnOpenHexContinuationSurviveAReload)
{
    // The last hex line ends in a continuation: whatever follows would be
    // read as more hex data unless something ends it.
    const std::string text = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n"
                             "\"a\"=hex:01,\\\n";
    RegFile doc = RegFile::parse(text);
    EXPECT_EQ(doc.serialise(), text);
    ASSERT_EQ(doc.setString("SOFTWARE\\Quorvel\\Common", "Requests", "1"),
              RegFile::SetResult::Done);
    ASSERT_EQ(doc.setString("SOFTWARE\\Quorvel\\Init", "d1", "7"), RegFile::SetResult::Done);
    const RegFile reread = RegFile::parse(doc.serialise());
    EXPECT_EQ(reread.readValue("SOFTWARE\\Quorvel\\Common", "Requests").text, "1");
    EXPECT_EQ(reread.readValue("SOFTWARE\\Quorvel\\Init", "d1").text, "7");
    EXPECT_EQ(reread.readValue("SOFTWARE\\Quorvel\\Common", "a").type,
              quorvel::Registry::Type::Other);
}

TEST(RegFileEdit, DuplicatesResolveLikeAnImport)
{
    RegFile doc = RegFile::parse("Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n"
                                 "[HKEY_CURRENT_USER\\k]\n\"V\"=\"2\"\n");
    EXPECT_EQ(doc.readValue("K", "v").text, "2");
    doc.setString("K", "v", "3");
    EXPECT_EQ(doc.readValue("K", "v").text, "3");
    EXPECT_TRUE(doc.deleteValue("K", "V"));
    EXPECT_EQ(doc.readValue("K", "v").type, Registry::Type::Missing);
    EXPECT_FALSE(doc.deleteValue("K", "V"));
    EXPECT_FALSE(doc.deleteValue("Missing", "V"));
}

TEST(RegFileEdit, RejectsWhatTheFormatCannotHold)
{
    RegFile doc;
    const struct {
        const char* key;
        std::string name;
        RegFile::SetResult result;
    } rows[] = {
        {"A\\\\B", "x", RegFile::SetResult::InvalidKey},
        {"", "x", RegFile::SetResult::InvalidKey},
        {"A\\", "x", RegFile::SetResult::InvalidKey},
        {"A\nB", "x", RegFile::SetResult::InvalidKey},
        {"A", "line\nbreak", RegFile::SetResult::InvalidName},
        {"A", "ok", RegFile::SetResult::Done},
    };
    for (const auto& row : rows)
        EXPECT_EQ(doc.setString(row.key, row.name, "v"), row.result) << row.key << row.name;
    EXPECT_EQ(RegFile::lastElement("SOFTWARE\\Quorvel\\Common"), "Common");
    EXPECT_EQ(RegFile::lastElement("Solo"), "Solo");
}

TEST(RegFileParse, NotAnExportGivesAnEmptyDocument)
{
    const RegFile doc = RegFile::parse("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n");
    EXPECT_FALSE(doc.keyExists("A"));
    EXPECT_EQ(doc.serialise(), "Windows Registry Editor Version 5.00\n\n");
}

} // namespace
