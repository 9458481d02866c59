// SPDX-License-Identifier: MIT
#include "widgets/clicklabel.h"
#include "widgets/gauge.h"
#include "widgets/jpeg_decode.h"
#include "widgets/menu_roll.h"
#include "widgets/speedbutton.h"
#include "widgets/stretchimage.h"
#include "widgets/updown.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Fill and background colours given to every gauge here; the text test's expected colours are
// built from these exact values, so changing them changes those expectations.
const QColor kFill(22, 75, 135);
const QColor kBack(255, 255, 255);

// Test pictures are made here with libjpeg itself, since Qt's JPEG plugin may be absent.
QByteArray encodeJpeg(const QImage& source, bool grey)
{
    // The converted format fixes the bytes per pixel at 1 or 3. That must match input_components
    // below, because each scanline is handed to libjpeg as raw bytes.
    const QImage image = source.convertToFormat(grey ? QImage::Format_Grayscale8
                                                     : QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // With a null buffer and zero size, jpeg_mem_dest lets libjpeg allocate and grow the output
    // itself; the buffer is released with std::free once its bytes are copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space and component count have to be
    // set before it is called.
    jpeg_set_defaults(&cinfo);
    // Quality 100 keeps the compression loss small enough for the 16-step tolerance in near().
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // next_scanline advances by one per jpeg_write_scanlines call, so this loop feeds the rows top
    // to bottom, one at a time.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The const_cast only adapts the constant scanline to the non-const pointer type of
        // JSAMPROW.
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copies the compressed bytes into Qt-owned memory before the libjpeg buffer is freed on the
    // next line.
    QByteArray data(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return data;
}

// Left half red, right half blue.
QImage twoColourPicture(int width, int height)
{
    // For an odd width the blue half is one column wider: at 33, columns 0..15 are red and 16..32
    // blue.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

bool near(const QColor& a, const QColor& b)
{
    // JPEG compression shifts colours slightly, so each channel may be off by up to 16 and still
    // count as a match.
    constexpr int tolerance = 16;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& c)
{
    // Colours are compared as these strings so that a failed QCOMPARE prints readable channel
    // values.
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Looks for an exact colour, with right() and bottom() inclusive. An area of zero width, such as
// the fill area at 0 %, has right() one less than left(), so the loop never runs and the result is
// false.
bool anyPixel(const QImage& image, const QRect& area, const QColor& color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

// The user input applied in upDownUserSteps, chosen per data row.
enum class UpDownAction { ClickUp, ClickDown, RightClickUp, KeyUp, KeyDown };

} // namespace

// Each private slot runs as a test case. A slot ending in _data fills a table of rows that QFETCH
// reads back in the slot of the same name, which then runs once per row.
class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gaugeClampsProgress_data();
    void gaugeClampsProgress();
    void gaugeFill_data();
    void gaugeFill();
    void gaugeTextInverted_data();
    void gaugeTextInverted();
    void speedButtonCaptionFitsItsWidth_data();
    void speedButtonCaptionFitsItsWidth();

    void upDownSetPositionClampsSilently_data();
    void upDownSetPositionClampsSilently();
    void upDownUserSteps_data();
    void upDownUserSteps();
    void upDownRangeChangeClampsPosition();

    void speedButtonMouseSignals_data();
    void speedButtonMouseSignals();
    void speedButtonHoverEndsWithTheWindow_data();
    void speedButtonHoverEndsWithTheWindow();

    void clickLabelSignals_data();
    void clickLabelSignals();

    void decodeValidJpeg_data();
    void decodeValidJpeg();
    void decodeBrokenJpeg_data();
    void decodeBrokenJpeg();
    void loadJpegFromFile();

    void stretchImageDecodesOnlyWhenSized();
    void stretchImagePaintsBlackOnBrokenFile();
    void stretchImageNewPathDropsPicture();

    void menuRollsOpenFromTheLeft_data();
    void menuRollsOpenFromTheLeft();

private:
    QString writeFile(const QString& name, const QByteArray& data);

    // One temporary directory serves the whole run: files written by different tests sit side by
    // side and are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

QString WidgetsTest::writeFile(const QString& name, const QByteArray& data)
{
    // filePath only joins the name to the directory; opening with WriteOnly truncates any existing
    // file of that name.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // A failed open or a short write stops the whole run with qFatal, since every caller goes on
    // to read the file back.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void WidgetsTest::initTestCase()
{
    // Registered so that QSignalSpy can store signal arguments of this pointer type.
    qRegisterMetaType<QMouseEvent*>();
    // The temporary directory may fail to be created, and every file-based test depends on it.
    QVERIFY(m_dir.isValid());
}

void WidgetsTest::gaugeClampsProgress_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addRow("-5 gives 0") << -5 << 0;
    QTest::addRow("150 gives 100") << 150 << 100;
    QTest::addRow("101 gives 100") << 101 << 100;
    QTest::addRow("-128 gives 0") << -128 << 0;
    QTest::addRow("0 stays") << 0 << 0;
    QTest::addRow("100 stays") << 100 << 100;
    QTest::addRow("37 stays") << 37 << 37;
}

void WidgetsTest::gaugeClampsProgress()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    CGauge gauge;
    // Starts from 55, so a row expecting 0 or 100 cannot pass merely by leaving the initial value
    // untouched.
    gauge.setProgress(55);
    gauge.setProgress(value);
    QCOMPARE(gauge.progress(), expected);
}

void WidgetsTest::gaugeFill_data()
{
    QTest::addColumn<CGauge::Kind>("kind");
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");

    // Vertical 25 x 225 with a frame: the inside is 223 high, 50 % fills rows 113..223.
    const auto v = CGauge::Kind::Vertical;
    // Points sit at x 12, the middle column of 25, so only the row decides between fill and
    // background.
    QTest::addRow("vertical 0: bottom empty") << v << true << 0 << QPoint(12, 222) << kBack;
    QTest::addRow("vertical 0: top empty") << v << true << 0 << QPoint(12, 2) << kBack;
    QTest::addRow("vertical 50: bottom filled") << v << true << 50 << QPoint(12, 222) << kFill;
    QTest::addRow("vertical 50: just above middle filled")
        << v << true << 50 << QPoint(12, 114) << kFill;
    QTest::addRow("vertical 50: just below middle empty") << v << true << 50 << QPoint(12, 110) << kBack;
    QTest::addRow("vertical 50: top empty") << v << true << 50 << QPoint(12, 2) << kBack;
    QTest::addRow("vertical 100: top filled") << v << true << 100 << QPoint(12, 1) << kFill;
    QTest::addRow("vertical 100: bottom filled") << v << true << 100 << QPoint(12, 223) << kFill;
    // Column 0 is the frame when a border is set, so it reads black at any progress.
    QTest::addRow("vertical frame is black") << v << true << 0 << QPoint(0, 100) << QColor(Qt::black);
    QTest::addRow("vertical frame bottom is black")
        << v << true << 100 << QPoint(12, 224) << QColor(Qt::black);

    // Horizontal 345 x 21 without a frame: 50 % fills columns 0..171.
    const auto h = CGauge::Kind::Horizontal;
    QTest::addRow("horizontal 0: left empty") << h << false << 0 << QPoint(0, 10) << kBack;
    QTest::addRow("horizontal 50: left filled") << h << false << 50 << QPoint(0, 0) << kFill;
    // Column 171 is the last of 345 * 50 / 100 = 172 whole columns, and 172 is the first empty
    // one.
    QTest::addRow("horizontal 50: last filled column") << h << false << 50 << QPoint(171, 20) << kFill;
    QTest::addRow("horizontal 50: first empty column") << h << false << 50 << QPoint(172, 20) << kBack;
    QTest::addRow("horizontal 100: right edge filled") << h << false << 100 << QPoint(344, 0) << kFill;
    // At 99 % the fill stops short of the right edge: 345 * 99 / 100 is below 345, so column 344
    // stays background.
    QTest::addRow("horizontal 99: right edge empty") << h << false << 99 << QPoint(344, 0) << kBack;
}

void WidgetsTest::gaugeFill()
{
    QFETCH(CGauge::Kind, kind);
    QFETCH(bool, border);
    QFETCH(int, progress);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);

    CGauge gauge;
    gauge.setKind(kind);
    gauge.setBorder(border ? CGauge::Border::Single : CGauge::Border::None);
    gauge.setForeColor(kFill);
    gauge.setBackColor(kBack);
    gauge.setShowText(false);
    gauge.resize(kind == CGauge::Kind::Vertical ? QSize(25, 225) : QSize(345, 21));
    gauge.setProgress(progress);

    // grab renders the widget into a pixmap without it being shown, so the gauge never goes on
    // screen.
    const QImage shot = gauge.grab().toImage();
    QCOMPARE(describe(shot.pixelColor(point)), describe(expected));
}

void WidgetsTest::gaugeTextInverted_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("textOverFill");
    QTest::addColumn<bool>("textOverBackground");
    // The doubled percent sign is needed because addRow formats its name the way printf does.
    QTest::addRow("0%%: text is the negative of the background") << 0 << true << false << true;
    QTest::addRow("100%%: text is the negative of the fill") << 100 << true << true << false;
    QTest::addRow("50%%: text split at the fill edge") << 50 << true << true << true;
    QTest::addRow("50%% without text: plain bar") << 50 << false << false << false;
    QTest::addRow("0%% without text: plain bar") << 0 << false << false << false;
}

void WidgetsTest::gaugeTextInverted()
{
    QFETCH(int, progress);
    QFETCH(bool, showText);
    QFETCH(bool, textOverFill);
    QFETCH(bool, textOverBackground);

    CGauge gauge;
    QFont font;
    // A fixed pixel size, in bold and without antialiasing, makes the text pixels take exactly the
    // inverted colours the checks look for rather than blended shades.
    font.setPixelSize(18);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    gauge.setFont(font);
    gauge.setForeColor(kFill);
    gauge.setBackColor(kBack);
    gauge.setShowText(showText);
    gauge.resize(120, 24);
    gauge.setProgress(progress);

    const QImage shot = gauge.grab().toImage();
    // With a width of 120, 50 % gives 60 filled columns. At 0 % the fill area has zero width, and
    // at 100 % the background area does.
    const int filled = 120 * progress / 100;
    const QRect fillArea(0, 0, filled, 24);
    const QRect backArea(filled, 0, 120 - filled, 24);
    // The negatives of kFill and kBack.
    QCOMPARE(anyPixel(shot, fillArea, QColor(233, 180, 120)), textOverFill);
    // Black is the negative of the white background, so it must appear only where text sits over
    // the unfilled part.
    QCOMPARE(anyPixel(shot, backArea, QColor(Qt::black)), textOverBackground);
}

void WidgetsTest::upDownSetPositionClampsSilently_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addRow("5 gives 11") << 5 << 11;
    QTest::addRow("500 gives 444") << 500 << 444;
    QTest::addRow("11 stays") << 11 << 11;
    QTest::addRow("444 stays") << 444 << 444;
    QTest::addRow("200 stays") << 200 << 200;
}

