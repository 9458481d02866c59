// SPDX-License-Identifier: MIT
// The registry interface the settings store works on, and its error type.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

// Every failure of the settings store; what() is the message the user sees.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of a failed read, write or key creation, the same on every system.
std::string getDataError(const std::string& name);
std::string setDataError(const std::string& name);
std::string createKeyError(const std::string& keyPath); // names the last path element

// The current user's registry hive, reduced to what the store needs.
// Key paths are relative to the hive root and use backslashes
// ("SOFTWARE\\Quorvel\\Common"); key and value names compare case-insensitively.
class Registry {
public:
    enum class Type { Missing, String, Other };
    struct Value {
        Type type = Type::Missing;
        std::string text; // UTF-8, only for Type::String
    };

    virtual ~Registry() = default;

    // Creates the key and its missing parents; false when that is impossible.
    virtual bool createKey(const std::string& keyPath) = 0;
    virtual bool keyExists(const std::string& keyPath) = 0;
    // Throws StoreError("Failed to get data for '<name>'") when the data cannot be read.
    virtual Value readValue(const std::string& keyPath, const std::string& name) = 0;
    // Creates the key when missing. Throws StoreError with
    // "Failed to create key <last path element>" or "Failed to set data for '<name>'".
    virtual void writeString(const std::string& keyPath, const std::string& name,
                             const std::string& text)
        = 0;
    // Silent when the key or the value does not exist.
    virtual void deleteValue(const std::string& keyPath, const std::string& name) = 0;

    // Writes between these two become one durable change instead of one each;
    // reads in between see them. Nested pairs count as one. A backend that
    // needs no grouping ignores both. endBatch() throws StoreError when the
    // grouped change cannot be stored.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

} // namespace quorvel
