// SPDX-License-Identifier: MIT
#include "desktop/icon_clicks.h"

#include "desktop/x11.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QStyle>
#include <QStyleHints>
#include <QToolTip>
#include <QWidget>

namespace {

// While a window is modal, turns X pointer events on Qt's XEmbed icon window into the icon's own
// behaviour. The icon window is found among the top-level widgets by its object name. The native
// filter passes on any event unless a window is modal and the event targets that window. Hover and
// leave go to hovered, which runs a single-shot tooltip delay. Presses go to pressed, which keeps
// the last button and time to drop duplicates, and the last left press to pair double-clicks.
const QLatin1String kXEmbedIconName("QSystemTrayIconSys");

} // namespace

QWidget* xembedIcon()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (isXEmbedIcon(widget))
            return widget;
    }
    return nullptr;
}

bool isXEmbedIcon(const QWidget* widget)
{
    return widget->objectName() == kXEmbedIconName;
}

ModalIconClicks::ModalIconClicks(const QSystemTrayIcon& icon, QMenu& menu, QObject* parent)
    : QObject(parent)
    , m_icon(icon)
    , m_menu(menu)
{
    m_tipDelay.setSingleShot(true);
    connect(&m_tipDelay, &QTimer::timeout, this, [this] {
        // The modal window may have closed during the delay, and then Qt shows the tooltip itself.
        if (QGuiApplication::modalWindow() != nullptr)
            QToolTip::showText(QCursor::pos(), m_icon.toolTip());
    });
    qApp->installNativeEventFilter(this);
}

bool ModalIconClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // With no modal window Qt delivers the icon's input itself.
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
        hovered(event.kind == Kind::Hover);
        return false;
    }
    if (event.kind == Kind::Press)
        pressed(event.button, event.time);
    // Every other pointer event aimed at the icon, releases included, is consumed here so that Qt
    // sees none of it.
    return true;
}

void ModalIconClicks::hovered(bool over)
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

void ModalIconClicks::pressed(int button, quint32 time)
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
    // With a 400 ms interval, a left press at 1000 emits Trigger and stores 1000; one at 1300
    // gives 300 <= 400 and emits DoubleClick.
    const bool second = m_lastLeftPress != 0 && time - m_lastLeftPress <= interval;
    // Resetting to 0 after a pair makes a third quick press a new Trigger, not another
    // DoubleClick.
    m_lastLeftPress = second ? 0 : time;
    emit activated(second ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
}
