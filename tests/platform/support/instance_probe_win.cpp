// SPDX-License-Identifier: MIT
// Exit code 0 when it gets the single-instance lock, 1 when refused, as the
// program's own start-up. With "squat" it first takes the name for an event.
#include "instance_lock.h"

#include <windows.h>

#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "squat") == 0) {
        const std::string name = quorvel::kInstanceName;
        if (!CreateEventW(nullptr, TRUE, FALSE, std::wstring(name.begin(), name.end()).c_str()))
            return 2;
    }
    return quorvel::acquireSingleInstance() ? 0 : 1;
}
