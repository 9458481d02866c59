// SPDX-License-Identifier: MIT
#include "desktop/app_services.h"

#include "desktop/sound/click_sound.h"
#include "desktop/window_frame.h"
#include "desktop/x11.h"

#include "autostart.h"
#include "user_registry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

#include <chrono>
#include <thread>

namespace {

// Next to the executable in a build tree, in the library folder once installed.
ClickSound* loadClickSound(QObject* parent)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& dir : {exeDir, exeDir + QStringLiteral("/" QUORVEL_MODULE_DIR)}) {
        QLibrary library(dir + QStringLiteral("/quorvel_sound"));
        if (!library.load())
            continue;
        if (auto create = reinterpret_cast<CreateClickSound>(library.resolve(kCreateClickSoundSymbol)))
            return create(parent);
    }
    return nullptr;
}

// A modal box as QMessageBox's own static functions show it, in a frame that
// is fixed in size to the window manager.
int showBox(QMessageBox::Icon icon, QWidget* parent, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    fixWindowFrame(&box, FrameButtons::Close);
    return box.exec();
}

} // namespace

AppServices::AppServices()
    : m_registry(quorvel::openUserRegistry())
{
}

AppServices::~AppServices() = default;

quorvel::Registry& AppServices::registry()
{
    return *m_registry;
}

const quorvel::Clock& AppServices::clock()
{
    return m_clock;
}

void AppServices::pause(int ms)
{
    x11::flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AppServices::setWindowAlpha(QWidget* window, int alpha)
{
    // The offscreen and Wayland platforms cannot set a window's opacity and
    // warn at every call; the fade steps and their timing still run.
    const QString platform = QGuiApplication::platformName();
    if (window == nullptr || platform == QLatin1String("offscreen")
        || platform.startsWith(QLatin1String("wayland")))
        return;
    window->window()->setWindowOpacity(alpha / 255.0);
}

void AppServices::playClick()
{
    if (!m_soundLoaded) {
        m_soundLoaded = true;
        m_click.reset(loadClickSound(&m_soundOwner));
    }
    if (m_click)
        m_click->play();
}

void AppServices::openAddress(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

namespace {

// Whether a StatusNotifierItem host has registered with the watcher on the
// session bus.
bool statusNotifierHostRegistered()
{
#ifdef QUORVEL_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
#else
    return false;
#endif
}

} // namespace

bool AppServices::trayAvailable()
{
    // Qt looks for a D-Bus host once and keeps the answer for the whole run.
    // Off X11 no other kind of area exists, so Qt is asked only once a host
    // is there; until then an area that comes later would never be used.
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")) && !statusNotifierHostRegistered())
        return false;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void AppServices::setAutostart(bool on)
{
    const QString path = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    quorvel::setAutostart(on, path.toStdString());
}

bool AppServices::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    return showBox(QMessageBox::Question, parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes)
        == QMessageBox::Yes;
}

void AppServices::showMessage(QWidget* parent, const QString& text)
{
    showBox(QMessageBox::Information, parent, QGuiApplication::applicationDisplayName(), text,
            QMessageBox::Ok, QMessageBox::Ok);
}

void AppServices::showError(const QString& text)
{
    showBox(QMessageBox::Critical, QApplication::activeWindow(),
            QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok);
}
