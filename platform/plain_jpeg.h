#pragma once

#include <QByteArray>
#include <QImage>

namespace vxp {

// Decodes a plain colour JPEG straight into the rows of an RGB32 image: the picture that
// QImageReader makes of it, without the pass that Qt's reader spends widening each decoded
// row. Plain means three colour components, no colour profile and no comments (which
// QImageReader would attach to the picture), at most maxPixels pixels, and a stream that
// decodes without a single complaint. Any other data gives false and leaves *picture
// alone: the caller then reads the data with QImageReader, which decides and reports as it
// always did.
bool decodePlainJpeg(const QByteArray &data, qint64 maxPixels, QImage *picture);

} // namespace vxp
