// SPDX-License-Identifier: MIT
#include "content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace quorvel::content;

// Counts code points; a malformed sequence makes the count -1 so a test fails.
long utf8Length(std::string_view s)
{
    // The lead byte sets the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; any other lead, such as a stray continuation byte, gives 0 and fails.
    long n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1
            : (c >> 5) == 0x6      ? 2
            : (c >> 4) == 0xE      ? 3
            : (c >> 3) == 0x1E     ? 4
                                   : 0;
        // A sequence cut off by the end also fails: for the lone byte D0 the length is 2 but only
        // 1 byte remains, so the result is -1.
        if (len == 0 || i + len > s.size())
            return -1;
        // Every byte after the lead must have the form 10xxxxxx, which is tested by masking the
        // top two bits.
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return -1;
        i += len;
        ++n;
    }
    return n;
}

bool isCyrillicLead(unsigned char c)
{
    // In UTF-8, D0 and D1 lead the two-byte codes U+0400 to U+047F, which hold the basic Cyrillic
    // letters; continuation bytes match neither this test nor the Latin ranges.
    return c == 0xD0 || c == 0xD1;
}

// A word that has both a Cyrillic letter and a Latin letter.
bool mixesLatinIntoCyrillic(std::string_view s)
{
    bool cyr = false;
    bool lat = false;
    // Letting i reach size treats the end of the text as one more space, so the last word is
    // judged too; words are split only on spaces.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ' ') {
            if (cyr && lat)
                return true;
            // Both flags reset for each word, so Ок Ok, with Cyrillic and Latin in separate words,
            // is not a mix.
            cyr = lat = false;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (isCyrillicLead(c))
            cyr = true;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            lat = true;
    }
    return false;
}

TEST(Utf8Length, CountsCharactersNotBytes)
{
    struct Row {
        std::string_view text;
        long expected;
    };
    // «а» counts 3 although it is six bytes, since the guillemets and the letter take two bytes
    // each.
    const Row rows[] = {{"", 0}, {"abc", 3}, {"да", 2}, {"«а»", 3}, {"© 2008-", 7}, {"\xD0", -1}};
    for (const auto& row : rows)
        EXPECT_EQ(utf8Length(row.text), row.expected) << row.text;
}

TEST(MixDetector, FindsOnlyMixedWords)
{
    struct Row {
        std::string_view text;
        bool expected;
    };
    const Row rows[] = {{"молчат", false}, {"Quorvel @ SMS", false}, {"мoлчат", true}, {"Ок Ok", false}};
    for (const auto& row : rows)
        EXPECT_EQ(mixesLatinIntoCyrillic(row.text), row.expected) << row.text;
}

TEST(Aphorisms, EmptySlotsExactlyWhereListed)
{
    // The empty slots must match this set exactly: an empty slot outside it or a filled slot
    // inside it fails.
    const std::set<std::size_t> empty = {13, 53, 60, 72, 80, 81, 88, 93, 95, 96};
    for (std::size_t i = 0; i < kAphorisms.size(); ++i)
        EXPECT_EQ(kAphorisms[i].empty(), empty.count(i) == 1) << "slot " << i;
}

TEST(Aphorisms, LengthsInRange)
{
    for (std::size_t i = 0; i < kAphorisms.size(); ++i) {
        if (kAphorisms[i].empty())
            continue;
        // Lengths are in code points, so each Cyrillic letter counts once although it takes two
        // bytes.
        const long n = utf8Length(kAphorisms[i]);
        EXPECT_GE(n, 22) << "slot " << i;
        EXPECT_LE(n, 114) << "slot " << i;
    }
}

TEST(Jokes, LengthsInRange)
{
    for (std::size_t i = 0; i < kJokes.size(); ++i) {
        // Jokes are measured without skipping empties, so an empty joke fails the lower bound of
        // 22.
        const long n = utf8Length(kJokes[i]);
        EXPECT_GE(n, 22) << "joke " << i;
        EXPECT_LE(n, 112) << "joke " << i;
    }
}

