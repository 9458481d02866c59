// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace quorvel {

class SettingsStore;

enum class Answer { Yes, No };

// Remainders 51..99 of draw % 100 say no, 0..50 say yes.
Answer answerForDraw(int draw);

// count + 1, wrapping from the largest value to the smallest: the counters
// are 32-bit and a hand-edited maximum must not overflow.
std::int32_t nextCount(std::int32_t count);

// Read-increment-write of "Requests" in "Common" (missing counts as 0).
void countRequest(SettingsStore& store);
// Read-increment-write of "AY" or "AN" in "Common" (missing counts as 0).
void countAnswer(SettingsStore& store, Answer answer);

} // namespace quorvel
