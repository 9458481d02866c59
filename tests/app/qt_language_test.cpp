// SPDX-License-Identifier: MIT
#include "desktop/app_services.h"
#include "desktop/qt_language.h"

#include <QAbstractButton>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Removes every ampersand, so a translated label such as "&Yes" compares equal to the plain "Yes"
// in the expected lists.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Returns the Yes text first and the No text second, the same order as kRussian and kEnglish; both
// buttons must exist because the result of button() is dereferenced directly.
QStringList yesNoOf(QMessageBox* box)
{
    return {withoutMnemonic(box->button(QMessageBox::Yes)->text()),
            withoutMnemonic(box->button(QMessageBox::No)->text())};
}

const QStringList kRussian{QStringLiteral("Да"), QStringLiteral("Нет")};
const QStringList kEnglish{QStringLiteral("Yes"), QStringLiteral("No")};

} // namespace

class QtLanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Flags applied one after another; the last one decides.
    void standardButtonsFollowTheFlag_data()
    {
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QStringList>("buttons");
        QTest::addRow("Russian") << QList<int>{0} << kRussian;
        QTest::addRow("English") << QList<int>{1} << kEnglish;
        // Only flag 1 gives English; this row and the next show that any other value, a negative
        // one included, gives Russian.
        QTest::addRow("any other value is Russian") << QList<int>{2} << kRussian;
        QTest::addRow("negative is Russian") << QList<int>{-1} << kRussian;
        QTest::addRow("English after Russian") << QList<int>{0, 1} << kEnglish;
        QTest::addRow("Russian after English") << QList<int>{1, 0} << kRussian;
        QTest::addRow("Russian twice, then English") << QList<int>{0, 0, 1} << kEnglish;
    }
    void standardButtonsFollowTheFlag()
    {
        QFETCH(QList<int>, flags);
        QFETCH(QStringList, buttons);
        // Uses Qt's installed translations directory, so the Russian rows need Qt's Russian
        // translation files to be present there.
        QtTextsLanguage language(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        for (int flag : flags)
            language.follow(quorvel::languageOf(flag));
        // The box is built after the last follow() call, so its standard buttons take their labels
        // from the final flag.
        QMessageBox box(QMessageBox::Question, QStringLiteral("q"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(yesNoOf(&box), buttons);
    }

    void missingTranslationsLeaveEnglish()
    {
        // The empty temporary directory holds no translation files, so follow() returns false and
        // the buttons keep Qt's built-in English labels.
        QTemporaryDir empty;
        QtTextsLanguage language(empty.path());
        QVERIFY(!language.follow(quorvel::Language::Russian));
        QMessageBox box(QMessageBox::Question, QStringLiteral("q"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(yesNoOf(&box), kEnglish);
    }

    // The program's own question box, read while it is open.
    void programQuestionBoxByLanguage_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("buttons");
        QTest::addRow("Russian") << 0 << kRussian;
        QTest::addRow("English") << 1 << kEnglish;
    }
    void programQuestionBoxByLanguage()
    {
        QFETCH(int, flag);
        QFETCH(QStringList, buttons);
        QTemporaryDir config;
        // Points XDG_CONFIG_HOME at a fresh directory, so configuration lookups that honour it
        // land in a throwaway place instead of the real one.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        AppServices services;
        followLanguageInQtTexts(quorvel::languageOf(flag));
        QStringList seen;
        // askYesNo blocks in the box's modal loop, so the check is queued on a zero-delay timer
        // that runs inside that loop, reads the open box and clicks No to end it.
        QTimer::singleShot(0, this, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            seen = yesNoOf(box);
            box->button(QMessageBox::No)->click();
        });
        // Clicking No makes askYesNo return false; seen is compared only afterwards because the
        // queued lambda fills it while the box is open.
        QVERIFY(!services.askYesNo(nullptr, QStringLiteral("Предупреждение"), QStringLiteral("?")));
        QCOMPARE(seen, buttons);
    }
};

QTEST_MAIN(QtLanguageTest)
#include "qt_language_test.moc"
