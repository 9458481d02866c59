// SPDX-License-Identifier: MIT
#include "fake_services.h"
#include "test_text.h"
#include "widgets/speedbutton.h"
#include "windows/FirstTime.h"
#include "windows/location.h"
#include "windows/mainform.h"
#include "windows/Statistics.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>
#include <string>

using quorvel::kCommon;
using quorvel::kInit;
using quorvel::kUser;

namespace {

// Passes everything to the file registry and records the writes; value
// names in `foreignType` read back as a non-text value.
class RecordingRegistry : public quorvel::Registry {
public:
    // Holds the wrapped registry by reference only, so `inner` must outlive this object. Every
    // call is passed on to it, except reads of names in `foreignType`.
    explicit RecordingRegistry(quorvel::Registry& inner)
        : m_inner(inner)
    {
    }

    // `writeString` appends one entry per call, in call order, before passing the write on.
    // Deletes and key creation are not recorded. For example, writing "1" to Lng under
    // "SOFTWARE\\Quorvel\\Common" records "SOFTWARE\\Quorvel\\Common|Lng=1".
    QStringList writes; // "<key path>|<name>=<text>"
    // Matched on the value name alone, whatever the key path, so "AY" is affected under any key.
    std::set<std::string> foreignType;

    bool createKey(const std::string& keyPath) override { return m_inner.createKey(keyPath); }
    bool keyExists(const std::string& keyPath) override { return m_inner.keyExists(keyPath); }
    Value readValue(const std::string& keyPath, const std::string& name) override
    {
        // The inner store is not consulted for these names: the caller gets `Type::Other` with an
        // empty payload even when text is stored there. The store-error tests rely on this to get
        // "Invalid data type" errors.
        if (foreignType.count(name) != 0)
            return {Type::Other, {}};
        return m_inner.readValue(keyPath, name);
    }
    void writeString(const std::string& keyPath, const std::string& name,
                     const std::string& text) override
    {
        // Recording comes before forwarding. A write the inner registry then stores still appears
        // in `writes`, so the list and the stored state stay in step.
        writes << QString::fromStdString(keyPath + "|" + name + "=" + text);
        m_inner.writeString(keyPath, name, text);
    }
    void deleteValue(const std::string& keyPath, const std::string& name) override
    {
        // Unrecorded on purpose of the design here. `statisticsFill` removes a value this way
        // without changing the write list.
        m_inner.deleteValue(keyPath, name);
    }

private:
    quorvel::Registry& m_inner;
};

// Sends all registry traffic from code given these services through `recorder`. Reads, writes and
// deletes still reach the fake's own store.
class RecordingServices : public FakeServices {
public:
    // The qualified call skips virtual dispatch, so `recorder` wraps the base fake's registry
    // rather than itself. That base object is built before this member.
    RecordingRegistry recorder{FakeServices::registry()};
    quorvel::Registry& registry() override { return recorder; }
};

// The widget Tab moves to from `from`.
QWidget* nextTabStop(QWidget* from)
{
    // Walks the focus chain and skips every widget whose policy lacks the Tab bit. The walk stops
    // when it wraps round to `from`, so a widget with no other tab stop gets itself back. For
    // example, LabeledEdit3 leads to Button1.
    QWidget* next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// Runs `step` after `rounds` further passes of the event loop, so a loop that
// was told to quit meanwhile never gets to it.
void afterEventRounds(int rounds, QObject* context, std::function<void()> step)
{
    // Zero rounds runs `step` at once. Each further round posts a zero-delay single shot tied to
    // `context`, so `rounds` = 3 runs it on the third later pass. Pending steps are dropped if
    // `context` is destroyed first.
    if (rounds == 0) {
        step();
        return;
    }
    // The lambda is mutable so that `step` can be moved into the next round instead of copied.
    QTimer::singleShot(0, context, [rounds, context, step = std::move(step)]() mutable {
        afterEventRounds(rounds - 1, context, std::move(step));
    });
}

QString common(const char* name, const char* value)
{
    // Builds one entry in the recorder's format for the Common key. For example, `common("Lng",
    // "1")` gives "SOFTWARE\\Quorvel\\Common|Lng=1".
    return u8("SOFTWARE\\Quorvel\\Common|") + u8(name) + u8("=") + u8(value);
}

} // namespace

// Exercises three dialogs: TForm7 for country and language, TForm3 for statistics and TForm2 for
// owner names. Each test checks layout, stored values and key handling against a fresh recording
// fake.
class DialogsTest : public QObject {
    Q_OBJECT

private:
    // Recreated by `init` before every test function and every data row, so writes and stored
    // values never carry over.
    std::unique_ptr<RecordingServices> services;

