// SPDX-License-Identifier: MIT
#include "desktop/design_fonts.h"
#include "font_warmup.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// The font as the windows asked for it before the look-up: the Windows
// names, and the library's own search for what stands in for them.
QFont windowsNamed(const QStringList& families, QFont::StyleHint hint, int pixels, bool bold,
                   bool italic)
{
    QFont font;
    // The whole list is set, with the hint below, so Qt's own fallback search picks the family, as
    // it did before the look-up existed.
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QImage drawn(const QFont& font)
{
    // The canvas and text are fixed, and the text mixes Cyrillic, Latin, digits and punctuation.
    // Equal images then mean equal glyphs in both scripts at this size.
    QImage image(260, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Ответ: ДА? Quorvel 100%"));
    return image;
}

quorvel::FontRequest request(std::vector<std::string> families, quorvel::FontKind kind)
{
    return {std::move(families), kind, false};
}

} // namespace

// Declaring the metatype lets DesignFace be used as a QTest data column.
Q_DECLARE_METATYPE(DesignFace)

class DesignFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The look-ups for every design font run here, and join waits for them, so each designFont
        // call below finds its answer.
        quorvel::FontWarmUp warmUp(designFontRequests());
        warmUp.join();
    }

    // The looked-up family draws exactly what the Windows name drew.
    void sameTextAsTheWindowsName_data()
    {
        QTest::addColumn<DesignFace>("face");
        QTest::addColumn<QStringList>("windowsFamilies");
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        const QStringList times{QStringLiteral("Times New Roman")};
        const QStringList msSans{QStringLiteral("MS Sans Serif")};
        const QStringList msSansOrLiberation{QStringLiteral("MS Sans Serif"),
                                             QStringLiteral("Liberation Sans")};
        // Each row pairs a face with the Windows family list, style hint, pixel size and weight it
        // replaces. The dialogs row gives two names, so the fallback order matters there too.
        QTest::addRow("answer label")
            << DesignFace::TimesNewRoman << times << int(QFont::Serif) << 11 << true << false;
        QTest::addRow("text panel") << DesignFace::TimesNewRoman << times << int(QFont::Serif) << 24
                                    << true << true;
        QTest::addRow("start button") << DesignFace::Arial << QStringList{QStringLiteral("Arial")}
                                      << int(QFont::SansSerif) << 32 << true << false;
        QTest::addRow("plus button")
            << DesignFace::CourierNew << QStringList{QStringLiteral("Courier New")}
            << int(QFont::TypeWriter) << 24 << true << false;
        QTest::addRow("dialogs") << DesignFace::MsSansSerifOrLiberation << msSansOrLiberation
                                 << int(QFont::SansSerif) << 11 << false << false;
        QTest::addRow("regeneration")
            << DesignFace::MsSansSerif << msSans << int(QFont::SansSerif) << 11 << false << false;
    }
    void sameTextAsTheWindowsName()
    {
        QFETCH(DesignFace, face);
        QFETCH(QStringList, windowsFamilies);
        QFETCH(int, hint);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFont ours = designFont(face, pixels, bold, italic);
        const QFont windows = windowsNamed(windowsFamilies, QFont::StyleHint(hint), pixels, bold,
                                           italic);
        // One family: a second one would bring back the search at every face.
        QCOMPARE(ours.families().size(), 1);
        // QFontInfo reports the family Qt actually resolved, so this compares what is drawn, not
        // the names asked for.
        QCOMPARE(QFontInfo(ours).family(), QFontInfo(windows).family());
        QCOMPARE(QFontInfo(ours).pixelSize(), pixels);
        QCOMPARE(QFontInfo(ours).bold(), bold);
        QCOMPARE(QFontInfo(ours).italic(), italic);
        // The rendered images must match pixel for pixel.
        QCOMPARE(drawn(ours), drawn(windows));
    }

    void lookUpRules()
    {
        using quorvel::FontKind;
        // An installed family resolves to itself even when asked for as Serif: the kind matters
        // only when no name is installed.
        const auto installed = request({"Liberation Sans"}, FontKind::Serif);
        // The first name is missing, so the second, installed one is the answer.
        const auto secondInstalled = request({"No Such Family Qz", "Liberation Mono"},
                                             FontKind::SansSerif);
        const auto missingSerif = request({"No Such Family Qz"}, FontKind::Serif);
        const auto missingAny = request({"No Such Family Qz"}, FontKind::Unspecified);
        {
            // Leaving this block ends warmUp; the results are read only after that.
            quorvel::FontWarmUp warmUp({installed, secondInstalled, missingSerif, missingAny});
            // Nothing is known before the join.
            QVERIFY(quorvel::installedFamily(missingSerif).empty());
        }
        QCOMPARE(quorvel::installedFamily(installed), std::string("Liberation Sans"));
        QCOMPARE(quorvel::installedFamily(secondInstalled), std::string("Liberation Mono"));
        const QString serif = QString::fromStdString(quorvel::installedFamily(missingSerif));
        // A missing family resolves to whatever Qt's own look-up picks for the same hint. The
        // Serif and AnyStyle answers must differ, which shows that the kind is passed on.
        QCOMPARE(serif,
                 QFontInfo(
                     windowsNamed({QStringLiteral("No Such Family Qz")}, QFont::Serif, 12, false, false))
                     .family());
        const QString any = QString::fromStdString(quorvel::installedFamily(missingAny));
        QCOMPARE(any,
                 QFontInfo(windowsNamed({QStringLiteral("No Such Family Qz")}, QFont::AnyStyle, 12,
                                        false, false))
                     .family());
        QVERIFY(serif != any);
        // A request nobody looked up keeps the names as they are.
        QVERIFY(quorvel::installedFamily(request({"Arial"}, FontKind::Serif)).empty());
    }

    void desktopDefaultFont()
    {
        const QFont before = QApplication::font();
        QFont generic(QStringLiteral("Sans Serif"));
        generic.setPointSize(9);
        // "Sans Serif" is a generic name that Qt resolves to a real family. That resolved family
        // is what the application font must carry afterwards, at the same 9 points.
        QApplication::setFont(generic);
        const QString drawnWith = QFontInfo(generic).family();
        followDesktopFontStandIn();
        QCOMPARE(QApplication::font().families(), QStringList{drawnWith});
        QCOMPARE(QApplication::font().pointSize(), 9);
        // The resolved name must differ from the generic one, or the check above would prove
        // nothing.
        QVERIFY(drawnWith != QStringLiteral("Sans Serif"));

        // A desktop font that exists stays as the desktop set it.
        QFont themed(QStringLiteral("Liberation Serif"));
        themed.setPointSize(11);
        QApplication::setFont(themed);
        followDesktopFontStandIn();
        // The whole font is compared, so neither the family nor the size may change.
        QCOMPARE(QApplication::font(), themed);
        // The original application font is put back so later tests see it.
        QApplication::setFont(before);
    }
};

QTEST_MAIN(DesignFontsTest)
#include "design_fonts_test.moc"
