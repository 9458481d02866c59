// SPDX-License-Identifier: MIT
#include "desktop/start_overlap.h"

#include <QFontDatabase>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#endif

StartOverlap::StartOverlap()
{
#ifdef QUORVEL_HAVE_DBUS
    // The library keeps one session connection for the whole process.
    m_bus = std::thread([] { QDBusConnection::sessionBus(); });
#endif
    QFontDatabase::families();
}

StartOverlap::~StartOverlap()
{
    if (m_bus.joinable())
        m_bus.join();
}
