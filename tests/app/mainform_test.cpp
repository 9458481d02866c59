// SPDX-License-Identifier: MIT
#include "fake_services.h"
#include "generator.h"
#include "launch_seed.h"
#include "test_text.h"
#include "widgets/clicklabel.h"
#include "widgets/gauge.h"
#include "widgets/speedbutton.h"
#include "widgets/stretchimage.h"
#include "widgets/updown.h"
#include "windows/mainform.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using quorvel::kCommon;
using quorvel::kInit;

namespace {

// A generator state whose next draws satisfy `wanted`.
std::uint32_t findState(const std::function<bool(quorvel::Generator&)>& wanted)
{
    // Tries states from 1 upward with no bound. The predicate consumes the probe's draws, so it
    // sees exactly the draws the shared generator will make after setState with the returned
    // state.
    for (std::uint32_t s = 1;; ++s) {
        quorvel::Generator probe;
        probe.setState(s);
        if (wanted(probe))
            return s;
    }
}

} // namespace

// Stands in for a dialog: counts its showings and closes itself at once.
class CountingDialog : public QDialog {
public:
    // Number of times the dialog has been shown.
    int shown = 0;
    // What held the mouse while it was on screen.
    QList<QWidget*> grabbersWhileShown;
    // Mouse buttons held at each showing, stored as an int mask.
    QList<int> buttonsWhileShown;

protected:
    // The records are taken in a zero-delay single shot, so they reflect the state once the event
    // loop runs with the dialog up. accept() then closes it, so no test has to dismiss it.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        ++shown;
        QTimer::singleShot(0, this, [this] {
            grabbersWhileShown << QWidget::mouseGrabber();
            buttonsWhileShown << int(QGuiApplication::mouseButtons());
            accept();
        });
    }
};