void WidgetsTest::upDownSetPositionClampsSilently()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    UpDown upDown;
    upDown.setMinimum(11);
    upDown.setMaximum(444);
    QSignalSpy clicks(&upDown, &UpDown::clicked);
    // Out-of-range values are clamped to 11 or 444, and setting the position from code must not
    // emit clicked.
    upDown.setPosition(value);
    QCOMPARE(upDown.position(), expected);
    QCOMPARE(clicks.count(), 0);
}

void WidgetsTest::upDownUserSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<UpDownAction>("action");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("clicks");

    using A = UpDownAction;
    // Up adds one and down subtracts one. At either end the step is dropped and clicked is not
    // emitted, as the rows at 11 and 444 show.
    QTest::addRow("up arrow from 11") << 11 << A::ClickUp << true << 12 << 1;
    QTest::addRow("down arrow from 12") << 12 << A::ClickDown << true << 11 << 1;
    QTest::addRow("down arrow at 11 does not wrap") << 11 << A::ClickDown << true << 11 << 0;
    QTest::addRow("up arrow at 444 does not wrap") << 444 << A::ClickUp << true << 444 << 0;
    QTest::addRow("down arrow from 444") << 444 << A::ClickDown << true << 443 << 1;
    QTest::addRow("right button changes nothing") << 100 << A::RightClickUp << true << 100 << 0;
    QTest::addRow("up key from 100") << 100 << A::KeyUp << true << 101 << 1;
    QTest::addRow("down key from 100") << 100 << A::KeyDown << true << 99 << 1;
    QTest::addRow("down key at 11") << 11 << A::KeyDown << true << 11 << 0;
    QTest::addRow("up key at 444") << 444 << A::KeyUp << true << 444 << 0;
    QTest::addRow("disabled ignores the up arrow") << 100 << A::ClickUp << false << 100 << 0;
    QTest::addRow("disabled ignores the down arrow") << 100 << A::ClickDown << false << 100 << 0;
}

