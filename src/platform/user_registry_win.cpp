// SPDX-License-Identifier: MIT
#include "user_registry.h"

#include "registry_win.h"

namespace quorvel {

std::string configDirectory()
{
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0)
        return ".";
    std::wstring appData(size, L'\0');
    appData.resize(GetEnvironmentVariableW(L"APPDATA", appData.data(), size));
    return toUtf8(appData) + "\\Quorvel";
}

std::unique_ptr<Registry> openUserRegistry()
{
    return std::make_unique<WinRegistry>();
}

// The registry keeps no files of ours.
void tidyUserRegistry()
{
}

} // namespace quorvel
