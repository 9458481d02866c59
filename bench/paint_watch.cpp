// SPDX-License-Identifier: MIT
// Times a program's first paint from outside it: starts the command, watches
// every new top-level window through the X DAMAGE extension and prints the
// milliseconds from the start to the first drawing into a window of at least
// the given size, and the CPU time all the command's threads had used by
// then, which a busy machine disturbs far less, and its peak memory by then
// (VmHWM). Qt windows have no server-side background, so the first damage is
// the program's own first frame reaching the server. The command is ended
// once seen.
//
//   quorvel_paint_watch WIDTH HEIGHT COMMAND [ARGS...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Run time of every thread of `pid` so far, from /proc/PID/task/*/schedstat.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double runNs = 0;
        if (stat >> runNs)
            ns += runNs;
    }
    closedir(dir);
    return ns / 1e6;
}

// A field of /proc/PID/status in kB, -1 when missing.
long statusKb(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size(), field) == 0)
            return std::stol(line.substr(field.size()));
    return -1;
}

void stop(pid_t child)
{
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: quorvel_paint_watch WIDTH HEIGHT COMMAND [ARGS...]\n");
        return 2;
    }
    const int minWidth = std::atoi(argv[1]);
    const int minHeight = std::atoi(argv[2]);

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the selection is in force before the command starts.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    const uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    // Longer under a profiler: WATCH_TIMEOUT_MS.
    const char* timeout = std::getenv("WATCH_TIMEOUT_MS");
    const double kTimeoutMs = timeout != nullptr ? std::atof(timeout) : 20000;
    while (nowMs() - start < kTimeoutMs) {
        poll(&fd, 1, 50);
        while (xcb_generic_event_t* raw = xcb_poll_for_event(x)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
            const uint8_t type = raw->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation: nothing is drawn before it is mapped.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(raw);
                xcb_damage_create(x, xcb_generate_id(x), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            } else if (type == damageNotify) {
                const double at = nowMs() - start;
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(raw);
                if (notify->geometry.width >= minWidth && notify->geometry.height >= minHeight) {
                    const double cpu = cpuMs(child);
                    std::printf("first_paint_ms %.1f\nfirst_paint_cpu_ms %.1f\nhwm_kb %ld\n", at, cpu,
                                statusKb(child, "VmHWM:"));
                    stop(child);
                    return 0;
                }
            }
        }
        if (xcb_connection_has_error(x) != 0)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "the command ended before painting\n");
            return 1;
        }
    }
    std::fprintf(stderr, "no paint within %.0f ms\n", kTimeoutMs);
    stop(child);
    return 1;
}
