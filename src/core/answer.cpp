// SPDX-License-Identifier: MIT
#include "answer.h"

#include "settings_store.h"

namespace quorvel {

namespace {

void increment(SettingsStore& store, const char* name)
{
    store.writeInteger(kCommon, name, nextCount(store.readInteger(kCommon, name, 0)));
}

} // namespace

std::int32_t nextCount(std::int32_t count)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
}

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
