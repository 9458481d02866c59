// SPDX-License-Identifier: MIT
// A skin or preview picture stretched over its widget, decoded when first shown.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A JPEG picture stretched over the widget's bounds. The file is decoded at
// the first paint with a non-zero size and kept from then on, so the pictures
// the window never shows cost no memory.
// The embedded picture of skin `number` (1 to 11).
QString skinResource(int number);

class StretchImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchImage(QWidget* parent = nullptr);

    QString resourcePath() const { return m_path; }
    // Drops any picture decoded from the previous path.
    void setResourcePath(const QString& path);

    // True once decoding has run, whether or not it succeeded.
    bool isDecoded() const { return m_decoded; }

    // Starts decoding `path` on a worker thread, so that the first paint of a
    // picture with that path finds it ready. One picture: the start-up skin.
    static void prefetch(const QString& path);

signals:
    void mouseDown(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_path;
    QImage m_image;
    bool m_decoded = false;
};
