// SPDX-License-Identifier: MIT
// The whole store file after each path that writes a lot at once, compared
// byte for byte with files recorded before the store rules moved out of the windows.
#include "fake_services.h"
#include "generator.h"
#include "windows/InitTable.h"
#include "windows/Statistics.h"
#include "windows/mainform.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using quorvel::kCommon;
using quorvel::kInit;
using quorvel::kUser;

namespace {

using Seed = std::vector<std::pair<std::string, std::string>>; // "Section/Name" -> text

// Splits each key at its first slash, so "Common/Location" is written as section "Common", name
// "Location"; the entries are written one by one in the vector's order.
void seedStore(FakeServices& services, const Seed& seed)
{
    for (const auto& [path, text] : seed) {
        const auto slash = path.find('/');
        services.write(path.substr(0, slash), path.substr(slash + 1), text);
    }
}

// An unopenable or missing file reads as an empty array, which compareWithRecorded reports as "no
// store file was written" when it is the store.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Registers Seed so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Seed)

class StorePathsTest : public QObject {
    Q_OBJECT

private:
    // Made new in init and dropped in cleanup, so each test function and each data row starts with
    // its own temporary folder and store.
    std::unique_ptr<FakeServices> services;

    // Shows the main window as a launch does, autostart check included.
    std::unique_ptr<TForm1> launch()
    {
        auto form = std::make_unique<TForm1>(*services);
        form->show();
        // A window that is never exposed gives null, which every caller turns into a failure with
        // QVERIFY.
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        // Runs the pending Timer8 step at once, so its writes are in the file before the
        // comparison; when Timer8 is not active nothing more happens.
        if (form->Timer8.isActive())
            form->Timer8Timer();
        return form;
    }

    // The store file must equal the recorded one; on a difference the file
    // is left beside the test for review.
    void compareWithRecorded(const QString& fixture)
    {
        const QByteArray actual = readFile(QString::fromStdString(services->filePath()));
        // If the fixture is not found the path is empty, readFile then gives an empty expected
        // array and the comparison below fails.
        const QString recorded = QFINDTESTDATA("store_fixtures/" + fixture);
        QVERIFY2(!actual.isEmpty(), "no store file was written");
        const QByteArray expected = readFile(recorded);
        if (actual != expected) {
            // The copy goes to the working folder under the fixture's name plus ".actual", for
            // example first_launch.reg.actual.
            QFile out(QDir::current().filePath(fixture + QStringLiteral(".actual")));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        // Compared as text so a failure prints both contents; the byte comparison above only
        // decides whether the copy is written.
        QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(expected));
    }

private slots:
    void init()
    {
        services = std::make_unique<FakeServices>();
        // Fixed date and generator state make every value the windows derive from the time or the
        // generator match the recordings.
        services->fakeClock.value = {2026, 3, 5, 9, 7, 3};
        quorvel::sharedGenerator().setState(1);
    }
    void cleanup() { services.reset(); }

    void launchBookkeeping_data()
    {
        QTest::addColumn<Seed>("seed");
        QTest::addColumn<QString>("fixture");
        QTest::addRow("first launch")
            << Seed{{"Common/Location", "Russia"}, {"Common/Lng", "0"}} << "first_launch.reg";
        QTest::addRow("later launch, exit and autostart repaired")
            << Seed{{"Common/Lng", "1"},
                    {"Common/Marker", "65535"},
                    {"Common/Started", "41"},
                    {"Common/OnExit", "50"},
                    {"Common/AutoStartInTray", "0"},
                    {"Common/Skin", "4"},
                    {"Init/d10", "3"},
                    {"Init/d11", "99"}}
            << "later_launch.reg";
        // Same Marker reset shape as the next row, but Reg 22 here and Reg 21 there, so the two
        // fixtures differ in what the launch leaves in Reg.
        QTest::addRow("launch after a reset keeps Reg 22") << Seed{
            {"Common/Marker", "0"},    {"Common/Reg", "22"},      {"Common/Started", "7"},
            {"Common/OnExit", "49"},   {"Common/Requests", "12"}, {"Common/AutoStartInTray", "52"},
            {"User/Surname", "Ivanov"}} << "reset_launch_reg22.reg";
        // Started holds "x", not a number, so this fixture also records what the launch writes
        // over an unreadable count.
        QTest::addRow("launch after a reset writes Reg 0 over 21")
            << Seed{{"Common/Marker", "12"}, {"Common/Reg", "21"}, {"Common/Started", "x"}}
            << "reset_launch_reg21.reg";
    }
    void launchBookkeeping()
    {
        QFETCH(Seed, seed);
        QFETCH(QString, fixture);
        seedStore(*services, seed);
        auto form = launch();
        QVERIFY(form);
        compareWithRecorded(fixture);
    }

