// SPDX-License-Identifier: MIT
// Clicks on the XEmbed notification-area icon while a window is modal.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

class QMenu;
class QWidget;

// Qt's XEmbed icon window, a top-level widget of its own; null while there is none.
QWidget* xembedIcon();
// Whether `widget` is that icon window.
bool isXEmbedIcon(const QWidget* widget);

// While a window is modal, Qt blocks input to its XEmbed icon window like to
// any other window. This filter takes the clicks on it instead: a right
// click opens the icon's menu, left clicks are reported as the icon would
// report them, and resting the pointer on it shows its tooltip.
class ModalIconClicks : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Installs itself as a native event filter of the application (its
    // destruction removes it).
    ModalIconClicks(const QSystemTrayIcon& icon, QMenu& menu, QObject* parent);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    void pressed(int button, quint32 time);
    void hovered(bool over);

    const QSystemTrayIcon& m_icon;
    QMenu& m_menu;
    QTimer m_tipDelay;
    int m_lastPressButton = 0;
    quint32 m_lastPressTime = 0;
    quint32 m_lastLeftPress = 0;
};
