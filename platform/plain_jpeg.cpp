#include "platform/plain_jpeg.h"

#include <QScopeGuard>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h takes FILE from here

#include <jpeglib.h>

// The decoder writes four-byte pixels (JCS_EXT_*) and reads from memory.
static_assert(JCS_EXTENSIONS, "libjpeg-turbo is needed");

namespace vxp {

namespace {

// The decoder reports a fatal error by calling error_exit, which must not return: it jumps
// back to the step that called the decoder.
struct DecodeErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf resume;
};

[[noreturn]] void stopDecoding(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<DecodeErrors *>(info->err)->resume, 1);
}

// A warning is counted (num_warnings), not printed: a stream with any warning is left to
// QImageReader, whose complaints mark the picture as damaged.
void countOnly(j_common_ptr) { }

// Runs one call into the decoder; false when the decoder stopped on an error. A step holds
// nothing that needs destroying, so the jump out of the decoder skips nothing.
template<typename Step> bool decoderStep(DecodeErrors &errors, const Step &step)
{
    if (setjmp(errors.resume) != 0)
        return false;
    step();
    return true;
}

} // namespace

bool decodePlainJpeg(const QByteArray &data, qint64 maxPixels, QImage *picture)
{
    if (data.isEmpty())
        return false;
    jpeg_decompress_struct info {};
    DecodeErrors errors {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = stopDecoding;
    errors.manager.output_message = countOnly;
    // Safe on a structure that was never set up: it frees what the decoder allocated.
    const auto destroy = qScopeGuard([&] { jpeg_destroy_decompress(&info); });
    int header = 0;
    const bool started = decoderStep(errors, [&] {
        jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
        jpeg_mem_src(&info, reinterpret_cast<unsigned char *>(const_cast<char *>(data.constData())),
                     static_cast<unsigned long>(data.size()));
        // Comments and a colour profile would be attached to the picture: such files take
        // the general path.
        jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
        header = jpeg_read_header(&info, TRUE);
    });
    if (!started || header != JPEG_HEADER_OK || info.num_components != 3
        || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB)
        || info.marker_list != nullptr || errors.manager.num_warnings != 0
        || qint64(info.image_width) * info.image_height > maxPixels)
        return false;
    // RGB32 pixels are 0xffRRGGBB words; the decoder writes the unused byte as 0xff.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    if (!decoderStep(errors, [&] { jpeg_start_decompress(&info); }) || info.output_components != 4)
        return false;
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const bool decoded = decoderStep(errors, [&] {
        JSAMPROW rows[8];
        while (info.output_scanline < info.output_height) {
            const JDIMENSION first = info.output_scanline;
            const JDIMENSION count = std::min<JDIMENSION>(8, info.output_height - first);
            for (JDIMENSION i = 0; i < count; ++i)
                rows[i] = bits + stride * qsizetype(first + i);
            jpeg_read_scanlines(&info, rows, count);
        }
        jpeg_finish_decompress(&info);
    });
    if (!decoded || errors.manager.num_warnings != 0)
        return false;
    // The resolution as QImageReader takes it from the JFIF header.
    if (info.density_unit == 1) {
        image.setDotsPerMeterX(int(100. * info.X_density / 2.54));
        image.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) {
        image.setDotsPerMeterX(int(100. * info.X_density));
        image.setDotsPerMeterY(int(100. * info.Y_density));
    }
    *picture = std::move(image);
    return true;
}

} // namespace vxp