void WidgetsTest::upDownUserSteps()
{
    QFETCH(int, start);
    QFETCH(UpDownAction, action);
    QFETCH(bool, enabled);
    QFETCH(int, expected);
    QFETCH(int, clicks);

    UpDown upDown;
    upDown.setMinimum(11);
    upDown.setMaximum(444);
    upDown.setPosition(start);
    // At 12 x 41, (6, 5) falls in the upper half, taken as the up arrow, and (6, 35) falls in the
    // lower half.
    upDown.resize(12, 41);
    upDown.setEnabled(enabled);
    upDown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&upDown));
    // Created after the setup, so only the clicked signals caused by the action itself are
    // counted.
    QSignalSpy spy(&upDown, &UpDown::clicked);

    const QPoint up(6, 5);
    const QPoint down(6, 35);
    switch (action) {
    // Clicks go through the window handle, the way a real press arrives, rather than straight to
    // the widget.
    case UpDownAction::ClickUp: QTest::mouseClick(upDown.windowHandle(), Qt::LeftButton, {}, up); break;
    case UpDownAction::ClickDown:
        QTest::mouseClick(upDown.windowHandle(), Qt::LeftButton, {}, down);
        break;
    case UpDownAction::RightClickUp:
        QTest::mouseClick(upDown.windowHandle(), Qt::RightButton, {}, up);
        break;
    case UpDownAction::KeyUp: QTest::keyClick(&upDown, Qt::Key_Up); break;
    case UpDownAction::KeyDown: QTest::keyClick(&upDown, Qt::Key_Down); break;
    }
    QCOMPARE(upDown.position(), expected);
    QCOMPARE(spy.count(), clicks);
}

