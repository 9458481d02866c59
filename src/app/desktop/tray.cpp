// SPDX-License-Identifier: MIT
#include "desktop/tray.h"

#include "desktop/dialog_look.h"
#include "services.h"
#include "texts.h"
#include "desktop/x11.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#endif

namespace {

// Qt's XEmbed icon is a top-level widget of its own.
const QLatin1String kXEmbedIconName("QSystemTrayIconSys");

QWidget* xembedIcon()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (widget->objectName() == kXEmbedIconName)
            return widget;
    }
    return nullptr;
}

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
            && widget->objectName() != kXEmbedIconName;
    });
}

void bringForward(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

// How often closing waits for a dismissed window's loop to return before it
// goes on regardless (a window shown modally without a loop of its own).
constexpr int kMaxLoopWaits = 100;

} // namespace

Tray::Tray(QWidget& form, QMenu& menu, Services& services)
    : QObject(&form)
    , m_form(form)
    , m_menu(menu)
    , m_services(services)
{
    m_sinceStart.start();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Tray::focusWindowChanged);
    m_tipDelay.setSingleShot(true);
    connect(&m_tipDelay, &QTimer::timeout, this, [this] {
        if (m_icon != nullptr && QGuiApplication::modalWindow() != nullptr)
            QToolTip::showText(QCursor::pos(), m_icon->toolTip());
    });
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
    qApp->installNativeEventFilter(this);
    // The X11 platform announces an XEmbed area that appears or goes away
    // through its native interface, a QObject whose class is not public
    // (hence the cast and the string-based connection). Queued, so that Qt
    // has added the icon to the new area first.
    auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
    if (native != nullptr)
        connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(areaChanged()),
                Qt::QueuedConnection);
}

bool Tray::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (QGuiApplication::modalWindow() == nullptr)
        return false;
    using Kind = x11::PointerEvent::Kind;
    const x11::PointerEvent event = x11::pointerEvent(eventType, message);
    if (event.kind == Kind::None)
        return false;
    const QWidget* icon = xembedIcon();
    if (icon == nullptr || event.window != icon->internalWinId())
        return false;
    if (event.kind == Kind::Hover || event.kind == Kind::Leave) {
        // Qt drops the hovering over a blocked window too, and with it the tooltip.
        iconHovered(event.kind == Kind::Hover);
        return false;
    }
    if (event.kind == Kind::Press)
        iconPressed(event.button, event.time);
    return true;
}

void Tray::iconHovered(bool over)
{
    if (!over) {
        m_tipDelay.stop();
        QToolTip::hideText();
        return;
    }
    if (m_tipDelay.isActive() || QToolTip::isVisible())
        return;
    m_tipDelay.start(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
}

void Tray::iconPressed(int button, quint32 time)
{
    // XInput reports a press once for the pointer and once for the device
    // behind it, at the same time.
    if (button == m_lastPressButton && time == m_lastPressTime)
        return;
    m_lastPressButton = button;
    m_lastPressTime = time;
    m_tipDelay.stop();
    QToolTip::hideText();
    if (button == 3) {
        m_menu.popup(QCursor::pos());
        return;
    }
    if (button != 1)
        return;
    const auto interval = quint32(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool second = m_lastLeftPress != 0 && time - m_lastLeftPress <= interval;
    m_lastLeftPress = second ? 0 : time;
    activated(second ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
}

void Tray::hideToArea()
{
    ensureIcon();
    if (!m_services.trayAvailable()) {
        // Without a notification area a hidden window could never come back;
        // it moves there if an area comes up soon after start-up.
        m_movePending = true;
        m_beforeWindowManager = onX11() && !x11::windowManagerRunning();
        fallBackMinimised();
        return;
    }
    m_inArea = true;
    m_movePending = false;
    m_areaLost = false;
    m_form.hide();
}

void Tray::restore()
{
    if (m_localisation && m_localisation->isVisible()) {
        // The main window is set up only once the language is chosen.
        bringForward(m_localisation);
        return;
    }
    m_inArea = false;
    m_movePending = false;
    m_areaLost = false;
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
    closeNext();
}

void Tray::closeNext()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &m_form) {
        const int level = QThread::currentThread()->loopLevel();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // The code that opened the window goes on once its loop has returned
        // (a regeneration's interrupt question, for one); only then is the
        // window below dismissed, so nothing is left half-done.
        afterModalLoopEnds(level, 0);
        return;
    }
    if (m_localisation && m_localisation->isVisible()) {
        // Before the language is chosen the localisation dialog is the
        // program's main window; closing it stores nothing and ends the program.
        m_localisation->close();
        return;
    }
    m_form.close();
}

void Tray::afterModalLoopEnds(int level, int spins)
{
    QTimer::singleShot(0, this, [this, level, spins] {
        if (QThread::currentThread()->loopLevel() >= level && spins < kMaxLoopWaits)
            afterModalLoopEnds(level, spins + 1);
        else
            closeNext();
    });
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
    if (!m_form.isMinimized() && m_beforeWindowManager) {
        // A window manager started after the program adopts the window as a
        // normal one; it was to start minimised, waiting for an area.
        m_beforeWindowManager = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_movePending && !m_form.isMinimized())
                    m_form.showMinimized();
            },
            Qt::QueuedConnection);
        return;
    }
    if (!m_form.isMinimized()) {
        // Restored by the user: it stays where the user put it.
        if (minimiseReported()) {
            m_movePending = false;
            m_areaLost = false;
        }
        return;
    }
    if (m_inArea)
        return;
    if (!m_services.trayAvailable()) {
        m_movePending = true;
        return;
    }
    // A minimise from the taskbar or window manager goes to the notification area.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_form.isMinimized() && !m_inArea)
                hideToArea();
        },
        Qt::QueuedConnection);
}

void Tray::areaChanged()
{
    if (!m_services.trayAvailable()) {
        if (m_inArea) {
            // The area went away with the window in it: back to the taskbar,
            // and back into the area when one returns.
            m_inArea = false;
            m_movePending = true;
            m_areaLost = true;
            fallBackMinimised();
        }
        return;
    }
    if (m_movePending && (m_areaLost || uptime() < kLateAreaMs)
        && (m_form.isMinimized() || !minimiseReported()))
        hideToArea();
}

void Tray::fallBackMinimised()
{
    m_awayInactive = false;
    m_awayAt = uptime();
    m_form.showMinimized();
}

void Tray::focusWindowChanged(QWindow* window)
{
    if (!m_movePending || minimiseReported())
        return;
    if (window != m_form.windowHandle()) {
        m_awayInactive = true;
    } else if (m_awayInactive || uptime() - m_awayAt >= kCompositorFocusMs) {
        // Brought back by the user (the overview, a task switcher): it stays
        // where the user put it, as a restore seen on X11 does.
        m_movePending = false;
        m_areaLost = false;
    }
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
