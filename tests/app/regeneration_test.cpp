// SPDX-License-Identifier: MIT
#include "fake_services.h"
#include "generator.h"
#include "launch_seed.h"
#include "test_text.h"
#include "widgets/gauge.h"
#include "windows/InitTable.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using quorvel::kInit;

namespace {

// Builds the stored value names under kInit; for example, d(4) gives "d4".
std::string d(int i)
{
    return std::string("d").append(std::to_string(i));
}

// Expected entries of services->questions: the title and the text joined by "|".
const QString kStartText = u8(
    "Предупреждение|Регенерация индекса займет от двух до пяти минут.\nНачать процесс?");
const QString kInterruptText = u8(
    "Предупреждение|Регенерация индекса инициализатора не завершена полностью.\n"
    "Значения будут возвращены к первоначальным.\nОтменить процесс?");

// Lets a test look at the dialog while the completion message is open.
class WatchingServices : public FakeServices {
public:
    // When set, this runs before the base class records the message, so a test can inspect the
    // form while the completion message is open.
    std::function<void()> onMessage;
    void showMessage(QWidget* parent, const QString& text) override
    {
        if (onMessage)
            onMessage();
        FakeServices::showMessage(parent, text);
    }
};

} // namespace

class RegenerationTest : public QObject {
    Q_OBJECT

private:
    // Both objects are rebuilt in init() and destroyed in cleanup(); the form is built from
    // *services, so cleanup destroys the form first.
    std::unique_ptr<WatchingServices> services;
    std::unique_ptr<TForm4> form;

    // Each show loads the stored values again, which missingValueKeepsPreviousProgress and the
    // reopening part of completion rely on.
    void showForm()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Queues a Yes answer for the start question and presses Button1, so the form starts a
    // regeneration.
    void startRegeneration()
    {
        services->answers.push_back(true);
        form->Button1Click();
        QVERIFY(form->regenerationRunning());
    }

    // Calls Timer<i>Timer directly instead of waiting for real timers; i is 1-based and must be in
    // 1..11, because Timer12 drives the countdown and is ticked separately.
    void tickGauge(int i, int times)
    {
        using Handler = void (TForm4::*)();
        static const Handler handlers[] = {
            &TForm4::Timer1Timer, &TForm4::Timer2Timer,  &TForm4::Timer3Timer, &TForm4::Timer4Timer,
            &TForm4::Timer5Timer, &TForm4::Timer6Timer,  &TForm4::Timer7Timer, &TForm4::Timer8Timer,
            &TForm4::Timer9Timer, &TForm4::Timer10Timer, &TForm4::Timer11Timer};
        for (int n = 0; n < times; ++n)
            (form.get()->*handlers[i - 1])();
    }

    // Counts active timers among all 12: the 11 gauge timers plus Timer12, the 1000 ms countdown.
    int activeTimers()
    {
        int active = 0;
        for (int i = 1; i <= 12; ++i)
            active += form->timer(i).isActive() ? 1 : 0;
        return active;
    }

