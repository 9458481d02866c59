// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

// Start-up work that waits on another process runs beside work that keeps
// the processor busy. The accessibility bridge connects to the session bus
// before the first frame, and the main thread would sit idle while the bus
// answers; the connection is made on a worker instead, while the main
// thread builds the GUI library's font list, which the first frame needs.
// Create once the application object exists; the destructor joins.
class StartOverlap {
public:
    StartOverlap();
    StartOverlap(const StartOverlap&) = delete;
    StartOverlap& operator=(const StartOverlap&) = delete;
    ~StartOverlap();

private:
    std::thread m_bus;
};
