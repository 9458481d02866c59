// SPDX-License-Identifier: MIT
#pragma once

#include "registry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::testing {

// An in-memory registry hive for tests: key and value names compare
// case-insensitively, as in the real registry.
class MemoryRegistry : public Registry {
public:
    // Folds the path and splits it on backslashes, then inserts every growing prefix, so parents
    // exist too: "A\\B\\C" adds "a", "a\\b" and "a\\b\\c". Empty segments are dropped, so "A\\\\B"
    // and "\\A\\B\\" store the same keys as "A\\B". It always returns true.
    bool createKey(const std::string& keyPath) override
    {
        std::string prefix;
        for (const std::string& part : split(fold(keyPath))) {
            prefix += prefix.empty() ? part : "\\" + part;
            m_keys.insert(prefix);
        }
        return true;
    }

    // Looks up the folded path without splitting it, so a path with a doubled or trailing
    // backslash never matches a stored key.
    bool keyExists(const std::string& keyPath) override { return m_keys.count(fold(keyPath)) > 0; }

    Value readValue(const std::string& keyPath, const std::string& name) override
    {
        // Misses are counted as well, so tests can check how many lookups a caller made.
        ++reads;
        const auto it = m_values.find({fold(keyPath), fold(name)});
        return it == m_values.end() ? Value{} : it->second;
    }

    void writeString(const std::string& keyPath, const std::string& name,
                     const std::string& text) override
    {
        // Checked before anything else: a failed write leaves the counter, the keys and the values
        // untouched.
        if (failWrites)
            throw StoreError("Failed to set data for '" + name + "'");
        ++writes;
        // A write makes the key and all its parents exist, as createKey does.
        createKey(keyPath);
        m_values[{fold(keyPath), fold(name)}] = Value{Type::String, text};
    }

    void deleteValue(const std::string& keyPath, const std::string& name) override
    {
        // Erasing a pair that is absent does nothing, and the key stays even when its last value
        // goes.
        m_values.erase({fold(keyPath), fold(name)});
    }

    // A value of a type other than text, as a hand-entered number would be.
    void putOther(const std::string& keyPath, const std::string& name)
    {
        createKey(keyPath);
        m_values[{fold(keyPath), fold(name)}] = Value{Type::Other, {}};
    }

    // The stored text, or nothing when the value is missing or not text.
    std::optional<std::string> text(const std::string& keyPath, const std::string& name) const
    {
        const auto it = m_values.find({fold(keyPath), fold(name)});
        if (it == m_values.end() || it->second.type != Type::String)
            return std::nullopt;
        return it->second.text;
    }

    bool failWrites = false;
    int reads = 0;
    int writes = 0;

private:
    // Lowers each byte through unsigned char, so negative chars stay valid input to tolower; under
    // the default C locale only A to Z change, and the bytes of multi-byte UTF-8 characters are
    // kept as they are.
    static std::string fold(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }

    static std::vector<std::string> split(const std::string& path)
    {
        std::vector<std::string> parts;
        std::string part;
        // The appended backslash flushes the final part; empty parts are skipped, so "\\A\\\\B\\"
        // gives {"A", "B"}.
        for (char c : path + "\\") {
            if (c != '\\') {
                part += c;
            } else if (!part.empty()) {
                parts.push_back(part);
                part.clear();
            }
        }
        return parts;
    }

    // Full folded paths, parents included, so keyExists is one lookup.
    std::set<std::string> m_keys;
    // Keyed by folded key path and folded value name; the stored Value keeps the text as written.
    std::map<std::pair<std::string, std::string>, Value> m_values;
};

} // namespace quorvel::testing
