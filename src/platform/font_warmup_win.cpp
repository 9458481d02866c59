// SPDX-License-Identifier: MIT
#include "font_warmup.h"

namespace quorvel {

// Windows keeps its fonts loaded system-wide: nothing to warm.
FontWarmUp::FontWarmUp() = default;

} // namespace quorvel
