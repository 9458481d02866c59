// SPDX-License-Identifier: MIT
#include "content.h"
#include "fake_services.h"
#include "generator.h"
#include "test_text.h"
#include "widgets/clicklabel.h"
#include "widgets/stretchimage.h"
#include "windows/Help.h"
#include "windows/mainform.h"
#include "windows/skin_chooser.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using quorvel::kCommon;
namespace content = quorvel::content;

// Each slot runs against a fresh TForm5 built in init over fake services and a hand-driven clock,
// so tests never share stored settings, generator state or window state.
class InformationTest : public QObject {
    Q_OBJECT

private:
    // The fake records what the form does: stored settings, alpha values, pauses, opened addresses
    // and errors. Tests read these records instead of real effects.
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<TForm5> form;
    // Clock value the form reads through setMilliseconds; tests move it by hand to simulate time
    // passing while the window is hidden.
    qint64 now = 0;

    // Shows without running the event loop, so no real pulse tick interferes.
    void showForm() { form->show(); }

    // Returns the number (1 to 12) of the only checked radio button, 0 when none is checked, and
    // -1 as soon as a second checked one turns up. A comparison with an expected number therefore
    // fails both on no choice and on a double choice.
    int checkedButton() const
    {
        int checked = 0;
        for (int n = 1; n <= 12; ++n) {
            if (form->radioButton(n)->isChecked()) {
                if (checked != 0)
                    return -1;
                checked = n;
            }
        }
        return checked;
    }

    // Like checkedButton: returns null both when no panel is visible and when more than one is, so
    // the QVERIFY on its result catches either case.
    QFrame* visiblePanel() const
    {
        QFrame* visible = nullptr;
        for (QFrame* panel : {form->Panel1, form->Panel5, form->Panel8}) {
            if (!panel->isHidden()) {
                if (visible != nullptr)
                    return nullptr;
                visible = panel;
            }
        }
        return visible;
    }

    // Only sections 2, 5 and 6 have enabled buttons (see layout); any other number gives null, and
    // clicking through it would crash the test.
    QToolButton* sectionButton(int number) const
    {
        switch (number) {
        case 2: return form->SpeedButton2;
        case 5: return form->SpeedButton5;
        case 6: return form->SpeedButton6;
        }
        return nullptr;
    }

private slots:
    // The shared generator is reset before the form exists, so every draw the form makes on
    // showing starts from the same state in every test.
    void init()
    {
        services = std::make_unique<FakeServices>();
        quorvel::sharedGenerator().setState(1);
        form = std::make_unique<TForm5>(*services);
        now = 0;
        // The form takes its time from `now` instead of a real clock, which lets the pulse tests
        // state exact elapsed milliseconds.
        form->setMilliseconds([this] { return now; });
    }
    void cleanup()
    {
        // The form goes first so it never outlives the services it was built over.
        form.reset();
        services.reset();
    }

    void layout()
    {
        QCOMPARE(form->windowTitle(), u8("Информация"));
        QCOMPARE(form->size(), QSize(549, 385));
        // There is no close button in the title bar; the window closes only through Button1 or Esc
        // (see fadeAndClose).
        QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(form->Label69->text(), u8("--+-**-+--"));
        QCOMPARE(form->Label42->text(), u8("п р о г р а м м а   д а ё т   о т в е т"));
        QCOMPARE(form->Label46->font().pixelSize(), 32);
        QCOMPARE(form->Button1->toolTip(), u8("Скрыть инфо"));
        QCOMPARE(form->Label58->text(), qs(content::productHost()));
        QVERIFY(form->SpeedButton2->isEnabled() && form->SpeedButton5->isEnabled()
                && form->SpeedButton6->isEnabled());
        // Every other section button stays disabled, so only sections 2, 5 and 6 can be reached.
        for (QToolButton* disabled :
             {form->SpeedButton1, form->SpeedButton3, form->SpeedButton4, form->SpeedButton7,
              form->SpeedButton8, form->SpeedButton9, form->SpeedButton10})
            QVERIFY(!disabled->isEnabled());
        QVERIFY(!form->RadioButton12->isEnabled());
        QCOMPARE(form->RadioButton12->text(), u8("Зодиакально *"));
        QCOMPARE(form->RadioButton12->geometry(), QRect(292, 260, 101, 17));
        QCOMPARE(form->Panel1->geometry(), QRect(116, 48, 429, 329));
    }

