// SPDX-License-Identifier: MIT
#include "quit_request.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace quorvel {

namespace {

int g_writeEnd = -1;
// Lock-free, so the handler may read it on any thread.
std::atomic<bool> g_queued{false};

extern "C" void onQuitSignal(int)
{
    if (!g_queued)
        ::_exit(0);
    // Only async-signal-safe calls here; a full pipe already holds a request.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

int install()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        ends[0] = ends[1] = -1;
    g_writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return ends[0];
}

int installed()
{
    static const int readEnd = install();
    return readEnd;
}

} // namespace

void endAtOnceOnQuitSignals()
{
    installed();
}

int handQuitRequestsToLoop()
{
    const int readEnd = installed();
    g_queued = readEnd >= 0;
    return readEnd;
}

void clearQuitRequests(int descriptor)
{
    char buffer[64];
    while (::read(descriptor, buffer, sizeof buffer) > 0) {}
}

} // namespace quorvel
