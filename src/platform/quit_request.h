// SPDX-License-Identifier: MIT
#pragma once

namespace quorvel {

// The signals with which a session or a terminal asks a program to end
// (SIGTERM, SIGINT, SIGHUP) no longer kill the process at once: each one
// writes a byte to a pipe, whose read end this returns, so that the event
// loop can end the program in order. -1 where the system has no such signals
// or the pipe cannot be made; then they keep their default effect. Installs
// once; later calls return the same descriptor.
int quitRequestDescriptor();

// Empties the pipe after a request has been seen.
void clearQuitRequests(int descriptor);

} // namespace quorvel