// Tests seed the fake services first and only then build the TForm1 in showForm, because the form
// does its launch bookkeeping as it starts.
class MainFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<TForm1> form;

    // Builds a new form each time, so the launch bookkeeping runs against whatever the test stored
    // beforehand. It waits for exposure so mouse and focus tests hit a mapped window.
    void showForm()
    {
        form = std::make_unique<TForm1>(*services);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Makes the start button usable without waiting for the display.
    // Presses `button` at a global point and moves the held pointer through `path`.
    void pressMove(Qt::MouseButton button, const QPoint& pressed, const QList<QPoint>& path)
    {
        // Events go to the QWindow, not to a widget, so Qt picks the receiving widget and any
        // mouse grab as it does for real input. Global points are mapped back to window
        // coordinates.
        QWindow* window = form->windowHandle();
        QTest::mousePress(window, button, {}, form->mapFromGlobal(pressed));
        for (const QPoint& point : path)
            QTest::mouseMove(window, form->mapFromGlobal(point));
    }

    // Focus and key tests need the form to be the active window; the wait fails the test
    // otherwise.
    void activateForm()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void finishIndexDisplay()
    {
        // Drives the index display until Timer7 stops. The cap of 12 ticks covers the 11 values d1
        // to d11 and keeps a timer that never stops from looping forever.
        for (int i = 0; i < 12 && form->Timer7.isActive(); ++i)
            form->Timer7Timer();
    }

    void runToEnd()
    {
        // 100 ticks of the run timer; runStartAndEndStates shows the run ends on the 100th.
        for (int i = 0; i < 100; ++i)
            form->Timer3Timer();
    }

private slots:
    // No form is built here, so each test can seed settings before construction.
    void init()
    {
        services = std::make_unique<FakeServices>();
        quorvel::sharedGenerator().setState(1);
    }
    void cleanup()
    {
        form.reset();
        services.reset();
    }

    // Unseeded services mean a first launch. The form must write the defaults and first-launch
    // stamp from the clock (5 March 2026, 09:07:03) and pick each of d1 to d11 in 1 to 99.
    void firstLaunchBookkeeping()
    {
        services->fakeClock.value = {2026, 3, 5, 9, 7, 3};
        showForm();
        // The first alpha set when showing is 249.
        QCOMPARE(services->alphas.front(), 249);
        QCOMPARE(services->read(kCommon, "Started"), "1");
        QCOMPARE(services->read(kCommon, "OnExit"), "48");
        QCOMPARE(services->read(kCommon, "Reg"), "0");
        for (const char* name : {"Requests", "AY", "AN"})
            QCOMPARE(services->read(kCommon, name), "0");
        QCOMPARE(services->read(kCommon, "Marker"), "65535");
        QCOMPARE(services->read(kCommon, "FDay"), "5");
        QCOMPARE(services->read(kCommon, "FMonth"), "3");
        QCOMPARE(services->read(kCommon, "FYear"), "2026");
        QCOMPARE(services->read(kCommon, "FHr"), "9");
        QCOMPARE(services->read(kCommon, "LDay"), "5");
        for (int i = 1; i <= 11; ++i) {
            const int value = std::stoi(
                services->read(kInit, std::string("d").append(std::to_string(i))));
            QVERIFY(value >= 1 && value <= 99);
        }
        QCOMPARE(form->HelloText->text(),
                 u8("Добро пожаловать в удивительный мир\r\nвсевозможных вопросов и ответов\r\n"
                    "Quorvel!\r\nЗадумайте вопрос и нажмите СТАРТ."));
        QVERIFY(form->PercentLabel2->isHidden());
        // On a first launch there is no index display, so START works at once; compare
        // laterLaunchKeepsFirstStamp.
        QVERIFY(!form->Timer7.isActive());
        QVERIFY(form->SpeedButton1->isEnabled());
        QVERIFY(form->Button2->isEnabled());
        const int position = form->UpDown1->position();
        // The step interval starts between 45 and 143, and the interval button shows the same
        // number.
        QVERIFY(position >= 45 && position <= 143);
        QCOMPARE(form->SpeedButton5->text(), QString::number(position));
        QCOMPARE(form->SpeedButton1->text(), u8("СТАРТ"));
        QCOMPARE(form->SpeedButton2->text(), u8("Выход"));
        QVERIFY(form->N2->isChecked() && !form->N3->isChecked());
    }

    void launchCounterCountsOn_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("next");
        QTest::addRow("ordinary") << "41"
                                  << "42";
        // The counter wraps like a 32-bit signed int: the largest value plus one gives the
        // smallest.
        QTest::addRow("largest wraps to smallest") << "2147483647"
                                                   << "-2147483648";
        QTest::addRow("smallest counts up") << "-2147483648"
                                            << "-2147483647";
    }
    void launchCounterCountsOn()
    {
        QFETCH(QString, stored);
        QFETCH(QString, next);
        seedLaterLaunch(*services);
        services->write(kCommon, "Started", stored.toStdString());
        showForm();
        QCOMPARE(QString::fromStdString(services->read(kCommon, "Started")), next);
    }

    // The counter rises to 42, and the F* first-launch stamp keeps its seeded values. The L*
    // last-launch stamp takes the clock's 15 December, 14:30:12.
    void laterLaunchKeepsFirstStamp()
    {
        seedLaterLaunch(*services);
        services->fakeClock.value = {2026, 12, 15, 14, 30, 12};
        showForm();
        QCOMPARE(services->read(kCommon, "Started"), "42");
        QCOMPARE(services->read(kCommon, "FDay"), "1");
        QCOMPARE(services->read(kCommon, "FSc"), "59");
        QCOMPARE(services->read(kCommon, "LDay"), "15");
        QCOMPARE(services->read(kCommon, "LMonth"), "12");
        QCOMPARE(services->read(kCommon, "LSc"), "12");
        QCOMPARE(services->read(kInit, "d1"), "9");
        // A later launch starts the index display, which keeps START disabled until it ends.
        QVERIFY(form->Timer7.isActive());
        QVERIFY(!form->SpeedButton1->isEnabled());
        QCOMPARE(form->UpDown1->position(), 99 + 44);
        QCOMPARE(form->SpeedButton5->text(), "143");
    }

    // Only 48 (exit, caption Выход) and 49 (tray, caption Свернуть) are kept. Any other stored
    // value is rewritten to 48.
    void exitBehaviourRepair_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<bool>("trayChecked");
        QTest::addColumn<QString>("caption");
        QTest::addRow("50 is repaired to 48") << "50"
                                              << "48" << false << u8("Выход");
        QTest::addRow("missing becomes 48") << ""
                                            << "48" << false << u8("Выход");
        QTest::addRow("49 stays") << "49"
                                  << "49" << true << u8("Свернуть");
        QTest::addRow("48 stays") << "48"
                                  << "48" << false << u8("Выход");
    }
    void exitBehaviourRepair()
    {
        QFETCH(QString, stored);
        QFETCH(QString, afterwards);
        QFETCH(bool, trayChecked);
        QFETCH(QString, caption);
        seedLaterLaunch(*services);
        // The "missing" row writes the unparsable x.
        if (!stored.isEmpty())
            services->write(kCommon, "OnExit", stored.toStdString());
        else
            services->write(kCommon, "OnExit", "x");
        showForm();
        QCOMPARE(QString::fromStdString(services->read(kCommon, "OnExit")), afterwards);
        QCOMPARE(form->N3->isChecked(), trayChecked);
        QCOMPARE(form->N2->isChecked(), !trayChecked);
        QCOMPARE(form->SpeedButton2->text(), caption);
    }

    // A Marker of 0 resets the launch counter to 1. Reg survives only when it holds 22; 21 is
    // cleared to 0.
    void markerResetKeepsCompletedPersonalisation_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("afterwards");
        QTest::addRow("22 survives") << "22"
                                     << "22";
        QTest::addRow("21 is cleared") << "21"
                                       << "0";
    }
    void markerResetKeepsCompletedPersonalisation()
    {
        QFETCH(QString, reg);
        QFETCH(QString, afterwards);
        services->write(kCommon, "Marker", "0");
        services->write(kCommon, "Reg", reg.toStdString());
        services->write(kCommon, "Started", "7");
        showForm();
        QCOMPARE(QString::fromStdString(services->read(kCommon, "Reg")), afterwards);
        QCOMPARE(services->read(kCommon, "Started"), "1");
    }

    // START must count a request, fade 12 alpha steps from 255 to 226, and lock START, Button2 and
    // the up-down control. It then runs timers 3 to 6, with Timer3's interval equal to the up-down
    // position.
    void runStartAndEndStates()
    {
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        // Drops the alphas from showing and the index display, so only the start fade is counted.
        services->alphas.clear();
        form->SpeedButton1Click();

        QCOMPARE(services->read(kCommon, "Requests"), "1");
        QCOMPARE(services->alphas.size(), size_t(12));
        QCOMPARE(services->alphas.front(), 255);
        QCOMPARE(services->alphas.back(), 226);
        QVERIFY(form->SpeedButton1->isHidden());
        QVERIFY(!form->SpeedButton1->isEnabled() && !form->Button2->isEnabled());
        QVERIFY(!form->UpDown1->isEnabled());
        QVERIFY(!form->PercentLabel2->isHidden());
        QVERIFY(form->Timer3.isActive() && form->Timer4.isActive() && form->Timer5.isActive()
                && form->Timer6.isActive());
        // Timer2 is idle during a run and runs again once it ends (checked below).
        QVERIFY(!form->Timer2.isActive());
        QCOMPARE(form->Timer3.interval(), form->UpDown1->position());
        QCOMPARE(form->HelloText->text(), u8("Идёт расчёт..."));
        QCOMPARE(form->YesNoLabel->text(), "Quorvel");
        QCOMPARE(form->YesNoLabel->font().pixelSize(), 11);

        services->alphas.clear();
        for (int i = 0; i < 99; ++i)
            form->Timer3Timer();
        // The percent shown trails the tick count by one: 99 ticks give 98 %.
        QCOMPARE(form->PercentLabel2->text(), "98%");
        QVERIFY(form->Timer3.isActive());
        // The 100th tick shows 99 %, ends the run, restores the controls and stops timers 3 to 6.
        form->Timer3Timer();
        QCOMPARE(form->PercentLabel2->text(), "99%");
        QVERIFY(form->PercentLabel2->isHidden());
        QVERIFY(!form->SpeedButton1->isHidden() && form->SpeedButton1->isEnabled());
        QVERIFY(form->Button2->isEnabled() && form->UpDown1->isEnabled());
        QVERIFY(!form->Timer3.isActive() && !form->Timer4.isActive() && !form->Timer5.isActive()
                && !form->Timer6.isActive());
        QVERIFY(form->Timer2.isActive());
        // Ending the run sets 21 alphas, from 196 up to 247.
        QCOMPARE(services->alphas.size(), size_t(21));
        QCOMPARE(services->alphas.front(), 196);
        QCOMPARE(services->alphas.back(), 247);
        QVERIFY(form->QuestionLabel->text().isEmpty());
        QCOMPARE(form->HelloText->text(),
                 u8("Вот Ваш результат!\nНажмите СТАРТ ещё раз, если хотите задать новый вопрос..."));
        QCOMPARE(form->YesNoLabel->font().pixelSize(), 32);
        // Exactly one of the yes and no counters went from nothing to 1, and the caption matches
        // it.
        const int yes = services->read(kCommon, "AY") == "1";
        const int no = services->read(kCommon, "AN") == "1";
        QCOMPARE(yes + no, 1);
        QCOMPARE(form->YesNoLabel->text(), yes ? u8("ДА") : u8("НЕТ"));
    }

    // Language 0 is Russian and 1 is English. The remainder is the final tick's draw mod 100: rows
    // show 50 gives yes, while 51 and 99 give no.
    void answerFollowsTheDraw_data()
    {
        QTest::addColumn<int>("remainder");
        QTest::addColumn<int>("lng");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<std::string>("counter");
        QTest::addRow("50 is yes") << 50 << 0 << u8("ДА") << std::string("AY");
        QTest::addRow("51 is no") << 51 << 0 << u8("НЕТ") << std::string("AN");
        QTest::addRow("50 is YES in English") << 50 << 1 << u8("YES") << std::string("AY");
        QTest::addRow("99 is NO in English") << 99 << 1 << u8("NO") << std::string("AN");
    }
    void answerFollowsTheDraw()
    {
        QFETCH(int, remainder);
        QFETCH(int, lng);
        QFETCH(QString, caption);
        QFETCH(std::string, counter);
        seedLaterLaunch(*services, lng == 1 ? "1" : "0");
        showForm();
        finishIndexDisplay();
        form->SpeedButton1Click();
        for (int i = 0; i < 99; ++i)
            form->Timer3Timer();
        // The state is placed just before the 100th tick, so the next draw there has the wanted
        // remainder.
        quorvel::sharedGenerator().setState(
            findState([remainder](quorvel::Generator& g) { return g.draw() % 100 == remainder; }));
        form->Timer3Timer();
        QCOMPARE(form->YesNoLabel->text(), caption);
        QCOMPARE(services->read(kCommon, counter), "1");
    }

    void enterStartsOnlyWhileEnabled()
    {
        seedLaterLaunch(*services);
        showForm();
        // During the index display Button2 is disabled, and Enter must not start a run.
        QVERIFY(!form->Button2->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_Return);
        // The fake reports a key that was never written as <missing>.
        QCOMPARE(services->read(kCommon, "Requests"), "<missing>");
        finishIndexDisplay();
        QVERIFY(form->Button2->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(services->read(kCommon, "Requests"), "1");
        QVERIFY(form->Timer3.isActive());
        // Enter during a run must not start a second one.
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(services->read(kCommon, "Requests"), "1");
    }

    // ---- keyboard alone

    void keypadEnterStartsARunLikeEnter()
    {
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        // Keypad Enter on the up-down control starts a run just as Return does.
        QTest::keyClick(form->UpDown1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(services->read(kCommon, "Requests"), "1");
        QVERIFY(form->runInProgress());
    }

    // Tab walks the controls left to right and round again; a mouse click
    // gives a button no focus.
    void tabReachesEveryControlInOrder()
    {
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        activateForm();
        // After activation the focus starts on the up-down control.
        QCOMPARE(QApplication::focusWidget(), form->UpDown1);
        const QList<QWidget*> order{form->SpeedButton1, form->SpeedButton3, form->SpeedButton2,
                                    form->SpeedButton4, form->SpeedButton5, form->UpDown1};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // After the full loop the focus is back on the up-down control, and a right click on
        // SpeedButton3 must not take it.
        QTest::mouseClick(form->SpeedButton3, Qt::RightButton);
        QCOMPARE(QApplication::focusWidget(), form->UpDown1);
    }

    // Space or Enter on a focused button does what a click does, and Enter
    // does not start a run besides.
    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        // Rows name the focused button, the key with its modifiers, and the expected effect: run,
        // information, closed, spin or nothing.
        QTest::addRow("Space on START") << "SpeedButton1" << int(Qt::Key_Space) << none << "run";
        QTest::addRow("Enter on START") << "SpeedButton1" << int(Qt::Key_Return) << none << "run";
        QTest::addRow("Space on Info") << "SpeedButton3" << int(Qt::Key_Space) << none << "information";
        QTest::addRow("keypad Enter on Info")
            << "SpeedButton3" << int(Qt::Key_Enter) << keypad << "information";
        QTest::addRow("Space on Exit") << "SpeedButton2" << int(Qt::Key_Space) << none << "closed";
        QTest::addRow("Space on +") << "SpeedButton4" << int(Qt::Key_Space) << none << "spin";
        QTest::addRow("Enter on +") << "SpeedButton4" << int(Qt::Key_Return) << none << "spin";
        QTest::addRow("Enter on the interval button")
            << "SpeedButton5" << int(Qt::Key_Return) << none << "nothing";
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        CountingDialog information;
        // The fourth dialog slot takes the information window, as the Info row shows.
        form->setDialogs(nullptr, nullptr, nullptr, &information);
        activateForm();
        auto* target = form->findChild<QWidget*>(button);
        QVERIFY(target != nullptr);
        target->setFocus(Qt::TabFocusReason);
        // Only pauses after the key press count when checking for a spin.
        const std::size_t pausesBefore = services->pauses.size();

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(services->read(kCommon, "Requests"), effect == "run" ? "1" : "<missing>");
        QCOMPARE(form->runInProgress(), effect == "run");
        QCOMPARE(information.shown, effect == "information" ? 1 : 0);
        QCOMPARE(form->isVisible(), effect != "closed");
        // A hand spin shows as pauses of length 11, counted from the key press on.
        const std::size_t spins = std::count(services->pauses.begin() + long(pausesBefore),
                                             services->pauses.end(), 11);
        QCOMPARE(spins > 0, effect == "spin");
    }

    // A run hides the start button and disables the up-down control; the
    // focus goes back there afterwards unless the user has moved on.
    void focusComesBackAfterARun_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QString>("after");
        const int enter = Qt::Key_Return;
        // Focus goes back to START or the up-down control after the run, whichever held it, unless
        // the user moved it elsewhere during the run.
        QTest::addRow("start button") << "SpeedButton1" << enter << QString() << "SpeedButton1";
        QTest::addRow("start button, Space")
            << "SpeedButton1" << int(Qt::Key_Space) << QString() << "SpeedButton1";
        QTest::addRow("up-down control") << "UpDown1" << enter << QString() << "UpDown1";
        QTest::addRow("moved on during the run") << "SpeedButton1" << enter << "SpeedButton2"
                                                 << "SpeedButton2";
    }
    void focusComesBackAfterARun()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, movedTo);
        QFETCH(QString, after);
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        activateForm();
        form->findChild<QWidget*>(before)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(form->runInProgress());
        // START is hidden during the run, yet the focus must rest on some widget.
        QVERIFY(QApplication::focusWidget() != nullptr);
        if (!movedTo.isEmpty())
            form->findChild<QWidget*>(movedTo)->setFocus(Qt::TabFocusReason);
        runToEnd();
        QCOMPARE(QApplication::focusWidget(), form->findChild<QWidget*>(after));
    }

    // The dotted focus frame shows only while the focus came by Tab; a
    // mouse press takes it away, so mouse users see the window as it was.
    void focusFrameOnlyFromTheKeyboard()
    {
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        activateForm();
        // The up-down control holds the focus here but did not get it by Tab. This image is
        // therefore its look without a focus frame.
        const QImage upDownFocused = form->UpDown1->grab().toImage();
        const QImage startPlain = form->SpeedButton1->grab().toImage();
        form->SpeedButton1->setFocus(Qt::TabFocusReason);
        // Losing the focus does not change the up-down control's look, so it showed no frame
        // before.
        QCOMPARE(form->UpDown1->grab().toImage(), upDownFocused);
        QTest::keyClick(form->SpeedButton1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->UpDown1);
        // Focus reached by Backtab draws the frame.
        QVERIFY(form->UpDown1->grab().toImage() != upDownFocused);
        QTest::keyClick(form->UpDown1, Qt::Key_Tab);
        QVERIFY(form->SpeedButton1->grab().toImage() != startPlain);
        // A mouse press elsewhere leaves the focus on START but removes its frame.
        QTest::mouseClick(form->HelloText, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->SpeedButton1);
        QCOMPARE(form->SpeedButton1->grab().toImage(), startPlain);
    }

    // Rows show the step interval is 4·value + 1: value 0 gives 1, and value 100 gives 401. The
    // Russian text spells the number in words, while the English text repeats the digits.
    void indexDisplayTexts_data()
    {
        QTest::addColumn<int>("lng");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("interval");
        QTest::addRow("Russian value 0")
            << 0 << 1 << 0 << u8("Индекс инициализатора номер один\r\nожидает значения\r\n (0)") << 1;
        QTest::addRow("Russian value 100 at step 11")
            << 0 << 11 << 100
            << u8("Индекс инициализатора номер одиннадцать\r\nожидает значения\r\nсто (100)") << 401;
        QTest::addRow("English value 0")
            << 1 << 1 << 0 << u8("Index of initializer number 1\r\nexpects importances\r\n0 (0)") << 1;
        QTest::addRow("English value 100 at step 11")
            << 1 << 11 << 100 << u8("Index of initializer number 11\r\nexpects importances\r\n100 (100)")
            << 401;
    }
    void indexDisplayTexts()
    {
        QFETCH(int, lng);
        QFETCH(int, step);
        QFETCH(int, value);
        QFETCH(QString, expected);
        QFETCH(int, interval);
        seedLaterLaunch(*services, lng == 1 ? "1" : "0");
        services->write(kInit, std::string("d").append(std::to_string(step)), std::to_string(value));
        showForm();
        // Step N is displayed on the Nth Timer7 tick, so N-1 ticks come first and one more
        // follows.
        for (int i = 1; i < step; ++i)
            form->Timer7Timer();
        form->Timer7Timer();
        QCOMPARE(form->HelloText->text(), expected);
        QCOMPARE(form->Timer7.interval(), interval);
        QVERIFY(!form->SpeedButton1->isEnabled());
    }

    void greetingStep_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("lng");
        QTest::addColumn<QString>("expected");
        const QString helpRu = u8("Программа поможет узнать ответ на интересующий Вас вопрос! "
                                  "Сформулируйте его и нажмите СТАРТ!");
        // Only 31 December and 1 January override the help text. The 31st names the coming year
        // (2009 + 1), and the 1st names the current one.
        QTest::addRow("30 December") << 12 << 30 << 0 << helpRu;
        QTest::addRow("31 December") << 12 << 31 << 0 << u8("С НАСТУПАЮЩИМ НОВЫМ 2010 ГОДОМ ! ! !");
        QTest::addRow("1 January") << 1 << 1 << 0 << u8("С НОВЫМ 2009 ГОДОМ ! ! !");
        QTest::addRow("2 January") << 1 << 2 << 0 << helpRu;
        QTest::addRow("31 December English") << 12 << 31 << 1 << u8("Happy coming New Year 2010 ! ! !");
        QTest::addRow("1 January English") << 1 << 1 << 1 << u8("HAPPY NEW 2009 YEAR ! ! !");
    }
    void greetingStep()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, lng);
        QFETCH(QString, expected);
        seedLaterLaunch(*services, lng == 1 ? "1" : "0");
        services->fakeClock.value = {2009, month, day, 12, 0, 0};
        showForm();
        // Timer1 is stopped here, so finding it active afterwards proves that ending the index
        // display starts it.
        form->Timer1.stop();
        finishIndexDisplay();
        QCOMPARE(form->HelloText->text(), expected);
        QVERIFY(!form->Timer7.isActive());
        QVERIFY(form->Timer1.isActive());
        QVERIFY(form->PercentLabel2->isHidden());
        QVERIFY(form->SpeedButton1->isEnabled() && form->Button2->isEnabled());
    }

    void rotationIsInertDuringRunAndDisplay()
    {
        seedLaterLaunch(*services);
        showForm();
        // A Timer2 tick must change neither the display text nor the answer label while the index
        // display runs.
        const QString duringDisplay = form->YesNoLabel->text();
        form->Timer7Timer();
        const QString shown = form->HelloText->text();
        form->Timer2Timer();
        QCOMPARE(form->HelloText->text(), shown);
        QCOMPARE(form->YesNoLabel->text(), duringDisplay);

        finishIndexDisplay();
        form->SpeedButton1Click();
        // During a run a Timer2 tick must leave the gauge and the progress text alone.
        form->CGauge1->setProgress(40);
        form->Timer2Timer();
        QCOMPARE(form->CGauge1->progress(), 40);
        QCOMPARE(form->HelloText->text(), u8("Идёт расчёт..."));
    }

    void rotationAfterAnAnswer_data()
    {
        QTest::addColumn<int>("lng");
        // Rows show slot 13 is empty and falls back to the help text. English ignores the draw.
        QTest::addColumn<int>("slot"); // what the rotation's draw modulo 100 gives
        QTest::addColumn<QString>("expected");
        QTest::addRow("Russian slot 0")
            << 0 << 0 << u8("Ставьте задачи, по которым решение есть только у вас.");
        QTest::addRow("Russian slot 45") << 0 << 45 << u8("Худшее - враг плохого.");
        QTest::addRow("Russian empty slot 13 gives the unquoted help")
            << 0 << 13
            << u8("Программа поможет узнать ответ на интересующий Вас вопрос! "
                  "Сформулируйте его и нажмите СТАРТ!");
        QTest::addRow("English, whatever the generator")
            << 1 << 12
            << u8("This program can help to answer your question!\nFormulate it and press "
                  "\"START\".");
    }
    void rotationAfterAnAnswer()
    {
        QFETCH(int, lng);
        QFETCH(int, slot);
        QFETCH(QString, expected);
        seedLaterLaunch(*services, lng == 1 ? "1" : "0");
        showForm();
        finishIndexDisplay();
        form->SpeedButton1Click();
        runToEnd();
        form->CGauge1->setProgress(37);
        services->pauses.clear();
        quorvel::sharedGenerator().setState(
            findState([slot](quorvel::Generator& g) { return g.draw() % 100 == slot; }));
        // After an answer a Timer2 tick empties the gauge one pause per step: 37 pauses from 37 to
        // 0. It also restores the small Quorvel caption and starts Timer6.
        form->Timer2Timer();
        QCOMPARE(form->CGauge1->progress(), 0);
        QCOMPARE(services->pauses.size(), size_t(37));
        QCOMPARE(form->YesNoLabel->text(), "Quorvel");
        QCOMPARE(form->YesNoLabel->font().pixelSize(), 11);
        QVERIFY(form->Timer6.isActive());
        QCOMPARE(form->HelloText->text(), expected);
        // Timer10 copies the display text into its mirror label Label3.
        form->Timer10Timer();
        QCOMPARE(form->Label3->text(), form->HelloText->text());
    }

    void gaugeTurnsAtTheEnds()
    {
        seedLaterLaunch(*services);
        showForm();
        // Picks states whose draws mod 48 are never 0 over the given count, so the gauge turns
        // only at its ends.
        const auto noReversal = [](int ticks) {
            return [ticks](quorvel::Generator& g) {
                for (int i = 0; i < ticks; ++i)
                    if (g.draw() % 48 == 0)
                        return false;
                return true;
            };
        };
        // Direction 0 counts up and 1 counts down, as the sequences below show.
        form->setGaugeState(50, 0);
        quorvel::sharedGenerator().setState(findState(noReversal(56)));
        QList<int> shown;
        for (int i = 0; i < 56; ++i) {
            form->Timer4Timer();
            shown << form->CGauge1->progress();
        }
        QCOMPARE(shown.first(), 50);
        // Going up from 50 reaches 100 at index 50 and holds it for three ticks before falling.
        QCOMPARE(shown.mid(50, 4), (QList<int>{100, 100, 100, 99}));

        form->setGaugeState(3, 1);
        quorvel::sharedGenerator().setState(findState(noReversal(5)));
        shown.clear();
        for (int i = 0; i < 5; ++i) {
            form->Timer4Timer();
            shown << form->CGauge1->progress();
        }
        // Going down, the gauge turns at 1 without holding.
        QCOMPARE(shown, (QList<int>{3, 2, 1, 2, 3}));
    }

    void handSpinIsInertDuringDisplay()
    {
        seedLaterLaunch(*services);
        services->write(kInit, "d7", "0");
        showForm();
        services->pauses.clear();
        // During the index display the spinner does nothing.
        form->SpeedButton4Click();
        QVERIFY(services->pauses.empty());
        finishIndexDisplay();
        form->SpeedButton4Click();
        // With d7 set to 0, a spin after the display makes 7 pauses and leaves Timer1 running.
        QCOMPARE(services->pauses.size(), size_t(7));
        QVERIFY(form->Timer1.isActive());
    }

    void skinSizing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        // Stored numbers 1 to 11 show that picture; 12, 0 and non-numeric text show picture 11.
        // Every other picture keeps its origin at 4,4 but has zero size.
        QTest::addRow("7") << "7" << 7;
        QTest::addRow("12 shows 11") << "12" << 11;
        QTest::addRow("0 shows 11") << "0" << 11;
        QTest::addRow("abc shows 11") << "abc" << 11;
        QTest::addRow("1") << "1" << 1;
    }
    void skinSizing()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        seedLaterLaunch(*services);
        services->write(kCommon, "Skin", stored.toStdString());
        showForm();
        for (int n = 1; n <= 11; ++n) {
            const QRect expected = n == shown ? QRect(4, 4, 486, 240) : QRect(4, 4, 0, 0);
            QCOMPARE(form->image(n)->geometry(), expected);
        }
    }

    void accessibleNames_data()
    {
        QTest::addColumn<int>("lng");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("spinner");
        QTest::addRow("Russian") << 0 << u8("Шаг расчёта, мс") << u8("Вертушка");
        QTest::addRow("English") << 1 << u8("Calculation step, ms") << u8("Spinner");
    }
    void accessibleNames()
    {
        QFETCH(int, lng);
        QFETCH(QString, interval);
        QFETCH(QString, spinner);
        seedLaterLaunch(*services, lng == 1 ? "1" : "0");
        showForm();
        // The interval button is read by the number it shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(form->SpeedButton5)->text(QAccessible::Name),
                 form->SpeedButton5->text());
        // Both the interval button's description and the up-down control's name follow the
        // language.
        QCOMPARE(form->SpeedButton5->accessibleDescription(), interval);
        QCOMPARE(form->UpDown1->accessibleName(), interval);
        QCOMPARE(form->SpeedButton4->accessibleName(), spinner);
        QVERIFY(!form->CGauge1->accessibleName().isEmpty());
    }

    void clickSoundOnButtonPresses()
    {
        seedLaterLaunch(*services);
        showForm();
        finishIndexDisplay();
        // A right press and release on Info counts one click.
        QTest::mousePress(form->SpeedButton3, Qt::RightButton);
        QTest::mouseRelease(form->SpeedButton3, Qt::RightButton);
        QCOMPARE(services->clicks, 1);
        // The spinner and the interval button click on release too.
        QTest::mousePress(form->SpeedButton5, Qt::LeftButton);
        QTest::mouseRelease(form->SpeedButton5, Qt::LeftButton);
        // SpeedButton5 adds two, one on press and one on release, making 3.
        QCOMPARE(services->clicks, 3);
    }

    // No window manager here (startSystemMove fails), so the window follows
    // the held button itself.
    void dragFollowsTheHeldButton_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<QPoint>("moved");
        QTest::addRow("left drag on the text panel")
            << "HelloText" << Qt::LeftButton << QPoint(30, 40) << QPoint(30, 40);
        QTest::addRow("left drag on its mirror")
            << "Label3" << Qt::LeftButton << QPoint(-25, 12) << QPoint(-25, 12);
        QTest::addRow("right drag on the answer")
            << "YesNoLabel" << Qt::RightButton << QPoint(40, -30) << QPoint(40, -30);
        QTest::addRow("middle drag on the prompt line")
            << "QuestionLabel" << Qt::MiddleButton << QPoint(-50, 0) << QPoint(-50, 0);
        QTest::addRow("left drag on the answer caption")
            << "Label1" << Qt::LeftButton << QPoint(0, -60) << QPoint(0, -60);
        QTest::addRow("left drag on the skin picture")
            << "Image11" << Qt::LeftButton << QPoint(33, 33) << QPoint(33, 33);
        QTest::addRow("left drag on the window itself")
            << "TForm1" << Qt::LeftButton << QPoint(70, 5) << QPoint(70, 5);
        QTest::addRow("a click moves nothing")
            << "HelloText" << Qt::LeftButton << QPoint(0, 0) << QPoint(0, 0);
        QTest::addRow("a shaking click moves nothing")
            << "YesNoLabel" << Qt::RightButton << QPoint(3, -2) << QPoint(0, 0);
    }
    void dragFollowsTheHeldButton()
    {
        QFETCH(QString, source);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, travel);
        QFETCH(QPoint, moved);
        seedLaterLaunch(*services);
        showForm();
        QWidget* widget = source == "TForm1" ? form.get() : form->findChild<QWidget*>(source);
        QVERIFY(widget != nullptr);
        const QPoint start = form->pos();
        // The window itself shows only where no control lies: the gap beside the gauge.
        // The picture shows beside the frame of the text panel.
        const QPoint local = widget == form.get() ? QPoint(138, 245)
            : source == "Image11"                 ? QPoint(1, 96)
                                                  : QPoint(6, 6);
        const QPoint pressed = widget->mapToGlobal(local);
        // The pointer stays held between the steps, so the window must follow while the button is
        // down.
        pressMove(button, pressed, {pressed + travel / 2, pressed + travel});
        QCOMPARE(form->pos() - start, moved);
        QTest::mouseRelease(form->windowHandle(), button, {}, form->mapFromGlobal(pressed + travel));
        // After the release the pointer moves alone.
        QTest::mouseMove(form->windowHandle(), form->mapFromGlobal(pressed + travel / 2));
        // The pointer moved alone after release, and no widget keeps the mouse grab.
        QCOMPARE(form->pos() - start, moved);
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // A modal window, hiding or losing the focus ends a drag at once; the
    // pointer still held then moves nothing.
    void dragEndsWhenTheWindowIsBlockedOrLeft_data()
    {
        QTest::addColumn<QString>("interruption");
        QTest::addRow("modal window opens") << "modal";
        QTest::addRow("window hidden") << "hide";
        QTest::addRow("another window activated") << "activate";
    }
    void dragEndsWhenTheWindowIsBlockedOrLeft()
    {
        QFETCH(QString, interruption);
        seedLaterLaunch(*services);
        showForm();
        // The form must be active, so activating another window takes that away.
        QApplication::setActiveWindow(form.get());
        const QPoint pressed = form->HelloText->mapToGlobal(QPoint(50, 50));
        pressMove(Qt::LeftButton, pressed, {pressed + QPoint(20, 0)});
        const QPoint afterDrag = form->pos();
        QDialog modal(form.get());
        QWidget other;
        if (interruption == "modal") {
            modal.open();
            QVERIFY(QTest::qWaitForWindowExposed(&modal));
        } else if (interruption == "hide") {
            form->hide();
            form->show();
        } else {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // The button is still held, yet the window must stay where the drag left it.
        QTest::mouseMove(form->windowHandle(), form->mapFromGlobal(pressed + QPoint(90, 90)));
        QCOMPARE(form->pos(), afterDrag);
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // Right clicks (press and release) on the answer label; every twelfth
    // opens the statistics window on its release, with no grab held.
    void everyTwelfthRightClickOpensStatistics_data()
    {
        QTest::addColumn<QString>("gestures"); // r right click, d right drag, l left click
        QTest::addColumn<QList<int>>("openedAt");
        QTest::addRow("24 right clicks") << QString(24, QLatin1Char('r')) << QList<int>{12, 24};
        // Eleven right clicks, a drag and a left click make the 14th gesture the 12th real right
        // click.
        QTest::addRow("drags and left clicks do not count")
            << QString(11, QLatin1Char('r')) + "dlr" << QList<int>{14};
    }
    void everyTwelfthRightClickOpensStatistics()
    {
        QFETCH(QString, gestures);
        QFETCH(QList<int>, openedAt);
        seedLaterLaunch(*services);
        showForm();
        CountingDialog statistics;
        // The second dialog slot takes the statistics window.
        form->setDialogs(nullptr, &statistics, nullptr, nullptr);
        QList<int> opened;
        for (int i = 0; i < gestures.size(); ++i) {
            const QPoint at = form->YesNoLabel->mapToGlobal(QPoint(50, 15));
            const Qt::MouseButton button = gestures[i] == 'l' ? Qt::LeftButton : Qt::RightButton;
            const QPoint travel = gestures[i] == 'd' ? QPoint(0, -30) : QPoint(0, 0);
            pressMove(button, at, {at + travel});
            QCOMPARE(statistics.shown, opened.size()); // nothing opens on the press
            QTest::mouseRelease(form->windowHandle(), button, {}, form->mapFromGlobal(at + travel));
            if (statistics.shown != opened.size())
                opened << i + 1;
        }
        QCOMPARE(opened, openedAt);
        // The window opened only after the release, with no grab and no button held.
        QCOMPARE(statistics.grabbersWhileShown, QList<QWidget*>(openedAt.size(), nullptr));
        QCOMPARE(statistics.buttonsWhileShown, QList<int>(openedAt.size(), 0));
    }

    void informationButtonByLanguage()
    {
        seedLaterLaunch(*services, "1");
        showForm();
        // With language 1, Info records exactly one opened address and is captioned Info.
        form->SpeedButton3Click();
        QCOMPARE(services->addresses.size(), 1);
        QCOMPARE(form->SpeedButton3->text(), "Info");
    }
};

QTEST_MAIN(MainFormTest)
#include "mainform_test.moc"
