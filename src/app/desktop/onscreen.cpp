// SPDX-License-Identifier: MIT
#include "desktop/onscreen.h"

#include "widgets/clicklabel.h"

#include <QEvent>
#include <QWidget>

// Keeps drawing to windows that can be seen. One function sets an environment default before the
// GUI starts, only if the user has not set it. One tests whether a widget's top-level window is
// shown and not minimised, and another gates a repaint on that test. ChangeFollower is parented to
// a ClickLabel and runs its callback on each text or font change. While the window is hidden, a
// pending flag makes it run once on the window's next Show event.
void preferSocketFrames()
{
    // A value the user set stays as it is.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

bool onScreen(const QWidget* widget)
{
    const QWidget* window = widget->window();
    return window->isVisible() && !window->isMinimized();
}

void repaintIfSeen(QWidget* widget)
{
    if (onScreen(widget))
        widget->repaint();
}

ChangeFollower::ChangeFollower(ClickLabel* source, std::function<void()> follow)
    : QObject(source)
    , m_source(source)
    , m_follow(std::move(follow))
{
    connect(source, &ClickLabel::textChanged, this, &ChangeFollower::changed);
    connect(source, &ClickLabel::fontChanged, this, &ChangeFollower::changed);
    source->window()->installEventFilter(this);
}

void ChangeFollower::changed()
{
    if (m_source->window()->isVisible()) {
        m_pending = false;
        m_follow();
    } else {
        m_pending = true;
    }
}

bool ChangeFollower::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show && m_pending) {
        m_pending = false;
        m_follow();
    }
    return false;
}