    void answerRuns()
    {
        auto form = launch();
        QVERIFY(form);
        // Three runs from fixed generator states: both answers are counted.
        for (std::uint32_t state : {1u, 2u, 3u}) {
            // Each run starts from its own generator state, so the answers it produces are the
            // same on every test run.
            quorvel::sharedGenerator().setState(state);
            form->SpeedButton1Click();
            // Timer3 is driven by hand, the same 100 ticks for every run, instead of waiting on
            // the real timer.
            for (int tick = 0; tick < 100; ++tick)
                form->Timer3Timer();
        }
        compareWithRecorded(QStringLiteral("answer_runs.reg"));
    }

    void statisticsReset_data()
    {
        QTest::addColumn<bool>("launchedBefore");
        QTest::addColumn<QString>("fixture");
        QTest::addRow("after a launch") << true << "statistics_reset.reg";
        // Every value is new here, so the file shows the order of the writes.
        QTest::addRow("on a store without statistics") << false << "statistics_reset_fresh.reg";
    }
    void statisticsReset()
    {
        QFETCH(bool, launchedBefore);
        QFETCH(QString, fixture);
        // Lng is set in both rows, so only the launch and the user names separate the two
        // fixtures.
        services->write(kCommon, "Lng", "0");
        if (launchedBefore) {
            QVERIFY(launch());
            services->write(kUser, "Surname", "Petrov");
            services->write(kUser, "Name", "Pyotr");
        }
        // The clock moves after the launch, so any time the reset writes differs from the times
        // written at launch.
        services->fakeClock.value = {2027, 12, 31, 23, 59, 58};
        TForm3 form(*services);
        form.Button1Click();
        compareWithRecorded(fixture);
    }

    void regenerationSave()
    {
        QVERIFY(launch());
        TForm4 form(*services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Queues one Yes for the next askYesNo; any later question gets No because the queue is
        // then empty.
        services->answers.push_back(true);
        form.Button1Click();
        QVERIFY(form.regenerationRunning());
        using Handler = void (TForm4::*)();
        const Handler handlers[] = {&TForm4::Timer1Timer,  &TForm4::Timer2Timer, &TForm4::Timer3Timer,
                                    &TForm4::Timer4Timer,  &TForm4::Timer5Timer, &TForm4::Timer6Timer,
                                    &TForm4::Timer7Timer,  &TForm4::Timer8Timer, &TForm4::Timer9Timer,
                                    &TForm4::Timer10Timer, &TForm4::Timer11Timer};
        // Handler i is called 13 * i times: Timer1Timer 13 times, Timer11Timer 143 times.
        for (int i = 1; i <= 11; ++i)
            for (int n = 0; n < 13 * i; ++n)
                (form.*handlers[i - 1])();
        // After 256 Timer12 ticks the regeneration must have stopped, which the next check
        // requires before saving.
        for (int tick = 0; tick < 256; ++tick)
            form.Timer12Timer();
        QVERIFY(!form.regenerationRunning());
        form.Button3Click();
        compareWithRecorded(QStringLiteral("regeneration_save.reg"));
    }
};

// QTEST_MAIN creates the application object the shown windows need.
QTEST_MAIN(StorePathsTest)
#include "store_paths_test.moc"
