// SPDX-License-Identifier: MIT
// Start-up work that waits on other processes, run beside the work that
// builds the first window.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// Start-up work that waits on another process runs beside work that keeps
// the processor busy, and never holds back the first window for long. The
// accessibility bridge connects to the session bus, and through it to the
// accessibility bus, before the first frame; a bus that accepts connections
// and never answers would hold each of its calls for 25 s. A worker first
// asks both buses for a sign of life and then connects, while the main
// thread builds the GUI library's font list, which the first frame needs.
// A bus that has not answered within kBusWait is left alone for this run:
// the program goes on without the session bus (no accessibility bridge, the
// notification area through X). Create once the application object exists;
// the destructor joins.
class StartOverlap {
public:
    static constexpr int kBusWaitMs = 1000;

    StartOverlap();
    StartOverlap(const StartOverlap&) = delete;
    StartOverlap& operator=(const StartOverlap&) = delete;
    ~StartOverlap();

private:
    std::thread m_bus;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    enum class Bus { Asking, Answered, Silent, LeftAlone } m_state = Bus::Asking;
};
