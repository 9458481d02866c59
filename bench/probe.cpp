// SPDX-License-Identifier: MIT
// Measures the program's windows from inside one process, the way bench/run
// needs them: memory at the first paint and the answer run's duration.
//
//   quorvel_probe paint <launch realtime ns>
//   quorvel_probe run <up-down position>
#include "desktop/app_services.h"
#include "first_paint.h"
#include "desktop/onscreen.h"
#include "font_warmup.h"
#include "program.h"
#include "widgets/updown.h"
#include "windows/mainform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::FirstPaint;
using bench::realtimeNs;

// Counts what the blocking waits add to a run.
class CountingServices final : public Services {
public:
    quorvel::Registry& registry() override { return m_real.registry(); }
    const quorvel::Clock& clock() override { return m_real.clock(); }
    void pause(int ms) override
    {
        if (ms == kFlashMs && runClock.isValid())
            flashStarts.push_back(double(runClock.nsecsElapsed()) / 1e6);
        pausedMs += ms;
        m_real.pause(ms);
    }
    void setWindowAlpha(QWidget* w, int a) override { m_real.setWindowAlpha(w, a); }
    void playClick() override {}
    void openAddress(const QString&) override {}
    bool trayAvailable() override { return m_real.trayAvailable(); }
    void setAutostart(bool) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    void showMessage(QWidget*, const QString&) override {}
    void showError(const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
    }

    static constexpr int kFlashMs = 99;
    long pausedMs = 0;
    QElapsedTimer runClock;
    std::vector<double> flashStarts;

private:
    AppServices m_real;
};

int paint(QApplication& app, std::int64_t launchNs)
{
    FirstPaint watcher(launchNs);
    AppServices services;
    ProgramWindows program(services, false);
    program.mainWindow()->installEventFilter(&watcher);
    program.mainWindow()->show();
    return app.exec();
}

// When a run of 100 ticks ends if every wait is exact. Ticks are due every
// `interval` ms from the run timer's start; one that falls due while a flash
// blocks the thread fires when the flash ends; the next is due one interval
// after the previous due time, or one interval after firing when that is
// already past (the timer's rule for overdue ticks). The result fade of 21
// steps of 10 ms follows the last tick.
double idealRunMs(double timerStartMs, int interval, const std::vector<double>& flashStarts)
{
    double due = timerStartMs + interval;
    double fired = due;
    for (int tick = 0; tick < 100; ++tick) {
        fired = due;
        for (double start : flashStarts)
            if (fired >= start && fired < start + CountingServices::kFlashMs)
                fired = start + CountingServices::kFlashMs;
        due += interval;
        if (due < fired)
            due = fired + interval;
    }
    return fired + 21 * 10;
}

int run(QApplication& app, int position)
{
    CountingServices services;
    ProgramWindows program(services, false);
    TForm1& form = *program.form1();
    form.show();
    double timerStartMs = 0;
    // Connected after the window's own handler, so it sees the tick's outcome.
    QObject::connect(&form.Timer3, &QTimer::timeout, [&] {
        if (form.runInProgress())
            return;
        const double actual = double(services.runClock.nsecsElapsed()) / 1e6;
        const double ideal = idealRunMs(timerStartMs, position, services.flashStarts);
        std::printf("run_ms %.1f\nideal_ms %.1f\nflashes %zu\ndeviation_percent %.2f\n", actual, ideal,
                    services.flashStarts.size(), 100.0 * (actual - ideal) / ideal);
        QCoreApplication::quit();
    });
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (form.indexDisplayRunning())
            return;
        start.stop();
        form.UpDown1->setPosition(position);
        services.runClock.start();
        form.SpeedButton1Click();
        timerStartMs = double(services.runClock.nsecsElapsed()) / 1e6;
    });
    start.start(50);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does: fonts warm up while the GUI library starts.
    quorvel::FontWarmUp fonts;
    preferSocketFrames();
    QApplication app(argc, argv);
    fonts.join();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "paint" && argc > 2)
        return paint(app, std::stoll(argv[2]));
    if (mode == "run" && argc > 2)
        return run(app, std::stoi(argv[2]));
    std::fprintf(stderr, "usage: quorvel_probe paint NS | run POS\n");
    return 2;
}
