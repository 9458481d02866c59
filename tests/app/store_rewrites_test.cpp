// SPDX-License-Identifier: MIT
#include "fake_services.h"
#include "generator.h"
#include "widgets/gauge.h"
#include "windows/FirstTime.h"
#include "windows/InitTable.h"
#include "windows/Statistics.h"
#include "windows/location.h"
#include "windows/mainform.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using quorvel::kCommon;
using quorvel::kInit;
using quorvel::kUser;

namespace {

// Counts the renames onto the store file: one per durable rewrite.
class RewriteCounter {
public:
    // Watches the folder rather than the file, since a rename replaces the file; only the bare
    // file name is kept to match event names.
    explicit RewriteCounter(const std::string& filePath)
        : m_name(QFileInfo(QString::fromStdString(filePath)).fileName().toStdString())
        , m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        const std::string dir = QFileInfo(QString::fromStdString(filePath)).path().toStdString();
        // The creations in between keep the kernel from merging the renames.
        ::inotify_add_watch(m_fd, dir.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    // Closing the descriptor also drops the watch added in the constructor.
    ~RewriteCounter() { ::close(m_fd); }

    // Drains every queued event; the descriptor is non-blocking, so read stops the loop once the
    // queue is empty, and counts add up across calls.
    int count()
    {
        // Aligned so the casts below read inotify_event headers at a proper address.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Only IN_MOVED_TO events carrying the store's name count; the IN_CREATE events
                // are read and skipped.
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && m_name == event->name)
                    ++m_count;
                // Each record is a header followed by len bytes of name, so this steps to the next
                // record.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    std::string m_name;
    int m_fd;
    int m_count = 0;
};

using Decision = std::function<void(FakeServices&)>;

} // namespace

// Registers Decision as a QTest data column type.
Q_DECLARE_METATYPE(Decision)

class StoreRewritesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { quorvel::sharedGenerator().setState(1); }

    // Every value of one user decision reaches the disk in a single rewrite,
    // so a kill can never leave half a decision behind.
    void oneDecisionOneRewrite_data()
    {
        QTest::addColumn<Decision>("decision");
        QTest::addColumn<QStringList>("changed"); // section|name=value afterwards

        QTest::addRow("localisation OK") << Decision([](FakeServices& s) {
            TForm7 form(s);
            form.ComboBox1->setCurrentIndex(5);
            form.ComboBox2->setCurrentIndex(1);
            form.Button1Click();
        }) << QStringList{"Common|Location=Germany", "Common|Lng=1"};

        // The three pointers are captured by value; they point at string literals, so they stay
        // valid while the Decision lives.
        const auto personalise = [](const char* surname, const char* name, const char* middle) {
            return Decision([=](FakeServices& s) {
                TForm2 form(s);
                form.LabeledEdit1->setText(QString::fromUtf8(surname));
                form.LabeledEdit2->setText(QString::fromUtf8(name));
                form.LabeledEdit3->setText(QString::fromUtf8(middle));
                form.Button1Click();
            });
        };
        QTest::addRow("personalisation OK, three names")
            << personalise("Петров", "Иван", "Ильич")
            << QStringList{"User|Surname=Петров", "User|Name=Иван", "User|Middlename=Ильич",
                           "Common|Reg=22"};
        // With an empty middle name Reg keeps the seeded 5, while three names give 22.
        QTest::addRow("personalisation OK, two names")
            << personalise("Петров", "Иван", "")
            << QStringList{"User|Surname=Петров", "User|Name=Иван", "User|Middlename=", "Common|Reg=5"};

        // Against the seed: Requests goes from 9 to 0, d11 from 50 to 0 and Surname from "Old" to
        // empty.
        QTest::addRow("statistics reset") << Decision([](FakeServices& s) {
            TForm3 form(s);
            form.Button1Click();
        }) << QStringList{"Common|Requests=0", "Common|Reg=0", "Init|d11=0", "User|Surname="};

        QTest::addRow("regeneration save") << Decision([](FakeServices& s) {
            TForm4 form(s);
            // Gauge i gets progress i, so the save should write d1 as 1 through d11 as 11.
            for (int i = 1; i <= 11; ++i)
                form.gauge(i)->setProgress(i);
            form.Button3Click();
        }) << QStringList{"Init|d1=1", "Init|d11=11"};

        QTest::addRow("launch bookkeeping with the marker reset")
            << Decision([](FakeServices& s) {
                   // FormShow is called directly on a window that is not shown, with Marker seeded
                   // as 0.
                   TForm1 form(s);
                   form.FormShow();
               })
            << QStringList{"Common|Marker=65535", "Common|Started=1", "Common|Requests=0",
                           "Common|OnExit=48"};
    }
    void oneDecisionOneRewrite()
    {
        QFETCH(Decision, decision);
        QFETCH(QStringList, changed);
        // A new store per row, seeded before the counter exists, so the seeding writes are never
        // counted.
        FakeServices services;
        services.write(kCommon, "Reg", "5");
        services.write(kCommon, "Marker", "0");
        services.write(kCommon, "Requests", "9");
        services.write(kUser, "Surname", "Old");
        services.write(kUser, "Middlename", "Old");
        services.write(kInit, "d11", "50");
        RewriteCounter rewrites(services.filePath());

        decision(services);

        // No error dialog may have been asked for during the decision.
        QCOMPARE(services.errors, QStringList());
        // All the decision's values must arrive in exactly one rename onto the store file.
        QCOMPARE(rewrites.count(), 1);
        // Each row splits at "|" and "="; "User|Middlename=" gives an empty value, which an absent
        // entry fails because read returns "<missing>".
        for (const QString& row : changed) {
            const QStringList parts = row.split(QLatin1Char('|'));
            const QStringList nameValue = parts[1].split(QLatin1Char('='));
            QCOMPARE(QString::fromStdString(
                         services.read(parts[0].toStdString(), nameValue[0].toStdString())),
                     nameValue[1]);
        }
    }
};

QTEST_MAIN(StoreRewritesTest)
#include "store_rewrites_test.moc"
