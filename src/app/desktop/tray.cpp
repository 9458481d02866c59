// SPDX-License-Identifier: MIT
#include "desktop/tray.h"

#include "desktop/close_in_turn.h"
#include "desktop/dialog_look.h"
#include "desktop/icon_clicks.h"
#include "services.h"
#include "texts.h"
#include "desktop/x11.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#endif

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether some window of the program is on screen.
bool windowShown()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
        return widget->isVisible() && !widget->isMinimized() && widget->windowType() != Qt::Popup
            && !isXEmbedIcon(widget);
    });
}

void bringForward(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

Tray::Tray(QWidget& form, QMenu& menu, Services& services)
    : QObject(&form)
    , m_form(form)
    , m_menu(menu)
    , m_services(services)
    , m_closing(new CloseInTurn(form, this))
{
    m_sinceStart.start();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Tray::focusWindowChanged);
}

void Tray::ensureIcon()
{
    watchStatusNotifierHost();
    if (m_icon != nullptr)
        return;
    // Off X11 the only area is a D-Bus host, and Qt decides for the whole run
    // at its first icon whether one exists: the icon waits for the host.
    if (!onX11() && !m_services.trayAvailable())
        return;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quorvel-%1.png").arg(size), QSize(size, size));
    auto* trayIcon = new QSystemTrayIcon(icon, &m_form);
    trayIcon->setToolTip(qs(quorvel::texts::productName));
    trayIcon->setContextMenu(&m_menu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &Tray::activated);
    m_icon = trayIcon;
    watchXEmbed();
    // On X11 an area may still come (a panel started after the program):
    // Qt adds a shown icon to it as soon as it appears.
    if (!icon.isNull() && (m_services.trayAvailable() || onX11()))
        trayIcon->show();
}

void Tray::watchStatusNotifierHost()
{
#ifdef QUORVEL_HAVE_DBUS
    if (m_hostWatcher != nullptr)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    m_hostWatcher = new QDBusServiceWatcher(
        watcher, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    // Queued, so that Qt has registered its item with a new watcher first.
    connect(m_hostWatcher, &QDBusServiceWatcher::serviceRegistered, this, &Tray::hostChanged,
            Qt::QueuedConnection);
    connect(m_hostWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &Tray::hostChanged,
            Qt::QueuedConnection);
    // A watcher may come up before the panel that hosts the items.
    bus.connect(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher,
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostChanged()));
#endif
}

void Tray::hostChanged()
{
    if (m_icon == nullptr) {
        ensureIcon();
    } else if (!m_icon->isVisible() && m_services.trayAvailable()) {
        m_icon->show();
    }
    areaChanged();
}

void Tray::setLocalisationDialog(QWidget* dialog)
{
    m_localisation = dialog;
}

void Tray::watchXEmbed()
{
    if (m_watching || !onX11())
        return;
    m_watching = true;
    auto* clicks = new ModalIconClicks(*m_icon, m_menu, this);
    connect(clicks, &ModalIconClicks::activated, this, &Tray::activated);
    // The X11 platform announces an XEmbed area that appears or goes away
    // through its native interface, a QObject whose class is not public
    // (hence the cast and the string-based connection). Queued, so that Qt
    // has added the icon to the new area first.
    auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
    if (native != nullptr)
        connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(areaChanged()),
                Qt::QueuedConnection);
}

void Tray::hideToArea()
{
    ensureIcon();
    // Without a notification area a hidden window could never come back; it
    // is minimised, and moves there if an area comes up soon after start-up.
    const bool area = m_services.trayAvailable();
    take(tray_place::hidden(m_place, area, !area && onX11() && !x11::windowManagerRunning()));
}

void Tray::restore()
{
    if (m_localisation && m_localisation->isVisible()) {
        // The main window is set up only once the language is chosen.
        bringForward(m_localisation);
        return;
    }
    take(tray_place::restored(m_place));
    showMainWindow();
    bringForward(&m_form);
    // A dialog open over the main window comes forward with it, the top one last.
    QWidget* top = QApplication::activeModalWidget();
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (widget != top && widget != &m_form && widget->isVisible() && widget->isModal())
            bringForward(widget);
    }
    if (top != nullptr && top != &m_form)
        bringForward(top);
}

