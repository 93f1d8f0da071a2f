/*
 * Converts 8-bit YCbCr frames with half-width chroma into RGB32 images. chromaLayout gives, for
 * each pixel format, the plane count, where Cb and Cr lie and how many luma rows share a chroma
 * row; other formats get no layout and yield a null image. imageOfYCbCrFrame maps a frame
 * read-only, gathers its plane pointers and strides into a YCbCrPlanes, and unmaps it only after
 * imageOfYCbCrPlanes has written every pixel into the image's own buffer. The per-value tables are
 * built once per picture, so each pixel needs only lookups, adds and shifts.
 */
#include "platform/video_frames.h"

#include <QVideoFrame>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vxp {

namespace {

// Where a pixel format keeps its chroma samples.
struct ChromaLayout
{
    bool interleaved = false; // one plane of chroma pairs (NV12, NV21)
    bool crFirst = false; // Cr before Cb: planes (YV12) or within each pair (NV21)
    int yShift = 1; // a chroma row every two rows (4:2:0) or every row (4:2:2)
    int planes = 3;
};

std::optional<ChromaLayout> chromaLayout(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
        return ChromaLayout {};
    case QVideoFrameFormat::Format_YV12:
        return ChromaLayout {false, true, 1, 3};
    case QVideoFrameFormat::Format_YUV422P:
        return ChromaLayout {false, false, 0, 3};
    case QVideoFrameFormat::Format_NV12:
        return ChromaLayout {true, false, 1, 2};
    case QVideoFrameFormat::Format_NV21:
        return ChromaLayout {true, true, 1, 2};
    default:
        return std::nullopt;
    }
}

} // namespace

QImage imageOfYCbCrPlanes(const YCbCrPlanes &planes)
{
    const QVideoFrameFormat &format = planes.format;
    const std::optional<ChromaLayout> layout = chromaLayout(format.pixelFormat());
    if (!layout)
        return {};
    // A plane left null ends the conversion with a null image. imageOfYCbCrFrame leaves a plane
    // null when the plane count differs.
    for (int p = 0; p < layout->planes; ++p) {
        if (!planes.bits[p])
            return {};
    }
    const int width = format.frameWidth();
    const int height = format.frameHeight();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};

    // Luma and chroma scaled to full range, then the matrix (BT.601 unless BT.709 is named),
    // in tables of fixed-point values (16 fraction bits).
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    const bool bt709 = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709;
    const double kr = bt709 ? 0.2126 : 0.299;
    const double kb = bt709 ? 0.0722 : 0.114;
    const double kg = 1.0 - kr - kb;
    // Video range stretches luma 16..235 to 0..255: luma 235 gives (235 - 16) * 255 / 219 = 255.
    // Values below 16 go negative until channel clamps them.
    const double lumaScale = full ? 1.0 : 255.0 / 219.0;
    const double chromaScale = full ? 1.0 : 255.0 / 224.0;
    const double lumaZero = full ? 0.0 : 16.0;
    int lumaTable[256], redCr[256], greenCb[256], greenCr[256], blueCb[256];
    for (int i = 0; i < 256; ++i) {
        const double c = (i - 128) * chromaScale;
        lumaTable[i] = int(std::lround((i - lumaZero) * lumaScale * 65536.0));
        redCr[i] = int(std::lround(2.0 * (1.0 - kr) * c * 65536.0));
        blueCb[i] = int(std::lround(2.0 * (1.0 - kb) * c * 65536.0));
        greenCb[i] = int(std::lround(2.0 * kb * (1.0 - kb) / kg * c * 65536.0));
        greenCr[i] = int(std::lround(2.0 * kr * (1.0 - kr) / kg * c * 65536.0));
    }
    // Adds one half (32768) before dropping the 16 fraction bits, so results round to nearest: 1.5
    // is 98304, and (98304 + 32768) >> 16 = 2. Sums out of range clamp to 0..255.
    const auto channel = [](int fixed) { return std::clamp((fixed + 32768) >> 16, 0, 255); };

    const bool interleaved = layout->interleaved;
    const bool crFirst = layout->crFirst;
    const int yShift = layout->yShift;
    const uchar *lumaPlane = planes.bits[0];
    const int lumaStride = planes.bytesPerLine[0];
    // Interleaved formats keep both chroma samples in plane 1 and tell them apart by byte offset.
    // YV12 holds Cr in plane 1 and Cb in plane 2.
    const int cbPlaneIndex = interleaved ? 1 : (crFirst ? 2 : 1);
    const int crPlaneIndex = interleaved ? 1 : (crFirst ? 1 : 2);
    const uchar *cbPlane = planes.bits[cbPlaneIndex];
    const uchar *crPlane = planes.bits[crPlaneIndex];
    const int cbStride = planes.bytesPerLine[cbPlaneIndex];
    const int crStride = planes.bytesPerLine[crPlaneIndex];
    const int step = interleaved ? 2 : 1;
    const int cbOffset = interleaved && crFirst ? 1 : 0;
    const int crOffset = interleaved && !crFirst ? 1 : 0;
    for (int y = 0; y < height; ++y) {
        const uchar *luma = lumaPlane + y * lumaStride;
        // With yShift 1, two luma rows share one chroma row, so row 5 reads chroma row 2. With
        // yShift 0, each row has its own.
        const uchar *cbRow = cbPlane + (y >> yShift) * cbStride + cbOffset;
        const uchar *crRow = crPlane + (y >> yShift) * crStride + crOffset;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Two neighbouring pixels share one chroma sample. In a plane of pairs each pair takes
            // two bytes, so x = 5 reads byte 4 plus the Cb or Cr offset.
            const int cb = cbRow[(x >> 1) * step];
            const int cr = crRow[(x >> 1) * step];
            const int l = lumaTable[luma[x]];
            out[x] = qRgb(channel(l + redCr[cr]), channel(l - greenCb[cb] - greenCr[cr]),
                          channel(l + blueCb[cb]));
        }
    }
    return image;
}

QImage imageOfYCbCrFrame(QVideoFrame frame)
{
    YCbCrPlanes planes;
    planes.format = frame.surfaceFormat();
    const std::optional<ChromaLayout> layout = chromaLayout(planes.format.pixelFormat());
    if (!layout || !frame.map(QVideoFrame::ReadOnly))
        return {};
    // On a plane-count mismatch the pointers stay null, so the conversion below returns a null
    // image and the frame is still unmapped.
    if (frame.planeCount() == layout->planes) {
        for (int p = 0; p < layout->planes; ++p) {
            planes.bits[p] = frame.bits(p);
            planes.bytesPerLine[p] = frame.bytesPerLine(p);
        }
    }
    QImage image = imageOfYCbCrPlanes(planes);
    frame.unmap();
    return image;
}

} // namespace vxp
