// SPDX-License-Identifier: MIT
#include "reg_file.h"
#include "text_codec.h"

#include <gtest/gtest.h>

#include <sstream>

using quorvel::RegFile;
using quorvel::Registry;

namespace {

// Key paths below HKEY_CURRENT_USER; in an export this key is the section
// "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]".
const char* const kQuorvel = "SOFTWARE\\Quorvel\\Common";

// Splits on '\n' only, so a '\r' stays at the end of its line. A last line without a line end is
// still returned, and no empty line follows a final '\n'.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// ASCII text as UTF-16LE bytes.
std::string wide(std::string_view ascii)
{
    // Each byte is followed by a zero byte and no byte order mark is added, so the result is right
    // only for ASCII input.
    std::string out;
    for (const char c : ascii)
        out += {c, '\0'};
    return out;
}

// UTF-16LE byte order mark.
const std::string kUtf16Bom = "\xFF\xFE";

TEST(RegFileDetect, HeaderDecidesWhetherTextIsAnExport)
{
    // The header must open the text and match exactly, case included. Only a UTF-8 mark may come
    // before it, and only spaces and tabs after it. UTF-16LE text counts only with its byte order
    // mark and only with the version 5.00 header. "REGEDIT4" counts only as 8-bit text, and a
    // trailing odd byte after the header does not matter.
    const struct {
        std::string text;
        bool expected;
    } rows[] = {
        {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n", true},
        {"Windows Registry Editor Version 5.00", true},
        {"Windows Registry Editor Version 5.00\r\n", true},
        {"\xEF\xBB\xBFWindows Registry Editor Version 5.00\n", true},
        {"Windows Registry Editor Version 5.00  \t\n", true},
        {kUtf16Bom + wide("Windows Registry Editor Version 5.00\r\n"), true},
        {kUtf16Bom + wide("Windows Registry Editor Version 5.00\r\n") + "\x41", true},
        {wide("Windows Registry Editor Version 5.00\r\n"), false},
        {kUtf16Bom + wide("REGEDIT4\r\n"), false},
        {kUtf16Bom, false},
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n", true},
        {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"\xC8\"\r\n", true},
        {"REGEDIT5\n", false},
        {"", false},
        {"\nWindows Registry Editor Version 5.00\n", false},
        {"windows registry editor version 5.00\n", false},
        {"Windows Registry Editor Version 5.001\n", false},
        {"garbage\x01\x02", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(quorvel::isRegistryExport(row.text), row.expected) << row.text;
}

TEST(TextCodec, Utf16LeBothWays)
{
    // Every row is checked in both directions. A lone surrogate becomes the three-byte sequence of
    // its own code unit, and that sequence converts back to the same unit, so broken UTF-16 makes
    // the round trip unchanged. The row with 00 DE 00 00 shows the same for a lone low surrogate
    // followed by a NUL unit.
    const struct {
        std::string utf16;
        std::string utf8;
    } rows[] = {
        {std::string("A\0", 2), "A"},
        {"\x2F\x04\x41\x04", "Яс"},
        {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"}, // a surrogate pair
        {std::string("\x3D\xD8"
                     "A\0",
                     4),
         "\xED\xA0\xBD"
         "A"}, // a lone high surrogate
        {std::string("\x00\xDE\x00\x00", 4), std::string("\xED\xB8\x80\0", 4)},
        {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(quorvel::utf16LeToUtf8(row.utf16), row.utf8) << row.utf8;
        EXPECT_EQ(quorvel::utf16LeFromUtf8(row.utf8), row.utf16) << row.utf8;
    }
    // Half a character at the end is no character; broken UTF-8 is U+FFFD.
    EXPECT_EQ(quorvel::utf16LeToUtf8(std::string("A\0\x2F", 3)), "A");
    EXPECT_EQ(quorvel::utf16LeFromUtf8("\xD0"), "\xFD\xFF");
}

TEST(TextCodec, Windows1251BothWays)
{
    // Windows-1251 bytes C0, FF, A8, B8, B9, 88, A5 and B4 map to "А", "я", "Ё", "ё", "№", "€",
    // "Ґ" and "ґ", and ASCII passes through unchanged.
    EXPECT_EQ(quorvel::cp1251ToUtf8("\xC0\xFF\xA8\xB8\xB9\x88\xA5\xB4 OK"), "АяЁё№€Ґґ OK");
    EXPECT_EQ(quorvel::cp1251FromUtf8("АяЁё№€Ґґ OK"), "\xC0\xFF\xA8\xB8\xB9\x88\xA5\xB4 OK");
    // Each character without a Windows-1251 byte becomes one '?', a four-byte emoji included.
    EXPECT_EQ(quorvel::cp1251FromUtf8("Łx😀"), "?x?");
    // Every byte, the unassigned 0x98 included, has a character of its own.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Reading all 256 bytes as text and writing them back must give the same bytes, so an 8-bit
    // file can be decoded and encoded again without loss.
    EXPECT_EQ(quorvel::cp1251FromUtf8(quorvel::cp1251ToUtf8(all)), all);
}

TEST(RegFileFold, CaseInsensitiveForLatinAndCyrillic)
{
    // Folding covers Latin, Latin-1 accented letters, Cyrillic with "Ё" and "Ї", and Greek.
    // Letters that merely look alike stay distinct, and bytes that are not UTF-8 are compared as
    // they are.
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
        {"а", "a", false}, // Cyrillic a is not Latin a
        {"Lng", "Lng2", false},
        {"\xFF\xFE", "\xFF\xFE", true}, // not UTF-8: compared as bytes
    };
    for (const auto& row : rows)
        EXPECT_EQ(quorvel::namesEqual(row.a, row.b), row.equal) << row.a << " / " << row.b;
}

// One export that covers a UTF-8 mark, a comment, a section in another hive, the default value
// "@", a deletion "=-", a junk line, a dword, hex data continued over two lines, escaped quotes,
// hex(1) text holding a line break, hex(2) text, an odd hex(1) byte count, a bad hex digit, an
// unterminated quote, and a last line without a line end.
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
    // Parsing and serialising without edits must give back the input byte for byte.
    EXPECT_EQ(RegFile::parse(kMixedExport).serialise(), kMixedExport);
    std::string crlf;
    // Ends every line with "\r\n", the last one included, so this copy ends with a line end
    // although the source does not.
    for (const std::string& line : linesOf(kMixedExport))
        crlf += line + "\r\n";
    EXPECT_EQ(RegFile::parse(crlf).serialise(), crlf);
}

TEST(RegFileParse, ValuesReadByType)
{
    // Value names and key paths match case-insensitively. Dwords and binary data read as Other
    // with empty text. hex(1) and hex(2) data are decoded from UTF-16LE with the final NUL
    // dropped, and an odd byte count or a bad digit makes them Other. A deletion line or an
    // unterminated quote reads as Missing. A name under HKEY_LOCAL_MACHINE is not seen through
    // these key paths.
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
    // A section makes all of its parents exist: "SOFTWARE" exists only because of deeper sections.
    // Matching goes by whole path elements, so "Quorv" is no key, and a key seen only under
    // HKEY_LOCAL_MACHINE is not found.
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
    // The name is given as "LNG" but the file spells it "Lng"; the expected text below keeps
    // "Lng".
    ASSERT_EQ(doc.setString(kQuorvel, "LNG", "0"), RegFile::SetResult::Done);
    // Overwriting a dword with text rewrites that same line as a quoted string.
    ASSERT_EQ(doc.setString(kQuorvel, "count", "12"), RegFile::SetResult::Done);
    // A new name goes right after "Bad", the last line read as a value, ahead of the unterminated
    // "Open" line and the next section.
    ASSERT_EQ(doc.setString(kQuorvel, "New", "x"), RegFile::SetResult::Done);
    EXPECT_TRUE(doc.deleteValue(kQuorvel, "quote"));
    const std::string out = doc.serialise();

    // Overwritten names keep their spelling and their place.
    std::string expected = kMixedExport;
    // Replaces only the first occurrence. An ASSERT inside the lambda returns from the lambda
    // only, but it still fails the test.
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
    // A new document starts empty, so the first key is Created and the same path in other case is
    // Existed.
    EXPECT_EQ(doc.createKey("SOFTWARE\\Quorvel"), RegFile::KeyResult::Created);
    EXPECT_EQ(doc.createKey("Software\\QUORVEL"), RegFile::KeyResult::Existed);
    // The key's parent already has a section, yet the child key gets its own section. Every new
    // section follows a blank line and ends with one, under HKEY_CURRENT_USER, with "\n" line
    // ends.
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
    // The new section takes the CRLF line ends of the parsed file.
    tail.setString("B", "x", "1");
    EXPECT_EQ(tail.serialise(),
              "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]"
              "\r\n\r\n[HKEY_CURRENT_USER\\B]\r\n\"x\"=\"1\"\r\n\r\n");
}

TEST(RegFileParse, EncodedExportsSerialiseByteForByte)
{
    std::string highBytes;
    for (int b = 0x80; b < 0x100; ++b)
        highBytes += char(b);
    // One row per encoding, each with bytes that are not valid text: a lone high surrogate and a
    // trailing odd byte in UTF-16LE, every high byte in REGEDIT4, and a 0xFF byte in UTF-8. Each
    // must be detected, searchable and serialised byte for byte.
    const struct {
        std::string bytes;
        RegFile::Encoding encoding;
    } rows[] = {
        {kUtf16Bom + wide("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n")
             + "\x3D\xD8" + wide("\"x\"=\"1\"\n") + "\x41",
         RegFile::Encoding::Utf16Le},
        {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"" + highBytes + "\"\r\n",
         RegFile::Encoding::Regedit4},
        {"\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\xFF\n",
         RegFile::Encoding::Utf8},
    };
    for (const auto& row : rows) {
        RegFile doc = RegFile::parse(row.bytes);
        EXPECT_EQ(doc.encoding(), row.encoding);
        EXPECT_TRUE(doc.keyExists("A"));
        // A key that exists in other case must not change the text; the serialise check that
        // follows confirms it.
        EXPECT_EQ(doc.createKey("a"), RegFile::KeyResult::Existed);
        EXPECT_EQ(doc.serialise(), row.bytes);
    }
}

TEST(RegFileEdit, Regedit4StaysWhileEveryTextFitsItsCodePage)
{
    // REGEDIT4 keeps the text of REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ data in
    // the ANSI code page; version 5.00 in UTF-16LE.
    RegFile doc = RegFile::parse("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
                                 "\"Name\"=\"\xC8\xE2\xE0\xED\"\r\n"
                                 "\"Sz\"=hex(1):c8,00\r\n"
                                 "\"Multi\"=hex(7):61,00,e1,00,00\r\n"
                                 "\"Bin\"=hex:c8,00\r\n"
                                 "\"Num\"=dword:0000000c\r\n");
    // REGEDIT4 quoted text is read as Windows-1251: C8 E2 E0 ED becomes "Иван". hex(1) bytes c8,00
    // are one byte per character followed by a NUL, so they read as "И".
    EXPECT_EQ(doc.readValue("A", "Name").text, "Иван");
    EXPECT_EQ(doc.readValue("A", "Sz").text, "И");
    // A failed delete returns false and leaves the encoding as it was.
    EXPECT_FALSE(doc.deleteValue("A", "Missing"));
    EXPECT_EQ(doc.encoding(), RegFile::Encoding::Regedit4);

    // Texts with a Windows-1251 form, a line break included, keep the file as it is.
    ASSERT_EQ(doc.setString("A", "Name", "Пётр"), RegFile::SetResult::Done);
    // A line break cannot stand in a quoted string, so this is written as hex(1) in code page
    // bytes plus a final NUL: 61,0a,e1,00.
    ASSERT_EQ(doc.setString("A", "Lines", "a\nб"), RegFile::SetResult::Done);
    EXPECT_EQ(doc.encoding(), RegFile::Encoding::Regedit4);
    EXPECT_EQ(doc.serialise(),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
              "\"Name\"=\"\xCF\xB8\xF2\xF0\"\r\n"
              "\"Sz\"=hex(1):c8,00\r\n"
              "\"Multi\"=hex(7):61,00,e1,00,00\r\n"
              "\"Bin\"=hex:c8,00\r\n"
              "\"Num\"=dword:0000000c\r\n"
              "\"Lines\"=hex(1):61,0a,e1,00\r\n");
    EXPECT_EQ(RegFile::parse(doc.serialise()).readValue("A", "Lines").text, "a\nб");

    // The first text without one makes it a version 5.00 file.
    ASSERT_EQ(doc.setString("A", "New", "Łódź"), RegFile::SetResult::Done);
    EXPECT_EQ(doc.encoding(), RegFile::Encoding::Utf16Le);
    const std::string out = doc.serialise();
    // The switch rewrites the whole file. It gets a byte order mark and the 5.00 header, and
    // hex(1) and hex(7) data are re-encoded from code page bytes to UTF-16LE: c8,00 becomes
    // 18,04,00,00. Binary data and dwords keep their bytes.
    EXPECT_EQ(out,
              kUtf16Bom
                  + quorvel::utf16LeFromUtf8("Windows Registry Editor Version 5.00\r\n\r\n"
                                             "[HKEY_CURRENT_USER\\A]\r\n"
                                             "\"Name\"=\"Пётр\"\r\n"
                                             "\"Sz\"=hex(1):18,04,00,00\r\n"
                                             "\"Multi\"=hex(7):61,00,00,00,31,04,00,00,00,00\r\n"
                                             "\"Bin\"=hex:c8,00\r\n"
                                             "\"Num\"=dword:0000000c\r\n"
                                             "\"Lines\"=hex(1):61,00,0a,00,31,04,00,00\r\n"
                                             "\"New\"=\"Łódź\"\r\n"));
    EXPECT_EQ(RegFile::parse(out).readValue("A", "Sz").text, "И");
    EXPECT_EQ(RegFile::parse(out).readValue("A", "Lines").text, "a\nб");

    // So does a value name or a key without one.
    for (const auto& [key, name] : {std::pair{"A", "Ł"}, std::pair{"Ł", "x"}}) {
        // A fresh document each time, so the switch comes from the new key or the new name alone.
        RegFile again = RegFile::parse("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n");
        ASSERT_EQ(again.setString(key, name, "1"), RegFile::SetResult::Done);
        EXPECT_EQ(again.encoding(), RegFile::Encoding::Utf16Le) << key << name;
    }
}

TEST(RegFileEdit, NewKeysTakeTheSpellingOfTheKeysTheyShare)
{
    // Path elements shared with an existing section take that section's spelling, the hive name
    // included: "SOFTWARE\\MICROSOFT\\Windows" takes "Software\\Microsoft\\Windows" from the
    // second section. The elements after them keep the caller's spelling.
    const struct {
        const char* key;
        const char* section;
    } rows[] = {
        {"Software\\Quorvel\\User", "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\User]"},
        {"SOFTWARE\\MICROSOFT\\Windows\\CurrentVersion\\Run",
         "[hkey_current_user\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]"},
        {"Environment", "[HKEY_CURRENT_USER\\Environment]"},
    };
    const std::string text = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\Common]\n\n"
                             "[hkey_current_user\\Software\\Microsoft\\Windows]\n";
    for (const auto& row : rows) {
        RegFile doc = RegFile::parse(text);
        ASSERT_EQ(doc.setString(row.key, "v", "1"), RegFile::SetResult::Done);
        const std::string out = doc.serialise();
        // The original text stays as an untouched prefix.
        EXPECT_EQ(out.substr(0, text.size()), text);
        // The text already ends with "\n", so the extra "\n" makes the blank line before the new
        // section.
        EXPECT_EQ(out.substr(text.size()), std::string("\n") + row.section + "\n\"v\"=\"1\"\n\n")
            << row.key;
    }
}

TEST(RegFileEdit, ControlCharactersBecomeWrappedRegSzBytes)
{
    // Line breaks, a tab, a CR, an embedded NUL, and a long two-line text with an emoji: each is
    // one that a quoted string cannot hold.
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
        // The quotes in the name are escaped with backslashes, and the data is written in hex(1)
        // form.
        EXPECT_NE(out.find("\"Name \\\"q\\\"\"=hex(1):"), std::string::npos) << out;
        for (const std::string& line : linesOf(out)) {
            // Long hex data is wrapped with continuations so no line passes 80 characters, and no
            // raw tab or CR reaches the file.
            EXPECT_LE(line.size(), 80u) << line;
            EXPECT_EQ(line.find_first_of("\t\r"), std::string::npos);
        }
        // Read back with the name in other case, the text must return whole, the NUL included.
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
    // The open continuation is kept as it is while nothing is edited.
    EXPECT_EQ(doc.serialise(), text);
    ASSERT_EQ(doc.setString("SOFTWARE\\Quorvel\\Common", "Requests", "1"), RegFile::SetResult::Done);
    ASSERT_EQ(doc.setString("SOFTWARE\\Quorvel\\Init", "d1", "7"), RegFile::SetResult::Done);
    const RegFile reread = RegFile::parse(doc.serialise());
    EXPECT_EQ(reread.readValue("SOFTWARE\\Quorvel\\Common", "Requests").text, "1");
    EXPECT_EQ(reread.readValue("SOFTWARE\\Quorvel\\Init", "d1").text, "7");
    // "a" must still end where its data ends, and the appended values must not be read as more of
    // its hex.
    EXPECT_EQ(reread.readValue("SOFTWARE\\Quorvel\\Common", "a").type, quorvel::Registry::Type::Other);
}

TEST(RegFileEdit, DuplicatesResolveLikeAnImport)
{
    // Two sections name the same key in different case. The later value wins, as an import would
    // leave it.
    RegFile doc = RegFile::parse("Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n"
                                 "[HKEY_CURRENT_USER\\k]\n\"V\"=\"2\"\n");
    EXPECT_EQ(doc.readValue("K", "v").text, "2");
    doc.setString("K", "v", "3");
    EXPECT_EQ(doc.readValue("K", "v").text, "3");
    // After the delete no copy of the name is readable, so a second delete, or a delete under a
    // key that does not exist, returns false.
    EXPECT_TRUE(doc.deleteValue("K", "V"));
    EXPECT_EQ(doc.readValue("K", "v").type, Registry::Type::Missing);
    EXPECT_FALSE(doc.deleteValue("K", "V"));
    EXPECT_FALSE(doc.deleteValue("Missing", "V"));
}

TEST(RegFileEdit, RejectsWhatTheFormatCannotHold)
{
    RegFile doc;
    // A doubled, trailing or missing separator and a line break in a key path give InvalidKey. A
    // line break in a value name gives InvalidName.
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
    // Returns the text after the last backslash, or the whole path when there is none.
    EXPECT_EQ(RegFile::lastElement("SOFTWARE\\Quorvel\\Common"), "Common");
    EXPECT_EQ(RegFile::lastElement("Solo"), "Solo");
}

TEST(RegFileParse, NotAnExportGivesAnEmptyDocument)
{
    // Text without a header is not an export: nothing from it is kept, and serialising gives only
    // the default header and a blank line.
    const RegFile doc = RegFile::parse("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n");
    EXPECT_FALSE(doc.keyExists("A"));
    EXPECT_EQ(doc.serialise(), "Windows Registry Editor Version 5.00\n\n");
}

} // namespace
