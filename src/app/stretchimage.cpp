// SPDX-License-Identifier: MIT
#include "stretchimage.h"

#include "jpeg_decode.h"

#include <QMouseEvent>
#include <QPainter>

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
        m_decoded = true;
        // RGB32 blits without a per-paint format conversion.
        m_image = loadJpegResource(m_path).convertToFormat(QImage::Format_RGB32);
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
