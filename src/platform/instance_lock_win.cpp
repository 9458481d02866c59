// SPDX-License-Identifier: MIT
#include "instance_lock.h"

#include <windows.h>

#include <string>

namespace quorvel {

bool acquireSingleInstance()
{
    const std::string ascii = kInstanceName;
    const std::wstring name(ascii.begin(), ascii.end());
    // The handle is never closed: the mutex must live as long as the process.
    SetLastError(ERROR_SUCCESS);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr)
        return false;
    return error != ERROR_ALREADY_EXISTS && error != ERROR_INVALID_HANDLE;
}

} // namespace quorvel
