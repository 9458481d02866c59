// SPDX-License-Identifier: MIT
// The notification-area icon and the main window's moves to and from the area.
#pragma once

#include "desktop/tray_place.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>

class CloseInTurn;
class QDBusServiceWatcher;
class QWidget;
class QWindow;
class Services;
class QMenu;

// The main window's notification-area icon and the program's moves to and
// from the area. The icon answers whatever window is modal at the moment,
// shows up in an area that appears after start-up, and restores the window
// in the way its host reports a click.
class Tray : public QObject {
    Q_OBJECT
public:
    // Who shows the icon. An XEmbed area (and the native areas of other
    // systems) reports a double-click, which restores; a StatusNotifierItem
    // host on D-Bus has no double-click and reports one activation instead.
    enum class Host { None, XEmbed, StatusNotifier, Native };

    // A hide that fell back to a minimised window moves into an area that
    // appears within this time after start-up.
    static constexpr qint64 kLateAreaMs = 60'000;

    // `window` is the one that goes to the area and comes back; `menu` is the
    // icon's menu.
    Tray(QWidget& window, QMenu& menu, Services& services);

    // The icon, once ensureIcon has added it.
    QSystemTrayIcon* icon() const { return m_icon; }

    // Adds the icon once; where the area may still come, the icon waits for it.
    void ensureIcon();
    // The first-run localisation dialog: until the language is chosen, it is
    // the window that a restore brings forward and a close ends.
    void setLocalisationDialog(QWidget* dialog);

    void hideToArea();
    void restore();
    // Dismisses the open modal windows, the top one first, as their cancel
    // would, then closes the main window.
    void closeProgram();

    void activated(QSystemTrayIcon::ActivationReason reason);
    void windowStateChanged();

public slots:
    // A notification area appeared or went away.
    void areaChanged();
    // A StatusNotifierItem watcher or host appeared on the session bus or went away.
    void hostChanged();

public:
    TrayPlace place() const { return m_place; }
    bool inArea() const { return m_place == TrayPlace::InArea; }
    bool movePending() const { return tray_place::pending(m_place); }
    Host host() const;

    // Test hooks: the host in use, the time since start-up in ms, and
    // whether the platform reports a minimised window (Wayland does not).
    void setHostProbe(std::function<Host()> probe) { m_hostProbe = std::move(probe); }
    void setUptime(std::function<qint64()> uptime) { m_uptime = std::move(uptime); }
    void setMinimiseReported(std::function<bool()> reported) { m_minimiseReported = std::move(reported); }

private:
    // The program's minimise for want of an area.
    void fallBackMinimised();
    void focusWindowChanged(QWindow* window);
    bool minimiseReported() const;
    void watchXEmbed();
    void watchStatusNotifierHost();
    void showMainWindow();
    // Takes the step and does what it asks of the window.
    void take(TrayStep step);
    qint64 uptime() const;

    QWidget& m_form;
    QMenu& m_menu;
    QSystemTrayIcon* m_icon = nullptr;
    Services& m_services;
    QPointer<QWidget> m_localisation;
    QElapsedTimer m_sinceStart;
    std::function<Host()> m_hostProbe;
    std::function<qint64()> m_uptime;
    std::function<bool()> m_minimiseReported;
    TrayPlace m_place = TrayPlace::Shown;
    // The main window has been without the focus since the program minimised
    // it for want of an area: where no minimised state is reported (Wayland),
    // its next focus is the user bringing it back. So is a focus that comes
    // later than a compositor gives one to a window it maps (sway, which
    // does not minimise, focuses a window that started into the area).
    bool m_awayInactive = false;
    qint64 m_awayAt = 0;
    static constexpr qint64 kCompositorFocusMs = 3'000;
    QDBusServiceWatcher* m_hostWatcher = nullptr;
    CloseInTurn* m_closing = nullptr;
    bool m_watching = false;
};
