// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace quorvel {

// Loads the system's font configuration on a second thread while the GUI
// library starts on the first: the first text drawn would otherwise wait for
// it. Joined by join() or the destructor; a no-op where there is nothing to warm.
class FontWarmUp {
public:
    FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    ~FontWarmUp() { join(); }

    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

} // namespace quorvel
