// SPDX-License-Identifier: MIT
#include "autostart.h"

#include "settings_store.h"
#include "user_registry.h"

namespace quorvel {

void setAutostart(bool on, const std::string& executablePath)
{
    auto registry = openUserRegistry();
    SettingsStore store(*registry, kRunKey);
    // Quoted, so a path with spaces cannot start another program on the way
    // (C:\Program.exe before C:\Program Files\...).
    if (on)
        store.writeText(kRun, value::kAutostartEntry, '"' + executablePath + '"');
    else
        store.deleteValue(kRun, value::kAutostartEntry);
}

} // namespace quorvel
