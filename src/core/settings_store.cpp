// SPDX-License-Identifier: MIT
#include "settings_store.h"

#include <limits>

namespace quorvel {

// Digits are summed in 64 bits, so no step can overflow, and the sign is applied only after the
// loop.
std::optional<std::int32_t> parseInt32(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        pos = 1;
    }
    // A lone "-" or "+" has no digits and gives nothing.
    if (pos == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The cap is one past the 32-bit maximum, 2147483648, because that is the size of the
        // minimum; a longer run of digits stops at the first digit that passes it.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Here "2147483648" fails, while "-2147483648" passes as the minimum.
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

SettingsStore::SettingsStore(Registry& registry, std::string keyPath)
    : m_registry(registry)
    , m_keyPath(std::move(keyPath))
{
    // Opening never reports anything; a key that cannot be created shows up
    // as an error at the first write through it.
    try {
        // A false return is ignored, just as an exception is.
        m_registry.createKey(m_keyPath);
    } catch (const std::exception&) {
    }
}

std::string SettingsStore::sectionPath(const std::string& section) const
{
    // An empty section names the key itself; section "Common" under SOFTWARE\Quorvel gives
    // SOFTWARE\Quorvel\Common.
    return section.empty() ? m_keyPath : m_keyPath + "\\" + section;
}

std::optional<std::string> SettingsStore::readStored(const std::string& section, const std::string& name)
{
    Registry::Value value = m_registry.readValue(sectionPath(section), name);
    switch (value.type) {
    case Registry::Type::Missing: return std::nullopt;
    // A value of another type is an error rather than a default, unlike a missing one.
    case Registry::Type::Other: throw StoreError("Invalid data type for '" + name + "'");
    case Registry::Type::String: break;
    }
    const auto nul = value.text.find('\0');
    if (nul != std::string::npos)
        value.text.resize(nul);
    return std::move(value.text);
}

std::int32_t SettingsStore::readInteger(const std::string& section, const std::string& name,
                                        std::int32_t defaultValue)
{
    const auto text = readStored(section, name);
    // A missing value and text that is not a strict decimal, such as "12 " or "", both give the
    // default; only a wrong type throws.
    return text ? parseInt32(*text).value_or(defaultValue) : defaultValue;
}

std::string SettingsStore::readText(const std::string& section, const std::string& name,
                                    const std::string& defaultValue)
{
    return readStored(section, name).value_or(defaultValue);
}

void SettingsStore::writeInteger(const std::string& section, const std::string& name, std::int32_t value)
{
    // Integers are stored as decimal text, which readInteger parses back exactly.
    m_registry.writeString(sectionPath(section), name, std::to_string(value));
}

void SettingsStore::writeText(const std::string& section, const std::string& name,
                              const std::string& text)
{
    m_registry.writeString(sectionPath(section), name, text);
}

void SettingsStore::writeFlag(const std::string& section, const std::string& name, bool value)
{
    // Flags are stored as "1" or "0", so readInteger reads them back as 1 or 0.
    m_registry.writeString(sectionPath(section), name, value ? "1" : "0");
}

void SettingsStore::deleteValue(const std::string& section, const std::string& name)
{
    try {
        m_registry.deleteValue(sectionPath(section), name);
    } catch (const std::exception&) {
        // Deleting never reports an error.
    }
}

} // namespace quorvel
