#include "platform/plain_jpeg.h"

#if __has_include(<jpeglib.h>)
#include <cstdio> // jpeglib.h takes FILE from here
#include <jpeglib.h>
#endif

#if defined(JCS_EXTENSIONS) && (JPEG_LIB_VERSION >= 80 || defined(MEM_SRCDST_SUPPORTED))
#define VX_PLAIN_JPEG 1
#include <QScopeGuard>

#include <dlfcn.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#endif

namespace vxp {

#ifdef VX_PLAIN_JPEG

namespace {

// The decoder's entry points. The program does not link libjpeg-turbo: it is the library
// that Qt's JPEG reader loads, looked up here once, at the first photo.
struct JpegLibrary
{
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
    decltype(&jpeg_mem_src) memorySource = nullptr;
    decltype(&jpeg_save_markers) saveMarkers = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    bool found = false;
};

const JpegLibrary &jpegLibrary()
{
    static const JpegLibrary library = [] {
        JpegLibrary l;
        // The library's file carries the interface version that jpeglib.h declares.
        const QByteArray name = "libjpeg.so."
            + QByteArray::number(JPEG_LIB_VERSION == 62 ? 62 : JPEG_LIB_VERSION / 10);
        void *handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return l;
        const auto find = [handle](auto *function, const char *symbol) {
            void *address = ::dlsym(handle, symbol);
            static_assert(sizeof(*function) == sizeof(address));
            std::memcpy(function, &address, sizeof(address));
            return address != nullptr;
        };
        l.found = find(&l.stdError, "jpeg_std_error")
            && find(&l.createDecompress, "jpeg_CreateDecompress")
            && find(&l.destroyDecompress, "jpeg_destroy_decompress")
            && find(&l.memorySource, "jpeg_mem_src") && find(&l.saveMarkers, "jpeg_save_markers")
            && find(&l.readHeader, "jpeg_read_header")
            && find(&l.startDecompress, "jpeg_start_decompress")
            && find(&l.readScanlines, "jpeg_read_scanlines")
            && find(&l.finishDecompress, "jpeg_finish_decompress");
        return l;
    }();
    return library;
}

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
    const JpegLibrary &lib = jpegLibrary();
    if (!lib.found || data.isEmpty())
        return false;
    jpeg_decompress_struct info {};
    DecodeErrors errors {};
    info.err = lib.stdError(&errors.manager);
    errors.manager.error_exit = stopDecoding;
    errors.manager.output_message = countOnly;
    // Safe on a structure that was never set up: it frees what the decoder allocated.
    const auto destroy = qScopeGuard([&] { lib.destroyDecompress(&info); });
    int header = 0;
    const bool started = decoderStep(errors, [&] {
        lib.createDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
        lib.memorySource(&info,
                         reinterpret_cast<unsigned char *>(const_cast<char *>(data.constData())),
                         static_cast<unsigned long>(data.size()));
        // Comments and a colour profile would be attached to the picture: such files take
        // the general path.
        lib.saveMarkers(&info, JPEG_COM, 0xFFFF);
        lib.saveMarkers(&info, JPEG_APP0 + 2, 0xFFFF);
        header = lib.readHeader(&info, TRUE);
    });
    if (!started || header != JPEG_HEADER_OK || info.num_components != 3
        || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB)
        || info.marker_list != nullptr || errors.manager.num_warnings != 0
        || qint64(info.image_width) * info.image_height > maxPixels)
        return false;
    // RGB32 pixels are 0xffRRGGBB words; the decoder writes the unused byte as 0xff.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    if (!decoderStep(errors, [&] { lib.startDecompress(&info); }) || info.output_components != 4)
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
            lib.readScanlines(&info, rows, count);
        }
        lib.finishDecompress(&info);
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

#else

bool decodePlainJpeg(const QByteArray &, qint64, QImage *)
{
    return false;
}

#endif

} // namespace vxp
