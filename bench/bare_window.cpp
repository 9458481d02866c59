// SPDX-License-Identifier: MIT
// The reference: a bare Qt window of the main window's size, linked against
// nothing but Qt Widgets. Prints the same first-paint line as the probe.
//   quorvel_bare <launch realtime ns>
#include <QApplication>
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint watcher(argc > 1 ? std::stoll(argv[1]) : realtimeNs());
    QWidget window;
    window.setFixedSize(494, 249);
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}
