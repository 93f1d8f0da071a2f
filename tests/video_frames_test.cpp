#include "platform/video_frames.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using vxp::imageOfYCbCrFrame;
using vxp::imageOfYCbCrPlanes;
using vxp::YCbCrPlanes;

namespace {

// ---- Synthetic frames ----------------------------------------------------------------
//
// Pictures of 20 x 8 pixels written byte by byte, plane by plane as each pixel format lays
// them out. Every luma sample differs from its neighbours, and every chroma sample has a Cb
// and a Cr of its own, the Cb always below 128 and the Cr always above it: a swap of Cb and
// Cr, one plane read for another, a row step other than the plane's stride, or chroma taken
// at another subsampling gives other colours. The bytes past each row's end (the stride's
// padding) hold values no sample has.

constexpr int Width = 20;
constexpr int Height = 8;
constexpr uchar Padding = 250;

int lumaAt(int x, int y)
{
    return 70 + 3 * x + 4 * y;
}

// Chroma sample (cx, cy), one per chroma block.
int cbAt(int cx, int cy)
{
    return 104 + 3 * ((cx + 3 * cy) % 10);
}

int crAt(int cx, int cy)
{
    return 134 + 3 * ((3 * cx + cy) % 10);
}

// What the bytes of a plane hold.
enum class Plane { Luma, Cb, Cr, CbCr, CrCb };

struct FrameCase
{
    const char *name;
    QVideoFrameFormat::PixelFormat format;
    std::vector<Plane> planes;
    int chromaRowsShift; // 1: a chroma row every two luma rows (4:2:0); 0: every row (4:2:2)
    // Whether Qt can make a frame of the format in its own memory. (Qt 6.4 gives a frame
    // of planar 4:2:2 chroma planes of 4:2:0 size; the media back end's frames have planes
    // of their true size.)
    bool qtFrame = true;
    QVideoFrameFormat::ColorRange range = QVideoFrameFormat::ColorRange_Video;
    QVideoFrameFormat::ColorSpace space = QVideoFrameFormat::ColorSpace_BT601;
};

void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.name;
}

int rowsOf(Plane plane, const FrameCase &c)
{
    return plane == Plane::Luma ? Height : Height >> c.chromaRowsShift;
}

int rowBytesOf(Plane plane)
{
    const bool fullWidth = plane == Plane::Luma || plane == Plane::CbCr || plane == Plane::CrCb;
    return fullWidth ? Width : Width / 2;
}

// Writes a plane of the picture; the rest of its memory holds padding.
void writePlane(uchar *bits, int stride, qsizetype bytes, Plane plane, const FrameCase &c)
{
    std::fill_n(bits, bytes, Padding);
    for (int y = 0; y < rowsOf(plane, c); ++y) {
        uchar *row = bits + y * stride;
        for (int x = 0; x < rowBytesOf(plane); ++x) {
            const int cx = plane == Plane::CbCr || plane == Plane::CrCb ? x / 2 : x;
            const bool firstOfPair = x % 2 == 0;
            switch (plane) {
            case Plane::Luma:
                row[x] = uchar(lumaAt(x, y));
                break;
            case Plane::Cb:
                row[x] = uchar(cbAt(cx, y));
                break;
            case Plane::Cr:
                row[x] = uchar(crAt(cx, y));
                break;
            case Plane::CbCr:
                row[x] = uchar(firstOfPair ? cbAt(cx, y) : crAt(cx, y));
                break;
            case Plane::CrCb:
                row[x] = uchar(firstOfPair ? crAt(cx, y) : cbAt(cx, y));
                break;
            }
        }
    }
}

QVideoFrameFormat formatOf(const FrameCase &c)
{
    QVideoFrameFormat format(QSize(Width, Height), c.format);
    format.setColorRange(c.range);
    format.setColorSpace(c.space);
    return format;
}

