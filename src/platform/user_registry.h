// SPDX-License-Identifier: MIT
// Where the current user's store lives, and opening it.
#pragma once

#include "registry.h"

#include <memory>
#include <string>

namespace quorvel {

// The folder that holds the program's files for the current user.
std::string configDirectory();

// The current user's registry hive as the settings store sees it.
std::unique_ptr<Registry> openUserRegistry();

// Clears what a killed earlier run of the program left beside its store.
// Only for the one running copy: call it while holding the single-instance lock.
void tidyUserRegistry();

} // namespace quorvel
