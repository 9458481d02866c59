// SPDX-License-Identifier: MIT
// Every answer depends on how often, and in which order, the shared generator
// was drawn since it was last seeded. This test runs scripts of user actions
// and timer ticks on the real windows and compares each seed and draw, with
// its site and the state it leaves, against the sequence the program's rules
// give for that script.
#include "fake_services.h"
#include "generator.h"
#include "launch_seed.h"
#include "widgets/clicklabel.h"
#include "widgets/speedbutton.h"
#include "windows/Help.h"
#include "windows/InitTable.h"
#include "windows/mainform.h"

#include <QPushButton>
#include <QtTest>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

using quorvel::DrawSite;
using quorvel::kCommon;
using quorvel::kInit;

namespace {

constexpr std::uint32_t kStartState = 0x2468ACE1u;
constexpr std::int64_t kEpoch = 1'772'701'620; // 2026-03-05 09:07:00 UTC

struct Row {
    DrawSite site;
    bool seeded;
    std::uint32_t state;
    bool operator==(const Row&) const = default;
};

const char* siteName(DrawSite site)
{
    switch (site) {
    case DrawSite::Unnamed: return "Unnamed";
    case DrawSite::LaunchSeed: return "LaunchSeed";
    case DrawSite::SeedSkip: return "SeedSkip";
    case DrawSite::IndexGeneration: return "IndexGeneration";
    case DrawSite::Spinner: return "Spinner";
    case DrawSite::Answer: return "Answer";
    case DrawSite::Gauge: return "Gauge";
    case DrawSite::Prompt: return "Prompt";
    case DrawSite::QuestionMarks: return "QuestionMarks";
    case DrawSite::HandSpin: return "HandSpin";
    case DrawSite::Aphorism: return "Aphorism";
    case DrawSite::Regeneration: return "Regeneration";
    case DrawSite::RegenerationWrap: return "RegenerationWrap";
    case DrawSite::Joke: return "Joke";
    }
    return "?";
}

QString describe(const Row& row)
{
    return QStringLiteral("%1 %2 -> %3")
        .arg(QString::fromLatin1(siteName(row.site)),
             row.seeded ? QStringLiteral("seed") : QStringLiteral("draw"))
        .arg(row.state);
}

class Recorder : public quorvel::GeneratorObserver {
public:
    QList<Row> rows;
    void generatorEvent(DrawSite site, bool seeded, std::uint32_t state) override
    {
        rows.append({site, seeded, state});
    }
};

// The generator and its users' rules written out afresh, so that a fault in
// the program's own generator or loops cannot hide in the expectation.
class Expected {
public:
    QList<Row> rows;
    std::array<int, 12> index{}; // values made by indexGeneration, 1-based

    int draw(DrawSite site)
    {
        m_state = m_state * 22695477u + 1u;
        rows.append({site, false, m_state});
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }
    void seed(DrawSite site, std::int64_t s)
    {
        m_state = static_cast<std::uint32_t>(s);
        rows.append({site, true, m_state});
        draw(site);
    }
    // Draw, and while the draw modulo d10 + 1 equals the second, throw one
    // away and draw again. Returns the number of draws.
    int seedSkip(int d10, int second)
    {
        const qsizetype before = rows.size();
        int r = draw(DrawSite::SeedSkip);
        while (r % (d10 + 1) == second) {
            draw(DrawSite::SeedSkip);
            r = draw(DrawSite::SeedSkip);
        }
        return static_cast<int>(rows.size() - before);
    }
    // Per value: draw until a draw modulo 777 is the second read for it, then
    // one more makes the value; a last wait on the final reading ends it.
    void indexGeneration(const std::vector<int>& seconds)
    {
        for (int i = 1; i <= 11; ++i) {
            while (draw(DrawSite::IndexGeneration) % 777 != seconds.at(i - 1)) {}
            index.at(i) = draw(DrawSite::IndexGeneration) % 99 + 1;
        }
        while (draw(DrawSite::IndexGeneration) % 777 != seconds.at(11)) {}
    }

private:
    std::uint32_t m_state = kStartState;
};

// Local time 09:07:00 plus an offset in seconds; each reading takes the
// next offset, and the last one stays.
class ScriptedClock : public quorvel::Clock {
public:
    mutable std::deque<int> offsets{0};
    std::int64_t epoch = kEpoch;

