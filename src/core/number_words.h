// SPDX-License-Identifier: MIT
// Numbers in Russian words, for the start-up index display.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Three characters (digits, leading spaces allowed) and a scale index 0..4.
std::string GroupToWords(std::string_view group, int scale);
// Decimal digits of a non-negative number, at most 15 used; Russian words, UTF-8.
// A character that is not a digit (a minus sign) says nothing, like a space.
std::string NumberToWords(std::string_view digits);

} // namespace quorvel
