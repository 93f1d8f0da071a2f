#pragma once

#include <QByteArray>
#include <QImage>

// Decoding of the picture data an RTF \pict group carries.
namespace vxp::rtf {

enum class PictureFormat { Unknown, Png, Jpeg, Dib, Ddb, Wmf, Emf, MacPict, Os2Metafile };

// Pictures with more pixels than this are not decoded (they become placeholders).
constexpr qint64 kMaxPicturePixels = 25'000'000;

// Each function returns a null image for data it cannot draw or for a picture of more than
// maxPixels pixels.

// The picture as an image. PNG and JPEG data are recognised by their signatures whatever
// the declared format.
QImage decodePicture(PictureFormat format, const QByteArray &data,
                     qint64 maxPixels = kMaxPicturePixels);

// A device-independent bitmap: BITMAPINFOHEADER (or BITMAPCOREHEADER), colour table, bits.
QImage imageFromDib(const QByteArray &dib, qint64 maxPixels = kMaxPicturePixels);

// The bitmaps of a Windows metafile (StretchDIBits, DIBStretchBlt, DIBBitBlt and
// SetDIBitsToDevice records) drawn at their places; a null image when it has none.
QImage imageFromWmf(const QByteArray &wmf, qint64 maxPixels = kMaxPicturePixels);

} // namespace vxp::rtf
