// SPDX-License-Identifier: MIT
#pragma once

#include "registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvel::testing {

// Passes only if action throws StoreError whose what() equals message; a normal return adds a
// failure, and other exception types are not caught.
inline void expectStoreError(const std::function<void()>& action, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const StoreError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

} // namespace quorvel::testing
