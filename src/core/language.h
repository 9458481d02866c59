// SPDX-License-Identifier: MIT
// The interface language and how the store holds it.
#pragma once

#include "store_names.h"

#include <array>
#include <string_view>

namespace quorvel {

enum class Language { Russian, English };

// The stored "Lng". Only English is tested for: every other value, a missing
// or bad one included, reads as Russian.
constexpr Language languageOf(int stored)
{
    return stored == code::kEnglish ? Language::English : Language::Russian;
}

struct LanguageChoice {
    Language language;
    int code;              // what "Lng" holds for it
    std::string_view name; // its entry in the localisation dialog
};

// The localisation dialog's list, top to bottom.
inline constexpr std::array<LanguageChoice, 2> kLanguageChoices{{
    {Language::Russian, code::kRussian, "Russian"},
    {Language::English, code::kEnglish, "English"},
}};

} // namespace quorvel
