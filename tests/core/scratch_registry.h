// SPDX-License-Identifier: MIT
#pragma once

#include "registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorvel::testing {

// An empty registry of the platform's own backend, private to one test and
// gone with the object: on POSIX a registry file in a fresh temporary folder,
// on Windows a fresh key under HKEY_CURRENT_USER\SOFTWARE\QuorvelTest.
class ScratchRegistry {
public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    Registry& registry();
    // A second object over the same storage, as another process would see it.
    std::unique_ptr<Registry> reopen();
    // Stores a value of registry type `type` (REG_SZ = 1, REG_DWORD = 4, ...)
    // with these raw bytes, the way a hand edit would.
    void plant(const std::string& keyPath, const std::string& name, unsigned type,
               const std::vector<std::uint8_t>& bytes);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

} // namespace quorvel::testing
