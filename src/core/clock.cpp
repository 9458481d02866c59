// SPDX-License-Identifier: MIT
#include "clock.h"

#include <ctime>

namespace quorvel {

LocalDateTime SystemClock::now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0; a leap second (tm_sec 60) is clamped to keep
    // second within 0..59.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
            tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

std::int64_t SystemClock::secondsSinceEpoch() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace quorvel