void WidgetsTest::upDownRangeChangeClampsPosition()
{
    UpDown upDown;
    upDown.setMinimum(11);
    upDown.setMaximum(444);
    upDown.setPosition(300);
    // Lowering the maximum below the position pulls the position down with it: 300 becomes 200.
    upDown.setMaximum(200);
    QCOMPARE(upDown.position(), 200);
    // A minimum above the current maximum raises the maximum with it, here to 250, and the
    // position follows to 250.
    upDown.setMinimum(250);
    QCOMPARE(upDown.position(), 250);
    QCOMPARE(upDown.maximum(), 250);
}

void WidgetsTest::speedButtonMouseSignals_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("pressesBehind");
    QTest::addRow("left") << Qt::LeftButton << true << 1 << 1 << 0;
    QTest::addRow("right") << Qt::RightButton << true << 1 << 0 << 0;
    QTest::addRow("middle") << Qt::MiddleButton << true << 1 << 0 << 0;
    QTest::addRow("left on disabled reaches the widget behind")
        << Qt::LeftButton << false << 0 << 0 << 1;
    QTest::addRow("right on disabled reaches the widget behind")
        << Qt::RightButton << false << 0 << 0 << 1;
}

void WidgetsTest::speedButtonMouseSignals()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, enabled);
    QFETCH(int, emitted);
    QFETCH(int, clicks);
    QFETCH(int, pressesBehind);

    // A StretchImage parent serves as the widget behind the button; its own mouseDown shows
    // whether a press passed through.
    StretchImage behind;
    behind.resize(100, 60);
    auto* speedButton = new SpeedButton(&behind);
    // The button covers 10..74 by 10..50 of the parent, so the press at (40, 30) lands on it.
    speedButton->setGeometry(10, 10, 65, 41);
    speedButton->setText(QStringLiteral("+"));
    speedButton->setEnabled(enabled);
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));

    QSignalSpy downs(speedButton, &SpeedButton::mouseDown);
    QSignalSpy ups(speedButton, &SpeedButton::mouseUp);
    QSignalSpy clicked(speedButton, &SpeedButton::clicked);
    QSignalSpy behindPresses(&behind, &StretchImage::mouseDown);

    // Through the window, as a real press arrives, so a disabled button's press can travel on.
    QWindow* window = behind.windowHandle();
    const QPoint where(40, 30);
    QTest::mousePress(window, button, {}, where);
    // Press and release are checked separately, so a signal sent at the wrong moment is caught.
    QCOMPARE(downs.count(), emitted);
    QCOMPARE(ups.count(), 0);
    QTest::mouseRelease(window, button, {}, where);
    QCOMPARE(ups.count(), emitted);
    QCOMPARE(downs.count(), emitted);
    if (emitted > 0) {
        // The first argument of both signals is the button that was pressed.
        QCOMPARE(downs.at(0).at(0).value<Qt::MouseButton>(), button);
        QCOMPARE(ups.at(0).at(0).value<Qt::MouseButton>(), button);
    }
    // Only the left button counts as a click; right and middle still send mouseDown and mouseUp.
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(behindPresses.count(), pressesBehind);
}

