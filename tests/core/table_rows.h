// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

// Helpers for GoogleTest parameter tables whose rows carry a `name`.
// Bring them in with `using namespace quorvel::testing::rows;` inside the
// test's own namespace so ctest lists rows by name instead of raw bytes.
namespace quorvel::testing::rows {

template <typename Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

inline constexpr auto rowName = [](const auto& info) { return std::string(info.param.name); };

} // namespace quorvel::testing::rows
