// SPDX-License-Identifier: MIT
// The signals that ask the program to end, turned into an orderly exit.
#pragma once

namespace quorvel {

// The signals with which a session or a terminal asks a program to end
// (SIGTERM, SIGINT, SIGHUP) end it with exit code 0 from the first moment.

// Installs the handlers (once; call it first thing). Until the program hands
// requests to its event loop, a request ends the process at once: up to then
// nothing is written that a kill at any moment could tear, and an error box
// shown before the loop runs would otherwise swallow the request.
void endAtOnceOnQuitSignals();

// From now on each request writes a byte to a pipe, whose read end this
// returns, so that the event loop can end the program in order. -1 where the
// system has no such signals or the pipe cannot be made; then they keep
// ending the process at once. Later calls return the same descriptor.
int handQuitRequestsToLoop();

// Empties the pipe after a request has been seen.
void clearQuitRequests(int descriptor);

} // namespace quorvel
