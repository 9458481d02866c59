// SPDX-License-Identifier: MIT
// The real Windows registry behind the settings store.
#pragma once

#include "registry.h"

#include <string>
#include <string_view>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace quorvel {

std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

// The Windows registry through the wide-character API. Key paths are relative
// to `root`: HKEY_CURRENT_USER for the program, a scratch key in tests. The
// root handle is borrowed, never closed here.
class WinRegistry : public Registry {
public:
    explicit WinRegistry(HKEY root = HKEY_CURRENT_USER);

    bool createKey(const std::string& keyPath) override;
    bool keyExists(const std::string& keyPath) override;
    Value readValue(const std::string& keyPath, const std::string& name) override;
    void writeString(const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
    void deleteValue(const std::string& keyPath, const std::string& name) override;

private:
    HKEY m_root;
};

} // namespace quorvel
