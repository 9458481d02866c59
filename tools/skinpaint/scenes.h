// SPDX-License-Identifier: MIT
#pragma once

#include "paint.h"

namespace skinpaint {

inline constexpr int kSceneCount = 11;

// Paints skin n (1..11) over the whole canvas.
void paintScene(int n, Canvas& canvas);

} // namespace skinpaint
