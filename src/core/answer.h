// SPDX-License-Identifier: MIT
// The answer rule and the counting of requests and answers.
#pragma once

namespace quorvel {

class SettingsStore;

enum class Answer { Yes, No };

// Remainders 51..99 of draw % 100 say no, 0..50 say yes.
Answer answerForDraw(int draw);

// Read-increment-write of "Requests" in "Common" (missing counts as 0).
void countRequest(SettingsStore& store);
// Read-increment-write of "AY" or "AN" in "Common" (missing counts as 0).
void countAnswer(SettingsStore& store, Answer answer);

} // namespace quorvel
