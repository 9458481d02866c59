// SPDX-License-Identifier: MIT
#include "bus_probe.h"

namespace quorvel {

// No session bus here.
bool busAnswers(const std::string&, std::chrono::steady_clock::time_point)
{
    return true;
}

} // namespace quorvel
