// SPDX-License-Identifier: MIT
// The settings store over the real HKEY_CURRENT_USER, checked with the raw
// registry API rather than through the code under test.
#include "autostart.h"
#include "expect_store_error.h"
#include "registry_win.h"
#include "settings_store.h"
#include "table_rows.h"
#include "user_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using quorvel::SettingsStore;
using quorvel::toUtf16;
using quorvel::testing::expectStoreError;

namespace {

// Using-declarations, not a directive: argument-dependent lookup sees only these.
using quorvel::testing::rows::PrintTo;
using quorvel::testing::rows::rowName;

// Type and UTF-16 data of one registry value, read directly without SettingsStore.
struct RawValue {
    DWORD type = REG_NONE;
    std::wstring data; // as stored, terminator included
};

// Two calls: the first passes no buffer to learn the size in bytes, the second fills a buffer of
// that many wchar_t. RRF_NOEXPAND keeps expandable strings as stored. It returns nullopt when
// either call fails, for example when the key or value is missing.
std::optional<RawValue> rawValue(const std::wstring& keyPath, const std::wstring& name)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     nullptr, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    // Bytes to wchar_t count: "-1" with its terminator is 6 bytes, giving 3 characters.
    std::wstring data(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                     data.data(), &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    // Trims to the size the second call actually wrote.
    data.resize(size / sizeof(wchar_t));
    return RawValue{type, data};
}

class UserHive : public ::testing::Test {
protected:
    // Deletes the whole test key with its subkeys, so each test starts without it.
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\QuorvelTest\\Hive"); }

    static constexpr const char* kKey = "SOFTWARE\\QuorvelTest\\Hive";
};

struct StoredRow {
    const char* name;
    std::function<void(SettingsStore&)> write;
    const wchar_t* expected; // REG_SZ data without its terminator
};

class StoredForm : public UserHive, public ::testing::WithParamInterface<StoredRow> {};

// The store and registry are destroyed before the raw read; the section name "Common" becomes a
// subkey below kKey.
TEST_P(StoredForm, EveryValueIsAnSzStringInUtf16)
{
    {
        auto registry = quorvel::openUserRegistry();
        SettingsStore store(*registry, kKey);
        GetParam().write(store);
    }
    const auto raw = rawValue(L"SOFTWARE\\QuorvelTest\\Hive\\Common", L"Value");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, DWORD(REG_SZ));
    // Integers and flags are stored as decimal text and text goes from UTF-8 to UTF-16, so the
    // four-byte sequence outside the BMP becomes a two-unit surrogate pair.
    EXPECT_EQ(raw->data, std::wstring(GetParam().expected) + L'\0');
}

INSTANTIATE_TEST_SUITE_P(
    Writes, StoredForm,
    ::testing::Values(
        StoredRow{"marker", [](SettingsStore& s) { s.writeInteger("Common", "Value", 65535); },
                  L"65535"},
        StoredRow{"negative", [](SettingsStore& s) { s.writeInteger("Common", "Value", -1); }, L"-1"},
        StoredRow{"flag", [](SettingsStore& s) { s.writeFlag("Common", "Value", false); }, L"0"},
        StoredRow{"cyrillic", [](SettingsStore& s) { s.writeText("Common", "Value", "Пётр"); },
                  L"\u041F\u0451\u0442\u0440"},
        StoredRow{"outside_the_bmp",
                  [](SettingsStore& s) { s.writeText("Common", "Value", "\xF0\x9F\x98\x80"); },
                  L"\xD83D\xDE00"},
        StoredRow{"empty", [](SettingsStore& s) { s.writeText("Common", "Value", ""); }, L""}),
    rowName);

TEST_F(UserHive, OpenCreatesTheKeyBelowTheCurrentUser)
{
    auto registry = quorvel::openUserRegistry();
    SettingsStore store(*registry, kKey);
    HKEY key = nullptr;
    // Registry key names ignore case, so a differently cased path still opens the key the store
    // created.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\quorveltest\\HIVE", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(UserHive, ValueTheSystemRefusesFailsToSet)
{
    auto registry = quorvel::openUserRegistry();
    SettingsStore store(*registry, kKey);
    // Value names are limited to 16383 characters.
    const std::string name(16384, 'v');
    expectStoreError([&] { store.writeText("Common", name, "x"); },
                     "Failed to set data for '" + name + "'");
}

TEST(Autostart, RunValueHoldsTheQuotedPathWhileOn)
{
    const std::wstring run = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string path = "C:\\Program Files\\Кворвел 1.0\\quorvel.exe";

    quorvel::setAutostart(true, path);
    auto raw = rawValue(run, L"Quorvel");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, DWORD(REG_SZ));
    // The path is wrapped in double quotes, because it contains spaces.
    EXPECT_EQ(raw->data, L'"' + toUtf16(path) + L"\"" + L'\0');

    quorvel::setAutostart(true, "C:\\moved\\quorvel.exe");
    // Value names ignore case as well; the second call replaced the path in place.
    raw = rawValue(run, L"quorvel");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->data, std::wstring(L"\"C:\\moved\\quorvel.exe\"") + L'\0');

    quorvel::setAutostart(false, "");
    EXPECT_FALSE(rawValue(run, L"Quorvel").has_value());
    // Turning autostart off when no value exists must not throw.
    EXPECT_NO_THROW(quorvel::setAutostart(false, ""));
}

TEST(UserRegistry, ConfigDirectoryIsUnderAppData)
{
    const struct {
        const wchar_t* appData; // nullptr: unset
        const char* expected;
    } rows[] = {
        {L"C:\\users\\tester\\AppData\\Roaming", "C:\\users\\tester\\AppData\\Roaming\\Quorvel"},
        {L"D:\\\u041F\u0440\u043E\u0444\u0438\u043B\u044C", "D:\\Профиль\\Quorvel"},
        {nullptr, "."},
    };
    for (const auto& row : rows) {
        // A null value deletes APPDATA, which makes configDirectory fall back to ".".
        SetEnvironmentVariableW(L"APPDATA", row.appData);
        EXPECT_EQ(quorvel::configDirectory(), row.expected);
    }
}

} // namespace
