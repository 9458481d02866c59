// SPDX-License-Identifier: MIT
// Texts for the checks: literals written in UTF-8 in the test sources, and
// the texts of the program's UTF-8 tables.
#pragma once

#include <QString>

#include <string_view>

inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Converted here, not by the program's own helper, so that a fault in that
// helper shows in the checks.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
