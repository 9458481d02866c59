// SPDX-License-Identifier: MIT
#include "desktop/accessibility.h"
#include "fake_services.h"
#include "generator.h"
#include "launch_seed.h"
#include "widgets/clicklabel.h"
#include "widgets/gauge.h"
#include "widgets/speedbutton.h"
#include "widgets/stretchimage.h"
#include "widgets/updown.h"
#include "windows/location.h"
#include "windows/mainform.h"

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QSignalSpy>
#include <QtTest>

namespace {

QAccessibleValueInterface* valueOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // Null when Qt offers no interface or the interface has no value part, so callers check before
    // using it.
    return iface ? iface->valueInterface() : nullptr;
}

// The notifications among the window's children that a reader sees showing.
QStringList notificationsShowing(QWidget* window)
{
    QStringList names;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    // Only the window's direct accessible children are looked at, not their descendants.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child->role() == QAccessible::Notification && !child->state().invisible)
            names << child->text(QAccessible::Name);
    }
    return names;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installAccessibility(); }

    void gaugeIsAProgressBarWithItsPercentage_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("read");
        QTest::addRow("empty") << 0 << 0;
        QTest::addRow("part way") << 37 << 37;
        // Both the gauge's stored progress and its accessible value are checked against read, so
        // 150 must end up as 100 in both.
        QTest::addRow("over the top reads 100") << 150 << 100;
    }
    void gaugeIsAProgressBarWithItsPercentage()
    {
        QFETCH(int, progress);
        QFETCH(int, read);
        CGauge gauge;
        gauge.setProgress(progress);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&gauge);
        QCOMPARE(iface->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toInt(), read);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        // Only the program moves the gauge.
        value->setCurrentValue(5);
        QCOMPARE(gauge.progress(), read);
    }

    // A screen reader sets the up-down control as the arrows would: clamped,
    // and with clicked() only when the position changed.
    void upDownIsASpinButtonSetLikeTheArrows_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("clicks");
        // The control runs from 11 to 444 and starts at 143. Asking for 999 gives 444 and asking
        // for 2 gives 11, each with one click. Asking for 143 moves nothing and clicks nothing.
        // When the control is disabled, 200 is refused and it stays at 143.
        QTest::addRow("within the range") << true << 200 << 200 << 1;
        QTest::addRow("above the maximum") << true << 999 << 444 << 1;
        QTest::addRow("below the minimum") << true << 2 << 11 << 1;
        QTest::addRow("unchanged") << true << 143 << 143 << 0;
        QTest::addRow("disabled during a run") << false << 200 << 143 << 0;
    }
    void upDownIsASpinButtonSetLikeTheArrows()
    {
        QFETCH(bool, enabled);
        QFETCH(int, wanted);
        QFETCH(int, position);
        QFETCH(int, clicks);
        UpDown upDown;
        upDown.setMinimum(11);
        upDown.setMaximum(444);
        upDown.setPosition(143);
        upDown.setEnabled(enabled);
        QSignalSpy clicked(&upDown, &UpDown::clicked);
        QCOMPARE(QAccessible::queryAccessibleInterface(&upDown)->role(), QAccessible::SpinBox);
        QAccessibleValueInterface* value = valueOf(&upDown);
        QVERIFY(value != nullptr);
        QCOMPARE(value->minimumValue().toInt(), 11);
        QCOMPARE(value->maximumValue().toInt(), 444);
        QCOMPARE(value->currentValue().toInt(), 143);

        value->setCurrentValue(wanted);
        QCOMPARE(upDown.position(), position);
        QCOMPARE(value->currentValue().toInt(), position);
        QCOMPARE(clicked.count(), clicks);
    }

    // The main window is a window, and its interval button follows a value
    // that a screen reader sets on the up-down control.
    void mainWindow()
    {
        FakeServices services;
        seedLaterLaunch(services);
        TForm1 form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
        // Setting 200 through the interface must move UpDown1 and also show "200" on SpeedButton5,
        // as a change made with the arrows would.
        valueOf(form.UpDown1)->setCurrentValue(200);
        QCOMPARE(form.UpDown1->position(), 200);
        QCOMPARE(form.SpeedButton5->text(), QStringLiteral("200"));
    }

    // The answer is offered as a notification while it is on screen, in the
    // window's language; nothing is offered during a run or after the
    // aphorism has taken the answer away.
    void answerIsANotification_data()
    {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<int>("remainder");
        QTest::addColumn<QString>("spoken");
        QTest::addRow("Russian yes") << "0" << 50 << QString::fromUtf8("Ответ: ДА");
        QTest::addRow("Russian no") << "0" << 51 << QString::fromUtf8("Ответ: НЕТ");
        QTest::addRow("English yes") << "1" << 0 << "Answer: YES";
        QTest::addRow("English no") << "1" << 99 << "Answer: NO";
    }
    void answerIsANotification()
    {
        QFETCH(QString, lng);
        QFETCH(int, remainder);
        QFETCH(QString, spoken);
        FakeServices services;
        // lng is stored in the fake store before the form is built: "0" gives the Russian rows and
        // "1" the English ones.
        seedLaterLaunch(services, lng.toStdString().c_str());
        TForm1 form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Timer7 is stepped by hand until it stops, at most 12 ticks, so the start-up has finished
        // before the check that nothing is offered.
        for (int i = 0; i < 12 && form.Timer7.isActive(); ++i)
            form.Timer7Timer();
        QCOMPARE(notificationsShowing(&form), QStringList());

        // A second run shows that starting again removes the previous answer and offers a new one.
        for (int run = 0; run < 2; ++run) {
            form.SpeedButton1Click();
            form.Timer1Timer();
            form.Timer6Timer();
            // During a run no notification is offered.
            QCOMPARE(notificationsShowing(&form), QStringList());
            for (int i = 0; i < 99; ++i)
                form.Timer3Timer();
            // Tries states from 1 upward until a fresh generator's first draw leaves remainder
            // modulo 100, then seeds the shared generator with that state just before the final
            // tick. By the rows, remainders 0 and 50 read YES and 51 and 99 read NO.
            for (std::uint32_t state = 1;; ++state) {
                quorvel::Generator probe;
                probe.setState(state);
                if (probe.draw() % 100 == remainder) {
                    quorvel::sharedGenerator().setState(state);
                    break;
                }
            }
            form.Timer3Timer();
            QCOMPARE(notificationsShowing(&form), QStringList{spoken});
            form.Timer1Timer();
            // A further Timer1 tick leaves the answer offered.
            QCOMPARE(notificationsShowing(&form), QStringList{spoken});
        }
        form.Timer2Timer();
        // After the Timer2 tick, nothing is offered any more.
        QCOMPARE(notificationsShowing(&form), QStringList());
    }

    // Frames, skin pictures and the text panel's shadow copy are not offered;
    // the caption is read as a word.
    void decorationIsNotOffered()
    {
        FakeServices services;
        seedLaterLaunch(services);
        TForm1 form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QList<QObject*> offered;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            offered << child->object();
            // Each child must report its own position, so the window's child list and its indices
            // agree.
            QCOMPARE(window->indexOfChild(child), i);
        }
        for (QWidget* decoration : QList<QWidget*>{form.Bevel1, form.Bevel2, form.Bevel4, form.Bevel5,
                                                   form.Label3, form.image(11)})
            QVERIFY2(!offered.contains(decoration), qPrintable(decoration->objectName()));
        for (QWidget* control : QList<QWidget*>{form.HelloText, form.YesNoLabel, form.SpeedButton1,
                                                form.UpDown1, form.CGauge1})
            QVERIFY2(offered.contains(control), qPrintable(control->objectName()));
        // Label1 is read by its name text, checked against the Russian caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label1)->text(QAccessible::Name),
                 QString::fromUtf8("Ответ:"));
    }

    // A reader learns the dialog's choice at the focus (description) and hears
    // a change the user makes.
    void localisationChoicesAreRead()
    {
        FakeServices services;
        TForm7 dialog(services);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The description follows the combo box's current choice. Opening the dialog offers no
        // notification; only a change the user makes does.
        QCOMPARE(dialog.ComboBox2->accessibleDescription(), QStringLiteral("Russian"));
        QCOMPARE(notificationsShowing(&dialog), QStringList());
        QTest::keyClick(dialog.ComboBox2, Qt::Key_Down);
        QCOMPARE(dialog.ComboBox2->accessibleDescription(), QStringLiteral("English"));
        QCOMPARE(notificationsShowing(&dialog), QStringList{QStringLiteral("English")});
        QTest::keyClick(dialog.ComboBox1, Qt::Key_Down);
        // A change in ComboBox1 is offered the same way, with its new choice as the text.
        QCOMPARE(notificationsShowing(&dialog), QStringList{QStringLiteral("Austria")});
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