// The frame drawn while the pointer is over a button does not outlive the
// window going away, nor come back with it: the desktop tells the program
// nothing of a pointer outside its windows, and a window shown again takes
// the pointer to be where it was last seen. It comes back once the pointer
// moves over the button.
void WidgetsTest::speedButtonHoverEndsWithTheWindow_data()
{
    QTest::addColumn<bool>("shownAgain");
    QTest::addRow("window hidden") << false;
    QTest::addRow("window hidden and shown again") << true;
}

void WidgetsTest::speedButtonHoverEndsWithTheWindow()
{
    QFETCH(bool, shownAgain);
    // A black background makes any frame drawn at the button's top-left corner show up as a
    // changed pixel.
    const QColor background(0, 0, 0);
    QWidget window;
    window.resize(100, 60);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    auto* button = new SpeedButton(&window);
    button->setGeometry(10, 10, 65, 41);
    // The pointer is parked at the screen corner, off the button, so the window comes up without
    // hover.
    QCursor::setPos(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Reads the button's top-left pixel; any colour other than the background means the hover
    // frame is drawn.
    const auto framed = [&] { return window.grab().toImage().pixelColor(10, 10) != background; };
    QVERIFY(!framed());
    const QPoint over(40, 30);
    // Moves the real cursor as well as sending the move event, so the widget's view and the
    // system's view of the pointer agree.
    QCursor::setPos(window.mapToGlobal(over));
    QTest::mouseMove(window.windowHandle(), over);
    QTRY_VERIFY(framed());

    // Checked straight after hide, with no event processing in between, so the frame must be
    // dropped as part of hiding.
    window.hide();
    QVERIFY(!framed());
    if (!shownAgain)
        return;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!framed());
    // Offset by one pixel so the event is a move to a new position rather than a repeat of the
    // last one.
    QTest::mouseMove(window.windowHandle(), over + QPoint(1, 0));
    QTRY_VERIFY(framed());
}

void WidgetsTest::clickLabelSignals_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("doubles");
    QTest::addColumn<int>("clicks");
    QTest::addRow("left press") << Qt::LeftButton << "press" << 1 << 0 << 0;
    QTest::addRow("right press") << Qt::RightButton << "press" << 1 << 0 << 0;
    QTest::addRow("middle press") << Qt::MiddleButton << "press" << 1 << 0 << 0;
    QTest::addRow("left click") << Qt::LeftButton << "click" << 1 << 0 << 1;
    QTest::addRow("right click") << Qt::RightButton << "click" << 1 << 0 << 0;
    QTest::addRow("left released off the label") << Qt::LeftButton << "off" << 1 << 0 << 0;
    QTest::addRow("double-click") << Qt::LeftButton << "double" << 1 << 1 << 0;
    QTest::addRow("right double-click is a press") << Qt::RightButton << "double" << 1 << 0 << 0;
    QTest::addRow("middle double-click is a press") << Qt::MiddleButton << "double" << 1 << 0 << 0;
}

