// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace quorvel {

// The linear congruential generator every random choice of the program uses.
class Generator {
public:
    // state = state * 22695477 + 1 (mod 2^32); result is bits 16..30: 0..32767.
    int draw();
    // state = low 32 bits of s, then one draw thrown away.
    void seed(std::int64_t s);

    std::uint32_t state() const { return m_state; }
    void setState(std::uint32_t state) { m_state = state; }

private:
    std::uint32_t m_state = 1;
};

// The one process-wide generator.
Generator& sharedGenerator();

} // namespace quorvel