// The colour of one YCbCr sample by the textbook definition: luma and colour differences
// scaled to 0..1 and -0.5..0.5, red and blue from their colour differences, green from the
// luma equation Y = Kr R + Kg G + Kb B.
QColor expectedColour(int luma, int cb, int cr, const FrameCase &c)
{
    const bool full = c.range == QVideoFrameFormat::ColorRange_Full;
    const double kr = c.space == QVideoFrameFormat::ColorSpace_BT709 ? 0.2126 : 0.299;
    const double kb = c.space == QVideoFrameFormat::ColorSpace_BT709 ? 0.0722 : 0.114;
    const double kg = 1 - kr - kb;
    const double y = full ? luma / 255.0 : (luma - 16) / 219.0;
    const double pb = (cb - 128) / (full ? 255.0 : 224.0);
    const double pr = (cr - 128) / (full ? 255.0 : 224.0);
    const double r = y + 2 * (1 - kr) * pr;
    const double b = y + 2 * (1 - kb) * pb;
    const double g = (y - kr * r - kb * b) / kg;
    const auto level = [](double v) { return int(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return QColor(level(r), level(g), level(b));
}

// Empty when every pixel has the colour of its samples; otherwise the first one that does
// not, and how many do not.
std::string wrongPixels(const QImage &image, const FrameCase &c)
{
    if (image.size() != QSize(Width, Height))
        return "a picture of " + std::to_string(image.width()) + " x "
            + std::to_string(image.height());
    int wrong = 0;
    std::string first;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int cx = x / 2;
            const int cy = y >> c.chromaRowsShift;
            const QColor expected = expectedColour(lumaAt(x, y), cbAt(cx, cy), crAt(cx, cy), c);
            const QColor shown = image.pixelColor(x, y);
            const int off = std::max({std::abs(shown.red() - expected.red()),
                                      std::abs(shown.green() - expected.green()),
                                      std::abs(shown.blue() - expected.blue())});
            if (off > 1 && wrong++ == 0)
                first = QStringLiteral("(%1,%2) is %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(shown.name(), expected.name())
                            .toStdString();
        }
    }
    return wrong ? std::to_string(wrong) + " pixels wrong; " + first : std::string();
}

class YCbCrFrameTest : public ::testing::TestWithParam<FrameCase>
{
};

// The formats of which Qt makes frames in its own memory (not planar 4:2:2: Qt 6.4 sizes
// its chroma planes as for 4:2:0).
class YCbCrQtFrameTest : public ::testing::TestWithParam<FrameCase>
{
};

// Planes in memory of their own, each row padded by a few bytes, a different number in each
// plane: a row step taken from another plane reads the wrong row.
TEST_P(YCbCrFrameTest, EveryPixelOfThePlanesHasTheColourOfItsSamples)
{
    const FrameCase &c = GetParam();
    YCbCrPlanes planes;
    planes.format = formatOf(c);
    std::vector<QByteArray> memory;
    for (size_t p = 0; p < c.planes.size(); ++p) {
        const int stride = rowBytesOf(c.planes[p]) + 3 + 2 * int(p);
        memory.emplace_back(stride * rowsOf(c.planes[p], c), '\0');
        writePlane(reinterpret_cast<uchar *>(memory.back().data()), stride, memory.back().size(),
                   c.planes[p], c);
        planes.bits[p] = reinterpret_cast<const uchar *>(memory.back().constData());
        planes.bytesPerLine[p] = stride;
    }
    EXPECT_EQ(wrongPixels(imageOfYCbCrPlanes(planes), c), "");
}

// A frame in Qt's own memory, as the media back end hands them over.
TEST_P(YCbCrQtFrameTest, EveryPixelOfTheFrameHasTheColourOfItsSamples)
{
    const FrameCase &c = GetParam();
    QVideoFrame frame(formatOf(c));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    ASSERT_EQ(frame.planeCount(), int(c.planes.size()));
    for (int p = 0; p < frame.planeCount(); ++p) {
        // The rows are padded: a conversion that steps by the width instead of the stride
        // reads the padding.
        EXPECT_GT(frame.bytesPerLine(p), rowBytesOf(c.planes[size_t(p)])) << "plane " << p;
        writePlane(frame.bits(p), frame.bytesPerLine(p), frame.mappedBytes(p), c.planes[size_t(p)],
                   c);
    }
    frame.unmap();
    EXPECT_EQ(wrongPixels(imageOfYCbCrFrame(frame), c), "");
}

using F = QVideoFrameFormat;

const FrameCase frameCases[]
    = {FrameCase {"I420", F::Format_YUV420P, {Plane::Luma, Plane::Cb, Plane::Cr}, 1},
       FrameCase {"YV12", F::Format_YV12, {Plane::Luma, Plane::Cr, Plane::Cb}, 1},
       FrameCase {"NV12", F::Format_NV12, {Plane::Luma, Plane::CbCr}, 1},
       FrameCase {"NV21", F::Format_NV21, {Plane::Luma, Plane::CrCb}, 1},
       FrameCase {"Planar422", F::Format_YUV422P, {Plane::Luma, Plane::Cb, Plane::Cr}, 0, false},
       // JPEG frames: full range.
       FrameCase {"I420FullRange",
                  F::Format_YUV420P,
                  {Plane::Luma, Plane::Cb, Plane::Cr},
                  1,
                  true,
                  F::ColorRange_Full},
       FrameCase {"Planar422FullRange",
                  F::Format_YUV422P,
                  {Plane::Luma, Plane::Cb, Plane::Cr},
                  0,
                  false,
                  F::ColorRange_Full},
       FrameCase {"NV21Bt709",
                  F::Format_NV21,
                  {Plane::Luma, Plane::CrCb},
                  1,
                  true,
                  F::ColorRange_Video,
                  F::ColorSpace_BT709}};

std::vector<FrameCase> qtFrameCases()
{
    std::vector<FrameCase> cases;
    for (const FrameCase &c : frameCases) {
        if (c.qtFrame)
            cases.push_back(c);
    }
    return cases;
}

const auto caseName = [](const auto &info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Formats, YCbCrFrameTest, ::testing::ValuesIn(frameCases), caseName);
INSTANTIATE_TEST_SUITE_P(Formats, YCbCrQtFrameTest, ::testing::ValuesIn(qtFrameCases()), caseName);

// Other pixel formats are left to Qt's own conversion; so is a frame that lacks a plane.
TEST(YCbCrFrameOtherFormatsTest, GiveANullPicture)
{
    for (const F::PixelFormat pixelFormat :
         {F::Format_UYVY, F::Format_YUYV, F::Format_ARGB8888, F::Format_Y8, F::Format_P010}) {
        QVideoFrame frame(QVideoFrameFormat(QSize(Width, Height), pixelFormat));
        ASSERT_TRUE(frame.isValid()) << int(pixelFormat);
        EXPECT_TRUE(imageOfYCbCrFrame(frame).isNull()) << int(pixelFormat);
    }
    const QByteArray luma(Width * Height, char(100));
    YCbCrPlanes planes;
    planes.format = QVideoFrameFormat(QSize(Width, Height), F::Format_YUV420P);
    planes.bits[0] = planes.bits[1] = reinterpret_cast<const uchar *>(luma.constData());
    planes.bytesPerLine[0] = Width;
    planes.bytesPerLine[1] = Width / 2;
    EXPECT_TRUE(imageOfYCbCrPlanes(planes).isNull());
}

} // namespace
