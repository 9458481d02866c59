// SPDX-License-Identifier: MIT
// Prints the single-instance name as the program has it, for the installer test.
#include "instance_lock.h"

#include <cstdio>

int main()
{
    std::puts(quorvel::kInstanceName);
}
