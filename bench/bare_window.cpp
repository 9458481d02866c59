// SPDX-License-Identifier: MIT
// The reference: a bare Qt window of the main window's size, linked against
// nothing but Qt Widgets.
//   quorvel_bare <launch realtime ns>   prints the same first-paint line as the probe
//   quorvel_bare window                 shows the window and idles
//   quorvel_bare text                   the same with one line of text
//   quorvel_bare labels                 two labels repainted every 444 and 777 ms,
//                                       the program's own idle animation
//   quorvel_bare hidden                 the same two timers setting texts in a
//                                       hidden window: nothing drawn
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

long long realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(long long launchNs)
        : m_launchNs(launchNs)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [this] {
                std::printf("first_paint_ms %.1f\nrss_kb %ld\nhwm_kb %ld\n",
                            double(realtimeNs() - m_launchNs) / 1e6, statusKb("VmRSS:"),
                            statusKb("VmHWM:"));
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    long long m_launchNs;
    bool m_done = false;
};

// A label whose text changes and is repainted at once on every tick.
void animate(QLabel* label, int intervalMs, bool paint)
{
    auto* timer = new QTimer(label);
    QObject::connect(timer, &QTimer::timeout, label, [label, paint] {
        label->setText(label->text() == QLatin1String("|") ? QStringLiteral("/")
                                                           : QStringLiteral("|"));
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
    if (mode == "text") {
        auto* line = new QLabel(QStringLiteral("A line of text"), &window);
        line->setGeometry(12, 52, 469, 40);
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
