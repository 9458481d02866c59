// SPDX-License-Identifier: MIT
// Moving a borderless window by dragging it with any mouse button.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

// Moving a borderless window by pressing anywhere on it. A press only arms
// the drag, so a click moves nothing; once the held pointer has travelled the
// platform's drag distance the window manager takes the move over, or, where
// it cannot, the window follows the pointer itself until the release. Nothing
// of a drag outlives the release, a modal window, hiding or losing the focus.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Armed, SystemMove, Following };

    explicit WindowDrag(QWidget* window);

    // A press of any button on `source`, the window or one of its controls;
    // the source's moves and release are watched until that button comes up.
    void press(QWidget* source, QMouseEvent* event);
    void cancel();

    State state() const { return m_state; }

signals:
    // A press and release of `button` on `source` without any drag between.
    void clicked(QWidget* source, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void travel(const QPoint& globalPos);
    void follow(const QPoint& globalPos);
    void release(Qt::MouseButton button);
    void forgetSource();

    QWidget* m_window;
    QPointer<QWidget> m_source;
    State m_state = State::Idle;
    Qt::MouseButton m_button = Qt::NoButton;
    QPoint m_pressGlobal;
    QPoint m_windowAtPress;
};