void WidgetsTest::clickLabelSignals()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, action);
    QFETCH(int, downs);
    QFETCH(int, doubles);
    QFETCH(int, clicks);

    StretchImage behind;
    behind.resize(100, 60);
    auto* label = new ClickLabel(&behind);
    // The label covers 10..89 of the parent. A release at local x 85 lies beyond its 80-pixel
    // width, which puts it off the label.
    label->setGeometry(10, 10, 80, 30);
    label->setText(QStringLiteral("???"));
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));

    QSignalSpy downSpy(label, &ClickLabel::mouseDown);
    QSignalSpy doubleSpy(label, &ClickLabel::doubleClicked);
    QSignalSpy clickSpy(label, &ClickLabel::clicked);
    QSignalSpy behindPresses(&behind, &StretchImage::mouseDown);
    // A double-click counts as one mouseDown and, for the left button only, one doubleClicked,
    // with no clicked. For the other buttons a double-click behaves as a press.
    if (action == "double") {
        QTest::mouseDClick(label, button, {}, QPoint(20, 10));
    } else {
        QTest::mousePress(label, button, {}, QPoint(20, 10));
        if (action != "press")
            QTest::mouseRelease(label, button, {}, QPoint(action == "off" ? 85 : 20, 10));
    }
    QCOMPARE(downSpy.count(), downs);
    QCOMPARE(doubleSpy.count(), doubles);
    QCOMPARE(clickSpy.count(), clicks);
    // No row lets a press on the label reach the widget behind it.
    QCOMPARE(behindPresses.count(), 0);
    // Releases the button at the end so that rows which only pressed do not leave it held.
    QTest::mouseRelease(label, button, {}, QPoint(20, 10));
}

void WidgetsTest::decodeValidJpeg_data()
{
    QTest::addColumn<bool>("grey");
    QTest::addColumn<QSize>("size");
    QTest::addRow("colour 32 x 16") << false << QSize(32, 16);
    QTest::addRow("colour 486 x 240") << false << QSize(486, 240);
    QTest::addRow("odd size 33 x 17") << false << QSize(33, 17);
    QTest::addRow("greyscale 32 x 16") << true << QSize(32, 16);
}

void WidgetsTest::decodeValidJpeg()
{
    QFETCH(bool, grey);
    QFETCH(QSize, size);

    const QImage source = twoColourPicture(size.width(), size.height());
    // A round trip through libjpeg encoding and the decoder under test.
    const QImage decoded = decodeJpeg(encodeJpeg(source, grey));
    QVERIFY(!decoded.isNull());
    QCOMPARE(decoded.size(), size);

    // Samples at mid-height, two pixels in from each side, away from the red-blue edge where
    // compression blurs colours.
    const int y = size.height() / 2;
    const QPoint left(2, y);
    const QPoint right(size.width() - 3, y);
    // A greyscale JPEG decodes to grey, so the expected colours are the grey levels of red and
    // blue: qGray(255, 0, 0) = 2805 / 32 = 87 and qGray(0, 0, 255) = 1275 / 32 = 39.
    const QColor wantLeft = grey ? QColor(qGray(255, 0, 0), qGray(255, 0, 0), qGray(255, 0, 0))
                                 : QColor(Qt::red);
    const QColor wantRight = grey ? QColor(qGray(0, 0, 255), qGray(0, 0, 255), qGray(0, 0, 255))
                                  : QColor(Qt::blue);
    QVERIFY2(near(decoded.pixelColor(left), wantLeft), qPrintable(describe(decoded.pixelColor(left))));
    QVERIFY2(near(decoded.pixelColor(right), wantRight),
             qPrintable(describe(decoded.pixelColor(right))));
}

