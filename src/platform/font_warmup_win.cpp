// SPDX-License-Identifier: MIT
#include "font_warmup.h"

namespace quorvel {

// Windows keeps its fonts loaded system-wide, and the windows' families are
// its own: nothing to warm or look up.
FontWarmUp::FontWarmUp(std::vector<FontRequest>)
{
}

long currentThreadId()
{
    return 0;
}

void endLockWait(long)
{
}

} // namespace quorvel