    quorvel::LocalDateTime now() const override
    {
        const int offset = offsets.front();
        if (offsets.size() > 1)
            offsets.pop_front();
        return {2026, 3, 5, 9, 7 + offset / 60, offset % 60};
    }
    std::int64_t secondsSinceEpoch() const override { return epoch; }
};

class ScriptedServices : public FakeServices {
public:
    ScriptedClock scripted;
    const quorvel::Clock& clock() override { return scripted; }
};

enum class Step {
    Show,   // the main window shown, that is the launch
    Ready,  // a later launch, its index display run out, then kStartState; not recorded
    Timer1, // each TimerN step: one tick, if the timer is enabled
    Timer2,
    Timer3,
    Timer4,
    Timer5,
    Timer6,
    Timer7,
    NextSecond,    // the clock moves on by one second
    Plus,          // click on "+"
    DoubleClick,   // double-click on the text panel
    Start,         // click on the start button
    Info,          // click on the information button; the window is hidden again at once
    RegenerateNo,  // regeneration dialog: "Регенерировать", answered No
    RegenerateYes, // the same, answered Yes
    GaugeTick,     // one tick of regeneration gauge 1, if its timer is enabled
    InterruptNo,   // "Прервать регенерацию", answered No
    InterruptYes,  // the same, answered Yes
};

using Script = QList<Step>;
using Expectation = std::function<void(Expected&)>;

enum class Store { Empty, LaterLaunch };

// Stored index of a later launch: d7 = 100 gives the longest hand spin,
// d10 = 1 makes the seed skip compare draws modulo 2.
constexpr std::array<int, 11> kStoredIndex{9, 18, 27, 36, 45, 54, 100, 72, 81, 1, 50};

// Clock readings of a first launch: the show handler's, then the index
// generation's, one per value and a last one, across a minute boundary.
constexpr int kShowReading = 58;
const std::vector<int> kIndexReadings{58, 58, 59, 59, 59, 60, 60, 60, 61, 61, 61, 61};

std::vector<int> secondsOf(const std::vector<int>& offsets)
{
    std::vector<int> seconds;
    for (int offset : offsets)
        seconds.push_back(offset % 60);
    return seconds;
}

// The first clock value from kEpoch on whose seed makes the skip after
// `before` take at least `draws` draws, so that a wrong second or modulus
// shows in the trace.
std::int64_t epochForSkip(const Expected& before, int d10, int second, int draws)
{
    for (std::int64_t epoch = kEpoch;; ++epoch) {
        Expected probe = before;
        probe.seed(DrawSite::LaunchSeed, epoch);
        if (probe.seedSkip(d10, second) >= draws)
            return epoch;
    }
}

} // namespace

Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(Expectation)
Q_DECLARE_METATYPE(Store)

class DrawTraceTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedServices> services;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm4> regeneration;
    std::unique_ptr<TForm5> information;
    Recorder recorder;

    void buildWindows()
    {
        form = std::make_unique<TForm1>(*services);
        regeneration = std::make_unique<TForm4>(*services);
        information = std::make_unique<TForm5>(*services);
        QObject::connect(information.get(), &TForm5::skinChosen, form.get(), &TForm1::LoadSkin);
        form->setDialogs(nullptr, nullptr, regeneration.get(), information.get());
        // Ticks come only from the script; a timer still reads as enabled.
        for (QTimer* timer : {&form->Timer1, &form->Timer2, &form->Timer3, &form->Timer4, &form->Timer5,
                              &form->Timer6, &form->Timer7, &form->Timer8})
            timer->blockSignals(true);
        for (int i = 1; i <= 12; ++i)
            regeneration->timer(i).blockSignals(true);
    }

    static void tick(QTimer& timer, TForm1* target, void (TForm1::*handler)())
    {
        if (timer.isActive())
            (target->*handler)();
    }

    void doubleClickTextPanel()
    {
        QWidget* panel = form->childAt(form->HelloText->geometry().center());
        QVERIFY(qobject_cast<ClickLabel*>(panel) != nullptr);
        QTest::mousePress(panel, Qt::LeftButton);
        QTest::mouseRelease(form.get(), Qt::LeftButton);
        QTest::mouseDClick(panel, Qt::LeftButton);
        QTest::mouseRelease(form.get(), Qt::LeftButton);
    }

    void run(Step step)
    {
        switch (step) {
        case Step::Show: form->show(); break;
        case Step::Ready:
            form->show();
            while (form->Timer7.isActive())
                form->Timer7Timer();
            quorvel::sharedGenerator().setState(kStartState);
            recorder.rows.clear();
            break;
        case Step::Timer1: tick(form->Timer1, form.get(), &TForm1::Timer1Timer); break;
        case Step::Timer2: tick(form->Timer2, form.get(), &TForm1::Timer2Timer); break;
        case Step::Timer3: tick(form->Timer3, form.get(), &TForm1::Timer3Timer); break;
        case Step::Timer4: tick(form->Timer4, form.get(), &TForm1::Timer4Timer); break;
        case Step::Timer5: tick(form->Timer5, form.get(), &TForm1::Timer5Timer); break;
        case Step::Timer6: tick(form->Timer6, form.get(), &TForm1::Timer6Timer); break;
        case Step::Timer7: tick(form->Timer7, form.get(), &TForm1::Timer7Timer); break;
        case Step::NextSecond: ++services->scripted.epoch; break;
        case Step::Plus: QTest::mouseClick(form->SpeedButton4, Qt::LeftButton); break;
        case Step::DoubleClick: doubleClickTextPanel(); break;
        case Step::Start: QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); break;
        case Step::Info:
            if (form->languageFlag() != 1)
                QTimer::singleShot(0, information.get(), [this] { information->Button1->click(); });
            QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
            QVERIFY(!information->isVisible());
            break;
        case Step::RegenerateNo:
        case Step::RegenerateYes:
            if (!regeneration->isVisible())
                regeneration->show();
            QVERIFY(!regeneration->regenerationRunning());
            services->answers.push_back(step == Step::RegenerateYes);
            regeneration->Button1->click();
            break;
        case Step::GaugeTick:
            if (regeneration->timer(1).isActive())
                regeneration->Timer1Timer();
            break;
        case Step::InterruptNo:
        case Step::InterruptYes:
            QVERIFY(regeneration->regenerationRunning());
            services->answers.push_back(step == Step::InterruptYes);
            regeneration->Button1->click();
            break;
        }
    }

    static void addRow(const char* name, int lng, Store store, qint64 epoch, const Script& script,
                       const Expectation& expectation)
    {
        QTest::newRow(name) << lng << store << epoch << script << expectation;
    }