    // The design-time captions are the two-digit numbers "01" to "11"; the form shows them again
    // whenever a regeneration is not running or has been undone.
    void verifyDesignLabels()
    {
        for (int i = 1; i <= 11; ++i)
            QCOMPARE(form->label(i)->text(), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    }

private slots:
    void init()
    {
        services = std::make_unique<WatchingServices>();
        // Resets the shared generator before the form is built, so interval draws start from state
        // 1 in every test unless a test sets another state.
        quorvel::sharedGenerator().setState(1);
        form = std::make_unique<TForm4>(*services);
    }
    void cleanup()
    {
        form.reset();
        services.reset();
    }

    void layout()
    {
        QCOMPARE(form->windowTitle(), u8("Инициализатор"));
        QCOMPARE(form->size(), QSize(361, 285));
        QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
        for (int i = 1; i <= 11; ++i) {
            // Gauge i sits at x = 8 + 32·(i − 1); gauge 11 starts at 328 and, being 25 wide, ends
            // at 353 inside the 361-wide window.
            QCOMPARE(form->gauge(i)->geometry(), QRect(8 + 32 * (i - 1), 8, 25, 225));
            QCOMPARE(form->gauge(i)->kind(), CGauge::Kind::Vertical);
            QVERIFY(QFontMetrics(form->gauge(i)->font()).horizontalAdvance(u8("100%")) <= 23);
            // The gauges end at y = 8 + 225 = 233, so each label must start at or below that edge.
            QVERIFY(form->label(i)->geometry().top() >= 233);
        }
        QCOMPARE(form->gauge(3), form->CGauge3);
        QCOMPARE(form->label(11), form->Label11);
        verifyDesignLabels();
        QCOMPARE(form->Button1->text(), u8("Регенерировать"));
        QCOMPARE(form->Button3->text(), u8("OK"));
        QVERIFY(form->Button3->isDefault());
        QCOMPARE(form->Timer12.interval(), 1000);
        QCOMPARE(activeTimers(), 0);
    }

    void start_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<std::uint32_t>("state");
        QTest::addRow("Yes from the initial state") << true << 1u;
        QTest::addRow("Yes from another state") << true << 123456789u;
        QTest::addRow("No") << false << 1u;
    }
    void start()
    {
        QFETCH(bool, answer);
        QFETCH(std::uint32_t, state);
        // Stores d1..d11 = 5, 10, …, 55, so stored values can be told apart from regeneration
        // counts.
        seedIndex(*services, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55});
        showForm();
        quorvel::sharedGenerator().setState(state);
        // This separate generator starts from the same state and predicts the form's draws,
        // because starting a regeneration draws once per gauge from the shared generator.
        quorvel::Generator probe;
        probe.setState(state);

        services->answers.push_back(answer);
        form->Button1Click();

