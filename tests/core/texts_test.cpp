// SPDX-License-Identifier: MIT
#include "texts.h"

#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::texts {
namespace {

using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// The lead byte sets how many continuation bytes follow: below 0x80 none, below 0xE0 one, below
// 0xF0 two, otherwise three. For example, the bytes D0 9F give 0xD0 & 0x1F = 0x10, then (0x10 <<
// 6) | 0x1F = 0x41F. Continuation bytes themselves are not checked.
std::vector<char32_t> codePoints(std::string_view utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // Shifting 0x3F right by the continuation count gives the lead byte's payload mask: 0x1F
        // for two-byte, 0x0F for three-byte and 0x07 for four-byte sequences.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

bool isLatinLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isCyrillic(char32_t c)
{
    // Only the basic Cyrillic block counts here, so code points from the Cyrillic supplements
    // would pass expectNoCyrillic.
    return c >= 0x400 && c <= 0x4FF;
}

// A Russian text with Latin letters outside the product name is a look-alike slip.
void expectNoLatin(std::string_view text)
{
    std::string rest(text);
    // Every occurrence of productName is cut out before the scan, so the Latin product name inside
    // a Russian text is allowed. The search restarts from the front after each erase.
    for (auto at = rest.find(productName); at != std::string::npos; at = rest.find(productName))
        rest.erase(at, productName.size());
    for (char32_t c : codePoints(rest))
        EXPECT_FALSE(isLatinLetter(c)) << text;
}

void expectNoCyrillic(std::string_view text)
{
    for (char32_t c : codePoints(text))
        EXPECT_FALSE(isCyrillic(c)) << text;
}

TEST(Texts, RefusalMixesLatinLettersIntoCyrillic)
{
    // The expected sequence pins the exact places where Latin 'p' and 'y' stand among Cyrillic
    // code points. Any change to those letters fails here.
    const std::vector<char32_t> expected{0x041F, U'p', 0x043E, 0x0433, U'p',   0x0430, 0x043C, 0x043C,
                                         0x0430, U' ', U'y',   0x0436, 0x0435, U' ',   0x0437, 0x0430,
                                         0x043F, U'y', 0x0449, 0x0435, 0x043D, 0x0430};
    EXPECT_EQ(codePoints(alreadyRunning), expected);
}

// The dialogs' texts that mix scripts: the look-alike letters are the ones
// the windows have always shown.
TEST(Texts, DialogTextsKeepTheirScripts)
{
    const std::vector<char32_t> country = codePoints(localisation::country);
    // The size check comes first because the next lines index up to position 5.
    ASSERT_GE(country.size(), 6u);
    EXPECT_EQ(country[0], char32_t{0x0421}); // Cyrillic "С"
    EXPECT_EQ(std::vector<char32_t>(country.begin() + 1, country.begin() + 6),
              (std::vector<char32_t>{U'h', U'o', U'o', U's', U'e'}));
    EXPECT_EQ(localisation::title, "Localisation / Локализация");
    EXPECT_EQ(information::sms, "Quorvel @ SMS");
    EXPECT_EQ(
        codePoints(information::thanksBySms),
        (std::vector<char32_t>{0x0421, 0x041F, 0x0421, U' ', 0x043F, 0x043E, U' ', U'S', U'M', U'S'}));
}

TEST(Texts, StartCaptionsLatinInDesignCyrillicInRussian)
{
    EXPECT_EQ(codePoints(startDesignCaption), (std::vector<char32_t>{U'C', U'T', U'A', U'P', U'T'}));
    EXPECT_EQ(codePoints(startButton.ru),
              (std::vector<char32_t>{0x0421, 0x0422, 0x0410, 0x0420, 0x0422}));
    EXPECT_EQ(startButton.en, "START");
}

TEST(Texts, EnglishPromptSixteenStartsWithCyrillicVe)
{
    // Slot 16 of the English prompts lives at index 15.
    const std::vector<char32_t> cps = codePoints(promptsEn[15]);
    ASSERT_FALSE(cps.empty());
    EXPECT_EQ(cps[0], char32_t{0x0412});
    // The leading Cyrillic code point 0x0412 takes two bytes in UTF-8, so substr(2) skips exactly
    // that one character.
    EXPECT_EQ(std::string_view(promptsEn[15]).substr(2), " than advantage?");
    // Every other English slot, including the empty last one, must be free of Cyrillic.
    for (std::size_t slot = 0; slot < promptsEn.size(); ++slot) {
        if (slot != 15)
            expectNoCyrillic(promptsEn[slot]);
    }
}

TEST(Texts, RussianTextsHaveNoLatinLookAlikes)
{
    // Each Bilingual is checked in both directions: its Russian form may hold no Latin letters
    // apart from the product name, and its English form no Cyrillic.
    const Bilingual all[] = {startButton,    infoButton,     answerCaption, welcome,  help,
                             firstLaunch,    exitQuit,       exitTray,      farewell, goodbye,
                             initialising,   calculating,    result,        yes,      no,
                             indexStepFirst, indexStepMiddle};
    for (const Bilingual& text : all) {
        expectNoLatin(text.ru);
        expectNoCyrillic(text.en);
    }
    for (std::string_view menu :
         {menuInitializerIndex, menuCloseProgram, menuMinimiseToTray, menuAutostartInTray, menuClose})
        expectNoLatin(menu);
    for (std::string_view prompt : promptsRu)
        expectNoLatin(prompt);
    EXPECT_EQ(menuRestore, "Quorvel");
    EXPECT_EQ(productName, "Quorvel");
}

TEST(Texts, WelcomeQuotesStartOnlyInTheFirstShownForm)
{
    // The two Russian forms differ only in quoting START, while the English welcome and help texts
    // are identical.
    EXPECT_NE(welcome.ru.find("\"СТАРТ\"!"), std::string_view::npos);
    EXPECT_EQ(help.ru.find('"'), std::string_view::npos);
    EXPECT_NE(help.ru.find("нажмите СТАРТ!"), std::string_view::npos);
    EXPECT_EQ(welcome.en, help.en);
    EXPECT_EQ(welcome.en,
              "This program can help to answer your question!\nFormulate it and press \"START\".");
}

// Which texts break lines with \n alone and which with \r\n.
TEST(Texts, LineBreakKinds)
{
    struct Row {
        const char* name;
        std::string_view text;
        // crlf counts line feeds preceded by a carriage return, and bareLf counts all other line
        // feeds.
        int crlf;
        int bareLf;
    };
    const Row rows[] = {{"welcome.en", welcome.en, 0, 1},
                        {"welcome.ru", welcome.ru, 0, 0},
                        {"firstLaunch.en", firstLaunch.en, 2, 0},
                        {"firstLaunch.ru", firstLaunch.ru, 3, 0},
                        {"result.en", result.en, 0, 1},
                        {"result.ru", result.ru, 0, 1},
                        {"indexStepMiddle.en", indexStepMiddle.en, 2, 0},
                        {"indexStepMiddle.ru", indexStepMiddle.ru, 2, 0}};
    for (const Row& row : rows) {
        int crlf = 0;
        int bareLf = 0;
        for (std::size_t i = 0; i < row.text.size(); ++i) {
            if (row.text[i] != '\n')
                continue;
            (i > 0 && row.text[i - 1] == '\r' ? crlf : bareLf)++;
        }
        EXPECT_EQ(crlf, row.crlf) << row.name;
        EXPECT_EQ(bareLf, row.bareLf) << row.name;
    }
}

TEST(Texts, StoredLanguageIsEnglishOnlyForOne)
{
    EXPECT_EQ(languageOf(1), Language::English);
    // Any stored value other than 1, including negatives and unused codes, reads as Russian.
    for (int stored : {0, 2, -1, 49})
        EXPECT_EQ(languageOf(stored), Language::Russian) << stored;
    // The localisation dialog's list and what each entry stores.
    ASSERT_EQ(kLanguageChoices.size(), 2u);
    EXPECT_EQ(kLanguageChoices[0].name, "Russian");
    EXPECT_EQ(kLanguageChoices[0].code, 0);
    EXPECT_EQ(kLanguageChoices[1].name, "English");
    EXPECT_EQ(kLanguageChoices[1].code, 1);
    // This loop ties the dialog's list to languageOf, so each entry's stored code must lead back
    // to its own language.
    for (const LanguageChoice& choice : kLanguageChoices)
        EXPECT_EQ(languageOf(choice.code), choice.language) << choice.name;
}

TEST(Texts, PickFollowsTheLanguage)
{
    EXPECT_EQ(pick(yes, Language::English), "YES");
    EXPECT_EQ(pick(yes, Language::Russian), "ДА");
    // Comparing addresses checks that prompts returns the table object itself, not an equal copy.
    EXPECT_EQ(&prompts(Language::English), &promptsEn);
    EXPECT_EQ(&prompts(Language::Russian), &promptsRu);
}

TEST(Texts, PromptTablesHaveThirtyFiveTextsAndAnEmptySlot36)
{
    for (const PromptTable* table : {&promptsRu, &promptsEn}) {
        ASSERT_EQ(table->size(), 36u);
        for (std::size_t k = 0; k < 35; ++k)
            EXPECT_FALSE((*table)[k].empty()) << "slot " << k + 1;
        EXPECT_TRUE((*table)[35].empty());
    }
    EXPECT_EQ(promptsRu[0], "Будет так или нет?");
    EXPECT_EQ(promptsEn[0], "Will so or no?");
    EXPECT_EQ(promptsRu[34], "Самолет своими руками?");
    EXPECT_EQ(promptsEn[34], "The Plane their own hand?");
    EXPECT_EQ(promptsRu[23], "Изментися ли во времени?");
}

TEST(Texts, QuestionMarkCycleSkipsFourOnTheWayUp)
{
    // On the way up the lengths jump from 3 to 5, while on the way down they pass through 4,
    // giving 17 states in all.
    const std::size_t lengths[] = {2, 3, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    ASSERT_EQ(questionMarks.size(), std::size(lengths));
    for (std::size_t state = 0; state < questionMarks.size(); ++state)
        EXPECT_EQ(questionMarks[state], std::string(lengths[state], '?')) << state;
}

TEST(Texts, SpinnerGlyphsTurnTwicePerCycle)
{
    const std::string_view expected[] = {"|", "/", "-", "\\", "|", "/", "-", "\\"};
    for (int state = 1; state <= 8; ++state)
        EXPECT_EQ(spinnerGlyph(state), expected[state - 1]) << state;
    // The backslash state is a single character; the four characters in the source are escapes.
    EXPECT_EQ(spinnerGlyph(4).size(), 1u);
    EXPECT_TRUE(spinnerGlyph(0).empty());
    EXPECT_TRUE(spinnerGlyph(9).empty());
}

// flag is a stored language code that goes through languageOf, so the row with flag 2 reads as
// Russian.
struct StepCase {
    const char* name;
    int step;
    int value;
    int flag;
    const char* text;
};

class IndexStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(IndexStep, Text)
{
    EXPECT_EQ(indexStepText(GetParam().step, GetParam().value, languageOf(GetParam().flag)),
              GetParam().text);
}

// rowName gives each instance its row's name. The Russian rows write the initializer number in
// words and the English rows in digits.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexStep,
    ::testing::Values(
        // Zero has no words: " (" follows the line break directly.
        StepCase{"ru_value0", 1, 0, 0, "Индекс инициализатора номер один\r\nожидает значения\r\n (0)"},
        StepCase{"en_value0", 1, 0, 1, "Index of initializer number 1\r\nexpects importances\r\n0 (0)"},
        StepCase{"ru_step11_value100", 11, 100, 0,
                 "Индекс инициализатора номер одиннадцать\r\nожидает значения\r\nсто (100)"},
        StepCase{"en_step11_value100", 11, 100, 1,
                 "Index of initializer number 11\r\nexpects importances\r\n100 (100)"},
        StepCase{"ru_step7_value72", 7, 72, 2,
                 "Индекс инициализатора номер семь\r\nожидает значения\r\nсемьдясят два (72)"}),
    rowName);

struct GreetingCase {
    const char* name;
    // The date fields run year, month, day, hour, minute, second.
    LocalDateTime date;
    int flag;
    const char* text;
};

class Greeting : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(Greeting, Text)
{
    EXPECT_EQ(greetingText(GetParam().date, languageOf(GetParam().flag)), GetParam().text);
}

// This is the Russian help form without quotes around START, as the WelcomeQuotes test requires of
// help.ru.
constexpr const char* kHelpRu
    = "Программа поможет узнать ответ на интересующий Вас вопрос! Сформулируйте его и нажмите "
      "СТАРТ!";
constexpr const char* kHelpEn
    = "This program can help to answer your question!\nFormulate it and press \"START\".";

// Only 31 December and 1 January produce greetings. On 31 December the year named is the next one
// (2009 gives 2010, 2099 gives 2100), and on 1 January it is the current year. The last second of
// 30 December and 2 January still give the help text.
INSTANTIATE_TEST_SUITE_P(
    Table, Greeting,
    ::testing::Values(
        GreetingCase{"dec30_en", {2009, 12, 30, 23, 59, 59}, 1, kHelpEn},
        GreetingCase{"dec30_ru", {2009, 12, 30, 23, 59, 59}, 0, kHelpRu},
        GreetingCase{"dec31_en", {2009, 12, 31, 0, 0, 0}, 1, "Happy coming New Year 2010 ! ! !"},
        GreetingCase{"dec31_ru", {2009, 12, 31, 0, 0, 0}, 0, "С НАСТУПАЮЩИМ НОВЫМ 2010 ГОДОМ ! ! !"},
        GreetingCase{"jan1_en", {2010, 1, 1, 12, 0, 0}, 1, "HAPPY NEW 2010 YEAR ! ! !"},
        GreetingCase{"jan1_ru", {2010, 1, 1, 12, 0, 0}, 0, "С НОВЫМ 2010 ГОДОМ ! ! !"},
        GreetingCase{"jan2_en", {2010, 1, 2, 0, 0, 0}, 1, kHelpEn},
        GreetingCase{"jan2_ru", {2010, 1, 2, 0, 0, 0}, 0, kHelpRu},
        // Day and month must both match.
        GreetingCase{"jan31_ru", {2010, 1, 31, 0, 0, 0}, 0, kHelpRu},
        GreetingCase{"dec1_ru", {2010, 12, 1, 0, 0, 0}, 0, kHelpRu},
        GreetingCase{"dec31_2099_flag2_is_ru",
                     {2099, 12, 31, 0, 0, 0},
                     2,
                     "С НАСТУПАЮЩИМ НОВЫМ 2100 ГОДОМ ! ! !"},
        // Years always take four digits.
        GreetingCase{"jan1_999_en", {999, 1, 1, 0, 0, 0}, 1, "HAPPY NEW 0999 YEAR ! ! !"}),
    rowName);

} // namespace
} // namespace quorvel::texts
