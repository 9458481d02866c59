// SPDX-License-Identifier: MIT
#include "font_warmup.h"

#include <chrono>
#include <map>
#include <tuple>

namespace quorvel {

namespace {

// This map is created on first use and shared by join(), which fills it, and installedFamily(),
// which reads it.
std::map<FontRequest, std::string>& foundFamilies()
{
    static std::map<FontRequest, std::string> found;
    return found;
}

} // namespace

bool FontRequest::operator<(const FontRequest& other) const
{
    // Families are compared in order, then kind, then italic. The ordering has to be strict so the
    // type can key the map.
    return std::tie(families, kind, italic) < std::tie(other.families, other.kind, other.italic);
}

void FontWarmUp::finished()
{
    {
        std::lock_guard lock(m_mutex);
        // m_done is set under the mutex, so join's predicate cannot check it between the store and
        // the notify and then miss the wake-up.
        m_done = true;
    }
    m_finished.notify_one();
}

void FontWarmUp::join()
{
    if (!m_thread.joinable())
        return;
    {
        std::unique_lock lock(m_mutex);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
        // The first wait lasts up to kLockWaitMs. After that, every 20 ms endLockWait interrupts
        // any file-lock wait the thread is in, until the thread reports done.
        if (!m_finished.wait_until(lock, deadline, [this] { return m_done; })) {
            // Each lock the cache rebuild meets from now on is passed by.
            while (!m_finished.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_done; }))
                endLockWait(m_threadId);
        }
    }
    m_thread.join();
    // The loop is bounded by both sizes, since the findings may be fewer than the requests. Empty
    // findings are skipped, which keeps an earlier result for the same request.
    for (std::size_t i = 0; i < m_requests.size() && i < m_found.size(); ++i) {
        if (!m_found[i].empty())
            foundFamilies()[m_requests[i]] = m_found[i];
    }
}

std::string installedFamily(const FontRequest& request)
{
    const auto& found = foundFamilies();
    const auto it = found.find(request);
    return it == found.end() ? std::string() : it->second;
}

} // namespace quorvel
