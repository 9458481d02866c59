// SPDX-License-Identifier: MIT
#include "generator.h"

namespace quorvel {

int Generator::draw()
{
    m_state = m_state * 22695477u + 1u;
    return static_cast<int>((m_state >> 16) & 0x7FFFu);
}

void Generator::seed(std::int64_t s)
{
    m_state = static_cast<std::uint32_t>(s);
    draw();
}

Generator& sharedGenerator()
{
    static Generator generator;
    return generator;
}

} // namespace quorvel
