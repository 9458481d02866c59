// SPDX-License-Identifier: MIT
#include "registry_win.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

// Holds one opened registry handle and closes it when the scope ends. This way every return and
// every throw from failedToGet gives the handle back, and the deleted copy operations keep two
// objects from closing the same handle.
class Key {
public:
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key()
    {
        if (handle)
            RegCloseKey(handle);
    }
    HKEY handle = nullptr;
};

LSTATUS openKey(HKEY root, const std::string& keyPath, REGSAM access, Key& key)
{
    // Opens only an existing key; a missing one fails with ERROR_FILE_NOT_FOUND.
    return RegOpenKeyExW(root, toUtf16(keyPath).c_str(), 0, access, &key.handle);
}

LSTATUS createKey(HKEY root, const std::string& keyPath, REGSAM access, Key& key)
{
    // Opens the key if it exists and creates it, with any missing parents, if not.
    return RegCreateKeyExW(root, toUtf16(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                           nullptr, &key.handle, nullptr);
}

// Being noreturn, it can end a branch in a function that returns a Value, with nothing returned
// after it.
[[noreturn]] void failedToGet(const std::string& name)
{
    throw StoreError(getDataError(name));
}

} // namespace

std::wstring toUtf16(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // The first call, given no buffer, only counts the UTF-16 units needed, and the second call
    // fills the string. A failed count is 0 and yields an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string toUtf8(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

WinRegistry::WinRegistry(HKEY root)
    : m_root(root)
{
}

bool WinRegistry::createKey(const std::string& keyPath)
{
    Key key;
    // True for a key that already existed as well as for a new one.
    return quorvel::createKey(m_root, keyPath, KEY_READ | KEY_WRITE, key) == ERROR_SUCCESS;
}

bool WinRegistry::keyExists(const std::string& keyPath)
{
    Key key;
    // Any failure to open, not only a missing key, reads as false.
    return openKey(m_root, keyPath, KEY_QUERY_VALUE, key) == ERROR_SUCCESS;
}

Registry::Value WinRegistry::readValue(const std::string& keyPath, const std::string& name)
{
    Key key;
    const LSTATUS opened = openKey(m_root, keyPath, KEY_QUERY_VALUE, key);
    // A path that cannot name a key holds no value either.
    if (opened == ERROR_FILE_NOT_FOUND || opened == ERROR_BAD_PATHNAME)
        return {};
    if (opened != ERROR_SUCCESS)
        failedToGet(name);

    const std::wstring wideName = toUtf16(name);
    std::vector<BYTE> data(256);
    DWORD type = REG_NONE;
    LSTATUS status;
    // The value may grow between two calls: ask again with the size it reports.
    for (;;) {
        // The first try has 256 bytes. ERROR_MORE_DATA puts the needed size in size, so the buffer
        // grows and the loop asks again. On success the buffer is cut to the bytes actually
        // returned.
        DWORD size = DWORD(data.size());
        status = RegQueryValueExW(key.handle, wideName.c_str(), nullptr, &type, data.data(), &size);
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
            break;
        data.resize(size);
        if (status == ERROR_SUCCESS)
            break;
    }
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS)
        failedToGet(name);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return {Type::Other, {}};

    // Dividing by the wide-character size drops an odd trailing byte. The string is cut at its
    // first NUL, whether or not one was stored: "ab" stored as 6 bytes becomes three characters,
    // then "ab".
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    if (const auto nul = text.find(L'\0'); nul != std::wstring::npos)
        text.resize(nul);
    return {Type::String, toUtf8(text)};
}

void WinRegistry::writeString(const std::string& keyPath, const std::string& name,
                              const std::string& text)
{
    Key key;
    if (quorvel::createKey(m_root, keyPath, KEY_SET_VALUE, key) != ERROR_SUCCESS)
        throw StoreError(createKeyError(keyPath));
    const std::wstring data = toUtf16(text);
    // The size counts the terminating NUL: "ab" takes (2 + 1) * 2 = 6 bytes.
    const DWORD bytes = DWORD((data.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(key.handle, toUtf16(name).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(data.c_str()), bytes)
        != ERROR_SUCCESS)
        throw StoreError(setDataError(name));
}

void WinRegistry::deleteValue(const std::string& keyPath, const std::string& name)
{
    Key key;
    // A key that cannot be opened is treated as holding nothing to delete, and the delete's own
    // result is not reported.
    if (openKey(m_root, keyPath, KEY_SET_VALUE, key) == ERROR_SUCCESS)
        RegDeleteValueW(key.handle, toUtf16(name).c_str());
}

} // namespace quorvel
