// SPDX-License-Identifier: MIT
// What Windows itself knows of a program's windows, as a Windows tool such as
// Spy++ shows it; the Wine leg reads it beside what the X side shows.
//   win_probe list EXE        one line per top-level window of the
//                               processes running EXE (e.g. quorvel.exe)
//   win_probe minimize HWND   ShowWindow(SW_MINIMIZE), as another program may
//   win_probe restore HWND    ShowWindow(SW_RESTORE)
//   win_probe close HWND      the system menu's close (WM_SYSCOMMAND SC_CLOSE)
//   win_probe end-session EXE as Windows at a log-off: WM_QUERYENDSESSION to
//                               each top-level window of EXE's processes,
//                               shown or hidden, then WM_ENDSESSION if all
//                               agreed; exit code 3 when one refused
//   win_probe deny-writes KEY no one may set values in or create keys under
//                               HKEY_CURRENT_USER\KEY (Wine keeps that only
//                               while its server runs: start it with -p first)
// A line: hwnd=0x… style=0x… exstyle=0x… owner=0x… rect=L,T,WxH dpi=N
// visible=0|1 iconic=0|1 enabled=0|1 title=… (UTF-8, to the end of the line).
#include <windows.h>

#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring target;

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

bool ofTarget(HWND hwnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr)
        return false;
    wchar_t path[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    const wchar_t* base = std::wcsrchr(path, L'\\');
    return named && _wcsicmp(base != nullptr ? base + 1 : path, target.c_str()) == 0;
}

// GetDpiForWindow is there from Windows 10 1607 on.
UINT dpiOf(HWND hwnd)
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto get = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return get != nullptr ? get(hwnd) : 0;
}

BOOL CALLBACK printWindow(HWND hwnd, LPARAM)
{
    if (!ofTarget(hwnd))
        return TRUE;
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    wchar_t title[512] = L"";
    GetWindowTextW(hwnd, title, 512);
    std::printf("hwnd=0x%llx style=0x%08lx exstyle=0x%08lx owner=0x%llx rect=%ld,%ld,%ldx%ld dpi=%u "
                "visible=%d iconic=%d enabled=%d title=%s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)),
                static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE)),
                static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_EXSTYLE)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(hwnd, GW_OWNER))),
                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dpiOf(hwnd),
                IsWindowVisible(hwnd) ? 1 : 0, IsIconic(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0,
                utf8(title).c_str());
    return TRUE;
}

BOOL CALLBACK collectWindow(HWND hwnd, LPARAM windows)
{
    if (ofTarget(hwnd))
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

// Windows gives each window 5 s to answer before it counts as not responding.
int endSession()
{
    std::vector<HWND> windows;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    bool agreed = !windows.empty();
    for (HWND hwnd : windows) {
        DWORD_PTR answer = 0;
        const bool answered = SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                                  SMTO_ABORTIFHUNG, 5000, &answer)
            != 0;
        std::printf("query hwnd=0x%llx answered=%d answer=%llu\n",
                    static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)), answered ? 1 : 0,
                    static_cast<unsigned long long>(answer));
        agreed = agreed && answered && answer != 0;
    }
    for (HWND hwnd : windows) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(hwnd, WM_ENDSESSION, agreed ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                            5000, &ignored);
    }
    std::printf("%s\n", agreed ? "ended" : "refused");
    return agreed ? 0 : 3;
}

HWND handle(const wchar_t* text)
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(text, nullptr, 0)));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc == 3 ? argv[1] : L"";
    if (command == L"list") {
        target = argv[2];
        EnumWindows(printWindow, 0);
        return 0;
    }
    if (command == L"end-session") {
        target = argv[2];
        return endSession();
    }
    if (command == L"minimize" && IsWindow(handle(argv[2]))) {
        ShowWindow(handle(argv[2]), SW_MINIMIZE);
        return 0;
    }
    if (command == L"restore" && IsWindow(handle(argv[2]))) {
        ShowWindow(handle(argv[2]), SW_RESTORE);
        return 0;
    }
    if (command == L"close" && IsWindow(handle(argv[2])))
        return PostMessageW(handle(argv[2]), WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    if (command == L"deny-writes") {
        HKEY key = nullptr;
        PSECURITY_DESCRIPTOR denied = nullptr;
        // Everyone: no KEY_SET_VALUE or KEY_CREATE_SUB_KEY, all the rest.
        const bool done = RegCreateKeyExW(HKEY_CURRENT_USER, argv[2], 0, nullptr, 0, WRITE_DAC, nullptr,
                                          &key, nullptr)
                == ERROR_SUCCESS
            && ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(D;;0x6;;;WD)(A;;KA;;;WD)",
                                                                    SDDL_REVISION_1, &denied, nullptr)
            && RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, denied) == ERROR_SUCCESS;
        return done ? 0 : 1;
    }
    std::fprintf(
        stderr,
        "usage: win_probe list EXE | minimize HWND | restore HWND | close HWND | end-session EXE | "
        "deny-writes KEY\n");
    return 2;
}
