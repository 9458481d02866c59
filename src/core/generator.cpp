// SPDX-License-Identifier: MIT
#include "generator.h"

namespace quorvel {

void Generator::seed(std::int64_t s, DrawSite site)
{
    m_state = static_cast<std::uint32_t>(s);
    // The observer sees the seed first, then the discarded draw under the same site.
    if (m_observer != nullptr) [[unlikely]]
        m_observer->generatorEvent(site, true, m_state);
    draw(site);
}

Generator& sharedGenerator()
{
    static Generator generator;
    return generator;
}

} // namespace quorvel
