// SPDX-License-Identifier: MIT
#include "number_words.h"

#include "table_rows.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// One table row: a label that rowName turns into the test name, the digit string given to
// NumberToWords, and the exact text expected.
struct WordsCase {
    const char* name;
    const char* digits;
    const char* words;
};

class NumberWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NumberWords, Spells)
{
    // The comparison is exact, so the extra spaces some rows carry are part of the expected
    // output.
    EXPECT_EQ(NumberToWords(GetParam().digits), GetParam().words);
}

// Zero spells as an empty string. Where a group has no hundreds word the next group starts with
// its own space, so 1001 gives two spaces after "тысяча" and 1000000001 gives four after
// "миллиард". Only the last fifteen characters count: "5000000000000021" keeps "000000000000021",
// which spells "двадцать один", and the twenty-digit row keeps "000000000000070".
INSTANTIATE_TEST_SUITE_P(
    Table, NumberWords,
    ::testing::Values(
        WordsCase{"n0", "0", ""}, WordsCase{"n1", "1", "один"}, WordsCase{"n11", "11", "одиннадцать"},
        WordsCase{"n21", "21", "двадцать один"}, WordsCase{"n70", "70", "семьдясят"},
        WordsCase{"n99", "99", "девяносто девять"}, WordsCase{"n100", "100", "сто"},
        WordsCase{"n101", "101", "сто один"}, WordsCase{"n1000", "1000", "одна тысяча"},
        WordsCase{"n1001_two_spaces", "1001", "одна тысяча  один"},
        WordsCase{"n2000", "2000", "две тысячи"}, WordsCase{"n5000", "5000", "пять тысяч"},
        WordsCase{"n11000", "11000", "одиннадцать тысяч"},
        WordsCase{"n21000", "21000", "двадцать одна тысяча"},
        WordsCase{"n101000", "101000", "сто одна тысяча"},
        WordsCase{"n1000000", "1000000", "один миллион"},
        WordsCase{"n2000000", "2000000", "два миллиона"},
        WordsCase{"n5000000", "5000000", "пять миллионов"},
        WordsCase{"n11000000", "11000000", "одиннадцать миллионов"},
        WordsCase{"n21000000", "21000000", "двадцать один миллион"},
        // Further rows: the other word-table columns and scale endings.
        WordsCase{"n10", "10", "десять"}, WordsCase{"n80", "80", "восемьдясят"},
        WordsCase{"n19", "19", "девятнадцать"}, WordsCase{"n7", "7", "семь"},
        WordsCase{"n999", "999", "девятьсот девяносто девять"},
        WordsCase{"n512", "512", "пятьсот двенадцать"}, WordsCase{"n3000", "3000", "три тысячи"},
        WordsCase{"n12000", "12000", "двенадцать тысяч"},
        WordsCase{"n22000", "22000", "двадцать две тысячи"},
        WordsCase{"n1200", "1200", "одна тысяча двести"},
        WordsCase{"n3000000", "3000000", "три миллиона"},
        WordsCase{"n12000000", "12000000", "двенадцать миллионов"},
        WordsCase{"n1000000000", "1000000000", "один миллиард"},
        WordsCase{"n4000000000", "4000000000", "четыре миллиарда"},
        WordsCase{"n1000000000000", "1000000000000", "один триллион"},
        WordsCase{"n1000000001", "1000000001", "один миллиард    один"},
        WordsCase{"fifteen_digits", "987654321012345",
                  "девятьсот восемьдясят семь триллионов шестьсот пятьдесят четыре миллиарда "
                  "триста двадцать один миллион  двенадцать тысяч триста сорок пять"},
        // Everything before the last fifteen characters is lost.
        WordsCase{"sixteen_digits", "5000000000000021", "двадцать один"},
        WordsCase{"twenty_digits", "12345000000000000070", "семьдясят"},
        // A hand-edited negative index value: the sign says nothing.
        WordsCase{"minus_sign", "-56", "пятьдесят шесть"}),
    rowName);

// A three-character group, the scale it stands at (0 for units, then 1 to 4 for thousands up to
// trillions, as the rows use them) and the words expected.
struct GroupCase {
    const char* name;
    const char* group;
    int scale;
    const char* words;
};

class GroupWords : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupWords, Spells)
{
    // Spells one group together with its scale word, in the form the number in that group calls
    // for.
    EXPECT_EQ(GroupToWords(GetParam().group, GetParam().scale), GetParam().words);
}

// A group of spaces or zeros gives no text and no scale word. A unit of two takes "две" before
// thousands but "два" before millions. Teens and round tens take the plural genitive of the scale
// word: "четырнадцать тысяч", "сто двадцать миллиардов".
INSTANTIATE_TEST_SUITE_P(
    Table, GroupWords,
    ::testing::Values(GroupCase{"spaces_empty", "   ", 2, ""}, GroupCase{"zeros_empty", "000", 1, ""},
                      // Without a hundreds word the text begins with a space.
                      GroupCase{"leading_space", " 21", 0, " двадцать один"},
                      GroupCase{"zero_hundreds", "045", 0, " сорок пять"},
                      GroupCase{"hundreds_only", "300", 0, "триста"},
                      GroupCase{"thousand_feminine", "  2", 1, " две тысячи"},
                      GroupCase{"million_masculine", "  2", 2, " два миллиона"},
                      GroupCase{"teens_thousands", " 14", 1, " четырнадцать тысяч"},
                      GroupCase{"teens_trillions", "111", 4, "сто одиннадцать триллионов"},
                      GroupCase{"zero_units_thousands", "120", 1, "сто двадцать тысяч"},
                      GroupCase{"zero_units_billions", "120", 3, "сто двадцать миллиардов"},
                      GroupCase{"one_billion", "  1", 3, " один миллиард"}),
    rowName);

} // namespace
} // namespace quorvel
