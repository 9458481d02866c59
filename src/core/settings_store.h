// SPDX-License-Identifier: MIT
// The settings store: typed reads and writes with the program's defaults and
// errors, and write batches that make several writes one change.
#pragma once

#include "registry.h"
#include "store_names.h" // every user of the store names what it reads and writes

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Strict 32-bit decimal parse: optional sign, digits only, no spaces.
std::optional<std::int32_t> parseInt32(std::string_view text);

// One handle on a key path, used like an ini file: a section is a subkey,
// every value is text. Opening creates the key and never fails; releasing is
// the destructor. Nothing is cached: every read goes to the registry.
class SettingsStore {
public:
    SettingsStore(Registry& registry, std::string keyPath);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int32_t readInteger(const std::string& section, const std::string& name,
                             std::int32_t defaultValue);
    std::string readText(const std::string& section, const std::string& name,
                         const std::string& defaultValue);
    void writeInteger(const std::string& section, const std::string& name, std::int32_t value);
    void writeText(const std::string& section, const std::string& name, const std::string& text);
    void writeFlag(const std::string& section, const std::string& name, bool value);
    void deleteValue(const std::string& section, const std::string& name);

    const std::string& keyPath() const { return m_keyPath; }

private:
    std::string sectionPath(const std::string& section) const;
    // The stored text up to its first NUL; nothing when missing; throws for
    // a value that is not text.
    std::optional<std::string> readStored(const std::string& section, const std::string& name);

    Registry& m_registry;
    std::string m_keyPath;
};

// Groups the writes of one handler into a single durable change. Whatever
// was written before an error is still stored when the batch goes out of scope.
class WriteBatch {
public:
    explicit WriteBatch(Registry& registry)
        : m_registry(registry)
    {
        m_registry.beginBatch();
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    ~WriteBatch()
    {
        if (!m_committed) {
            try {
                m_registry.endBatch();
            } catch (const StoreError&) {
            }
        }
    }
    // Stores the batch; throws StoreError when that fails.
    void commit()
    {
        m_committed = true;
        m_registry.endBatch();
    }

private:
    Registry& m_registry;
    bool m_committed = false;
};

} // namespace quorvel