    // Skin numbers do not map to preview names one to one: skin 7 uses Image8 and skin 10 uses
    // Image7.
    void previewsPairedWithSkins_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("place");
        QTest::addRow("skin 1") << 1 << "Image1" << QPoint(28, 16);
        QTest::addRow("skin 4") << 4 << "Image4" << QPoint(28, 244);
        QTest::addRow("skin 7") << 7 << "Image8" << QPoint(160, 168);
        QTest::addRow("skin 8") << 8 << "Image9" << QPoint(160, 244);
        QTest::addRow("skin 9") << 9 << "Image10" << QPoint(288, 16);
        QTest::addRow("skin 10") << 10 << "Image7" << QPoint(292, 92);
        QTest::addRow("skin 11") << 11 << "Image11" << QPoint(292, 168);
    }
    void previewsPairedWithSkins()
    {
        QFETCH(int, skin);
        QFETCH(QString, control);
        QFETCH(QPoint, place);
        QLabel* preview = form->preview(skin);
        QCOMPARE(preview->objectName(), control);
        QCOMPARE(preview->geometry(), QRect(place, QSize(101, 53)));
        // Each radio button shares the top-left corner of its preview, so the button sits over the
        // picture's corner.
        QCOMPARE(form->radioButton(skin)->geometry(), QRect(place, QSize(13, 17)));
        // Looking the name up among the form's children yields the same label that preview()
        // returns.
        QCOMPARE(form->findChild<QLabel*>(control), preview);
    }

    // Rows map a stored Skin text to the radio button checked after showing. Out-of-range numbers
    // (0, -3, 13), a missing key and non-numeric text all fall back to 12, and 12 is then written
    // back.
    void chooserAtShowing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("storedAfter");
        QTest::addRow("1") << "1" << 1 << "1";
        QTest::addRow("7") << "7" << 7 << "7";
        QTest::addRow("10") << "10" << 10 << "10";
        QTest::addRow("11") << "11" << 11 << "11";
        QTest::addRow("12") << "12" << 12 << "12";
        QTest::addRow("0") << "0" << 12 << "12";
        QTest::addRow("-3") << "-3" << 12 << "12";
        QTest::addRow("13") << "13" << 12 << "12";
        // An empty stored value means the test writes no key at all.
        QTest::addRow("missing") << "" << 12 << "12";
        QTest::addRow("abc") << "abc" << 12 << "12";
    }
    void chooserAtShowing()
    {
        QFETCH(QString, stored);
        QFETCH(int, checked);
        QFETCH(QString, storedAfter);
        if (!stored.isEmpty())
            services->write(kCommon, "Skin", stored.toStdString());
        showForm();
        QCOMPARE(checkedButton(), checked);
        QCOMPARE(QString::fromStdString(services->read(kCommon, "Skin")), storedAfter);
        // Even unusable stored values must not be reported as errors.
        QVERIFY(services->errors.isEmpty());
    }

    // With skin 11 stored, clicking skin 7 or 2 must store that number and make the connected main
    // form show only that picture.
    void choiceRunsTheSkinRoutine_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("shownPicture");
        QTest::addRow("skin 7") << 7 << 7;
        QTest::addRow("skin 2") << 2 << 2;
    }
    void choiceRunsTheSkinRoutine()
    {
        QFETCH(int, skin);
        QFETCH(int, shownPicture);
        services->write(kCommon, "Skin", "11");
        TForm1 mainForm(*services);
        // skinChosen reaches the main form only through this connection; without it no picture
        // would change.
        QObject::connect(form.get(), &TForm5::skinChosen, &mainForm, &TForm1::LoadSkin);
        showForm();
        QCOMPARE(checkedButton(), 11);
        // Picture 11 is already shown at full size before any click.
        QCOMPARE(mainForm.image(11)->size(), QSize(486, 240));

        form->radioButton(skin)->click();
        QCOMPARE(services->read(kCommon, "Skin"), std::to_string(skin));
        QCOMPARE(checkedButton(), skin);
        // Pictures run 1 to 11. For skin 7, picture 7 is 486×240 and the other ten are 0×0.
        for (int n = 1; n <= 11; ++n)
            QCOMPARE(mainForm.image(n)->size(), n == shownPicture ? QSize(486, 240) : QSize(0, 0));
    }

    void checkedButtonWritesNothing_data()
    {
        QTest::addColumn<bool>("reshow");
        QTest::addRow("click on the checked button") << false;
        QTest::addRow("showing again with the same number") << true;
    }
    void checkedButtonWritesNothing()
    {
        QFETCH(bool, reshow);
        services->write(kCommon, "Skin", "5");
        showForm();
        QCOMPARE(checkedButton(), 5);
        // The same number written differently shows whether anything writes it again.
        services->write(kCommon, "Skin", "05");
        if (reshow) {
            form->hide();
            showForm();
        } else {
            form->RadioButton5->click();
        }
        QCOMPARE(checkedButton(), 5);
        // The text is still "05", so neither clicking the checked button nor showing again with
        // the same number wrote the setting back.
        QCOMPARE(services->read(kCommon, "Skin"), "05");
    }

    // The chooser on its own: each entry that becomes checked is chosen once,
    // whether by a click or by the stored value; 12 is the zodiac entry.
    void chooserSignalsNewEntries()
    {
        // Trace: select(5) gives 5. The second select(5) and the click on 5 give nothing, as 5 is
        // already checked. select(0) gives 12, the click on 3 gives 3, select(13) gives 12, and
        // select(11) gives 11.
        SkinChooser chooser;
        QSignalSpy spy(&chooser, &SkinChooser::chosen);
        chooser.select(5);
        chooser.select(5);
        chooser.radioButton(5)->click();
        chooser.select(0);
        chooser.radioButton(3)->click();
        chooser.select(13);
        chooser.select(11);
        QList<int> chosen;
        for (const QList<QVariant>& call : spy)
            chosen << call.at(0).toInt();
        QCOMPARE(chosen, (QList<int>{5, 12, 3, 12, 11}));
        // Sums the numbers of all checked buttons; a lone checked 11 yields 11.
        int checked = 0;
        for (int n = 1; n <= 12; ++n)
            checked += chooser.radioButton(n)->isChecked() ? n : 0;
        QCOMPARE(checked, 11);
        QCOMPARE(chooser.radioButton(12)->text(), u8("Зодиакально *"));
        QCOMPARE(chooser.footnote()->text(),
                 u8("* Случайный выбор скина при смене задиакального периода"));
    }

    // The disabled zodiac button must ignore a real mouse click inside its 13×17 box. The choice
    // stays 3 and the store keeps "3".
    void disabledZodiacCannotBeClicked()
    {
        services->write(kCommon, "Skin", "3");
        showForm();
        QTest::mouseClick(form->RadioButton12, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(checkedButton(), 3);
        QCOMPARE(services->read(kCommon, "Skin"), "3");
    }

    // Rows show the label clamped to 2009–2010: 2008 and 2009 give 2009, while 2010 and 2026 give
    // 2010.
    void yearLabel_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("label");
        QTest::addRow("2008") << 2008 << "2009";
        QTest::addRow("2009") << 2009 << "2009";
        QTest::addRow("2010") << 2010 << "2010";
        QTest::addRow("2026") << 2026 << "2010";
    }
    void yearLabel()
    {
        QFETCH(int, year);
        QFETCH(QString, label);
        // Before the first showing the label reads 2009, whatever the clock says.
        QCOMPARE(form->Label2->text(), u8("2009"));
        services->fakeClock.value.year = year;
        showForm();
        QCOMPARE(form->Label2->text(), label);
        // Showing sets the window alpha exactly once, to fully opaque.
        QCOMPARE(services->alphas, std::vector<int>{255});
    }

    // Each row presses section buttons in order and names the single visible panel and its
    // position. Any press moves the panels from y 48 to y 52, including pressing "interface" (2),
    // which keeps Panel1.
    void sections_data()
    {
        QTest::addColumn<QList<int>>("pressed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QPoint>("place");
        QTest::addRow("none pressed") << QList<int>{} << "Panel1" << QPoint(116, 48);
        QTest::addRow("partners") << QList<int>{5} << "Panel8" << QPoint(116, 52);
        QTest::addRow("SMS") << QList<int>{6} << "Panel5" << QPoint(116, 52);
        QTest::addRow("interface moves down") << QList<int>{2} << "Panel1" << QPoint(116, 52);
        QTest::addRow("partners, SMS, partners") << QList<int>{5, 6, 5} << "Panel8" << QPoint(116, 52);
        QTest::addRow("SMS, then interface") << QList<int>{6, 2} << "Panel1" << QPoint(116, 52);
    }
    void sections()
    {
        QFETCH(QList<int>, pressed);
        QFETCH(QString, shown);
        QFETCH(QPoint, place);
        showForm();
        for (int number : pressed)
            sectionButton(number)->click();
        QFrame* panel = visiblePanel();
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->objectName(), shown);
        QCOMPARE(panel->pos(), place);

        // Hiding and showing again must keep both the chosen panel and its moved position.
        form->Button1Click();
        QVERIFY(!form->isVisible());
        showForm();
        QCOMPARE(visiblePanel(), panel);
        QCOMPARE(panel->pos(), place);
    }

    // A probe generator mirrors the shared one, so the test can predict which joke each showing
    // picks.
    void joke_data()
    {
        QTest::addColumn<std::uint32_t>("state");
        QTest::addRow("initial state") << 1u;
        QTest::addRow("state 77") << 77u;
        QTest::addRow("state 4000000000") << 4000000000u;
    }
    void joke()
    {
        QFETCH(std::uint32_t, state);
        quorvel::Generator probe;
        probe.setState(state);
        for (int showing = 0; showing < 3; ++showing) {
            // The shared state is resynced to the probe before each showing, so any drift from one
            // showing cannot mask another.
            quorvel::sharedGenerator().setState(probe.state());
            // Each showing picks joke draw % 50 from the list of 50.
            const int k = probe.draw() % 50;
            showForm();
            QCOMPARE(form->Label69->text(), qs(content::kJokes.at(k)));
            // Equal states afterwards prove the showing made exactly one draw.
            QCOMPARE(quorvel::sharedGenerator().state(), probe.state());
            form->hide();
        }
    }

    // One row per joke index 0 to 49.
    void jokeFitsItsBox_data()
    {
        QTest::addColumn<int>("k");
        for (int k = 0; k < 50; ++k)
            QTest::addRow("joke %d", k) << k;
    }
    void jokeFitsItsBox()
    {
        QFETCH(int, k);
        std::uint32_t state = 1;
        // Searches upward from state 1 for a state whose first draw % 50 equals k. The loop has no
        // bound and ends only once such a state is found.
        for (;; ++state) {
            quorvel::Generator probe;
            probe.setState(state);
            if (probe.draw() % 50 == k)
                break;
        }
        quorvel::sharedGenerator().setState(state);
        showForm();
        QCOMPARE(form->Label69->text(), qs(content::kJokes.at(k)));
        // The wrapped joke needs no more height at its current width than the label has.
        QVERIFY(form->Label69->heightForWidth(form->Label69->width()) <= form->Label69->height());
    }

    void fixedTextsFit()
    {
        // Wrapping widgets are checked by height at their width, the others by the width their
        // size hint needs. QVERIFY2 names the failing widget.
        for (QWidget* widget : std::initializer_list<QWidget*>{form->Label42, form->Label46,
                                                               form->RadioButton12, form->Label54})
            QVERIFY2(widget->hasHeightForWidth()
                         ? widget->heightForWidth(widget->width()) <= widget->height()
                         : widget->sizeHint().width() <= widget->width(),
                     qPrintable(widget->objectName()));
    }

    // Label58 links to the product site. Partner k (1 to 9) uses label Label(12+k), so Label13 to
    // Label21, with address kPartners[k-1].
    void links_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::addRow("product site") << "Label58" << qs(content::productUrl());
        for (int k = 1; k <= 9; ++k)
            QTest::addRow("partner %d", k)
                << QStringLiteral("Label%1").arg(12 + k) << qs(content::kPartners.at(k - 1).address);
    }
    void links()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        showForm();
        // Opens the partners section first, as button 5 does in sections.
        form->SpeedButton5Click();
        auto* link = form->findChild<ClickLabel*>(label);
        QVERIFY(link != nullptr);
        // A right click opens nothing.
        QTest::mouseClick(link, Qt::RightButton);
        QVERIFY(services->addresses.isEmpty());
        // Not on the press, and not when the button comes up off the link.
        QTest::mousePress(link, Qt::LeftButton);
        QVERIFY(services->addresses.isEmpty());
        // Releasing 4 px past the right edge, off the link, must not count as a click.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 4, 3));
        QVERIFY(services->addresses.isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        // Only the full left click opens exactly one address, and the window stays open after it.
        QCOMPARE(services->addresses, QStringList{address});
        QVERIFY(form->isVisible());
    }

    void partnerRows()
    {
        for (int k = 1; k <= 9; ++k) {
            // Rows are 32 px apart starting at 16; for example k = 4 gives top 16 + 32·3 = 112.
            const int top = 16 + 32 * (k - 1);
            QCOMPARE(form->partnerLink(k)->text(), qs(content::kPartners.at(k - 1).host));
            QCOMPARE(form->partnerLink(k)->y(), top);
            // Row 2 starts at x 16 and the others at 24. Rows 2 and 3 are 113 wide, the rest 101.
            QCOMPARE(form->partnerLink(k)->x(), k == 2 ? 16 : 24);
            QCOMPARE(form->partnerLink(k)->width(), k == 2 || k == 3 ? 113 : 101);
            QCOMPARE(form->partnerDescription(k)->text(), qs(content::kPartners.at(k - 1).description));
            QCOMPARE(form->partnerDescription(k)->pos(), QPoint(160, top));
        }
    }

    void fadeAndClose_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addRow("Esc") << true;
        QTest::addRow("Скрыть инфо") << false;
    }
    void fadeAndClose()
    {
        QFETCH(bool, escape);
        showForm();
        // Drops the alpha recorded on showing, so only the fade's values are compared.
        services->alphas.clear();
        if (escape)
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            form->Button1->click();
        std::vector<int> alphas;
        // The fade runs 100 % down to 5 % in steps of 5, which is 20 steps. Each step's alpha is
        // a·255/100 in integer arithmetic: 100 gives 255, and 5 gives 1275/100 = 12.
        for (int a = 100; a >= 5; a -= 5)
            alphas.push_back(a * 255 / 100);
        QCOMPARE(services->alphas, alphas);
        QCOMPARE(services->alphas.back(), 12);
        // Each of the 20 alpha steps is followed by one pause of 10.
        QCOMPARE(services->pauses, std::vector<int>(20, 10));
        QVERIFY(!form->isVisible());
        // Closing also stops the pulse timer.
        QVERIFY(!form->Timer1.isActive());
    }

    // Rows follow one tick per 2 ms hidden, starting at level 1 and rising. The level rises to 255
    // on tick 254 and turns on tick 255 without changing. It falls back to 1 and turns there too,
    // giving a 510-tick cycle. A minute is 30000 ticks; 30000 mod 510 = 420 ticks, which is 255 up
    // and 165 down to 90.
    void pulseAfterHiddenInterval_data()
    {
        QTest::addColumn<int>("shownTicks");
        QTest::addColumn<qint64>("hiddenMs");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("rising");
        QTest::addRow("no time hidden") << 0 << qint64(0) << 1 << true;
        QTest::addRow("1 ms is no tick") << 0 << qint64(1) << 1 << true;
        QTest::addRow("20 ms, 10 ticks") << 0 << qint64(20) << 11 << true;
        QTest::addRow("254 ticks reach white") << 0 << qint64(508) << 255 << true;
        QTest::addRow("255 ticks turn down") << 0 << qint64(510) << 255 << false;
        QTest::addRow("300 ticks on the way down") << 0 << qint64(600) << 210 << false;
        QTest::addRow("one cycle") << 0 << qint64(1020) << 1 << true;
        QTest::addRow("a minute") << 0 << qint64(60000) << 90 << false;
        // Shown 100 ticks gives 101 rising. 200 ms hidden adds 100 ticks, making 201.
        QTest::addRow("shown 100 ticks, hidden 100") << 100 << qint64(200) << 201 << true;
        // From 251, four ticks reach 255, the fifth turns, and five more fall to 250.
        QTest::addRow("shown 250 ticks, hidden 10") << 250 << qint64(20) << 250 << false;
    }
    void pulseAfterHiddenInterval()
    {
        QFETCH(int, shownTicks);
        QFETCH(qint64, hiddenMs);
        QFETCH(int, level);
        QFETCH(bool, rising);
        // The shown ticks are driven directly, not through the clock. `now` is set only before
        // hiding, so the hidden interval counts from the hide.
        if (shownTicks > 0) {
            showForm();
            QCOMPARE(form->pulseLevel(), 1);
            for (int i = 0; i < shownTicks; ++i)
                form->Timer1Timer();
            now = 5000;
            form->hide();
        }
        // The timer must be idle while hidden or before the first showing; the catch-up happens on
        // showing instead.
        QVERIFY(!form->Timer1.isActive());
        now += hiddenMs;
        showForm();
        QVERIFY(form->Timer1.isActive());
        QCOMPARE(form->pulseLevel(), level);
        QCOMPARE(form->pulseRising(), rising);
        // Both pulsing labels take the level as an equal-channel grey.
        const QColor grey(level, level, level);
        QCOMPARE(form->Label42->palette().color(QPalette::WindowText), grey);
        QCOMPARE(form->Label46->palette().color(QPalette::WindowText), grey);
    }

    // Drives the pulse timer directly without showing; levels are recorded after each tick,
    // starting from 1 rising.
    void pulseTurnsAtBothEnds()
    {
        std::vector<int> levels;
        for (int i = 0; i < 512; ++i) {
            form->Timer1Timer();
            levels.push_back(form->pulseLevel());
        }
        // Index i holds the level after tick i+1: the top is reached at 253, held at 254, and
        // falls from 255. The bottom is reached at 508, held at 509, and rises again at 510.
        QCOMPARE(levels.at(0), 2);
        QCOMPARE(levels.at(253), 255);
        QCOMPARE(levels.at(254), 255);
        QCOMPARE(levels.at(255), 254);
        QCOMPARE(levels.at(507), 2);
        QCOMPARE(levels.at(508), 1);
        QCOMPARE(levels.at(509), 1);
        QCOMPARE(levels.at(510), 2);
    }
};

QTEST_MAIN(InformationTest)
#include "information_test.moc"
