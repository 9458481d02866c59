// SPDX-License-Identifier: MIT
#include "number_words.h"

#include <array>

namespace quorvel {

namespace {

using Words = std::array<std::string_view, 10>;

// Each table is indexed by a digit character minus '0'; kTeens[0] is the word for ten,
// kThousandUnits holds the forms used before thousands, and every scale word starts with a space.
constexpr Words kHundreds{"",        "сто",      "двести",  "триста",    "четыреста",
                          "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};
// "семьдясят" and "восемьдясят" are the program's own spellings.
constexpr Words kTens{"",          "",           "двадцать",  "тридцать",    "сорок",
                      "пятьдесят", "шестьдесят", "семьдясят", "восемьдясят", "девяносто"};
constexpr Words kTeens{"десять",     "одиннадцать", "двенадцать", "тринадцать",   "четырнадцать",
                       "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
constexpr Words kUnits{"", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};
constexpr Words kThousandUnits{"",     "одна",  "две",  "три",    "четыре",
                               "пять", "шесть", "семь", "восемь", "девять"};
constexpr std::array<std::string_view, 5> kScales{"", " тысяч", " миллион", " миллиард", " триллион"};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Anything but a digit 1..9 says nothing, like a leading space.
bool saysSomething(char c)
{
    return isDigit(c) && c != '0';
}

// Picks the scale word's ending from the tens and last digits: thousands add "а" after 1, "и"
// after 2..4, and nothing otherwise or after teens; higher scales add nothing after 1, "а" after
// 2..4, and "ов" otherwise and after teens.
std::string_view scaleEnding(int scale, char tens, char last)
{
    const bool teens = tens == '1';
    const bool one = last == '1';
    const bool twoToFour = last >= '2' && last <= '4';
    if (scale == 1) {
        if (teens)
            return "";
        return one ? "а" : twoToFour ? "и" : "";
    }
    if (teens)
        return "ов";
    return one ? "" : twoToFour ? "а" : "ов";
}

} // namespace

std::string GroupToWords(std::string_view group, int scale)
{
    if (group.size() != 3 || scale < 0 || scale >= static_cast<int>(kScales.size()))
        return {};
    // A blank or all-zero group says nothing, not even its scale word.
    if (group == "   " || group == "000")
        return {};
    const char g1 = group[0];
    const char g2 = group[1];
    const char g3 = group[2];

    std::string words;
    if (saysSomething(g1))
        words += kHundreds[g1 - '0'];
    // A tens digit of 1 folds the units digit into one teen word, "10" included; a non-digit after
    // it says nothing.
    if (g2 == '1') {
        if (isDigit(g3)) {
            words += ' ';
            words += kTeens[g3 - '0'];
        }
    } else if (saysSomething(g2)) {
        words += ' ';
        words += kTens[g2 - '0'];
    }
    if (saysSomething(g3) && g2 != '1') {
        words += ' ';
        words += (scale == 1 ? kThousandUnits : kUnits)[g3 - '0'];
    }
    // The scale word follows even a hundreds-only group: "200" at scale 1 gives "двести тысяч".
    // Words built without hundreds start with a space.
    if (scale > 0) {
        words += kScales[scale];
        words += scaleEnding(scale, g2, g3);
    }
    return words;
}

std::string NumberToWords(std::string_view digits)
{
    constexpr std::size_t kWidth = 15;
    // The input is padded on the left to 15 characters; of a longer input only the last 15 are
    // read.
    std::string padded(kWidth > digits.size() ? kWidth - digits.size() : 0, ' ');
    padded += digits;
    const std::string_view last(padded.data() + padded.size() - kWidth, kWidth);

    std::string joined = " ";
    for (int scale = 4; scale >= 0; --scale) {
        // Scale 4 reads offset 0 and scale 0 reads offset 12. "1021" gives " одна тысяча" at scale
        // 1 and " двадцать один" at scale 0; only the ends are trimmed below, so the result keeps
        // two spaces between them.
        joined += GroupToWords(last.substr(static_cast<std::size_t>(12 - 3 * scale), 3), scale);
        joined += ' ';
    }
    const auto first = joined.find_first_not_of(' ');
    // An all-blank or all-zero input, such as "0", gives an empty string.
    if (first == std::string::npos)
        return {};
    const auto end = joined.find_last_not_of(' ');
    return joined.substr(first, end - first + 1);
}

} // namespace quorvel
