// SPDX-License-Identifier: MIT
#include "store_rules.h"

#include "settings_store.h"

namespace quorvel {

namespace {

// Writes only the day, month and year; the time parts go through writeTime because the stored time
// is not always taken from now.
void writeDate(SettingsStore& store, const value::Stamp& stamp, const LocalDateTime& date)
{
    store.writeInteger(kCommon, stamp.day, date.day);
    store.writeInteger(kCommon, stamp.month, date.month);
    store.writeInteger(kCommon, stamp.year, date.year);
}

void writeTime(SettingsStore& store, const value::Stamp& stamp, const TimeOfDay& time)
{
    store.writeInteger(kCommon, stamp.hour, time.hour);
    store.writeInteger(kCommon, stamp.minute, time.minute);
    store.writeInteger(kCommon, stamp.second, time.second);
}

TimeOfDay timeOf(const LocalDateTime& now)
{
    return {now.hour, now.minute, now.second};
}

} // namespace

std::int32_t nextCount(std::int32_t count)
{
    // The addition is done unsigned, so the counter wraps instead of overflowing a signed int:
    // 2147483647 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
}

int shownSkin(int stored)
{
    // Any code outside 1..11 shows picture 11, so both the zodiac code 12 and a stored 0 show 11.
    return stored >= code::kFirstSkin && stored <= code::kLastPicture ? stored : code::kLastPicture;
}

int chosenSkin(int stored)
{
    // Codes 1..12 are kept; anything else falls back to the zodiac choice, 12.
    return stored >= code::kFirstSkin && stored <= code::kZodiacSkin ? stored : code::kZodiacSkin;
}

LaunchRecord recordLaunch(SettingsStore& store, const LocalDateTime& now, std::int32_t launchCounter,
                          Generator& generator, const Clock& clock)
{
    LaunchRecord record;
    // A missing Marker reads as 0, which is not kMarkerDone, so a first launch goes through
    // resetMarker.
    const int marker = store.readInteger(kCommon, value::kMarker, 0);
    record.launchCounter = store.readInteger(kCommon, value::kStarted, launchCounter);
    const int reg = store.readInteger(kCommon, value::kReg, 0);
    const int onExit = store.readInteger(kCommon, value::kOnExit, 0);

    // Any code other than 48 or 49 is replaced by 48 and written back, so the next launch reads a
    // valid one.
    if (onExit == code::kExitCloses || onExit == code::kExitToTray) {
        record.exitBehaviour = onExit;
    } else {
        record.exitBehaviour = code::kExitCloses;
        store.writeInteger(kCommon, value::kOnExit, code::kExitCloses);
    }

    record.lastReading = timeOf(now);
    // On a reset the counter restarts at 0, which nextCount makes 1, and the last-start time
    // becomes the one resetMarker returns instead of now's.
    if (marker != code::kMarkerDone) {
        record.markerReset = true;
        record.launchCounter = 0;
        record.lastReading = resetMarker(store, reg, now, generator, clock);
    }

    record.launchCounter = nextCount(record.launchCounter);
    store.writeInteger(kCommon, value::kStarted, record.launchCounter);
    writeDate(store, value::kLastStart, now);
    writeTime(store, value::kLastStart, record.lastReading);
    return record;
}

TimeOfDay resetMarker(SettingsStore& store, int storedReg, const LocalDateTime& now,
                      Generator& generator, const Clock& clock)
{
    // An owner who gave all three names keeps code 22; any other Reg is stored as "0".
    if (storedReg != code::kPersonalised)
        store.writeFlag(kCommon, value::kReg, false);
    for (const char* counter : {value::kRequests, value::kYesAnswers, value::kNoAnswers})
        store.writeInteger(kCommon, counter, 0);
    store.writeInteger(kCommon, value::kMarker, code::kMarkerDone);
    writeDate(store, value::kFirstStart, now);
    writeTime(store, value::kFirstStart, timeOf(now));
    // The time generateIndex returns is the one recordLaunch stores as the last start time.
    return generateIndex(store, generator, clock);
}

void resetStatistics(SettingsStore& store, const LocalDateTime& now)
{
    // Marker goes to 0 here too, so the next recordLaunch finds it unset and runs resetMarker
    // again.
    for (const char* name : {value::kReg, value::kRequests, value::kYesAnswers, value::kNoAnswers,
                             value::kMarker, value::kStarted})
        store.writeInteger(kCommon, name, 0);
    writeDate(store, value::kFirstStart, now);
    writeDate(store, value::kLastStart, now);
    writeTime(store, value::kLastStart, timeOf(now));
    writeTime(store, value::kFirstStart, timeOf(now));
    for (int i = 1; i <= value::kIndexValues; ++i)
        store.writeInteger(kInit, value::indexName(i), 0);
    for (const char* name : {value::kSurname, value::kName, value::kMiddlename})
        store.writeText(kUser, name, "");
}

int checkAutostart(SettingsStore& store)
{
    const int stored = store.readInteger(kCommon, value::kAutostart, 0);
    if (stored == code::kAutostartOn || stored == code::kAutostartOff)
        return stored;
    // A missing or unknown code is replaced by kAutostartOff (52), which is written back and
    // returned.
    store.writeInteger(kCommon, value::kAutostart, code::kAutostartOff);
    return code::kAutostartOff;
}

} // namespace quorvel
