// SPDX-License-Identifier: MIT
// Local date and time, through an interface tests can set.
#pragma once

#include <cstdint>

namespace quorvel {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59
};

// Time comes through here so tests can set the date and step the seconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
    virtual std::int64_t secondsSinceEpoch() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
    std::int64_t secondsSinceEpoch() const override;
};

} // namespace quorvel
