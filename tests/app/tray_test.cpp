// SPDX-License-Identifier: MIT
#include "desktop/tray.h"
#include "fake_services.h"
#include "windows/FirstTime.h"
#include "windows/Help.h"
#include "windows/InitTable.h"
#include "windows/location.h"
#include "windows/mainform.h"
#include "windows/Statistics.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using quorvel::kCommon;
using quorvel::kInit;

Q_DECLARE_METATYPE(Tray::Host)
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

class TrayTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;

    void showForm(const char* autostart = "52")
    {
        services->write(kCommon, "Marker", "65535");
        services->write(kCommon, "OnExit", "49");
        services->write(kCommon, "AutoStartInTray", autostart);
        form = std::make_unique<TForm1>(*services);
        form->Timer8.stop();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void createDialogs()
    {
        form2 = std::make_unique<TForm2>(*services);
        form3 = std::make_unique<TForm3>(*services);
        form4 = std::make_unique<TForm4>(*services);
        form5 = std::make_unique<TForm5>(*services);
        QObject::connect(form5.get(), &TForm5::skinChosen, form.get(), &TForm1::LoadSkin);
        form->setDialogs(form2.get(), form3.get(), form4.get(), form5.get());
    }

    // Opens a window of the main form modally and runs `whileOpen` inside
    // its loop; returns once the modal call has returned.
    void whileModal(const std::function<void()>& open, const std::function<void()>& whileOpen)
    {
        QTimer::singleShot(0, form.get(), whileOpen);
        open();
    }

private slots:
    void init() { services = std::make_unique<FakeServices>(); }
    void cleanup()
    {
        form5.reset();
        form4.reset();
        form3.reset();
        form2.reset();
        form.reset();
        services.reset();
    }

    // XEmbed areas and native ones report a double-click, a D-Bus host one
    // activation with no double-click. A D-Bus host that draws no menu asks
    // for one (Qt's XEmbed icon opens its menu itself).
    void activationByHost_data()
    {
        QTest::addColumn<Tray::Host>("host");
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<bool>("restores");
        QTest::addColumn<bool>("menu");
        using R = QSystemTrayIcon;
        QTest::addRow("XEmbed click") << Tray::Host::XEmbed << R::Trigger << false << false;
        QTest::addRow("XEmbed double-click") << Tray::Host::XEmbed << R::DoubleClick << true << false;
        QTest::addRow("XEmbed right click") << Tray::Host::XEmbed << R::Context << false << false;
        QTest::addRow("D-Bus activation") << Tray::Host::StatusNotifier << R::Trigger << true << false;
        QTest::addRow("D-Bus middle click")
            << Tray::Host::StatusNotifier << R::MiddleClick << false << false;
        QTest::addRow("D-Bus context menu") << Tray::Host::StatusNotifier << R::Context << false << true;
        QTest::addRow("native click") << Tray::Host::Native << R::Trigger << false << false;
        QTest::addRow("native double-click") << Tray::Host::Native << R::DoubleClick << true << false;
    }
    void activationByHost()
    {
        QFETCH(Tray::Host, host);
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(bool, restores);
        QFETCH(bool, menu);
        showForm();
        form->tray()->setHostProbe([host] { return host; });
        form->SpeedButton2Click();
        QVERIFY(form->isHidden());
        emit form->TrayIcon1()->activated(reason);
        QCOMPARE(form->isVisible(), restores);
        QCOMPARE(form->tray()->inArea(), !restores);
        QCOMPARE(form->PopupMenu3->isVisible(), menu);
        form->PopupMenu3->hide();
    }

    // Autostart hid the window without an area, so it is minimised; an area
    // that comes up later takes it only within the first minute and only
    // while the user has left it minimised.
    void lateAreaTakesTheFallback_data()
    {
        QTest::addColumn<qint64>("uptime");
        QTest::addColumn<bool>("userRestored");
        QTest::addColumn<bool>("movesIn");
        QTest::addRow("area after 30 s") << qint64(30'000) << false << true;
        QTest::addRow("area just before a minute") << qint64(59'999) << false << true;
        QTest::addRow("area after a minute") << qint64(60'000) << false << false;
        QTest::addRow("restored by the user first") << qint64(30'000) << true << false;
    }
    void lateAreaTakesTheFallback()
    {
        QFETCH(qint64, uptime);
        QFETCH(bool, userRestored);
        QFETCH(bool, movesIn);
        services->tray = false;
        showForm("51");
        form->tray()->setUptime([uptime] { return uptime; });
        form->Timer8Timer();
        QVERIFY(form->isMinimized() && !form->isHidden());
        QVERIFY(form->tray()->movePending());
        if (userRestored)
            form->showNormal();
        services->tray = true;
        form->tray()->areaChanged();
        QCOMPARE(form->isHidden(), movesIn);
        QCOMPARE(form->tray()->inArea(), movesIn);
        if (!movesIn)
            QCOMPARE(form->isMinimized(), !userRestored);
    }

    // The area going away gives the window back minimised; a returning area
    // takes it again, however long the program has run.
    void areaGoneGivesTheWindowBack()
    {
        showForm();
        form->tray()->setUptime([] { return qint64(300'000); });
        form->SpeedButton2Click();
        QVERIFY(form->tray()->inArea());
        services->tray = false;
        form->tray()->areaChanged();
        QVERIFY(!form->isHidden());
        QVERIFY(form->isMinimized());
        QVERIFY(!form->tray()->inArea());
        services->tray = true;
        form->tray()->areaChanged();
        QVERIFY(form->isHidden());
        QVERIFY(form->tray()->inArea());
    }

    // Wayland reports no minimised state: whether the user brought back the
    // window that the program minimised for want of an area is read from the
    // focus. Brought back, it stays on screen when an area comes; left
    // alone, it moves into the area.
    void userShownStaysWithoutMinimiseReported_data()
    {
        QTest::addColumn<QString>("putAway");
        QTest::addColumn<bool>("broughtBack");
        for (const char* putAway : {"exit button", "start into the area", "area gone"}) {
            QTest::addRow("%s, left alone", putAway) << QString::fromLatin1(putAway) << false;
            QTest::addRow("%s, brought back", putAway) << QString::fromLatin1(putAway) << true;
        }
    }
    void userShownStaysWithoutMinimiseReported()
    {
        QFETCH(QString, putAway);
        QFETCH(bool, broughtBack);
        services->tray = putAway == "area gone";
        showForm(putAway == "start into the area" ? "51" : "52");
        Tray& tray = *form->tray();
        tray.setMinimiseReported([] { return false; });
        tray.setUptime([] { return qint64(30'000); });
        form->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), form->windowHandle());
        if (putAway == "exit button") {
            form->SpeedButton2Click();
        } else if (putAway == "start into the area") {
            form->Timer8Timer();
        } else {
            form->SpeedButton2Click();
            QVERIFY(tray.inArea());
            services->tray = false;
            tray.areaChanged();
            QVERIFY(!tray.inArea());
        }
        QVERIFY(tray.movePending());
        // The compositor takes the focus away from the minimised window.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), elsewhere.windowHandle());
        if (broughtBack) {
            form->activateWindow();
            QTRY_COMPARE(QGuiApplication::focusWindow(), form->windowHandle());
        }
        services->tray = true;
        tray.areaChanged();
        QCOMPARE(form->isHidden(), !broughtBack);
        QCOMPARE(tray.inArea(), !broughtBack);
    }

    // "Закрыть" while a dialog is modal: the dialog goes as its cancel would,
    // nothing of it is stored, and the main window closes.
    void closeThroughModalDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("boxOnTop");
        QTest::addRow("running regeneration") << "regeneration" << false;
        QTest::addRow("running regeneration under a box") << "regeneration" << true;
        QTest::addRow("information window") << "information" << false;
        QTest::addRow("statistics window") << "statistics" << false;
        QTest::addRow("personalisation dialog") << "personalisation" << false;
    }
    void closeThroughModalDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, boxOnTop);
        services->write(kInit, "d1", "42");
        showForm();
        createDialogs();
        QDialog* opened = nullptr;
        bool closedAtOnce = true;
        const auto closeFromMenu = [&] {
            form->N5->trigger();
            closedAtOnce = form->isHidden();
        };
        whileModal(
            [&] {
                if (dialog == "regeneration")
                    form->N1Click();
                else if (dialog == "information")
                    form->SpeedButton3Click();
                else if (dialog == "statistics")
                    for (int i = 0; i < 12; ++i)
                        form->YesNoLabelContextPopup();
                else
                    form->N9Click();
            },
            [&] {
                opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == "regeneration") {
                    services->answers = {true};
                    form4->Button1Click();
                    QVERIFY(form4->regenerationRunning());
                }
                if (!boxOnTop) {
                    closeFromMenu();
                    return;
                }
                QTimer::singleShot(0, form.get(), closeFromMenu);
                QMessageBox::question(form4.get(), QStringLiteral("?"), QStringLiteral("?"));
            });
        QVERIFY(opened != nullptr);
        QVERIFY(opened->isHidden());
        // The main window waits until the dialog's own code has gone on.
        QVERIFY(!closedAtOnce);
        QTRY_VERIFY(form->isHidden());
        QVERIFY(!form4->regenerationRunning());
        QCOMPARE(form4->Button1->text(), QString::fromUtf8("Регенерировать"));
        QCOMPARE(services->read(kInit, "d1"), "42");
        QCOMPARE(services->read(kInit, "d2"), "<missing>");
    }

    void closeWithoutDialogIsImmediate()
    {
        showForm();
        form->SpeedButton2Click();
        form->N5Click();
        QVERIFY(form->isHidden());
        QVERIFY(!form->isVisible());
    }

    // Restore while a dialog is modal brings both back, the dialog in front
    // and still the modal one: it takes the input and "Закрыть" dismisses it
    // first. In the first session the main window is modal itself.
    void restoreBringsTheDialogForward_data()
    {
        QTest::addColumn<bool>("firstSession");
        QTest::addRow("later session") << false;
        QTest::addRow("first session") << true;
    }
    void restoreBringsTheDialogForward()
    {
        QFETCH(bool, firstSession);
        services->write(kCommon, "Marker", "65535");
        services->write(kCommon, "OnExit", "49");
        services->write(kCommon, "AutoStartInTray", "52");
        form = std::make_unique<TForm1>(*services);
        form->Timer8.stop();
        if (firstSession)
            form->setWindowModality(Qt::ApplicationModal);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        createDialogs();
        bool bothShown = false;
        QWidget* active = nullptr;
        QWidget* modal = nullptr;
        whileModal([&] { form->SpeedButton3Click(); },
                   [&] {
                       form->minimizeToTray();
                       form->N4Click();
                       bothShown = form->isVisible() && form5->isVisible();
                       if (QTest::qWaitFor([&] { return QApplication::activeWindow() == form5.get(); }))
                           active = QApplication::activeWindow();
                       modal = QApplication::activeModalWidget();
                       form->N5Click();
                       // Ends the dialog's loop should "Закрыть" not reach it.
                       QTimer::singleShot(5000, form5.get(), [&] { form5->reject(); });
                   });
        QVERIFY(bothShown);
        QCOMPARE(active, form5.get());
        QCOMPARE(modal, form5.get());
        QVERIFY(form5->isHidden());
        QTRY_VERIFY(form->isHidden());
        QCOMPARE(form->windowModality(), firstSession ? Qt::ApplicationModal : Qt::NonModal);
    }

    // Before the language is chosen the main window is not set up: restore
    // brings the localisation dialog forward and "Закрыть" closes it.
    void localisationDialogBeforeTheChoice()
    {
        form = std::make_unique<TForm1>(*services);
        form->Timer8.stop();
        TForm7 form7(*services);
        form7.setMainForm(form.get());
        form->setLocalisationDialog(&form7);
        form7.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form7));
        form->N4Click();
        QVERIFY(form->isHidden());
        QTRY_COMPARE(QApplication::activeWindow(), &form7);
        form->N5Click();
        QVERIFY(form7.isHidden());
        QCOMPARE(services->read(kCommon, "Location"), "<missing>");
        QCOMPARE(services->read(kCommon, "Started"), "<missing>");
    }
};

QTEST_MAIN(TrayTest)
#include "tray_test.moc"
