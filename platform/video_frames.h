#pragma once

#include <QImage>
#include <QVideoFrameFormat>

class QVideoFrame;

namespace vxp {

// Pictures of 8-bit YCbCr video frames, converted with the colour range (video or full) and
// the matrix (BT.709 when the frame names it, BT.601 otherwise) the frame declares. (Qt's
// own conversion treats every such frame as of video range, which washes out the colours of
// full-range JPEG frames.) The pixel formats taken are those with chroma at half width:
// I420 and YV12 (4:2:0 in three planes), NV12 and NV21 (4:2:0, one plane of chroma pairs)
// and 4:2:2 in three planes.

// A frame's planes in memory, in the order its pixel format lays them out.
struct YCbCrPlanes
{
    QVideoFrameFormat format; // pixel format, size, colour range and matrix
    const uchar *bits[3] = {};
    int bytesPerLine[3] = {};
};

// The picture of the planes; null for any other pixel format or when a plane is missing.
QImage imageOfYCbCrPlanes(const YCbCrPlanes &planes);

// The picture of a frame; null for any other pixel format, or when the frame cannot be read.
QImage imageOfYCbCrFrame(QVideoFrame frame);

} // namespace vxp
