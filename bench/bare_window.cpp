// SPDX-License-Identifier: MIT
// The reference: a bare Qt window of the main window's size, linked against
// nothing but Qt Widgets.
//   quorvel_bare <launch realtime ns>   prints the same first-paint line as the probe
//   quorvel_bare window                 shows the window and idles
//   quorvel_bare labels                 two labels repainted every 444 and 777 ms,
//                                       the program's own idle animation
//   quorvel_bare hidden                 the same two timers setting texts in a
//                                       hidden window: nothing drawn
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <string>

namespace {

using bench::FirstPaint;
using bench::realtimeNs;

// A label whose text changes and is repainted at once on every tick.
void animate(QLabel* label, int intervalMs, bool paint)
{
    auto* timer = new QTimer(label);
    QObject::connect(timer, &QTimer::timeout, label, [label, paint] {
        label->setText(label->text() == QLatin1String("|") ? QStringLiteral("/") : QStringLiteral("|"));
        if (paint)
            label->repaint();
    });
    timer->start(intervalMs);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    QWidget window;
    window.setFixedSize(494, 249);
    if (mode == "window") {
        window.show();
        return app.exec();
    }
    if (mode == "labels" || mode == "hidden") {
        const bool hidden = mode == "hidden";
        auto* first = new QLabel(&window);
        first->setGeometry(8, 8, 65, 41);
        auto* second = new QLabel(&window);
        second->setGeometry(16, 204, 115, 33);
        animate(first, 444, !hidden);
        animate(second, 777, !hidden);
        window.show();
        if (hidden)
            QTimer::singleShot(500, &window, &QWidget::hide);
        return app.exec();
    }
    FirstPaint watcher(!mode.empty() ? std::stoll(mode) : realtimeNs());
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}
