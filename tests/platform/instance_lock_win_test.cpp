// SPDX-License-Identifier: MIT
#include "instance_lock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// Runs platform_instance_probe.exe from this program's folder, as a second start
// of the program would run, and gives its exit code.
DWORD runProbe(const std::wstring& argument)
{
    std::wstring exe(MAX_PATH, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), DWORD(exe.size())));
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"platform_instance_probe.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot start the probe, error " << GetLastError();
        return 99;
    }
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// One sequence, since this process holds the mutex from its first acquire on.
TEST(InstanceLock, SecondProcessIsRefusedWhileTheFirstRuns)
{
    const struct {
        const char* step;
        const wchar_t* argument; // nullptr: acquire in this process
        DWORD expected;
    } steps[] = {
        {"a lone start gets it", L"", 0},
        {"its end gives it back", L"", 0},
        {"an object of another kind under the name refuses", L"squat", 1},
        {"this process takes it", nullptr, 0},
        {"a second process is refused", L"", 1},
        {"and again", L"", 1},
        {"a second acquire in the holder is refused too", nullptr, 1},
    };
    for (const auto& step : steps) {
        const DWORD code = step.argument ? runProbe(step.argument)
                                         : (quorvel::acquireSingleInstance() ? 0 : 1);
        EXPECT_EQ(code, step.expected) << step.step;
    }
}

} // namespace
