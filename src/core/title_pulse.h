// SPDX-License-Identifier: MIT
// The information window's pulsing title: a grey level that climbs from 1 to
// 255 one step a tick, stays at 255 for one tick, goes down to 1 and stays at
// 1 for one tick.
#pragma once

#include <cstdint>

namespace quorvel {

class TitlePulse {
public:
    // States in one cycle: 255 on the way up and 255 on the way down.
    static constexpr int kCycle = 510;

    int level() const { return m_level; }
    bool rising() const { return m_rising; }

    void step()
    {
        if (m_rising) {
            if (m_level == 255)
                m_rising = false;
            else
                ++m_level;
        } else {
            if (m_level == 1)
                m_rising = true;
            else
                --m_level;
        }
    }

    // `ticks` steps; whole cycles change nothing, so a long wait costs at
    // most one cycle's steps.
    void advance(std::int64_t ticks)
    {
        for (std::int64_t i = ticks % kCycle; i > 0; --i)
            step();
    }

private:
    int m_level = 1;
    bool m_rising = true;
};

} // namespace quorvel
