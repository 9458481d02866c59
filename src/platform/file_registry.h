// SPDX-License-Identifier: MIT
// The current user's registry emulated in one export file, written atomically.
#pragma once

#include "registry.h"

#include <memory>
#include <string>

namespace quorvel {

// The current user's registry emulated by one registry export file. Nothing is
// cached: every read loads the file, every change rewrites it atomically under
// an exclusive lock on "<file>.lock", so a crash leaves the old or the new file.
class FileRegistry : public Registry {
public:
    explicit FileRegistry(std::string filePath);
    ~FileRegistry() override;

    bool createKey(const std::string& keyPath) override;
    bool keyExists(const std::string& keyPath) override;
    Value readValue(const std::string& keyPath, const std::string& name) override;
    void writeString(const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
    void deleteValue(const std::string& keyPath, const std::string& name) override;
    void beginBatch() override;
    void endBatch() override;

    const std::string& filePath() const { return m_filePath; }

    // Removes the temporary file a writer killed before its rename left
    // behind; only that one name, and only under the writers' lock. True
    // when there was one.
    bool removeStrayTemporary();

private:
    struct Batch;
    std::string m_filePath;
    std::unique_ptr<Batch> m_batch;
};

} // namespace quorvel