        QCOMPARE(services->questions, QStringList{kStartText});
        QCOMPARE(form->regenerationRunning(), answer);
        // A Yes answer starts all 12 timers: the 11 gauge timers plus the countdown.
        QCOMPARE(activeTimers(), answer ? 12 : 0);
        QCOMPARE(form->Button3->isEnabled(), !answer);
        QCOMPARE(form->Button1->text(), answer ? u8("Прервать регенерацию") : u8("Регенерировать"));
        if (!answer) {
            verifyDesignLabels();
            QCOMPARE(quorvel::sharedGenerator().state(), state);
            return;
        }
        QCOMPARE(form->countdown(), 0);
        for (int i = 1; i <= 11; ++i) {
            // Each interval is draw % 111 + 11, which always lies in 11..121; for example, a draw
            // of 250 gives 250 % 111 + 11 = 39.
            const int expected = probe.draw() % 111 + 11;
            QCOMPARE(form->stepInterval(i), expected);
            QCOMPARE(form->timer(i).interval(), expected);
            QCOMPARE(form->label(i)->text(), QString::number(expected));
            QCOMPARE(form->gaugePosition(i), 0);
        }
    }

    void interrupt_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addRow("No goes on") << false;
        QTest::addRow("Yes returns the stored values") << true;
    }
    void interrupt()
    {
        QFETCH(bool, answer);
        seedIndex(*services, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55});
        services->write(kInit, d(4), "x"); // not a number: the gauge keeps what it shows
        showForm();
        startRegeneration();
        for (int i = 0; i < 7; ++i)
            form->Timer12Timer();
        // Gauge 1 gets 30 ticks and gauge 4 gets 12, which moves both away from what they showed,
        // so a Yes answer can be seen to restore the stored values.
        tickGauge(1, 30);
        tickGauge(4, 12);
        QStringList labels;
        for (int i = 1; i <= 11; ++i)
            labels << form->label(i)->text();

        services->answers.push_back(answer);
        form->Button1Click();

        QCOMPARE(services->questions.size(), 2);
        QCOMPARE(services->questions.at(1), kInterruptText);
        if (!answer) {
            QCOMPARE(activeTimers(), 12);
            // The countdown starts at 0 and falls by one per Timer12 tick modulo 256, so 7 ticks
            // wrap it to 249; completion shows that the 256th tick ends the run.
            QCOMPARE(form->countdown(), 256 - 7);
            // The displayed progress is the position from before the latest tick: after 30 ticks
            // the position is 30 and the progress is 29.
            QCOMPARE(form->gauge(1)->progress(), 29);
            QCOMPARE(form->gaugePosition(1), 30);
            QCOMPARE(form->Button1->text(), u8("Прервать регенерацию"));
            QVERIFY(!form->Button3->isEnabled());
            for (int i = 1; i <= 11; ++i)
                QCOMPARE(form->label(i)->text(), labels.at(i - 1));
            return;
        }
        QCOMPARE(activeTimers(), 0);
        verifyDesignLabels();
        QCOMPARE(form->Button1->text(), u8("Регенерировать"));
        QVERIFY(form->Button3->isEnabled());
        QCOMPARE(form->gauge(1)->progress(), 5);
        // d4 holds "x", so gauge 4 keeps the progress from its 12 ticks, which is 12 − 1 = 11.
        QCOMPARE(form->gauge(4)->progress(), 11);
        // Restoring only changes the display: the store still holds "5" for d1 and the unparsable
        // "x" for d4.
        QCOMPARE(services->read(kInit, d(1)), "5");
        QCOMPARE(services->read(kInit, d(4)), "x");
    }

    void completion()
    {
        seedIndex(*services, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55});
        showForm();
        startRegeneration();
        // Gauge i gets 10 + 7i ticks and so shows 9 + 7i; for example, gauge 1 gets 17 ticks and
        // shows 16.
        for (int i = 1; i <= 11; ++i)
            tickGauge(i, 10 + 7 * i);
        bool enabledDuringMessage = true;
        // Records whether Button3 is enabled from inside showMessage, which proves the form
        // enables it only after the message returns.
        services->onMessage = [&] { enabledDuringMessage = form->Button3->isEnabled(); };

        // The first 255 countdown ticks leave the run going; only the 256th brings the count back
        // to 0 and completes it.
        for (int tick = 1; tick <= 255; ++tick)
            form->Timer12Timer();
        QVERIFY(form->regenerationRunning());
        QVERIFY(services->messages.isEmpty());

        form->Timer12Timer();
        QCOMPARE(services->messages, QStringList{u8("Регенерация индекса завершена успешно.")});
        QVERIFY(!enabledDuringMessage);
        QCOMPARE(activeTimers(), 0);
        QCOMPARE(form->Button1->text(), u8("Регенерировать"));
        QCOMPARE(form->Button3->text(), u8("Сохранить"));
        QVERIFY(form->Button3->isEnabled());

        // Clears earlier records, so only the fade caused by the save is checked.
        services->alphas.clear();
        services->pauses.clear();
        form->Button3Click();
        for (int i = 1; i <= 11; ++i)
            QCOMPARE(services->read(kInit, d(i)), std::to_string(9 + 7 * i));
        std::vector<int> alphas;
        // The fade runs from 100% down to 5% in steps of 5, 20 values of p·255/100 with integer
        // division; 5% gives 12.
        for (int p = 100; p >= 5; p -= 5)
            alphas.push_back(p * 255 / 100);
        QCOMPARE(services->alphas, alphas);
        QCOMPARE(services->alphas.front(), 255);
        QCOMPARE(services->alphas.back(), 12);
        QCOMPARE(services->pauses, std::vector<int>(20, 10));
        QVERIFY(!form->isVisible());

        // Reopened: the new values, the last intervals and "Сохранить" stay.
        QStringList labels;
        for (int i = 1; i <= 11; ++i)
            labels << form->label(i)->text();
        showForm();
        QCOMPARE(form->Button3->text(), u8("Сохранить"));
        for (int i = 1; i <= 11; ++i) {
            QCOMPARE(form->label(i)->text(), labels.at(i - 1));
            QCOMPARE(form->gauge(i)->progress(), 9 + 7 * i);
        }
    }

    void okRightAfterOpening_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedD3");
        QTest::addColumn<QString>("expectedD3");
        QTest::addRow("click, all stored") << "click"
                                           << ""
                                           << "33";
        QTest::addRow("Enter, all stored") << "Enter"
                                           << ""
                                           << "33";
        QTest::addRow("Escape, all stored") << "Escape"
                                            << ""
                                            << "33";
        // "<delete>" is a marker the test body handles by removing d3; an empty string leaves the
        // seeded 33 as it is.
        QTest::addRow("click, d3 missing shows and stores 0") << "click"
                                                              << "<delete>"
                                                              << "0";
        QTest::addRow("click, d3 not a number shows and stores 0") << "click"
                                                                   << "abc"
                                                                   << "0";
        // A stored value above 100 is shown as 100, and the save writes that clamped 100 back.
        QTest::addRow("Enter, d3 = 150 is shown as 100") << "Enter"
                                                         << "150"
                                                         << "100";
    }
    void okRightAfterOpening()
    {
        QFETCH(QString, key);
        QFETCH(QString, storedD3);
        QFETCH(QString, expectedD3);
        seedIndex(*services, {11, 22, 33, 44, 55, 66, 77, 88, 99, 100, 1});
        if (storedD3 == u8("<delete>")) {
            quorvel::SettingsStore store(services->registry(), quorvel::kProgramKey);
            store.deleteValue(kInit, d(3));
        } else if (!storedD3.isEmpty()) {
            services->write(kInit, d(3), storedD3.toStdString());
        }
        showForm();
        if (key == u8("click"))
            form->Button3->click();
        else
            QTest::keyClick(form.get(), key == u8("Enter") ? Qt::Key_Return : Qt::Key_Escape);

        QVERIFY(!form->isVisible());
        QCOMPARE(QString::fromStdString(services->read(kInit, d(3))), expectedD3);
        QCOMPARE(services->read(kInit, d(1)), "11");
        QCOMPARE(services->read(kInit, d(11)), "1");
        // Twenty-one alpha values are recorded here: the 20 fade steps seen in completion plus one
        // more.
        QCOMPARE(services->alphas.size(), size_t(1 + 20));
    }

    void missingValueKeepsPreviousProgress()
    {
        seedIndex(*services, {11, 22, 33, 44, 55, 66, 77, 88, 99, 100, 1});
        showForm();
        // The form is hidden before d7 is deleted, so the next show meets a missing value, keeps
        // the 77 it showed and saves that back.
        form->hide();
        {
            quorvel::SettingsStore store(services->registry(), quorvel::kProgramKey);
            store.deleteValue(kInit, d(7));
        }
        showForm();
        form->Button3Click();
        QCOMPARE(services->read(kInit, d(7)), "77");
    }

    void keysDoNothingDuringRegeneration_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Enter") << int(Qt::Key_Return);
        QTest::addRow("Escape") << int(Qt::Key_Escape);
    }
    void keysDoNothingDuringRegeneration()
    {
        QFETCH(int, key);
        showForm();
        startRegeneration();
        QTest::keyClick(form.get(), Qt::Key(key));
        QVERIFY(form->isVisible());
        QVERIFY(form->regenerationRunning());
        // Nothing was seeded and nothing was saved, so d1 still reads as absent.
        QCOMPARE(services->read(kInit, d(1)), "<missing>");
        // Enter and Escape asked no interrupt question; the only recorded question is the start
        // question.
        QCOMPARE(services->questions.size(), 1);
    }

    void windowSystemClose_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addRow("during a regeneration") << true;
        QTest::addRow("showing values") << false;
    }
    void windowSystemClose()
    {
        QFETCH(bool, running);
        seedIndex(*services, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55});
        showForm();
        if (running) {
            startRegeneration();
            tickGauge(2, 40);
        }
        services->alphas.clear();
        // A window-system close succeeds without a question: it stops the run, restores the labels
        // and the stored values, and skips the fade.
        QVERIFY(form->close());

        QVERIFY(!form->isVisible());
        QCOMPARE(activeTimers(), 0);
        verifyDesignLabels();
        QCOMPARE(form->Button1->text(), u8("Регенерировать"));
        QVERIFY(form->Button3->isEnabled());
        // Gauge 2 returns from its 40 regeneration ticks to the stored 10, and the store is left
        // unchanged.
        QCOMPARE(form->gauge(2)->progress(), 10);
        QCOMPARE(services->read(kInit, d(2)), "10");
        QVERIFY(services->alphas.empty());
        QCOMPARE(services->questions.size(), running ? 1 : 0);
    }

    // The timers run for real here: a timer wired to another gauge's handler fails its row.
    void timerMovesItsOwnGauge_data()
    {
        QTest::addColumn<int>("timer");
        for (int i = 1; i <= 11; ++i)
            QTest::addRow("Timer%d", i) << i;
    }
    void timerMovesItsOwnGauge()
    {
        QFETCH(int, timer);
        std::array<int, 11> fifties{};
        // Every gauge starts at 50, so any progress below 50 can only come from the regeneration.
        fifties.fill(50);
        seedIndex(*services, fifties);
        showForm();
        startRegeneration();
        QTimer* timers[] = {&form->Timer1, &form->Timer2,  &form->Timer3,  &form->Timer4,
                            &form->Timer5, &form->Timer6,  &form->Timer7,  &form->Timer8,
                            &form->Timer9, &form->Timer10, &form->Timer11, &form->Timer12};
        // Stops every timer except the one under test, Timer12 included, so the countdown cannot
        // end the run during the wait.
        for (QTimer* t : timers) {
            if (t != timers[timer - 1])
                t->stop();
        }
        QVERIFY(timers[timer - 1]->isActive());
        // The stored 50 gives way to the regeneration's own count from 0.
        QTRY_VERIFY(form->gauge(timer)->progress() < 50);
        for (int i = 1; i <= 11; ++i) {
            if (i != timer)
                QCOMPARE(form->gauge(i)->progress(), 50);
        }
    }

    void gaugeWraps_data()
    {
        QTest::addColumn<int>("gauge");
        QTest::addRow("gauge 1") << 1;
        QTest::addRow("gauge 6") << 6;
        QTest::addRow("gauge 11") << 11;
    }
    void gaugeWraps()
    {
        QFETCH(int, gauge);
        showForm();
        startRegeneration();
        // The interval drawn at the start stays in use until the gauge wraps.
        const int firstInterval = form->stepInterval(gauge);
        tickGauge(gauge, 100);
        QCOMPARE(form->gauge(gauge)->progress(), 99);
        QCOMPARE(form->stepInterval(gauge), firstInterval);

        quorvel::Generator probe;
        // Copies the shared state at this point, so the probe predicts the single draw made when
        // the gauge wraps.
        probe.setState(quorvel::sharedGenerator().state());
        const int expected = probe.draw() % 111 + 11;
        tickGauge(gauge, 1);
        // On the 101st tick the position wraps to 1 and a new interval is drawn, while the
        // progress still shows the previous position, 100.
        QCOMPARE(form->gauge(gauge)->progress(), 100);
        QCOMPARE(form->gaugePosition(gauge), 1);
        QCOMPARE(form->stepInterval(gauge), expected);
        QVERIFY(expected >= 11 && expected <= 121);
        QCOMPARE(form->timer(gauge).interval(), expected);
        QCOMPARE(form->label(gauge)->text(), QString::number(expected));

        tickGauge(gauge, 1);
        // One tick after the wrap, the progress shows the position 1 and the interval stays the
        // one just drawn.
        QCOMPARE(form->gauge(gauge)->progress(), 1);
        QCOMPARE(form->gaugePosition(gauge), 2);
        QCOMPARE(form->stepInterval(gauge), expected);
    }
};

QTEST_MAIN(RegenerationTest)
#include "regeneration_test.moc"
