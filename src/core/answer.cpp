// SPDX-License-Identifier: MIT
#include "answer.h"

#include "settings_store.h"

namespace quorvel {

namespace {

void increment(SettingsStore& store, const char* name)
{
    const std::int32_t count = store.readInteger(kCommon, name, 0);
    // Unsigned arithmetic: a hand-edited maximum wraps instead of overflowing.
    store.writeInteger(kCommon, name,
                       static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u));
}

} // namespace

Answer answerForDraw(int draw)
{
    return draw % 100 > 50 ? Answer::No : Answer::Yes;
}

void countRequest(SettingsStore& store)
{
    increment(store, "Requests");
}

void countAnswer(SettingsStore& store, Answer answer)
{
    increment(store, answer == Answer::No ? "AN" : "AY");
}

} // namespace quorvel
