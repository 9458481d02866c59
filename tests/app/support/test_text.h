// SPDX-License-Identifier: MIT
// Texts for the checks: literals written in UTF-8 in the test sources.
#pragma once

#include <QString>

inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}
