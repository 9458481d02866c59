// SPDX-License-Identifier: MIT
#include "desktop/window_rules.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Windows' default system menu also offers restore, move, size and maximise;
// none of them fits a fixed window that the program moves itself and that
// leaves the taskbar when minimised.
void trimSystemMenu(QWidget* window)
{
#ifdef Q_OS_WIN
    HWND hwnd = reinterpret_cast<HWND>(window->internalWinId());
    HMENU menu = hwnd != nullptr ? GetSystemMenu(hwnd, FALSE) : nullptr;
    if (menu == nullptr)
        return;
    for (const UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        DeleteMenu(menu, command, MF_BYCOMMAND);
#else
    Q_UNUSED(window);
#endif
}

// Windows hides the dialogs a window owns when it minimises the window, and
// shows them again when it restores it; the program's own moves to and from
// the notification area hide and show the window, which Windows leaves to
// the program.
void showOwnedDialogs(QWidget* window, bool show)
{
#ifdef Q_OS_WIN
    if (HWND hwnd = reinterpret_cast<HWND>(window->internalWinId()))
        ShowOwnedPopups(hwnd, show ? TRUE : FALSE);
#else
    Q_UNUSED(window);
    Q_UNUSED(show);
#endif
}

class WindowsRules : public QObject {
public:
    WindowsRules(QWidget* mainWindow, QWidget* firstDialog)
        : QObject(mainWindow)
        , m_main(mainWindow)
        , m_first(firstDialog)
    {
        qApp->installEventFilter(this);
    }

protected:
    // The show event comes once the native window exists and before it is
    // shown, when Qt hands the owner to Windows.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_main) {
            if (event->type() == QEvent::Hide) {
                showOwnedDialogs(widget, false);
            } else {
                trimSystemMenu(widget);
                // Once the window is on screen again, so its dialogs come above it.
                QMetaObject::invokeMethod(
                    this, [this] { showOwnedDialogs(m_main, true); }, Qt::QueuedConnection);
            }
            return false;
        }
        const Qt::WindowType type = widget->windowType();
        if (event->type() != QEvent::Show || !widget->isWindow() || widget == m_first
            || (type != Qt::Dialog && type != Qt::Window))
            return false;
        // Not while the main window is in the notification area: an owned
        // window has no taskbar button, and a hidden owner has none either,
        // so an error box would have no way back once covered.
        QWindow* window = widget->windowHandle();
        QWindow* owner = m_main->windowHandle();
        if (window != nullptr && owner != nullptr && window->transientParent() == nullptr
            && m_main->isVisible())
            window->setTransientParent(owner);
        return false;
    }

private:
    QWidget* m_main;
    QPointer<QWidget> m_first;
};

} // namespace

void keepWindowsRules(QWidget* mainWindow, QWidget* firstDialog)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    mainWindow->setWindowFlags(mainWindow->windowFlags() | Qt::WindowMinimizeButtonHint
                               | Qt::WindowSystemMenuHint);
    ownDialogs(mainWindow, firstDialog);
}

void ownDialogs(QWidget* mainWindow, QWidget* firstDialog)
{
    new WindowsRules(mainWindow, firstDialog);
}