void WidgetsTest::decodeBrokenJpeg_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray valid = encodeJpeg(twoColourPicture(64, 32), false);
    // The picture must be large enough for the cuts below to land inside its headers and its scan
    // data.
    QVERIFY(valid.size() > 200);

    QTest::addRow("empty") << QByteArray();
    QTest::addRow("text") << QByteArray("this is not a picture at all");
    QTest::addRow("PNG signature") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::addRow("start marker only") << QByteArray("\xff\xd8", 2);
    QTest::addRow("first 20 bytes") << valid.left(20);
    // FF DA is the JPEG start-of-scan marker, so cutting before it keeps only the headers.
    const qsizetype scanStart = valid.indexOf("\xff\xda");
    QVERIFY(scanStart > 0);
    QTest::addRow("headers without the scan") << valid.left(scanStart);
    // Keeps half of the scan data that follows that marker.
    QTest::addRow("cut in the middle of the scan")
        << valid.left(scanStart + (valid.size() - scanStart) / 2);
    // Drops the final two bytes, the end-of-image marker.
    QTest::addRow("end marker missing") << valid.left(valid.size() - 2);
    QByteArray garbage(4096, '\0');
    // A fixed formula, so every run feeds the decoder the same bytes.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    QTest::addRow("pseudo-random bytes") << garbage;
    QTest::addRow("start marker then pseudo-random bytes") << QByteArray("\xff\xd8", 2) + garbage;
}

void WidgetsTest::decodeBrokenJpeg()
{
    QFETCH(QByteArray, data);
    // Every broken input must come back as a null image, never as a partial picture.
    QVERIFY(decodeJpeg(data).isNull());
}

void WidgetsTest::loadJpegFromFile()
{
    const QString path = writeFile(QStringLiteral("load.jpg"),
                                   encodeJpeg(twoColourPicture(40, 20), false));

    // loadJpegResource also reads a plain file path, while a missing file and a missing resource
    // path both give a null image.
    QCOMPARE(loadJpegResource(path).size(), QSize(40, 20));
    QVERIFY(loadJpegResource(m_dir.filePath(QStringLiteral("missing.jpg"))).isNull());
    QVERIFY(loadJpegResource(QStringLiteral(":/no/such/resource.jpg")).isNull());
}