private slots:
    void init()
    {
        services = std::make_unique<ScriptedServices>();
        quorvel::sharedGenerator().setState(kStartState);
        recorder.rows.clear();
        quorvel::sharedGenerator().setObserver(&recorder);
    }
    void cleanup()
    {
        quorvel::sharedGenerator().setObserver(nullptr);
        information.reset();
        regeneration.reset();
        form.reset();
        services.reset();
    }

    void trace_data()
    {
        QTest::addColumn<int>("lng");
        QTest::addColumn<Store>("store");
        QTest::addColumn<qint64>("epoch");
        QTest::addColumn<Script>("script");
        QTest::addColumn<Expectation>("expectation");
        using S = Step;

        Expected firstLaunch;
        firstLaunch.indexGeneration(secondsOf(kIndexReadings));
        const int firstSkipSecond = kIndexReadings.back() % 60;
        const std::int64_t firstEpoch = epochForSkip(firstLaunch, firstLaunch.index[10], firstSkipSecond,
                                                     3);
        addRow("first launch: index generation, seed, skip on the last reading", 0, Store::Empty,
               firstEpoch, {S::Show, S::Timer7, S::Plus}, [=](Expected& e) {
                   e.indexGeneration(secondsOf(kIndexReadings));
                   e.seed(DrawSite::LaunchSeed, firstEpoch);
                   e.seedSkip(e.index[10], firstSkipSecond);
                   // No index display after a marker reset: "+" works at once.
                   e.draw(DrawSite::HandSpin);
               });

        const std::int64_t laterEpoch = epochForSkip(Expected(), kStoredIndex[9], 0, 5);
        Script launch{S::Show, S::Plus, S::DoubleClick, S::Timer2, S::Timer1, S::Timer6};
        for (int i = 0; i < 13; ++i)
            launch << S::Timer7;
        launch << S::Plus;
        addRow("later launch with the index display", 0, Store::LaterLaunch, laterEpoch, launch,
               [=](Expected& e) {
                   e.seed(DrawSite::LaunchSeed, laterEpoch);
                   e.seedSkip(kStoredIndex[9], 0);
                   // "+" and the rotation are inert while the display runs.
                   e.draw(DrawSite::Spinner);
                   e.seed(DrawSite::QuestionMarks, laterEpoch);
                   e.draw(DrawSite::HandSpin);
               });

        addRow(
            "idle spinner and question marks across a second", 0, Store::LaterLaunch, kEpoch,
            {S::Ready, S::Timer1, S::Timer6, S::Timer1, S::Timer6, S::NextSecond, S::Timer6, S::Timer1},
            [](Expected& e) {
                e.draw(DrawSite::Spinner);
                e.seed(DrawSite::QuestionMarks, kEpoch);
                e.draw(DrawSite::Spinner);
                // The same second restarts the same sequence.
                e.seed(DrawSite::QuestionMarks, kEpoch);
                e.seed(DrawSite::QuestionMarks, kEpoch + 1);
                e.draw(DrawSite::Spinner);
            });

        addRow("hand spin draws once however long it spins", 0, Store::LaterLaunch, kEpoch,
               {S::Ready, S::Plus, S::Timer1, S::Plus}, [](Expected& e) {
                   e.draw(DrawSite::HandSpin);
                   e.draw(DrawSite::Spinner);
                   e.draw(DrawSite::HandSpin);
               });

        for (int lng : {0, 1}) {
            addRow(lng == 1 ? "rotation in English draws nothing" : "rotation in Russian", lng,
                   Store::LaterLaunch, kEpoch, {S::Ready, S::DoubleClick, S::Timer2},
                   [lng](Expected& e) {
                       if (lng != 1) {
                           e.draw(DrawSite::Aphorism);
                           e.draw(DrawSite::Aphorism);
                       }
                   });
        }

        // Timers interleaved as they would fall due, with inert actions mid-run.
        Script answerRun{S::Ready, S::Start};
        for (int tick = 1; tick <= 100; ++tick) {
            answerRun << S::Timer4 << S::Timer5 << S::Timer4;
            if (tick % 10 == 0)
                answerRun << S::Timer6;
            if (tick % 25 == 0)
                answerRun << S::Timer1;
            if (tick == 50)
                answerRun << S::Plus << S::DoubleClick << S::Timer2 << S::Start << S::NextSecond;
            answerRun << S::Timer3;
        }
        answerRun << S::Timer4 << S::Timer5 << S::Timer6 << S::Timer1 << S::DoubleClick << S::Timer6;
        addRow("answer run and the rotation after it", 0, Store::LaterLaunch, kEpoch, answerRun,
               [](Expected& e) {
                   for (int tick = 1; tick <= 100; ++tick) {
                       e.draw(DrawSite::Gauge);
                       e.draw(DrawSite::Prompt);
                       e.draw(DrawSite::Gauge);
                       if (tick % 10 == 0)
                           e.seed(DrawSite::QuestionMarks, tick <= 50 ? kEpoch : kEpoch + 1);
                       if (tick % 25 == 0)
                           e.draw(DrawSite::Spinner);
                   }
                   e.draw(DrawSite::Answer);
                   // Timer4 to Timer6 are off now; the rotation turns Timer6 on.
                   e.draw(DrawSite::Spinner);
                   e.draw(DrawSite::Aphorism);
                   e.seed(DrawSite::QuestionMarks, kEpoch + 1);
               });

        addRow("information window shown twice", 0, Store::LaterLaunch, kEpoch,
               {S::Ready, S::Info, S::Info}, [](Expected& e) {
                   e.draw(DrawSite::Joke);
                   e.draw(DrawSite::Joke);
               });
        addRow("information button in English draws nothing", 1, Store::LaterLaunch, kEpoch,
               {S::Ready, S::Info}, [](Expected&) {});

        // A spinner tick marks where each pass of gauge 1 ends: the first pass
        // shows 0..100, later ones 1..100, and the tick after 100 wraps.
        const Script toFirstWrap(100, S::GaugeTick);
        const Script toNextWrap(99, S::GaugeTick);
        addRow("regeneration", 0, Store::LaterLaunch, kEpoch,
               Script{S::Ready, S::RegenerateNo, S::RegenerateYes} + toFirstWrap
                   + Script{S::Timer1, S::GaugeTick} + toNextWrap
                   + Script{S::Timer1, S::GaugeTick, S::InterruptNo, S::InterruptYes, S::GaugeTick},
               [](Expected& e) {
                   for (int i = 1; i <= 11; ++i)
                       e.draw(DrawSite::Regeneration);
                   e.draw(DrawSite::Spinner);
                   e.draw(DrawSite::RegenerationWrap);
                   e.draw(DrawSite::Spinner);
                   e.draw(DrawSite::RegenerationWrap);
               });
    }

    void trace()
    {
        QFETCH(int, lng);
        QFETCH(Store, store);
        QFETCH(qint64, epoch);
        QFETCH(Script, script);
        QFETCH(Expectation, expectation);

        services->scripted.epoch = epoch;
        if (store == Store::Empty) {
            services->scripted.offsets.assign(kIndexReadings.begin(), kIndexReadings.end());
            services->scripted.offsets.push_front(kShowReading);
        } else {
            seedLaterLaunch(*services, "0", kStoredIndex);
        }
        services->write(kCommon, "Lng", std::to_string(lng));
        buildWindows();
        for (Step step : script) {
            run(step);
            if (QTest::currentTestFailed())
                return;
        }

        Expected expected;
        expectation(expected);
        const QList<Row>& got = recorder.rows;
        for (qsizetype i = 0; i < std::min(got.size(), expected.rows.size()); ++i) {
            if (got.at(i) != expected.rows.at(i))
                QFAIL(qPrintable(QStringLiteral("event %1: got %2, expected %3")
                                     .arg(i)
                                     .arg(describe(got.at(i)), describe(expected.rows.at(i)))));
        }
        if (got.size() > expected.rows.size())
            QFAIL(qPrintable(QStringLiteral("event %1: got %2, expected no more")
                                 .arg(expected.rows.size())
                                 .arg(describe(got.at(expected.rows.size())))));
        QCOMPARE(got.size(), expected.rows.size());
        if (store == Store::Empty) {
            for (int i = 1; i <= 11; ++i)
                QCOMPARE(services->read(kInit, std::string("d").append(std::to_string(i))),
                         std::to_string(expected.index.at(i)));
        }
    }
};

QTEST_MAIN(DrawTraceTest)
#include "draw_trace_test.moc"
