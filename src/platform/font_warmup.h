// SPDX-License-Identifier: MIT
// Fontconfig loaded on a second thread at start, and the installed family
// found for each design face.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {

// What a family stands for where it is not installed; Unspecified leaves
// the choice to the font configuration alone.
enum class FontKind { Unspecified, Serif, SansSerif, Monospace };

// A face the windows name, families in order of preference.
struct FontRequest {
    std::vector<std::string> families;
    FontKind kind = FontKind::SansSerif;
    bool italic = false;

    bool operator<(const FontRequest& other) const;
};

// Loads the system's font configuration on a second thread while the GUI
// library starts on the first, and finds there which installed family draws
// each request. The GUI library does that search anew for every family it
// lacks, at its first text in that family, and so in the first frame.
// Joined by join() or the destructor; a no-op where there is nothing to warm.
//
// A cold or stale font cache is rebuilt under a lock on the cache file, and
// another process rebuilding it (a second start, a font installer) would
// hold the start for as long as it takes. After kLockWaitMs the thread stops
// waiting for such a lock and builds what it needs without it; the cache
// files are replaced atomically either way.
class FontWarmUp {
public:
    static constexpr int kLockWaitMs = 1000;

    explicit FontWarmUp(std::vector<FontRequest> requests = {});
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    ~FontWarmUp() { join(); }

    // Waits for the thread and makes its findings known to installedFamily().
    void join();

private:
    void finished();

    std::thread m_thread;
    std::atomic<long> m_threadId{0};
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::vector<FontRequest> m_requests;
    std::vector<std::string> m_found;
};

// The installed family that draws `request`, as the font configuration
// chooses it: the first of its families that is installed, else the
// system's stand-in for the first one. Empty when no warm-up has looked it
// up, or where the system has no such configuration.
std::string installedFamily(const FontRequest& request);

// Where thread `threadId` of this process waits for a lock on a file, ends
// that wait (the call fails with EINTR); otherwise does nothing.
void endLockWait(long threadId);
// The calling thread's id as endLockWait() takes it.
long currentThreadId();

} // namespace quorvel
