#pragma once

#include <QByteArray>
#include <QImage>

// Decoding of the picture data an RTF \pict group carries.
namespace vxp::rtf {

enum class PictureFormat { Unknown, Png, Jpeg, Dib, Ddb, Wmf, Emf, MacPict, Os2Metafile };

// Pictures with more pixels than this are not decoded (they become placeholders).
constexpr qint64 kMaxPicturePixels = 25'000'000;

// The picture as an image, or a null image when it cannot be drawn. PNG and JPEG data are
// recognised by their signatures whatever the declared format.
QImage decodePicture(PictureFormat format, const QByteArray &data);

// A device-independent bitmap: BITMAPINFOHEADER (or BITMAPCOREHEADER), colour table, bits.
QImage imageFromDib(const QByteArray &dib);

// The bitmaps of a Windows metafile (StretchDIBits, DIBStretchBlt, DIBBitBlt and
// SetDIBitsToDevice records) drawn at their places; a null image when it has none.
QImage imageFromWmf(const QByteArray &wmf);

} // namespace vxp::rtf
