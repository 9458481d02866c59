// SPDX-License-Identifier: MIT
// The fair floor for the main window's first paint: one widget that paints
// the main window's first frame of the bench's profile (skin 5, Russian) with
// the same picture, bevels, gauge, texts, faces and geometry, and does
// nothing else. The faces are named by the installed families the program
// draws them with, looked up by nobody: the gauge's default font as well,
// when SAME_FRAME_DEFAULT_FAMILY names the family that stands in for it on
// this machine (bench/run asks fc-match before the rounds); without it the
// GUI library searches for it, as a plain Qt program does.
//   quorvel_same_frame                  shows the frame and idles
//   quorvel_same_frame <launch ns>      prints the first-paint line and quits
#include "first_paint.h"
#include "widgets/jpeg_decode.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include <future>
#include <string>

namespace {

QFont face(const char* family, int pixels, bool bold, bool italic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

class Frame : public QWidget {
public:
    explicit Frame(std::future<QImage> skin)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , m_skin(std::move(skin))
    {
        setFixedSize(494, 249);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_skin.valid())
            m_image = m_skin.get();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(4, 4, 486, 240), m_image);

        // The gauge at 0 %, its text the negative of the background.
        const QRect gauge(140, 220, 345, 21);
        p.fillRect(gauge, QColor(12, 40, 71));
        p.setFont(font());
        p.setPen(QColor(255 - 12, 255 - 40, 255 - 71));
        p.drawText(gauge, Qt::AlignCenter, QStringLiteral("0%"));

        for (const QRect& bevel : {QRect(140, 220, 345, 21), QRect(140, 180, 345, 37),
                                   QRect(8, 180, 129, 61), QRect(8, 52, 477, 125)})
            qDrawShadeRect(&p, bevel, palette(), true, 1, 0);

        const QString hello = QStringLiteral("Программа поможет узнать ответ на интересующий Вас "
                                             "вопрос! Сформулируйте его и нажмите \"СТАРТ\"!");
        const QFont panel = face("Liberation Serif", 24, true, true);
        text(p, QRect(12, 52, 469, 125), panel, Qt::black, Qt::AlignCenter | Qt::TextWordWrap, hello);
        text(p, QRect(7, 50, 470, 119), panel, Qt::yellow, Qt::AlignCenter | Qt::TextWordWrap, hello);
        text(p, QRect(16, 204, 115, 33), face("Liberation Serif", 11, true), Qt::red, Qt::AlignCenter,
             QStringLiteral("???"));
        text(p, QRect(12, 184, 121, 25), face("Liberation Sans", 19, false), QColor(192, 192, 192),
             Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("о т в е т :"));

        text(p, QRect(8, 8, 65, 41), face("Liberation Mono", 24, true), Qt::white, Qt::AlignCenter,
             QStringLiteral("+"));
        text(p, QRect(76, 8, 65, 41), face("Liberation Sans", 19, false), Qt::white, Qt::AlignCenter,
             QStringLiteral("64"));
        // START is disabled until the index display ends: embossed.
        const QFont start = face("Liberation Sans", 32, true);
        text(p, QRect(157, 9, 193, 41), start, Qt::white, Qt::AlignCenter, QStringLiteral("СТАРТ"));
        text(p, QRect(156, 8, 193, 41), start, QColor(128, 128, 128), Qt::AlignCenter,
             QStringLiteral("СТАРТ"));
        text(p, QRect(352, 8, 65, 41), face("Liberation Sans", 16, true), Qt::white, Qt::AlignCenter,
             QStringLiteral("Инфо"));
        text(p, QRect(420, 8, 65, 41), face("Liberation Sans", 16, true), Qt::white, Qt::AlignCenter,
             QStringLiteral("Выход"));

        // The up-down's two halves with their arrows.
        p.setPen(palette().color(QPalette::ButtonText));
        p.setBrush(palette().color(QPalette::ButtonText));
        for (int top : {8, 28}) {
            const QRect half(141, top, 12, top == 8 ? 20 : 21);
            qDrawShadePanel(&p, half, palette(), false, 1, &palette().brush(QPalette::Button));
            const int cx = half.left() + (half.width() - 1) / 2;
            const int cy = half.top() + (half.height() - 1) / 2;
            const int tip = top == 8 ? -1 : 1;
            p.drawPolygon(
                QPolygon({QPoint(cx - 2, cy - tip), QPoint(cx + 2, cy - tip), QPoint(cx, cy + tip)}));
        }
    }

private:
    static void text(QPainter& p, const QRect& r, const QFont& font, const QColor& color, int flags,
                     const QString& s)
    {
        p.setFont(font);
        p.setPen(color);
        p.drawText(r, flags, s);
    }

    std::future<QImage> m_skin;
    QImage m_image;
};

QImage decodeSkin()
{
    return loadJpegResource(QStringLiteral(QUORVEL_BENCH_SKIN)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char** argv)
{
    // Decoded beside the GUI library's start, as the program does.
    std::future<QImage> skin = std::async(std::launch::async, decodeSkin);
    QApplication app(argc, argv);
    const QString defaultFamily = qEnvironmentVariable("SAME_FRAME_DEFAULT_FAMILY");
    if (!defaultFamily.isEmpty()) {
        QFont font = QApplication::font();
        font.setFamilies({defaultFamily});
        QApplication::setFont(font);
    }
    Frame frame(std::move(skin));
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode.empty()) {
        frame.show();
        return app.exec();
    }
    bench::FirstPaint watcher(std::stoll(mode));
    frame.installEventFilter(&watcher);
    frame.show();
    return app.exec();
}
