#include "presentation/providers/reduced_jpeg_decoder.h"

#include <QImageReader>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#ifndef JCS_EXTENSIONS
#error "libjpeg-turbo's colour-space extensions are needed"
#endif

namespace paginor {

namespace {

// libjpeg reports failures through error_exit, which must not return: it jumps back to the
// step that was running. Each step below calls setjmp itself and holds no C++ object that a
// jump would skip; the decompressor is destroyed by its owner on every way out.
struct ErrorJump
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump *>(info->err)->jump, 1);
}

// Warnings (such as data cut short) are not printed; the picture is shown as decoded.
void stayQuiet(j_common_ptr) { }

struct Decompressor
{
    jpeg_decompress_struct info{};
    ErrorJump errors{};
    bool created = false;

    ~Decompressor()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

bool create(Decompressor &d)
{
    d.info.err = jpeg_std_error(&d.errors.manager);
    d.errors.manager.error_exit = jumpOut;
    d.errors.manager.output_message = stayQuiet;
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    return true;
}

bool readHeader(Decompressor &d, const QByteArray &jpeg)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

bool startReduced(Decompressor &d, int reduction)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.scale_num = 1;
    d.info.scale_denom = static_cast<unsigned int>(reduction);
    // Straight into QImage::Format_RGB32's byte order: no separate conversion pass.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    d.info.out_color_space = JCS_EXT_BGRX;
#else
    d.info.out_color_space = JCS_EXT_XRGB;
#endif
    return jpeg_start_decompress(&d.info) == TRUE;
}

bool readRows(Decompressor &d, uchar *bits, qsizetype bytesPerLine)
{
    if (setjmp(d.errors.jump))
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = bits + qsizetype(d.info.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// The reader's own limit on decoded memory, so that both ways refuse the same pictures.
bool withinAllocationLimit(JDIMENSION width, JDIMENSION height)
{
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit <= 0 || qint64(width) * qint64(height) * 4 <= limit;
}

} // namespace

int ReducedJpegDecoder::reductionFor(QSize original, QSize wanted)
{
    if (original.isEmpty() || wanted.isEmpty())
        return 1;
    for (const int reduction : {8, 4, 2}) {
        const int width = (original.width() + reduction - 1) / reduction;
        const int height = (original.height() + reduction - 1) / reduction;
        if (width >= wanted.width() && height >= wanted.height())
            return reduction;
    }
    return 1;
}

QImage ReducedJpegDecoder::decode(const QByteArray &jpeg, QSize wanted)
{
    if (wanted.isEmpty())
        return {};
    Decompressor d;
    if (!create(d) || !readHeader(d, jpeg))
        return {};
    if (d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK
        || !withinAllocationLimit(d.info.image_width, d.info.image_height))
        return {};
    const int reduction = reductionFor(QSize(int(d.info.image_width), int(d.info.image_height)), wanted);
    if (reduction == 1 || !startReduced(d, reduction))
        return {};
    QImage reduced(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
    if (reduced.isNull() || !readRows(d, reduced.bits(), reduced.bytesPerLine()))
        return {};
    if (reduced.size() == wanted)
        return reduced;
    return reduced.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace paginor
