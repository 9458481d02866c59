// SPDX-License-Identifier: MIT
#include "desktop/start_overlap.h"

#include "desktop/x11.h"

#include "bus_probe.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#endif

#include <chrono>
#include <cstdlib>
#include <string>

StartOverlap::StartOverlap()
{
#ifdef QUORVEL_HAVE_DBUS
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusWaitMs);
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The accessibility bus's address as its launcher publishes it on the X
    // screen, which the bridge reads first; empty elsewhere.
    m_bus = std::thread([this, deadline, session = std::string(session ? session : ""),
                         accessibility = x11::rootText("AT_SPI_BUS")] {
        const bool answered = quorvel::busAnswers(session, deadline)
            && (accessibility.empty() || quorvel::busAnswers(accessibility, deadline));
        {
            std::lock_guard lock(m_mutex);
            if (m_state == Bus::LeftAlone)
                return;
            m_state = answered ? Bus::Answered : Bus::Silent;
        }
        m_answered.notify_one();
        // The library keeps one session connection for the whole process.
        if (answered)
            QDBusConnection::sessionBus();
    });
#endif
    QFontDatabase::families();
#ifdef QUORVEL_HAVE_DBUS
    std::unique_lock lock(m_mutex);
    m_answered.wait_until(lock, deadline, [this] { return m_state != Bus::Asking; });
    if (m_state == Bus::Answered)
        return;
    m_state = Bus::LeftAlone;
    // Every later use of the session bus, the accessibility bridge's and the
    // notification area's, then fails at once instead of waiting.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-bus-left-alone");
#endif
}

StartOverlap::~StartOverlap()
{
    if (m_bus.joinable())
        m_bus.join();
}