void WidgetsTest::stretchImageDecodesOnlyWhenSized()
{
    const QString path = writeFile(QStringLiteral("stretch.jpg"),
                                   encodeJpeg(twoColourPicture(32, 16), false));

    QWidget window;
    window.resize(200, 100);
    auto* image = new StretchImage(&window);
    image->setResourcePath(path);
    // Zero size at first, so showing and painting the window must not decode the picture yet.
    image->setGeometry(4, 4, 0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets pending show and paint events run before the check.
    QCoreApplication::processEvents();
    window.grab();
    QVERIFY(!image->isDecoded());

    // Once the widget has a size, the next paint decodes the 32 x 16 picture and stretches it to
    // 128 x 64.
    image->resize(128, 64);
    const QImage shot = image->grab().toImage();
    QVERIFY(image->isDecoded());
    QCOMPARE(shot.size(), QSize(128, 64));
    // x 10 lies in the red left half and x 117 in the blue right half of the stretched picture.
    QVERIFY2(near(shot.pixelColor(10, 32), Qt::red), qPrintable(describe(shot.pixelColor(10, 32))));
    QVERIFY2(near(shot.pixelColor(117, 32), Qt::blue), qPrintable(describe(shot.pixelColor(117, 32))));
}

void WidgetsTest::stretchImagePaintsBlackOnBrokenFile()
{
    const QString path = writeFile(QStringLiteral("broken.jpg"),
                                   encodeJpeg(twoColourPicture(32, 16), false).left(100));

    StretchImage image;
    image.setResourcePath(path);
    image.resize(50, 30);
    const QImage shot = image.grab().toImage();
    // isDecoded reports that decoding took place even though it failed, and the whole widget
    // paints black.
    QVERIFY(image.isDecoded());
    for (const QPoint p : {QPoint(0, 0), QPoint(25, 15), QPoint(49, 29)})
        QCOMPARE(describe(shot.pixelColor(p)), describe(Qt::black));
}

void WidgetsTest::stretchImageNewPathDropsPicture()
{
    const QString first = writeFile(QStringLiteral("first.jpg"),
                                    encodeJpeg(twoColourPicture(32, 16), false));

    StretchImage image;
    image.setResourcePath(first);
    image.resize(64, 32);
    image.grab();
    QVERIFY(image.isDecoded());
    // A new path drops the decoded picture; the next paint decodes again, and a missing file
    // paints black.
    image.setResourcePath(m_dir.filePath(QStringLiteral("missing.jpg")));
    QVERIFY(!image.isDecoded());
    const QImage shot = image.grab().toImage();
    QVERIFY(image.isDecoded());
    QCOMPARE(describe(shot.pixelColor(5, 16)), describe(Qt::black));
}

void WidgetsTest::menuRollsOpenFromTheLeft_data()
{
    QTest::addColumn<bool>("effects");
    QTest::addRow("menu effects on") << true;
    QTest::addRow("menu effects off") << false;
}

void WidgetsTest::menuRollsOpenFromTheLeft()
{
    QFETCH(bool, effects);
    // The two rows differ only in these two application-wide effect flags.
    QApplication::setEffectEnabled(Qt::UI_General, effects);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, effects);
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Индекс инициализатора"));
    popupRolling(&menu, QPoint(100, 100));
    QVERIFY(menu.isVisible());
    // Qt's own effect, which also unrolls downwards, stays as the platform set it.
    QCOMPARE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu), effects);
    // The mask shows how much of the menu is uncovered so far. During the roll it starts at the
    // left edge, at full height and at less than half the width.
    const QRect shown = menu.mask().boundingRect();
    if (effects) {
        QCOMPARE(shown.topLeft(), QPoint(0, 0));
        QCOMPARE(shown.height(), menu.height());
        QVERIFY(shown.width() < menu.width() / 2);
        // The visible part grows, and once the roll is done the mask is cleared entirely.
        QTRY_VERIFY(menu.mask().boundingRect().width() > shown.width());
        QTRY_VERIFY(menu.mask().isEmpty());
    } else {
        QVERIFY(menu.mask().isEmpty());
    }
    QSignalSpy triggered(item, &QAction::triggered);
    // The item still works once the menu has rolled open.
    item->trigger();
    QCOMPARE(triggered.count(), 1);
}

// QTEST_MAIN generates main(); the member definitions after it still belong to the class declared
// above.
QTEST_MAIN(WidgetsTest)
void WidgetsTest::speedButtonCaptionFitsItsWidth_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    // Every row uses 16-pixel bold text on a button 65 pixels wide.
    QTest::addRow("long Russian caption") << QStringLiteral("Свернуть") << 16;
    QTest::addRow("very long caption") << QStringLiteral("Свернуть в трей") << 16;
    QTest::addRow("short caption") << QStringLiteral("Quit") << 16;
}

void WidgetsTest::speedButtonCaptionFitsItsWidth()
{
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QWidget black;
    black.setAutoFillBackground(true);
    QPalette palette = black.palette();
    palette.setColor(QPalette::Window, Qt::black);
    black.setPalette(palette);
    black.resize(65, 41);
    // The button fills the whole black parent, so columns 0 and 64 of the grab are its left and
    // right edges.
    SpeedButton button(&black);
    button.setGeometry(0, 0, 65, 41);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    button.setFont(font);
    button.setTextColor(Qt::white);
    button.setText(caption);
    const QImage image = black.grab().toImage();
    // True when column x holds any pixel brighter than mid grey, that is, part of the white
    // caption on black.
    const auto brightIn = [&image](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) > 128)
                return true;
        return false;
    };
    int bright = 0;
    for (int x = 0; x < image.width(); ++x)
        bright += brightIn(x);
    // More than 10 bright columns shows that the caption was drawn at all.
    QVERIFY(bright > 10);
    // A cut-off caption reaches the button's edges.
    QVERIFY(!brightIn(0) && !brightIn(image.width() - 1));
}

#include "widgets_test.moc"
