// SPDX-License-Identifier: MIT
#include "texts.h"

#include "number_words.h"

#include <cstdio>

namespace quorvel::texts {

namespace {

std::string yearText(int year)
{
    char buffer[16];
    // "%04d" pads to at least four digits, so 987 gives "0987". The 16-byte buffer holds any int
    // with its sign.
    std::snprintf(buffer, sizeof buffer, "%04d", year);
    return buffer;
}

} // namespace

std::string_view pick(const Bilingual& text, Language language)
{
    // Russian, and any value outside the listed enumerators, falls through to the Russian text.
    switch (language) {
    case Language::English: return text.en;
    case Language::Russian: break;
    }
    return text.ru;
}

// Thirty-five prompts followed by the empty 36th slot.
const PromptTable promptsRu{
    "Будет так или нет?",
    "Верен ли результат?",
    "Насколько это вероятно?",
    "Так разве бывает?",
    "Этот вопрос на засыпку?",
    "Как много такой информации?",
    "Можно ли догадаться?",
    "Уверен?",
    "Либо так, либо иначе!",
    "Несколько сложно!",
    "Определено верно?",
    "Попытаться ещё раз?",
    "Рассмотрен недостаточно?",
    "Продолжительно ли явление?",
    "Вероятен ли ответ?",
    "В чём преимущество?",
    "Рассмотрены ли ответы вне?",
    "Положительна ли ситуация?",
    "Экстремальное распознавание?",
    "Что представляет необычность?",
    "Интеллектуально верен?",
    "Несколько странно?Сложно?",
    "Правдив ли вопрос?",
    "Изментися ли во времени?",
    "Оптимально ли пространство?",
    "Не ложь ли это?",
    "Систематическая тревожность?",
    "Любопытства ради?",
    "Относительно методично?",
    "Искажение времени?",
    "Тенденция к реальности?",
    "Методичность абстракции?",
    "Магический квадрат?",
    "Друг?",
    "Самолет своими руками?",
    "",
};

// Keeps the same slot order as promptsRu, so a draw shows the matching prompt in either language.
const PromptTable promptsEn{
    "Will so or no?",
    "It Is Believed result?",
    "Insofar this probably?",
    "So realy can be?",
    "This question on backfilling?",
    "As much such information?",
    "Possible guess?",
    "Certain?",
    "Or so, or otherwise!",
    "Several in a complicated way!",
    "It Is Determined faithfully?",
    "Try once again?",
    "It Is Considered it is not enough?",
    "Long-lasting phenomena?",
    "Probable answer?",
    "\u0412 than advantage?", // Cyrillic first letter
    "They Are Considered answers outside of?",
    "Positive situation?",
    "The Extreme recognition?",
    "That presents unusualy?",
    "Intellectual is believed?",
    "Several strange?In a complicated way?",
    "The Truth of the question?",
    "It Was Changed at time?",
    "Optimum space?",
    "Not lie this?",
    "The Systematic alert?",
    "The Curiosity for the sake of?",
    "For methodses?",
    "Distortion of time?",
    "The Trend to realities?",
    "The Methods to abstractions?",
    "The Magic square?",
    "The Friend?",
    "The Plane their own hand?",
    "",
};

const PromptTable& prompts(Language language)
{
    // Any language other than English gets the Russian table.
    return language == Language::English ? promptsEn : promptsRu;
}

// The row grows 2, 3, 5 ... 10 and shrinks to 1: four marks only on the way down.
const std::array<std::string_view, 17> questionMarks{
    "??",        "???",        "?????",     "??????",   "???????", "????????",
    "?????????", "??????????", "?????????", "????????", "???????", "??????",
    "?????",     "????",       "???",       "??",       "?",
};

std::string_view spinnerGlyph(int state)
{
    static constexpr std::array<std::string_view, 4> kGlyphs{"|", "/", "-", "\\"};
    // State 0 and anything above 8 give an empty view.
    if (state < 1 || state > 8)
        return {};
    // States 1..4 and 5..8 share glyphs through (state - 1) % 4; for example, state 6 gives 5 % 4
    // = 1, which is "/".
    return kGlyphs[static_cast<std::size_t>((state - 1) % 4)];
}

std::string indexStepText(int step, int value, Language language)
{
    // Russian says the numbers in words, English in digits.
    const auto number = [language](const std::string& digits) {
        return language == Language::Russian ? NumberToWords(digits) : digits;
    };
    // In English, step 3 with value 42 gives "Index of initializer number 3\r\nexpects
    // importances\r\n42 (42)". Russian words both numbers but still puts the digits in brackets.
    std::string text(pick(indexStepFirst, language));
    // Computed once because it serves both the worded number and the bracketed digits.
    const std::string valueDigits = std::to_string(value);
    text += number(std::to_string(step));
    text += pick(indexStepMiddle, language);
    text += number(valueDigits);
    text += " (";
    text += valueDigits;
    text += ")";
    return text;
}

std::string greetingText(const LocalDateTime& date, Language language)
{
    const auto around = [language](const Bilingual& before, int year, const Bilingual& after) {
        std::string text(pick(before, language));
        text += yearText(year);
        text += pick(after, language);
        return text;
    };
    if (date.month == 12 && date.day == 31)
        return around(newYearEveBefore, date.year + 1, newYearEveAfter);
    if (date.month == 1 && date.day == 1)
        return around(newYearBefore, date.year, newYearAfter);
    // Uses help, not welcome, so the Russian text has no quotes around СТАРТ.
    return std::string(pick(help, language));
}

} // namespace quorvel::texts
