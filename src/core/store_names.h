// SPDX-License-Identifier: MIT
// The settings store's layout: key paths, sections, value names and the codes
// stored in them. Every window and core rule names a stored value through here.
#pragma once

#include <string>

namespace quorvel {

inline constexpr const char* kProgramKey = "SOFTWARE\\Quorvel";
// The Windows autostart entry lives outside the program key: the value
// kAutostartEntry of section kRun under this key.
inline constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kCommon = "Common";
inline constexpr const char* kInit = "Init";
inline constexpr const char* kUser = "User";

namespace value {

// Section "Common".
inline constexpr const char* kLanguage = "Lng";
inline constexpr const char* kLocation = "Location";
inline constexpr const char* kSkin = "Skin";
inline constexpr const char* kMarker = "Marker";
inline constexpr const char* kStarted = "Started";
inline constexpr const char* kReg = "Reg";
inline constexpr const char* kOnExit = "OnExit";
inline constexpr const char* kAutostart = "AutoStartInTray";
inline constexpr const char* kRequests = "Requests";
inline constexpr const char* kYesAnswers = "AY";
inline constexpr const char* kNoAnswers = "AN";

// Section kRun of kRunKey: the executable's path.
inline constexpr const char* kAutostartEntry = "Quorvel";

// A date and a time of day, each part in a value of its own.
struct Stamp {
    const char* day;
    const char* month;
    const char* year;
    const char* hour;
    const char* minute;
    const char* second;
};
inline constexpr Stamp kFirstStart{"FDay", "FMonth", "FYear", "FHr", "FMn", "FSc"};
inline constexpr Stamp kLastStart{"LDay", "LMonth", "LYear", "LHr", "LMn", "LSc"};

// Section "User".
inline constexpr const char* kSurname = "Surname";
inline constexpr const char* kName = "Name";
inline constexpr const char* kMiddlename = "Middlename";

// Section "Init": "d1".."d11", one per index value.
inline constexpr int kIndexValues = 11;
inline std::string indexName(int i)
{
    return std::string("d").append(std::to_string(i));
}

} // namespace value

namespace code {

// "OnExit": what the exit button does.
inline constexpr int kExitCloses = 48;
inline constexpr int kExitToTray = 49;
// "AutoStartInTray".
inline constexpr int kAutostartOn = 51;
inline constexpr int kAutostartOff = 52;
// "Marker": the counters, the first start and the index are set up.
inline constexpr int kMarkerDone = 65535;
// "Reg": all three owner names were given.
inline constexpr int kPersonalised = 22;
// "Lng": the position in the localisation dialog's list; only English is tested for.
inline constexpr int kRussian = 0;
inline constexpr int kEnglish = 1;
// "Skin": pictures 1..11, and 12 for the zodiac choice, which shows picture 11.
// The windows size their pictures, previews and radio buttons from these.
// A new picture cannot simply become 12: stores written so far hold 12 for
// the zodiac choice, and would show the new picture instead. It needs a code
// of its own past kZodiacSkin, and shownSkin/chosenSkin a range with a gap.
inline constexpr int kFirstSkin = 1;
inline constexpr int kLastPicture = 11;
inline constexpr int kZodiacSkin = 12;
inline constexpr int kPictures = kLastPicture - kFirstSkin + 1;
// The chooser's entries: every picture and the zodiac choice.
inline constexpr int kSkinChoices = kZodiacSkin - kFirstSkin + 1;

} // namespace code

} // namespace quorvel
