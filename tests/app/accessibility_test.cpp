// SPDX-License-Identifier: MIT
#include "desktop/accessibility.h"
#include "fake_services.h"
#include "widgets/gauge.h"
#include "widgets/speedbutton.h"
#include "widgets/updown.h"
#include "windows/mainform.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

namespace {

QAccessibleValueInterface* valueOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->valueInterface() : nullptr;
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
        services.write(quorvel::kCommon, "Marker", "65535");
        TForm1 form(services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
        valueOf(form.UpDown1)->setCurrentValue(200);
        QCOMPARE(form.UpDown1->position(), 200);
        QCOMPARE(form.SpeedButton5->text(), QStringLiteral("200"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
