// SPDX-License-Identifier: MIT
#include "desktop/start_overlap.h"

#include "bus_probe.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#endif
#ifdef QUORVEL_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The accessibility bus's address as its launcher publishes it on the X
// screen, which the bridge reads first; empty elsewhere.
std::string accessibilityBusAddress()
{
    std::string address;
#ifdef QUORVEL_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr)
        return address;
    const char name[] = "AT_SPI_BUS";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return address;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr),
        std::free);
    if (property && property->format == 8)
        address.assign(static_cast<const char*>(xcb_get_property_value(property.get())),
                       std::size_t(xcb_get_property_value_length(property.get())));
#endif
    return address;
}

} // namespace

StartOverlap::StartOverlap()
{
#ifdef QUORVEL_HAVE_DBUS
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusWaitMs);
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    m_bus = std::thread([this, deadline, session = std::string(session ? session : ""),
                         accessibility = accessibilityBusAddress()] {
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
