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
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (menu == nullptr)
        return;
    for (const UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        DeleteMenu(menu, command, MF_BYCOMMAND);
#else
    Q_UNUSED(window);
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
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_main) {
            trimSystemMenu(widget);
            return false;
        }
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || widget == m_first || (type != Qt::Dialog && type != Qt::Window))
            return false;
        QWindow* window = widget->windowHandle();
        QWindow* owner = m_main->windowHandle();
        if (window != nullptr && owner != nullptr && window->transientParent() == nullptr)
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
    new WindowsRules(mainWindow, firstDialog);
}
