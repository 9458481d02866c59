// SPDX-License-Identifier: MIT
// JPEG decoding through libjpeg into 32-bit pixels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a JPEG with libjpeg into an RGB image. Corrupt or truncated data,
// including data libjpeg would only warn about, gives a null image.
QImage decodeJpeg(const QByteArray& data);

// Reads a file or a Qt resource (":/...") and decodes it; null on any failure.
QImage loadJpegResource(const QString& path);
