// SPDX-License-Identifier: MIT
#include "quit_request.h"

namespace quorvel {

// Windows asks programs to end through window messages, not signals.
void endAtOnceOnQuitSignals()
{
}

int handQuitRequestsToLoop()
{
    return -1;
}

void clearQuitRequests(int)
{
}

} // namespace quorvel
