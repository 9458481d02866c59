// SPDX-License-Identifier: MIT
// The main window while nobody looks at it: the shadow label follows the
// text panel by its changes, and a hidden window draws nothing yet ticks,
// draws from the generator and pauses exactly as a shown one.
#include "fake_services.h"
#include "generator.h"
#include "launch_seed.h"
#include "widgets/clicklabel.h"
#include "widgets/gauge.h"
#include "widgets/speedbutton.h"
#include "windows/mainform.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One scripted stretch of timer ticks: the handler to run and, for the
// generator model, what it does to the generator.
enum class Tick { Spinner, Gauge, Prompt, QuestionMarks, Rotation };

std::vector<Tick> script()
{
    std::vector<Tick> ticks;
    for (int i = 0; i < 400; ++i) {
        ticks.push_back(Tick::Gauge);
        if (i % 7 == 0)
            ticks.push_back(Tick::Prompt);
        if (i % 40 == 0)
            ticks.push_back(Tick::Spinner);
        if (i % 70 == 0)
            ticks.push_back(Tick::QuestionMarks);
        if (i == 250)
            ticks.push_back(Tick::Rotation);
    }
    return ticks;
}

// What a stretch leaves behind.
struct Outcome {
    std::vector<std::uint32_t> states; // generator state after every tick
    std::vector<int> pauses;
    int paints = 0;
    QString spinner;
    QString questionMarks;
    QString panel;
    QString shadow;
    int gauge = 0;
    bool timersKept = false; // the drawing and reseeding timers, as set
};

enum class Away { Shown, Hidden, Tray, Minimised };

constexpr std::uint32_t kStartState = 20'261'215;
constexpr std::int64_t kStartEpoch = 1'700'000'000;

} // namespace

class HiddenWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<TForm1> form;

    // A Russian launch after the first, shown and on screen.
    void showForm()
    {
        services = std::make_unique<FakeServices>();
        seedLaterLaunch(*services);
        form = std::make_unique<TForm1>(*services);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void finishIndexDisplay()
    {
        for (int i = 0; i < 12 && form->Timer7.isActive(); ++i)
            form->Timer7Timer();
    }

    void showSetUpForm()
    {
        showForm();
        finishIndexDisplay();
    }

    void goAway(Away away)
    {
        if (away == Away::Hidden)
            form->hide();
        else if (away == Away::Tray)
            form->minimizeToTray();
        else if (away == Away::Minimised)
            form->showMinimized();
    }

    void comeBack(Away away)
    {
        if (away == Away::Hidden)
            form->show();
        else if (away == Away::Tray)
            form->restoreFromTray();
        else if (away == Away::Minimised)
            form->showNormal();
    }

    Outcome runStretch(Away away)
    {
        showSetUpForm();
        goAway(away);
        PaintCounter counter;
        for (QWidget* w :
             std::initializer_list<QWidget*>{form->SpeedButton4, form->YesNoLabel, form->QuestionLabel,
                                             form->CGauge1, form->HelloText})
            w->installEventFilter(&counter);
        services->pauses.clear();
        services->fakeClock.epochSeconds = kStartEpoch;
        quorvel::Generator& generator = quorvel::sharedGenerator();
        generator.setState(kStartState);

        Outcome outcome;
        for (Tick tick : script()) {
            switch (tick) {
            case Tick::Spinner: form->Timer1Timer(); break;
            case Tick::Gauge: form->Timer4Timer(); break;
            case Tick::Prompt: form->Timer5Timer(); break;
            case Tick::QuestionMarks:
                ++services->fakeClock.epochSeconds;
                form->Timer6Timer();
                break;
            case Tick::Rotation: form->Timer2Timer(); break;
            }
            outcome.states.push_back(generator.state());
        }
        outcome.pauses = services->pauses;
        outcome.paints = counter.paints;
        outcome.timersKept = form->Timer1.isActive() && form->Timer1.interval() == 444
            && form->Timer6.isActive() && form->Timer6.interval() == 777;
        comeBack(away);
        outcome.spinner = form->SpeedButton4->text();
        outcome.questionMarks = form->YesNoLabel->text();
        outcome.panel = form->HelloText->text();
        outcome.shadow = form->Label3->text();
        outcome.gauge = form->CGauge1->progress();
        return outcome;
    }

private slots:
    void cleanup()
    {
        form.reset();
        services.reset();
    }

    // Every text or font size written to the panel is on the shadow label at
    // once, with no tick of any timer in between.
    void shadowFollowsEveryWrite_data()
    {
        QTest::addColumn<int>("write");
        QTest::addRow("index display step") << 0;
        QTest::addRow("greeting after the index display") << 1;
        QTest::addRow("aphorism rotation") << 2;
        QTest::addRow("start of an answer run") << 3;
        QTest::addRow("end of an answer run") << 4;
        QTest::addRow("font size") << 5;
    }
    void shadowFollowsEveryWrite()
    {
        QFETCH(int, write);
        showForm();
        QCOMPARE(form->Label3->text(), form->HelloText->text());
        const QString before = form->HelloText->text();
        const int sizeBefore = form->HelloText->font().pixelSize();
        switch (write) {
        case 0: form->Timer7Timer(); break;
        case 1: finishIndexDisplay(); break;
        case 2:
            finishIndexDisplay();
            form->Timer2Timer();
            break;
        case 3:
            finishIndexDisplay();
            form->SpeedButton1Click();
            break;
        case 4:
            finishIndexDisplay();
            form->SpeedButton1Click();
            for (int i = 0; i < 100; ++i)
                form->Timer3Timer();
            break;
        case 5: {
            QFont font = form->HelloText->font();
            font.setPixelSize(37);
            form->HelloText->setFont(font);
            break;
        }
        }
        QVERIFY(form->HelloText->text() != before || form->HelloText->font().pixelSize() != sizeBefore);
        QCOMPARE(form->Label3->text(), form->HelloText->text());
        QCOMPARE(form->Label3->font().pixelSize(), form->HelloText->font().pixelSize());
    }

    // A hidden window leaves the shadow alone and catches up when shown.
    void shadowCatchesUpWhenShown()
    {
        showSetUpForm();
        const QString shownText = form->Label3->text();
        form->hide();
        form->Timer2Timer();
        QVERIFY(form->HelloText->text() != shownText);
        QCOMPARE(form->Label3->text(), shownText);
        form->show();
        QCOMPARE(form->Label3->text(), form->HelloText->text());
    }

    // A stretch of ticks away from the screen draws and reseeds the generator
    // exactly as the same stretch on screen, keeps every blocking pause, paints
    // nothing, and shows the current texts once back.
    void awayStretchMatchesShown_data()
    {
        QTest::addColumn<int>("away");
        QTest::addRow("hidden") << int(Away::Hidden);
        QTest::addRow("in the notification area") << int(Away::Tray);
        QTest::addRow("minimised") << int(Away::Minimised);
    }
    void awayStretchMatchesShown()
    {
        QFETCH(int, away);
        const Outcome shown = runStretch(Away::Shown);
        cleanup();
        const Outcome hidden = runStretch(Away(away));

        // The generator model: one draw per spinner, gauge, prompt and
        // Russian rotation tick; a reseed from the clock per question-mark tick.
        quorvel::Generator model;
        model.setState(kStartState);
        std::int64_t epoch = kStartEpoch;
        std::vector<std::uint32_t> expected;
        for (Tick tick : script()) {
            if (tick == Tick::QuestionMarks)
                model.seed(++epoch);
            else
                model.draw();
            expected.push_back(model.state());
        }
        // Going away stops neither of the timers that draw and reseed.
        QVERIFY(hidden.timersKept);
        QCOMPARE(shown.states, expected);
        QCOMPARE(hidden.states, expected);

        QVERIFY2(std::count(shown.pauses.begin(), shown.pauses.end(), 99) > 0,
                 "the script should flash the prompt line at least once");
        QVERIFY2(std::count(shown.pauses.begin(), shown.pauses.end(), 10) > 0,
                 "the script should drain the gauge");
        QCOMPARE(hidden.pauses, shown.pauses);

        QVERIFY(shown.paints > 0);
        QCOMPARE(hidden.paints, 0);

        QCOMPARE(hidden.spinner, shown.spinner);
        QCOMPARE(hidden.questionMarks, shown.questionMarks);
        QCOMPARE(hidden.panel, shown.panel);
        QCOMPARE(hidden.shadow, hidden.panel);
        QCOMPARE(hidden.gauge, shown.gauge);
    }
};

QTEST_MAIN(HiddenWindowTest)
#include "hidden_window_test.moc"
