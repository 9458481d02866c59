// SPDX-License-Identifier: MIT
// What the bench programs print at their first paint: one printer, so both
// sides of a measured ratio are timed the same way.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in kB, -1 when missing.
inline long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::stol(line.substr(length + 1));
    return -1;
}

inline std::int64_t realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Installed on the window: at its first paint, once the paint is done, prints
// the time since `launchNs` and the memory, and quits.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::int64_t launchNs)
        : m_launchNs(launchNs)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [this] {
                std::printf("first_paint_ms %.1f\nrss_kb %ld\nhwm_kb %ld\n",
                            double(realtimeNs() - m_launchNs) / 1e6, statusKb("VmRSS:"),
                            statusKb("VmHWM:"));
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::int64_t m_launchNs;
    bool m_done = false;
};

} // namespace bench