TEST(Content, GivenTextsExact)
{
    struct Row {
        std::string_view actual;
        std::string_view expected;
    };
    const Row rows[] = {
        {kAphorisms[0], "Ставьте задачи, по которым решение есть только у вас."},
        {kAphorisms[12], "Все вероятности равны 50%. Либо случится, либо нет."},
        {kAphorisms[45], "Худшее - враг плохого."},
        {kJokes[9], "Жизнь - это борьба! До обеда - с голодом, после обеда - со сном."},
        {kJokes[22], "Меняю проигрыватель на выигрыватель."},
        {kJokes[43], "Съел бобра, спас дерево."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected);
}

TEST(Content, NoRepeatedTexts)
{
    std::set<std::string_view> seen;
    for (auto t : kAphorisms) {
        if (!t.empty()) {
            // One set spans both tables, so a text repeated across aphorisms and jokes also fails;
            // empty aphorism slots are left out because several are expected.
            EXPECT_TRUE(seen.insert(t).second) << t;
        }
    }
    for (auto t : kJokes) {
        EXPECT_TRUE(seen.insert(t).second) << t;
    }
}

TEST(Content, LookAlikeMixPresentInBothTables)
{
    // Each table must contain at least one word that mixes Latin and Cyrillic letters.
    EXPECT_TRUE(std::any_of(kAphorisms.begin(), kAphorisms.end(), mixesLatinIntoCyrillic));
    EXPECT_TRUE(std::any_of(kJokes.begin(), kJokes.end(), mixesLatinIntoCyrillic));
}

TEST(Content, EveryTextIsValidUtf8)
{
    // Aphorisms and jokes only need to decode and may be empty, while partner descriptions and the
    // notices must also be non-empty.
    for (auto t : kAphorisms)
        EXPECT_GE(utf8Length(t), 0) << t;
    for (auto t : kJokes)
        EXPECT_GE(utf8Length(t), 0) << t;
    for (const auto& p : kPartners)
        EXPECT_GT(utf8Length(p.description), 0) << p.host;
    for (auto t : {kSmsHeading, kSmsStatus, kSmsExample, kSmsFootnote, kYearNotice, kStudioName})
        EXPECT_GT(utf8Length(t), 0) << t;
}

TEST(Product, HostIsTakenFromTheAddress)
{
    EXPECT_TRUE(productUrl().ends_with('/'));
    EXPECT_FALSE(productHost().empty());
    EXPECT_EQ(productHost().find('/'), std::string_view::npos);
    // The host must appear between :// and the following slash in the product URL.
    EXPECT_NE(productUrl().find(std::string("://") + std::string(productHost()) + "/"),
              std::string_view::npos);
}

TEST(Partners, HostsAreReservedExampleDomains)
{
    for (const auto& p : kPartners) {
        EXPECT_TRUE(p.host.ends_with(".example")) << p.host;
        EXPECT_LE(p.host.size(), 16u) << p.host; // must fit the 101-pixel link
    }
}

TEST(Partners, AddressesHaveTheirForms)
{
    const std::string product(productUrl());
    auto host = [](const Partner& p) { return std::string(p.host); };
    struct Row {
        std::size_t row;
        std::string expected;
    };
    const Row rows[] = {
        {0, "https://" + host(kPartners[0]) + "/"},
        {1, "https://" + host(kPartners[1]) + "/"},
        {2, "https://" + host(kPartners[2]) + "/"},
        {3, "https://" + host(kPartners[3]) + "/ref/" + std::string(kReferralCode) + "/"},
        {4, product + "?go=pogoda"},
        {5, product + "games/"},
        {6, "https://" + host(kPartners[6]) + "/partner/" + std::string(kPartnerNumber) + "/"},
        {7, "http://" + host(kPartners[7]) + "/index.php?partner=" + std::string(kPartnerNumber)},
        {8, "https://" + host(kPartners[8]) + "/?partner=" + std::string(kPartnerCode)},
    };
    // Rows 4 and 5 are built from the product URL rather than from the partner's host, and the
    // failure message numbers partners from 1.
    for (const auto& r : rows)
        EXPECT_EQ(kPartners[r.row].address, r.expected) << "partner " << r.row + 1;
}

TEST(SmsNotice, PromisesNoNumberOrPrice)
{
    const std::string all = std::string(kSmsHeading) + std::string(kSmsStatus) + std::string(kSmsExample)
        + std::string(kSmsFootnote) + std::string(kSmsFormats[0].format)
        + std::string(kSmsFormats[1].format);
    EXPECT_NE(all.find("не предоставляется"), std::string::npos);
    const std::string_view digitsAllowed = "18"; // the age limit is the only number
    std::string digits;
    // Digits are collected in order across all six texts, so the check passes only if they are
    // exactly 1 followed by 8.
    for (char c : all)
        if (c >= '0' && c <= '9')
            digits += c;
    EXPECT_EQ(digits, digitsAllowed);
    // The fragment searched for here must be absent from all six texts, while the phrase searched
    // for first must be present.
    EXPECT_EQ(all.find("руб"), std::string::npos);
}

TEST(Footer, YearNoticeLeavesTheClosingYearToItsLabel)
{
    // The notice must end with a dash and stay within 8 code points, counted by utf8Length rather
    // than in bytes.
    EXPECT_TRUE(kYearNotice.ends_with("-"));
    EXPECT_LE(utf8Length(kYearNotice), 8);
    EXPECT_GT(utf8Length(kStudioName), 0);
}

} // namespace
