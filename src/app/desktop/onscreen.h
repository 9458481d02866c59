// SPDX-License-Identifier: MIT
// Drawing only what can be seen: whether a window is on screen, and paints
// and followers that wait while it is not.
#pragma once

#include <QObject>

#include <functional>

class ClickLabel;
class QWidget;

// Called before the GUI application is created. The idle animation repaints
// a few small controls a second; through X shared memory each such frame
// costs a completion round trip with the server, through the socket none.
void preferSocketFrames();

// Whether the window holding `widget` can be seen: shown and not minimised.
bool onScreen(const QWidget* widget);

// Paints `widget` at once, but only where it can be seen. A hidden window is
// painted whole when it comes back, with the texts it has by then, so an
// immediate paint meanwhile would only wake the display server for nothing.
void repaintIfSeen(QWidget* widget);

// Calls `follow` after every new text or font of `source`: at once while its
// window is shown, otherwise once when the window is shown again.
class ChangeFollower : public QObject {
public:
    ChangeFollower(ClickLabel* source, std::function<void()> follow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();

    ClickLabel* m_source;
    std::function<void()> m_follow;
    bool m_pending = false;
};
