// SPDX-License-Identifier: MIT
#include "widgets/stretchimage.h"

#include "widgets/jpeg_decode.h"

#include <QMouseEvent>
#include <QPainter>

#include <future>

namespace {

// RGB32 blits without a per-paint format conversion.
QImage decodeForPainting(const QString& path)
{
    return loadJpegResource(path).convertToFormat(QImage::Format_RGB32);
}

// One decode started ahead of painting, kept with its path so that a paint can tell whether it
// matches.
struct Prefetch {
    QString path;
    std::future<QImage> image;
};

Prefetch& prefetched()
{
    // Created on first use and shared by every StretchImage.
    static Prefetch prefetch;
    return prefetch;
}

} // namespace

QString skinResource(int number)
{
    // Zero-padded to two digits: skin 3 gives ":/skins/skin03.jpg".
    return QStringLiteral(":/skins/skin%1.jpg").arg(number, 2, 10, QLatin1Char('0'));
}

void StretchImage::prefetch(const QString& path)
{
    Prefetch& prefetch = prefetched();
    // While an earlier result is still untaken, later calls are ignored. After get() the future is
    // no longer valid, so another prefetch can start.
    if (prefetch.image.valid())
        return;
    prefetch.path = path;
    // std::launch::async starts the decode on its own thread at once, not lazily at get().
    prefetch.image = std::async(std::launch::async, decodeForPainting, path);
}

StretchImage::StretchImage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchImage::setResourcePath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_image = QImage();
    m_decoded = false;
    update();
}

void StretchImage::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    if (!m_decoded) {
        // Set before decoding, so a failed decode is not retried on every paint, and the black
        // fill shows instead.
        m_decoded = true;
        Prefetch& prefetch = prefetched();
        // get() waits for the worker and then invalidates the future, so the prefetched picture
        // serves only the first widget that paints it.
        if (prefetch.image.valid() && prefetch.path == m_path)
            m_image = prefetch.image.get();
        else
            m_image = decodeForPainting(m_path);
    }
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Mapping the source straight to the target lets a high-density screen
    // get its device pixels from the full-resolution picture.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_image);
}

void StretchImage::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseDown(event);
}
