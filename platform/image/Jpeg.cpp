/*
 * Decodes through libjpeg into an RGB QImage, turning a fatal library error into a null image.
 * libjpeg reports such an error through a callback that must not return, so the callback jumps
 * back to the setjmp in decodeJpeg, which frees the decompressor. The setjmp therefore has to come
 * before the library calls that can fail.
 */
#include "platform/image/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace image {

namespace {

struct ErrorManager
{
    // First member, so that the jpeg_error_mgr pointer libjpeg hands back can be cast to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void quiet(j_common_ptr) {}

// Larger pictures are not logos; refusing them keeps a damaged header from
// asking for gigabytes.
constexpr JDIMENSION maxSide = 8192;

} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.size() < 4)
        return QImage();
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = quiet;
    QImage image;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide ||
        info.image_height > maxSide) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Asked for row by row because QImage pads each line to a multiple of four bytes.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

} // namespace image
