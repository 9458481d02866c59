// SPDX-License-Identifier: MIT
#include "fake_services.h"
#include "launch_seed.h"
#include "test_text.h"
#include "widgets/clicklabel.h"
#include "widgets/speedbutton.h"
#include "windows/mainform.h"

#include "autostart.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using quorvel::kCommon;

// Each slot starts from fresh FakeServices made in init(). cleanup() releases the form before the
// services it was built from, so the form never outlives them.
class ExitTrayTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<TForm1> form;

    // Seeds a later launch in language lng ("0" Russian, "1" English) and stores the OnExit
    // behaviour before the form is built, so the constructor reads both. It then waits until the
    // window is exposed.
    void showForm(const char* onExit, const char* lng = "0")
    {
        seedLaterLaunch(*services, lng);
        services->write(kCommon, "OnExit", onExit);
        form = std::make_unique<TForm1>(*services);
        // The start-up check is fired by hand where a test needs it.
        form->Timer8.stop();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Opacity values recorded while showing are dropped, so each test sees only the fades it
        // causes itself.
        services->alphas.clear();
    }

private slots:
    void init() { services = std::make_unique<FakeServices>(); }
    void cleanup()
    {
        form.reset();
        services.reset();
    }

    void exitSequenceFadesAndCloses_data()
    {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("farewell");
        QTest::addColumn<QString>("goodbye");
        QTest::addRow("Russian") << "0" << u8("Всё в Ваших руках!") << u8("До свидания!");
        QTest::addRow("English") << "1" << u8("All in your hands!") << u8("Goodbye!");
    }
    // With OnExit "48", Escape runs the farewell. The greeting goes onto the panel and its shadow
    // at 37 px, the answer button hides, and the percent label says goodbye. Then a fade of 92
    // opacity steps runs from 234 down to 2, with a pause of 10 recorded per step, and the window
    // ends up closed.
    void exitSequenceFadesAndCloses()
    {
        QFETCH(QString, lng);
        QFETCH(QString, farewell);
        QFETCH(QString, goodbye);
        showForm("48", lng.toUtf8().constData());
        // The pauses are cleared here and not in showForm, so this comparison counts only the
        // pauses of the exit fade.
        services->pauses.clear();
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(form->HelloText->text(), farewell);
        QCOMPARE(form->Label3->text(), farewell);
        QCOMPARE(form->HelloText->font().pixelSize(), 37);
        QCOMPARE(form->Label3->font().pixelSize(), 37);
        QVERIFY(form->SpeedButton1->isHidden());
        QCOMPARE(form->PercentLabel2->text(), goodbye);
        QCOMPARE(services->alphas.size(), size_t(92));
        QCOMPARE(services->alphas.front(), 234);
        QCOMPARE(services->alphas.back(), 2);
        QCOMPARE(services->pauses, std::vector<int>(92, 10));
        QVERIFY(!form->isVisible());
    }

    // With OnExit "49", the exit button hides the window at once: it records no opacity step and
    // leaves the panel text as it was. N4Click shows the window again.
    void trayBehaviourHidesAtOnce()
    {
        showForm("49");
        const QString before = form->HelloText->text();
        form->SpeedButton2Click();
        QVERIFY(form->isHidden());
        QVERIFY(services->alphas.empty());
        QCOMPARE(form->HelloText->text(), before);
        form->N4Click();
        QVERIFY(form->isVisible());
    }

    void withoutNotificationAreaMinimisesInstead()
    {
        // With no notification area reported, the same exit button minimises the window and does
        // not hide it.
        services->tray = false;
        showForm("49");
        form->SpeedButton2Click();
        QVERIFY(!form->isHidden());
        QVERIFY(form->isMinimized());
    }

    void exitBehaviourCommands_data()
    {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("quit");
        QTest::addColumn<QString>("tray");
        QTest::addRow("Russian") << "0" << u8("Выход") << u8("Свернуть");
        QTest::addRow("English") << "1" << u8("Quit") << u8("Tray");
    }
    // N3Click and N2Click each store their OnExit value, check only their own item and relabel the
    // exit button in the form's language. Two clicks in a row are used so that both directions are
    // checked.
    void exitBehaviourCommands()
    {
        QFETCH(QString, lng);
        QFETCH(QString, quit);
        QFETCH(QString, tray);
        showForm("48", lng.toUtf8().constData());
        form->N3Click();
        QCOMPARE(services->read(kCommon, "OnExit"), "49");
        QVERIFY(form->N3->isChecked() && !form->N2->isChecked());
        QCOMPARE(form->SpeedButton2->text(), tray);
        form->N2Click();
        QCOMPARE(services->read(kCommon, "OnExit"), "48");
        QVERIFY(form->N2->isChecked() && !form->N3->isChecked());
        QCOMPARE(form->SpeedButton2->text(), quit);
    }

    // trigger() goes through the action's signal, so the connected handlers must keep the same
    // logic as the direct Click calls. Each N6 toggle stores 51 or 52 and calls the autostart
    // writer once, first with true and then with false.
    void menuTriggerKeepsHandlerLogic()
    {
        showForm("48");
        form->N3->trigger();
        QVERIFY(form->N3->isChecked() && !form->N2->isChecked());
        form->N6->trigger();
        QVERIFY(form->N6->isChecked());
        QCOMPARE(services->read(kCommon, "AutoStartInTray"), "51");
        form->N6->trigger();
        QVERIFY(!form->N6->isChecked());
        QCOMPARE(services->read(kCommon, "AutoStartInTray"), "52");
        QCOMPARE(services->autostartCalls, (std::vector<bool>{true, false}));
    }

    void autostartCheckAtStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<bool>("inTray");
        QTest::addColumn<int>("entryWrites");
        // An empty stored value leaves the key unwritten. A missing key and "0" are both rewritten
        // as 52. Only 51 hides the window and writes the autostart entry.
        QTest::addRow("51 goes to the tray") << "51" << true << "51" << true << 1;
        QTest::addRow("52 stays") << "52" << false << "52" << false << 0;
        QTest::addRow("missing becomes 52") << "" << false << "52" << false << 0;
        QTest::addRow("0 becomes 52") << "0" << false << "52" << false << 0;
    }
    void autostartCheckAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        QFETCH(QString, afterwards);
        QFETCH(bool, inTray);
        QFETCH(int, entryWrites);
        if (!stored.isEmpty())
            services->write(kCommon, "AutoStartInTray", stored.toStdString());
        showForm("48");
        // Timer8 was stopped in showForm, so the start-up check is run by hand. It must leave the
        // timer inactive.
        form->Timer8Timer();
        QCOMPARE(form->N6->isChecked(), checked);
        QCOMPARE(QString::fromStdString(services->read(kCommon, "AutoStartInTray")), afterwards);
        QCOMPARE(form->isHidden(), inTray);
        QCOMPARE(int(services->autostartCalls.size()), entryWrites);
        QVERIFY(!form->Timer8.isActive());
    }

    void exitMenuOpensOnlyAfterTheCheck()
    {
        showForm("48");
        // The signal is emitted directly. Before the start-up check has run, the exit menu stays
        // closed.
        emit form->SpeedButton2->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!form->PopupMenu2->isVisible());
        form->Timer8Timer();
        emit form->SpeedButton2->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(form->PopupMenu2->isVisible());
        form->PopupMenu2->close();
    }

    // The autostart entry cannot be written (its folder is a file): the
    // window still goes to the notification area, the error box shows once,
    // and the exit menu, where autostart is switched off, opens.
    void exitMenuOpensWhenTheAutostartWriteFails()
    {
#ifdef Q_OS_WIN
        QSKIP("the entry is an XDG file here");
#endif
        // A plain file named autostart takes the place of the folder the entry would be written
        // into, so the write fails.
        QTemporaryDir config;
        QFile folder(config.filePath(QStringLiteral("autostart")));
        QVERIFY(folder.open(QIODevice::WriteOnly));
        folder.close();
        const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The guard restores or unsets XDG_CONFIG_HOME even when a failed check returns early.
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("XDG_CONFIG_HOME", oldConfig);
            else
                qunsetenv("XDG_CONFIG_HOME");
        });
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // The real autostart writer replaces the fake one, so the failure comes from the
        // filesystem.
        services->autostartWrite = [](bool on) { quorvel::setAutostart(on, "/usr/bin/quorvel"); };
        services->write(kCommon, "AutoStartInTray", "51");
        showForm("48");
        // The real timer is started, so the check runs from the event loop. QTRY_COMPARE waits for
        // the first error, and the 50 ms wait then shows that no second error follows.
        form->Timer8.start();
        QTRY_COMPARE(services->errors.size(), 1);
        QTest::qWait(50);
        QCOMPARE(services->errors.size(), 1);
        QVERIFY(services->errors.first().contains(QStringLiteral("autostart")));
        QVERIFY(!form->Timer8.isActive());
        QVERIFY(form->isHidden());
        emit form->SpeedButton2->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(form->PopupMenu2->isVisible());
        form->PopupMenu2->close();
    }

    void closeFromTrayMenu()
    {
        // The window is first sent to the notification area. N5Click then closes it from there
        // with no fade.
        showForm("49");
        form->SpeedButton2Click();
        services->alphas.clear();
        form->N5Click();
        QVERIFY(!form->isVisible());
        QVERIFY(services->alphas.empty());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ExitTrayTest)
#include "exit_tray_test.moc"