    QString stored(const char* section, const char* name)
    {
        // The fake's text for a value. The tests expect "<missing>" where nothing was ever stored.
        return QString::fromStdString(services->read(section, name));
    }

private slots:
    void init() { services = std::make_unique<RecordingServices>(); }
    void cleanup() { services.reset(); }

    // ------------------------------------------------------------ TForm7

    void localisationLayout()
    {
        TForm7 form(*services);
        QCOMPARE(form.windowTitle(), u8("Localisation / Локализация"));
        QCOMPARE(form.size(), QSize(265, 173));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(form.Label1->text(), u8("Сhoose your country / Укажите страну:"));
        // Pins the first letter as Cyrillic U+0421, so a look-alike Latin C would fail although
        // both strings print the same.
        QCOMPARE(form.Label1->text().at(0).unicode(), char16_t(0x0421));
        QCOMPARE(form.Label2->text(), u8("Interface language / Язык интерфейса:"));
        QCOMPARE(form.ComboBox1->geometry(), QRect(64, 36, 145, 21));
        QCOMPARE(form.ComboBox2->geometry(), QRect(64, 96, 145, 21));
        QCOMPARE(form.Button1->geometry(), QRect(100, 140, 75, 25));
        QVERIFY(!form.ComboBox1->isEditable());
        QVERIFY(!form.ComboBox2->isEditable());
        QVERIFY(form.Button1->isDefault());

        QStringList countries;
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            countries << form.ComboBox1->itemText(i);
        // Order matters: the data rows use indices into this list, for example 19 for Sweden and 4
        // for Chech.
        const QStringList expected{"Russia",      "Austria", "Belgium",   "Bulgaria",  "Chech",
                                   "Germany",     "Danmark", "Estonia",   "Spain",     "Finland",
                                   "France",      "Hungary", "Kirgiziya", "Lithuania", "Latvia",
                                   "Netherlands", "Norway",  "Poland",    "Portugal",  "Sweden"};
        QCOMPARE(countries, expected);
        QCOMPARE(form.ComboBox1->currentText(), u8("Russia"));
        QCOMPARE(form.ComboBox2->count(), 2);
        QCOMPARE(form.ComboBox2->itemText(0), u8("Russian"));
        QCOMPARE(form.ComboBox2->itemText(1), u8("English"));
        QCOMPARE(form.ComboBox2->currentText(), u8("Russian"));

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.focusWidget(), form.ComboBox1);
    }

    void localisationStoresChoice_data()
    {
        // `country` and `language` are combo-box indices. `location` and `lng` are the texts
        // expected in the store; the language is stored as its index number.
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("lng");
        QTest::addRow("preselected, OK") << 0 << 0 << false << "Russia"
                                         << "0";
        QTest::addRow("preselected, Enter") << 0 << 0 << true << "Russia"
                                            << "0";
        QTest::addRow("Sweden in English, OK") << 19 << 1 << false << "Sweden"
                                               << "1";
        QTest::addRow("Chech in English, Enter") << 4 << 1 << true << "Chech"
                                                 << "1";
    }
    void localisationStoresChoice()
    {
        QFETCH(int, country);
        QFETCH(int, language);
        QFETCH(bool, byEnter);
        QFETCH(QString, location);
        QFETCH(QString, lng);
        // With `WA_DeleteOnClose`, a closing dialog deletes itself and the QPointer turns null.
        // That lets the test see whether the choice closed the dialog.
        QPointer<TForm7> form = new TForm7(*services);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->ComboBox1->setCurrentIndex(country);
        form->ComboBox2->setCurrentIndex(language);
        // Both branches must give the same writes, so Return pressed in the non-editable combo has
        // to reach the default button, Button1.
        if (byEnter)
            QTest::keyClick(form->ComboBox1, Qt::Key_Return);
        else
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Exactly two writes, in this order: Location as the country's text, then Lng as the
        // index. For example, Sweden in English gives Location=Sweden, Lng=1.
        QCOMPARE(services->recorder.writes,
                 QStringList({common("Location", location.toUtf8().constData()),
                              common("Lng", lng.toUtf8().constData())}));
        // Closed, which ends a first run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deletion is deferred, so the QPointer becomes null only after the posted DeferredDelete
        // events above have been sent.
        QVERIFY(form.isNull());
    }

    void localisationOpensMainWindowInChosenLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("startCaption");
        QTest::addRow("Russian") << 0 << u8("СТАРТ");
        QTest::addRow("English") << 1 << u8("START");
    }
    void localisationOpensMainWindowInChosenLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, startCaption);
        // Declared before `form`, so it is destroyed after the dialog that holds a pointer to it
        // through `setMainForm`.
        TForm1 mainForm(*services);
        TForm7 form(*services);
        form.setMainForm(&mainForm);
        form.show();
        form.ComboBox2->setCurrentIndex(language);

        bool dialogHidden = false;
        bool modal = false;
        QString caption;
        QString storedLng;
        // This runs only if `Button1Click` enters an event loop and does not return while the main
        // window is up. The lambda samples the state at that moment, then closes the main window,
        // which ends the wait. Had `Button1Click` returned without a loop, every flag would stay
        // false.
        QTimer::singleShot(0, &mainForm, [&] {
            dialogHidden = form.isHidden();
            // The main window must be visible and application-modal while the dialog waits.
            modal = mainForm.isVisible() && mainForm.windowModality() == Qt::ApplicationModal;
            caption = mainForm.SpeedButton1->text();
            // Lng is already stored by the time the main window runs, so the choice is written
            // before the main window opens.
            storedLng = stored(kCommon, "Lng");
            mainForm.close();
        });
        form.Button1Click();
        QVERIFY(dialogHidden);
        QVERIFY(modal);
        QCOMPARE(storedLng, QString::number(language));
        QCOMPARE(caption, startCaption);
        QCOMPARE(mainForm.languageFlag(), language);
        QVERIFY(mainForm.isHidden());
        QVERIFY(form.isHidden());
    }

    void localisationWaitsThroughTrayResidency()
    {
        TForm1 mainForm(*services);
        TForm7 form(*services);
        form.setMainForm(&mainForm);
        form.show();
        bool returned = false;
        bool waitedWhileInTray = false;
        // Hiding to the tray must not end the wait. Three event-loop passes later, `Button1Click`
        // has still not returned and the main window is hidden; only the close that follows lets
        // it return.
        QTimer::singleShot(0, &mainForm, [&] {
            mainForm.minimizeToTray();
            afterEventRounds(3, &mainForm, [&] {
                waitedWhileInTray = !returned && mainForm.isHidden();
                mainForm.close();
            });
        });
        form.Button1Click();
        // Set only after `Button1Click` returns, so the check inside the lambda sees false if the
        // dialog was still waiting.
        returned = true;
        QVERIFY(waitedWhileInTray);
    }

    void localisationOtherClosingStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ends");
        // `ends` says whether the dialog is deleted. Escape leaves the dialog open, while close
        // and reject both end it.
        QTest::addRow("window-system close") << "close" << true;
        QTest::addRow("reject") << "reject" << true;
        QTest::addRow("Escape does nothing") << "escape" << false;
    }
    void localisationOtherClosingStoresNothing()
    {
        QFETCH(QString, how);
        QFETCH(bool, ends);
        QPointer<TForm7> form = new TForm7(*services);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // A language is picked first, so any store of it would show in the write list.
        form->ComboBox2->setCurrentIndex(1);
        if (how == "close")
            form->close();
        else if (how == "reject")
            form->reject();
        else
            QTest::keyClick(form->ComboBox1, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(form.isNull(), ends);
        // No write at all, whichever way the dialog was left, and neither value exists afterwards.
        QVERIFY(services->recorder.writes.isEmpty());
        QCOMPARE(stored(kCommon, "Location"), u8("<missing>"));
        QCOMPARE(stored(kCommon, "Lng"), u8("<missing>"));
        // Deleting through the QPointer is a no-op when the dialog already deleted itself. It
        // frees the dialog in the Escape row.
        delete form;
    }

    // ------------------------------------------------------------ TForm3

    void statisticsLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        // Alignment is compared as an int after masking, so only the horizontal bits are checked,
        // whatever vertical alignment the label has.
        const int left = Qt::AlignLeft;
        const int right = Qt::AlignRight;
        const int centre = Qt::AlignHCenter;
        QTest::addRow("Label1") << "Label1" << QRect(20, 12, 97, 13) << left << true << u8("Установка:");
        QTest::addRow("Label6") << "Label6" << QRect(20, 120, 97, 13) << left << true
                                << u8("Ответов НЕТ:");
        QTest::addRow("Label23") << "Label23" << QRect(20, 144, 97, 13) << left << true
                                 << u8("Маркер версии:");
        // These captions span the dialog's full 275-pixel width and are centred.
        QTest::addRow("Label17") << "Label17" << QRect(0, 172, 275, 13) << centre << true
                                 << u8("Владелец копии:");
        QTest::addRow("Label37") << "Label37" << QRect(0, 260, 275, 13) << centre << true
                                 << u8("Инициализатор:");
        QTest::addRow("Label32") << "Label32" << QRect(188, 32, 13, 13) << left << false << "@";
        QTest::addRow("Label34") << "Label34" << QRect(243, 12, 4, 13) << left << false << ":";
        QTest::addRow("Label9") << "Label9" << QRect(156, 12, 25, 13) << left << false << "0000";
        QTest::addRow("Label25") << "Label25" << QRect(208, 12, 13, 13) << right << false << "00";
        QTest::addRow("Label29") << "Label29" << QRect(228, 32, 13, 13) << centre << false << "00";
        QTest::addRow("Label24") << "Label24" << QRect(124, 144, 33, 13) << left << false << "65535";
        QTest::addRow("Label20") << "Label20" << QRect(56, 232, 177, 13) << left << false
                                 << u8("Отчество");
        QTest::addRow("Label38") << "Label38" << QRect(8, 280, 18, 13) << centre << false << "100";
        QTest::addRow("Label48") << "Label48" << QRect(248, 280, 18, 13) << centre << false << "100";
    }
    void statisticsLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(int, align);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        TForm3 form(*services);
        // Looked up by object name, so renaming a label fails the check below.
        const auto* label = form.findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->geometry(), rect);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), align);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->text(), text);
    }

    void statisticsWindow()
    {
        TForm3 form(*services);
        QCOMPARE(form.windowTitle(), u8("Инфо"));
        QCOMPARE(form.size(), QSize(275, 344));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        // A fixed background colour and an 11-pixel font are part of the expected look.
        QCOMPARE(form.palette().color(QPalette::Window), QColor(212, 208, 200));
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.Button1->text(), u8("Сброс"));
        QCOMPARE(form.Button1->geometry(), QRect(20, 308, 73, 25));
        QCOMPARE(form.Button2->text(), u8("OK"));
        QCOMPARE(form.Button2->geometry(), QRect(184, 308, 73, 25));
        QVERIFY(form.Button2->isDefault());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Focus starts on Button2, the default button.
        QCOMPARE(form.focusWidget(), form.Button2);
    }

    void statisticsFill_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("storedText");
        // Each row is named "<label> <value>", for example "Label13 Started". `design` is the
        // label's text before any stored value; `storedText` is written to the store and must
        // appear verbatim.
        const auto row = [](const char* label, const char* section, const char* value,
                            const char* design, const char* text) {
            QTest::addRow("%s %s", label, value)
                << u8(label) << u8(section) << u8(value) << u8(design) << u8(text);
        };
        row("Label13", kCommon, "Started", "65535", "12");
        row("Label14", kCommon, "Requests", "65535", "340");
        row("Label15", kCommon, "AY", "65535", "170");
        row("Label16", kCommon, "AN", "65535", "169");
        row("Label24", kCommon, "Marker", "65535", "65535");
        row("Label7", kCommon, "FDay", "00", "5");
        row("Label8", kCommon, "FMonth", "00", "3");
        row("Label9", kCommon, "FYear", "0000", "2010");
        row("Label10", kCommon, "LDay", "00", "31");
        row("Label11", kCommon, "LMonth", "00", "12");
        row("Label12", kCommon, "LYear", "0000", "2025");
        row("Label25", kCommon, "FHr", "00", "9");
        row("Label26", kCommon, "FMn", "00", "7");
        // A non-numeric text such as "03x", and the empty Middlename row, show that stored text is
        // displayed unchanged, with no parsing or padding.
        row("Label27", kCommon, "FSc", "00", "03x");
        row("Label28", kCommon, "LHr", "00", "23");
        row("Label29", kCommon, "LMn", "00", "0");
        row("Label30", kCommon, "LSc", "00", "59");
        row("Label18", kUser, "Surname", "Фамилия", "Иванов");
        row("Label19", kUser, "Name", "Имя", "Пётр");
        row("Label20", kUser, "Middlename", "Отчество", "");
        row("Label38", kInit, "d1", "100", "1");
        row("Label42", kInit, "d5", "100", "55");
        row("Label48", kInit, "d11", "100", "99");
    }
    void statisticsFill()
    {
        QFETCH(QString, label);
        QFETCH(QString, section);
        QFETCH(QString, value);
        QFETCH(QString, design);
        QFETCH(QString, storedText);
        TForm3 form(*services);
        auto* target = form.findChild<QLabel*>(label);
        QVERIFY(target != nullptr);

        // A fill over an empty store leaves every label at its design text.
        form.FormShow();
        QCOMPARE(target->text(), design);

        services->write(section.toStdString(), value.toStdString(), storedText.toStdString());
        // Showing the dialog fills it again: the label now shows what was just written.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(target->text(), storedText);

        // A value gone later leaves what the label showed last.
        form.hide();
        // Deleting through `registry()` bypasses the write list. A value that vanishes neither
        // blanks the label nor counts as an error.
        services->registry().deleteValue("SOFTWARE\\Quorvel\\" + section.toStdString(),
                                         value.toStdString());
        form.show();
        QCOMPARE(target->text(), storedText);
        QVERIFY(services->errors.isEmpty());
    }

    // AY is read third. Started and Requests fill; AY reports one error; AN is never reached, so
    // it keeps "65535" although 9 is stored.
    void statisticsFillStopsAtStoreError()
    {
        services->write(kCommon, "Started", "7");
        services->write(kCommon, "Requests", "8");
        services->write(kCommon, "AN", "9");
        services->recorder.foreignType.insert("AY");
        TForm3 form(*services);
        form.FormShow();
        QCOMPARE(services->errors, QStringList{u8("Invalid data type for 'AY'")});
        QCOMPARE(form.Label13->text(), u8("7"));
        QCOMPARE(form.Label14->text(), u8("8"));
        QCOMPARE(form.Label15->text(), u8("65535"));
        QCOMPARE(form.Label16->text(), u8("65535"));
    }

    // The clock is set to 2010-03-05 09:07:03 and its read count zeroed. The reset must take one
    // reading and write 6 + 12 + 11 + 3 values in a fixed order.
    void statisticsReset()
    {
        services->write(kCommon, "Reg", "22");
        services->write(kCommon, "Requests", "40");
        services->write(kUser, "Surname", "Иванов");
        services->write(kInit, "d3", "77");
        services->recorder.writes.clear();
        services->fakeClock.value = {2010, 3, 5, 9, 7, 3};
        services->fakeClock.reads = 0;
        TForm3 form(*services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Label18->text(), u8("Иванов"));

        QTest::mouseClick(form.Button1, Qt::LeftButton);

        // Exactly one clock read, so the first and last timestamps written below are identical.
        QCOMPARE(services->fakeClock.reads, 1);
        QStringList expected;
        for (const char* name : {"Reg", "Requests", "AY", "AN", "Marker", "Started"})
            expected << common(name, "0");
        // Dates go first then last. Times go last then first: LHr, LMn, LSc come before FHr, FMn,
        // FSc. Numbers are written without padding, so the seconds are "3", not "03".
        expected << common("FDay", "5") << common("FMonth", "3") << common("FYear", "2010")
                 << common("LDay", "5") << common("LMonth", "3") << common("LYear", "2010")
                 << common("LHr", "9") << common("LMn", "7") << common("LSc", "3") << common("FHr", "9")
                 << common("FMn", "7") << common("FSc", "3");
        // Index values d1 to d11 under the Init key, each reset to "0".
        for (int k = 1; k <= 11; ++k)
            expected << u8("SOFTWARE\\Quorvel\\Init|d%1=0").arg(k);
        for (const char* name : {"Surname", "Name", "Middlename"})
            expected << u8("SOFTWARE\\Quorvel\\User|") + u8(name) + u8("=");
        QCOMPARE(services->recorder.writes, expected);

        // Resetting leaves the dialog open; the labels are refreshed from the new stored values.
        QVERIFY(form.isVisible());
        for (QLabel* zero : {form.Label13, form.Label14, form.Label15, form.Label16, form.Label24})
            QCOMPARE(zero->text(), u8("0"));
        const std::pair<QLabel*, const char*> dateTime[] = {
            {form.Label7, "5"},  {form.Label8, "3"},     {form.Label9, "2010"}, {form.Label10, "5"},
            {form.Label11, "3"}, {form.Label12, "2010"}, {form.Label25, "9"},   {form.Label26, "7"},
            {form.Label27, "3"}, {form.Label28, "9"},    {form.Label29, "7"},   {form.Label30, "3"}};
        for (const auto& [label, text] : dateTime)
            QCOMPARE(label->text(), u8(text));
        for (QLabel* owner : {form.Label18, form.Label19, form.Label20})
            QCOMPARE(owner->text(), QString());
        for (QLabel* index :
             {form.Label38, form.Label39, form.Label40, form.Label41, form.Label42, form.Label43,
              form.Label44, form.Label45, form.Label46, form.Label47, form.Label48})
            QCOMPARE(index->text(), u8("0"));
        QVERIFY(services->errors.isEmpty());
    }

    void statisticsResetStopsAtStoreError()
    {
        services->write(kUser, "Surname", "Иванов");
        TForm3 form(*services);
        form.FormShow();
        // Marked only after the first fill, so that fill succeeds and shows "Иванов".
        services->recorder.foreignType.insert("Started");
        form.Button1Click();
        QCOMPARE(services->errors, QStringList{u8("Invalid data type for 'Started'")});
        // All 32 reset writes still happen. Only the refresh afterwards meets the Started error.
        QCOMPARE(services->recorder.writes.size(), 6 + 12 + 11 + 3);
        // The refresh stopped at its first row; nothing after it ran.
        QCOMPARE(form.Label18->text(), u8("Иванов"));
        // Label38 keeps its design text "100" although d1 now holds "0".
        QCOMPARE(form.Label38->text(), u8("100"));
    }

    void statisticsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addRow("Escape does nothing") << int(Qt::Key_Escape) << false;
        QTest::addRow("Enter closes") << int(Qt::Key_Return) << true;
    }
    void statisticsKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        TForm3 form(*services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The key goes to whichever widget has focus, which is Button2 on first show.
        QTest::keyClick(form.focusWidget(), Qt::Key(key));
        QCOMPARE(form.isHidden(), closes);
        if (closes)
            QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // ------------------------------------------------------------ TForm2

    void personalisationLayout()
    {
        TForm2 form(*services);
        QCOMPARE(form.windowTitle(), u8("Персонализация"));
        QCOMPARE(form.size(), QSize(403, 213));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(212, 208, 200));
        QCOMPARE(form.Image1->geometry(), QRect(12, 16, 61, 61));
        QCOMPARE(form.Image1->pixmap().size(), QSize(61, 61));
        QCOMPARE(form.Label1->geometry(), QRect(88, 24, 301, 45));
        QVERIFY(form.Label1->wordWrap());
        QVERIFY(form.Label1->font().bold());
        QCOMPARE(form.Label1->text(),
                 u8("Чтобы программа отображала Вас как зарегистрированного владельца этой "
                    "копии, пожалуйста заполните следующие поля:"));
        // Each entry holds an edit, its caption label, the shared x position and the caption text.
        const std::tuple<QLineEdit*, QLabel*, int, const char*> edits[] = {
            {form.LabeledEdit1, form.LabeledEdit1Label, 12, "Фамилия"},
            {form.LabeledEdit2, form.LabeledEdit2Label, 140, "Имя"},
            {form.LabeledEdit3, form.LabeledEdit3Label, 268, "Отчество"}};
        for (const auto& [edit, label, x, caption] : edits) {
            QCOMPARE(edit->geometry(), QRect(x, 104, 121, 21));
            QCOMPARE(label->text(), u8(caption));
            QCOMPARE(label->x(), x);
            // QRect::bottom is top + height − 1, so adding 1 gives the label's lower edge, and
            // there is a 3-pixel gap to the edit. For example, an edit at y 104 needs a label
            // bottom of 100.
            QCOMPARE(label->geometry().bottom() + 1 + 3, edit->y());
            QVERIFY(edit->text().isEmpty());
        }
        QCOMPARE(form.Label2->text(), u8("* Персонализация не является обязательной"));
        QCOMPARE(form.Label2->geometry(), QRect(164, 148, 226, 14));
        QVERIFY(form.Label2->font().italic());
        QCOMPARE(form.Label2->font().family(), u8("Times New Roman"));
        QCOMPARE(form.Button1->geometry(), QRect(152, 176, 121, 25));
        QCOMPARE(form.Button1->text(), u8("OK"));
        QVERIFY(form.Button1->isDefault());
        // Tab cycles edit 1 → edit 2 → edit 3 → Button1 and back to edit 1.
        QCOMPARE(nextTabStop(form.LabeledEdit1), form.LabeledEdit2);
        QCOMPARE(nextTabStop(form.LabeledEdit2), form.LabeledEdit3);
        QCOMPARE(nextTabStop(form.LabeledEdit3), form.Button1);
        QCOMPARE(nextTabStop(form.Button1), form.LabeledEdit1);
    }

    void personalisationStores_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("middlename");
        // An empty `regBefore` means Reg is not stored before the dialog runs. `writesReg` says
        // whether Reg=22 is written; `regAfter` is the Reg text expected afterwards.
        QTest::addColumn<QString>("regBefore");
        QTest::addColumn<bool>("writesReg");
        QTest::addColumn<QString>("regAfter");
        QTest::addRow("three names")
            << u8("Иванов") << u8("Пётр") << u8("Сидорович") << "0" << true << "22";
        QTest::addRow("two names keep 22") << u8("Иванов") << u8("Пётр") << ""
                                           << "22" << false << "22";
        QTest::addRow("two names keep 5") << u8("Иванов") << u8("Пётр") << ""
                                          << "5" << false << "5";
        // Reg=22 is written only when all three fields are non-empty. A single space counts as
        // filled; an empty field suppresses the write and keeps the earlier Reg, or leaves it
        // missing.
        QTest::addRow("name missing") << u8("Иванов") << "" << u8("Сидорович") << "7" << false << "7";
        QTest::addRow("single spaces count") << " "
                                             << " "
                                             << " "
                                             << "" << true << "22";
        QTest::addRow("three empty") << ""
                                     << ""
                                     << ""
                                     << "" << false << "<missing>";
    }
    void personalisationStores()
    {
        QFETCH(QString, surname);
        QFETCH(QString, name);
        QFETCH(QString, middlename);
        QFETCH(QString, regBefore);
        QFETCH(bool, writesReg);
        QFETCH(QString, regAfter);
        if (!regBefore.isEmpty())
            services->write(kCommon, "Reg", regBefore.toStdString());
        // Cleared so the list holds only the dialog's own writes.
        services->recorder.writes.clear();
        TForm2 form(*services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.LabeledEdit1->setText(surname);
        form.LabeledEdit2->setText(name);
        form.LabeledEdit3->setText(middlename);
        // Return in the last edit triggers the default button and stores the names.
        QTest::keyClick(form.LabeledEdit3, Qt::Key_Return);

        // These entries spell the path "Software", while the Common writes elsewhere use
        // "SOFTWARE". All three names are written even when empty.
        QStringList expected{u8("Software\\Quorvel\\User|Surname=") + surname,
                             u8("Software\\Quorvel\\User|Name=") + name,
                             u8("Software\\Quorvel\\User|Middlename=") + middlename};
        if (writesReg)
            expected << u8("Software\\Quorvel\\Common|Reg=22");
        QCOMPARE(services->recorder.writes, expected);
        // The same key as everywhere else.
        QCOMPARE(stored(kUser, "Surname"), surname);
        QCOMPARE(stored(kUser, "Middlename"), middlename);
        QCOMPARE(stored(kCommon, "Reg"), regAfter);
        // Storing also hides the dialog.
        QVERIFY(form.isHidden());
    }

    void personalisationIgnoresEscape()
    {
        TForm2 form(*services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.LabeledEdit1->setText(u8("Иванов"));
        // Escape neither closes the dialog nor stores the typed surname.
        QTest::keyClick(form.LabeledEdit1, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QVERIFY(services->recorder.writes.isEmpty());
    }
};

// Creates the application object and runs every private slot in order, calling `init` and
// `cleanup` around each one.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
