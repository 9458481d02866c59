// SPDX-License-Identifier: MIT
// The autostart entry: the Run value on Windows, an XDG autostart file elsewhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// On: makes the system start executablePath at log-in; off: removes that
// entry, silently when there is none. Throws StoreError when it cannot write.
// Windows: the value "Quorvel" of "Run" under kRunKey in the user's registry,
// holding the path in double quotes.
// Linux: the XDG autostart entry autostartEntryPath().
void setAutostart(bool on, const std::string& executablePath);

// $XDG_CONFIG_HOME/autostart/quorvel.desktop, default ~/.config/autostart.
std::string autostartEntryPath();

// The Exec value, as written in the desktop file, that runs exactly
// executablePath with no arguments.
std::string desktopExecValue(const std::string& executablePath);

// The argument vector an Exec value (as written in the file) stands for, by
// the Desktop Entry rules; nullopt when the value is malformed or uses a
// field code other than %%.
std::optional<std::vector<std::string>> parseDesktopExec(const std::string& value);

} // namespace quorvel