void Tray::showMainWindow()
{
    if (!m_form.isHidden()) {
        m_form.showNormal();
        return;
    }
    x11::clearIconicStart(&m_form);
    // A modal main window (the first session) that is shown again would go
    // on top of the dialogs opened from it and block them. Shown without its
    // modality it stays below them; it keeps the mark, so it is modal again
    // the next time it is shown with no dialog open.
    const Qt::WindowModality modality = m_form.windowModality();
    if (modality == Qt::NonModal || QApplication::activeModalWidget() == nullptr) {
        m_form.showNormal();
        return;
    }
    m_form.setWindowModality(Qt::NonModal);
    m_form.showNormal();
    m_form.setWindowModality(modality);
}

void Tray::closeProgram()
{
    m_closing->start(m_localisation);
}

void Tray::activated(QSystemTrayIcon::ActivationReason reason)
{
    // A D-Bus host that draws no menu of its own asks the item for one.
    if (reason == QSystemTrayIcon::Context && host() == Host::StatusNotifier) {
        // On Wayland a menu hangs from a window on screen; with none it would
        // open as a window of its own, which sway spreads over the screen.
        if (!onWayland() || windowShown())
            m_menu.popup(QCursor::pos());
        return;
    }
    const bool restores = reason == QSystemTrayIcon::DoubleClick
        || (reason == QSystemTrayIcon::Trigger && host() == Host::StatusNotifier);
    if (restores)
        restore();
}

void Tray::windowStateChanged()
{
    take(tray_place::stateChanged(m_place, m_form.isMinimized(), m_services.trayAvailable(),
                                  minimiseReported()));
}

void Tray::areaChanged()
{
    take(tray_place::areaChanged(m_place, m_services.trayAvailable(), uptime() < kLateAreaMs,
                                 m_form.isMinimized() || !minimiseReported()));
}

void Tray::take(TrayStep step)
{
    m_place = step.place;
    switch (step.act) {
    case TrayAct::None: break;
    case TrayAct::Hide: m_form.hide(); break;
    case TrayAct::Minimise: fallBackMinimised(); break;
    case TrayAct::MoveToArea: hideToArea(); break;
    case TrayAct::MoveToAreaLater:
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_form.isMinimized() && !inArea())
                    hideToArea();
            },
            Qt::QueuedConnection);
        break;
    case TrayAct::MinimiseLater:
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (movePending() && !m_form.isMinimized())
                    m_form.showMinimized();
            },
            Qt::QueuedConnection);
        break;
    }
}

void Tray::fallBackMinimised()
{
    m_awayInactive = false;
    m_awayAt = uptime();
    m_form.showMinimized();
}

void Tray::focusWindowChanged(QWindow* window)
{
    if (!movePending() || minimiseReported())
        return;
    if (window != m_form.windowHandle())
        m_awayInactive = true;
    else if (m_awayInactive || uptime() - m_awayAt >= kCompositorFocusMs)
        take(tray_place::broughtBack(m_place));
}

bool Tray::minimiseReported() const
{
    // Wayland has no minimised state that a client can see: the compositor's
    // next configure reports a minimised window as a normal one.
    return m_minimiseReported ? m_minimiseReported() : !onWayland();
}

Tray::Host Tray::host() const
{
    if (m_hostProbe)
        return m_hostProbe();
    if (m_icon == nullptr || !m_icon->isVisible())
        return Host::None;
    if (xembedIcon() != nullptr)
        return Host::XEmbed;
    // On Linux Qt shows the icon through a StatusNotifierItem host when one
    // is registered on the session bus, and through XEmbed otherwise.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        return m_services.trayAvailable() ? Host::StatusNotifier : Host::None;
    return Host::Native;
}

qint64 Tray::uptime() const
{
    return m_uptime ? m_uptime() : m_sinceStart.elapsed();
}
