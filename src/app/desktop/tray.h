// SPDX-License-Identifier: MIT
// The notification-area icon and the main window's moves to and from the area.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class QDBusServiceWatcher;
class QWidget;
class QWindow;
class Services;
class QMenu;

// The main window's notification-area icon and the program's moves to and
// from the area. The icon answers whatever window is modal at the moment,
// shows up in an area that appears after start-up, and restores the window
// in the way its host reports a click.
class Tray : public QObject, public QAbstractNativeEventFilter {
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
    bool inArea() const { return m_inArea; }
    bool movePending() const { return m_movePending; }
    Host host() const;

    // Test hooks: the host in use, the time since start-up in ms, and
    // whether the platform reports a minimised window (Wayland does not).
    void setHostProbe(std::function<Host()> probe) { m_hostProbe = std::move(probe); }
    void setUptime(std::function<qint64()> uptime) { m_uptime = std::move(uptime); }
    void setMinimiseReported(std::function<bool()> reported) { m_minimiseReported = std::move(reported); }

    // While a window is modal, Qt blocks input to its XEmbed icon window
    // like to any other window; clicks on it are taken here instead.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void fallBackMinimised();
    void focusWindowChanged(QWindow* window);
    bool minimiseReported() const;
    void watchXEmbed();
    void watchStatusNotifierHost();
    void showMainWindow();
    void iconPressed(int button, quint32 time);
    void iconHovered(bool over);
    void closeNext();
    void afterModalLoopEnds(int level, int spins);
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
    bool m_inArea = false;
    bool m_movePending = false;
    // The window fell back because the area went away; it goes back into
    // any area that comes, however late.
    bool m_areaLost = false;
    // The fallback minimise happened with no window manager to honour it.
    bool m_beforeWindowManager = false;
    // The main window has been without the focus since the program minimised
    // it for want of an area: where no minimised state is reported (Wayland),
    // its next focus is the user bringing it back. So is a focus that comes
    // later than a compositor gives one to a window it maps (sway, which
    // does not minimise, focuses a window that started into the area).
    bool m_awayInactive = false;
    qint64 m_awayAt = 0;
    static constexpr qint64 kCompositorFocusMs = 3'000;
    QDBusServiceWatcher* m_hostWatcher = nullptr;
    QTimer m_tipDelay;
    bool m_watching = false;
    int m_lastPressButton = 0;
    quint32 m_lastPressTime = 0;
    quint32 m_lastLeftPress = 0;
};
