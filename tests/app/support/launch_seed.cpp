// SPDX-License-Identifier: MIT
#include "launch_seed.h"

#include "fake_services.h"

#include <string>

// d1 gets values[0] and d11 gets values[10]; with kSeededIndex d1 is 9 and d11 is 99.
void seedIndex(FakeServices& services, const std::array<int, 11>& values)
{
    for (int i = 1; i <= 11; ++i)
        services.write(quorvel::kInit, std::string("d").append(std::to_string(i)),
                       std::to_string(values.at(i - 1)));
}

// The Common entries are written first, then the index, through the same store helper.
void seedLaterLaunch(FakeServices& services, const char* lng, const std::array<int, 11>& index)
{
    services.write(quorvel::kCommon, "Marker", "65535");
    services.write(quorvel::kCommon, "Started", "41");
    services.write(quorvel::kCommon, "FDay", "1");
    services.write(quorvel::kCommon, "FSc", "59");
    services.write(quorvel::kCommon, "OnExit", "48");
    services.write(quorvel::kCommon, "Lng", lng);
    seedIndex(services, index);
}
