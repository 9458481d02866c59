// SPDX-License-Identifier: MIT
#include "answer.h"

#include "settings_store.h"
#include "store_rules.h"

namespace quorvel {

namespace {

void increment(SettingsStore& store, const char* name)
{
    // nextCount decides the new value; a missing entry starts from 0.
    store.writeInteger(kCommon, name, nextCount(store.readInteger(kCommon, name, 0)));
}

} // namespace

Answer answerForDraw(int draw)
{
    // For example 151 leaves 51 and says no, while 150 leaves 50 and says yes.
    return draw % 100 > 50 ? Answer::No : Answer::Yes;
}

void countRequest(SettingsStore& store)
{
    increment(store, value::kRequests);
}

void countAnswer(SettingsStore& store, Answer answer)
{
    increment(store, answer == Answer::No ? value::kNoAnswers : value::kYesAnswers);
}

} // namespace quorvel
