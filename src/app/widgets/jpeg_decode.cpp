// SPDX-License-Identifier: MIT
#include "widgets/jpeg_decode.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's own handler would print and exit the process.
[[noreturn]] void failDecode(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// A warning means damaged data (a truncated file decodes with a grey tail), so it fails too.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        failDecode(cinfo);
}

void ignoreOutput(j_common_ptr)
{
}

// Kept apart from decodeJpeg so that no local with a destructor lives in the
// frame that longjmp returns to; the image belongs to the caller.
bool decodeInto(jpeg_decompress_struct* cinfo, ErrorManager* err, const QByteArray& data, QImage* out)
{
    if (setjmp(err->jump))
        return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(cinfo, TRUE);
#ifdef JCS_EXTENSIONS
    // Straight into the layout the window paints from, with no second copy.
    cinfo->out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    constexpr int kComponents = 4;
    constexpr QImage::Format kFormat = QImage::Format_RGB32;
#else
    cinfo->out_color_space = JCS_RGB;
    constexpr int kComponents = 3;
    constexpr QImage::Format kFormat = QImage::Format_RGB888;
#endif
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != kComponents)
        return false;
    *out = QImage(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height),
                  kFormat);
    if (out->isNull())
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = failDecode;
    err.base.emit_message = onMessage;
    err.base.output_message = ignoreOutput;

    QImage image;
    const bool ok = decodeInto(&cinfo, &err, data, &image);
    jpeg_destroy_decompress(&cinfo);
    return ok ? image : QImage();
}

QImage loadJpegResource(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}
