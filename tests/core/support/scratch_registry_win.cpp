// SPDX-License-Identifier: MIT
#include "scratch_registry.h"

#include "registry_win.h"

#include <atomic>
#include <stdexcept>

namespace quorvel::testing {

// Impl holds three things: the scratch key's path relative to HKEY_CURRENT_USER, the open handle
// to that key, and the WinRegistry built over that handle.
struct ScratchRegistry::Impl {
    std::wstring path;
    HKEY root = nullptr;
    std::unique_ptr<WinRegistry> registry;
};

ScratchRegistry::ScratchRegistry()
    : m(std::make_unique<Impl>())
{
    // The process id and tick count alone could repeat for two instances made in the same tick.
    // The atomic counter makes every key name in the process distinct, even under concurrent
    // construction.
    static std::atomic<unsigned> serial{0};
    m->path = L"SOFTWARE\\QuorvelTest\\" + std::to_wstring(GetCurrentProcessId()) + L"-"
        + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++serial);
    // If creation fails, the constructor throws before any registry exists. Because the
    // constructor never completed, the destructor's cleanup does not run.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, m->path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &m->root, nullptr)
        != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the scratch key");
    m->registry = std::make_unique<WinRegistry>(m->root);
}

ScratchRegistry::~ScratchRegistry()
{
    // The handle is closed before the tree is deleted, so no handle stays open into the deleted
    // key.
    RegCloseKey(m->root);
    RegDeleteTreeW(HKEY_CURRENT_USER, m->path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\QuorvelTest"); // only when left empty
}

Registry& ScratchRegistry::registry()
{
    return *m->registry;
}

std::unique_ptr<Registry> ScratchRegistry::reopen()
{
    // Unlike the file-backed variant, reopening wraps the same open root handle in a new
    // WinRegistry rather than opening the key again by path.
    return std::make_unique<WinRegistry>(m->root);
}

void ScratchRegistry::plant(const std::string& keyPath, const std::string& name, unsigned type,
                            const std::vector<std::uint8_t>& bytes)
{
    HKEY key = nullptr;
    // keyPath is relative to the scratch root and is created if missing. The raw type number is
    // passed through unchanged, so a test can plant a value of any registry type.
    if (RegCreateKeyExW(m->root, toUtf16(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        throw std::runtime_error("cannot create " + keyPath);
    const LSTATUS status = RegSetValueExW(key, toUtf16(name).c_str(), 0, type, bytes.data(),
                                          DWORD(bytes.size()));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("cannot set " + name);
}

} // namespace quorvel::testing
