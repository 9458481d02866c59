// SPDX-License-Identifier: MIT
// Whether a D-Bus bus answers at all, asked without waiting long.
#pragma once

#include <chrono>
#include <string>

namespace quorvel {

// Whether the D-Bus server at `address` (a bus address as in
// DBUS_SESSION_BUS_ADDRESS) takes part in a connection before `deadline`:
// it answers the first authentication step. A server that accepts the
// connection and then never answers would hold every call to it for the
// library's 25 s time-out. An address this cannot judge (no unix socket, no
// server listening) counts as answering: a connection to it fails fast.
bool busAnswers(const std::string& address, std::chrono::steady_clock::time_point deadline);

} // namespace quorvel
