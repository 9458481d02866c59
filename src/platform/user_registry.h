// SPDX-License-Identifier: MIT
#pragma once

#include "registry.h"

#include <memory>
#include <string>

namespace quorvel {

// The folder that holds the program's files for the current user.
std::string configDirectory();

// The current user's registry hive as the settings store sees it.
std::unique_ptr<Registry> openUserRegistry();

} // namespace quorvel
