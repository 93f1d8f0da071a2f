/*
 * Turns the raw bytes of an RTF picture into a QImage that stays within a pixel limit.
 * decodePicture checks for PNG and JPEG signatures first and otherwise goes by the declared
 * format. A bare DIB gets a 14-byte BMP file header put in front of it so Qt's BMP reader can load
 * it. A WMF is scanned record by record for the bitmaps it draws; these are decoded as DIBs and,
 * when there are several, painted onto one canvas at their target rectangles. Every decode ends in
 * readImage, which checks the pixel count before any pixels are read.
 */
#include "rtf_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace vxp::rtf {

namespace {

// Little-endian reads: the caller must make sure two or four bytes are readable at p. For example,
// the bytes 0x34 0x12 give 0x1234.
quint16 le16(const char *p)
{
    return quint16(uchar(p[0]) | (uchar(p[1]) << 8));
}

// The same 16 bits taken as signed, so 0xFFFF gives -1; used for metafile coordinates, which may
// be negative.
qint16 le16s(const char *p)
{
    return qint16(le16(p));
}

quint32 le32(const char *p)
{
    return quint32(uchar(p[0])) | (quint32(uchar(p[1])) << 8) | (quint32(uchar(p[2])) << 16)
        | (quint32(uchar(p[3])) << 24);
}

void appendLe32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// False whenever the data is shorter than the signature, so short input never reads past its end.
bool startsWith(const QByteArray &data, const char *magic, int length)
{
    return data.size() >= length && memcmp(data.constData(), magic, size_t(length)) == 0;
}

// Reads an image file format through QImageReader, refusing images too large to hold.
QImage readImage(const QByteArray &bytes, const char *format, qint64 maxPixels)
{
    // QImageReader::size() comes from the file's header without decoding the pixels, so an
    // oversized image is refused before any memory is given to it. For example, 6000 x 5000 =
    // 30,000,000 pixels fails against a limit of 25,000,000. An image whose size the reader cannot
    // tell is refused as well.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

// One bitmap drawn by a metafile record: its DIB bytes, taken to the end of the record, and the
// rectangle it is drawn into.
struct WmfBitmap
{
    QByteArray dib;
    QRect target; // in the metafile's logical units
};

// A negative extent flips the rectangle: x = 10, w = -4 gives left 6 and width 4.
QRect normalisedRect(int x, int y, int w, int h)
{
    return QRect(QPoint(std::min(x, x + w), std::min(y, y + h)), QSize(std::abs(w), std::abs(h)));
}

} // namespace

// Twelve bytes is the smallest header handled, so shorter data is refused before any field is
// read.
QImage imageFromDib(const QByteArray &dib, qint64 maxPixels)
{
    if (dib.size() < 12)
        return {};
    const char *d = dib.constData();
    const quint32 headerSize = le32(d);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = 0;
    qint64 paletteBytes = 0;
    // The 12-byte header has 16-bit dimensions and 3-byte palette entries, 2^bitCount of them for
    // 8 bits or fewer. For example, 8 bits gives 256 * 3 = 768 palette bytes.
    if (headerSize == 12) {
        width = le16(d + 4);
        height = le16(d + 6);
        bitCount = le16(d + 10);
        if (bitCount <= 8)
            paletteBytes = 3 * (qint64(1) << bitCount);
    } else if (headerSize >= 40 && headerSize <= 256 && dib.size() >= qsizetype(headerSize)) {
        // Larger headers hold signed 32-bit dimensions and, at offset 32, the number of colours
        // used. For 8 bits or fewer, a count of zero or one above 2^bitCount means a full table.
        // Above 8 bits, more than 65536 colours is refused. Each entry takes 4 bytes.
        width = qint32(le32(d + 4));
        height = qint32(le32(d + 8));
        bitCount = le16(d + 14);
        compression = le32(d + 16);
        qint64 colours = le32(d + 32);
        if (bitCount <= 8 && (colours == 0 || colours > (qint64(1) << bitCount)))
            colours = qint64(1) << bitCount;
        if (bitCount > 8 && colours > 65536)
            return {};
        paletteBytes = 4 * colours;
        // With a 40-byte header, these two compression values put 12 or 16 more bytes between the
        // header and the bits, so the offset of the bits includes them.
        if (headerSize == 40 && compression == 3)
            paletteBytes += 12;
        else if (headerSize == 40 && compression == 6)
            paletteBytes += 16;
    } else {
        return {};
    }
    // A negative height (rows stored top to bottom) counts by its size for the pixel check.
    width = std::abs(width);
    height = std::abs(height);
    if (width == 0 || height == 0 || width * height > std::min(maxPixels, kMaxPicturePixels))
        return {};
    const qint64 bitsOffset = qint64(headerSize) + paletteBytes;
    if (bitsOffset > dib.size())
        return {};
    // JPEG and PNG compressed DIBs carry a whole image file after the header.
    if (compression == 4 || compression == 5)
        return readImage(dib.mid(bitsOffset), compression == 4 ? "JPEG" : "PNG", maxPixels);
    if (compression == 0) {
        // Uncompressed rows are padded to 4 bytes. For example, width 3 at 24 bits gives (72 + 31)
        // / 32 * 4 = 12 bytes. The data may end up to one row short before it is refused.
        const qint64 stride = ((width * bitCount + 31) / 32) * 4;
        if (stride * height > dib.size() - bitsOffset + stride)
            return {};
    }
    // The BMP file header: "BM", the total file size, four zero bytes, then the offset of the bits
    // from the start of the file. For example, a 40-byte header with a 1024-byte palette gives 14
    // + 1064 = 1078.
    QByteArray file;
    file.reserve(14 + dib.size());
    file.append("BM", 2);
    appendLe32(file, quint32(14 + dib.size()));
    appendLe32(file, 0);
    appendLe32(file, quint32(14 + bitsOffset));
    file.append(dib);
    return readImage(file, "BMP", maxPixels);
}

QImage imageFromWmf(const QByteArray &wmf, qint64 maxPixels)
{
    const char *d = wmf.constData();
    const qint64 size = wmf.size();
    qint64 pos = 0;
    // After the optional 22-byte placeable header, the standard header needs 18 bytes. Its size
    // field, in 16-bit words, is taken as at least 9, so the records never start inside it.
    if (size >= 22 && le32(d) == 0x9AC6CDD7u)
        pos = 22; // placeable header
    if (pos + 18 > size)
        return {};
    const int headerWords = le16(d + pos + 2);
    pos += std::max(9, headerWords) * 2;

    QList<WmfBitmap> bitmaps;
    // Each record starts with its size in 16-bit words (32 bits) and a 16-bit function number. The
    // scan stops at a record shorter than 6 bytes, at function 0, at the end of the data, or after
    // 256 bitmaps.
    while (pos + 6 <= size && bitmaps.size() < 256) {
        const qint64 recordBytes = qint64(le32(d + pos)) * 2;
        const quint16 function = le16(d + pos + 4);
        if (recordBytes < 6 || function == 0)
            break;
        // A record that claims to run past the data is cut off at the end of the data. Its
        // declared size still moves pos, and the loop test then ends the scan.
        const qint64 recordEnd = std::min(size, pos + recordBytes);
        const char *p = d + pos + 6;
        const qint64 available = recordEnd - (pos + 6);
        qint64 dibOffset = -1;
        QRect target;
        // For each record type, the destination's x, y, width and height are read from the highest
        // parameter offsets downward. The DIB follows the fixed parameters at dibOffset.
        switch (function) {
        case 0x0F43: // StretchDIBits
            if (available >= 22) {
                target = normalisedRect(le16s(p + 20), le16s(p + 18), le16s(p + 16), le16s(p + 14));
                dibOffset = 22;
            }
            break;
        case 0x0B41: // DIBStretchBlt
            if (available >= 20) {
                target = normalisedRect(le16s(p + 18), le16s(p + 16), le16s(p + 14), le16s(p + 12));
                dibOffset = 20;
            }
            break;
        case 0x0940: // DIBBitBlt
            if (available >= 16) {
                target = normalisedRect(le16s(p + 14), le16s(p + 12), le16s(p + 10), le16s(p + 8));
                dibOffset = 16;
            }
            break;
        case 0x0D33: // SetDIBitsToDevice
            if (available >= 18) {
                target = normalisedRect(le16s(p + 16), le16s(p + 14), le16s(p + 12), le16s(p + 10));
                dibOffset = 18;
            }
            break;
        default:
            break;
        }
        // Only a record with at least 40 bytes after its fixed parameters counts as carrying a
        // bitmap, so a record without one, or with only a 12-byte header, is passed over.
        if (dibOffset >= 0 && available - dibOffset >= 40)
            bitmaps.append({wmf.mid(pos + 6 + dibOffset, available - dibOffset), target});
        pos += recordBytes;
    }
    if (bitmaps.isEmpty())
        return {};
    // A single bitmap is decoded on its own; its target rectangle plays no part.
    if (bitmaps.size() == 1)
        return imageFromDib(bitmaps.first().dib, maxPixels);

    // Several bitmaps (a picture drawn in bands): draw each at its place, at the resolution
    // of the first one. Together they stay within the pixel limit.
    QList<QImage> images;
    QRect bounds;
    // The pixel budget shrinks by each decoded band. Once it is used up, the later bands stay null
    // and are left out of bounds and of the drawing.
    qint64 budget = std::min(maxPixels, kMaxPicturePixels);
    for (const WmfBitmap &bitmap : bitmaps) {
        images.append(budget > 0 ? imageFromDib(bitmap.dib, budget) : QImage());
        budget -= qint64(images.last().width()) * images.last().height();
        if (!images.last().isNull() && !bitmap.target.isEmpty())
            bounds = bounds.united(bitmap.target);
    }
    // The first decoded band with a non-empty target sets the scale for the whole canvas.
    qsizetype first = -1;
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (!images[i].isNull() && !bitmaps[i].target.isEmpty()) {
            first = i;
            break;
        }
    }
    // No decoded band has a usable target, so the first decoded image is returned as it is.
    if (first < 0) {
        for (const QImage &image : images) {
            if (!image.isNull())
                return image;
        }
        return {};
    }
    // Pixels per logical unit. For example, an image 1000 px wide over a target 2000 units wide
    // gives 0.5, so bounds of 2000 x 3000 units make a canvas of 1000 x 1500 pixels.
    const double scaleX = double(images[first].width()) / bitmaps[first].target.width();
    const double scaleY = double(images[first].height()) / bitmaps[first].target.height();
    const double width = bounds.width() * scaleX;
    const double height = bounds.height() * scaleY;
    // When the canvas would be under one pixel or over the limit, only the first band is returned.
    if (width < 1 || height < 1 || width * height > double(std::min(maxPixels, kMaxPicturePixels)))
        return images[first];
    QImage canvas(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    // The white fill keeps any gaps between bands from staying transparent.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (images[i].isNull() || bitmaps[i].target.isEmpty())
            continue;
        const QRect &t = bitmaps[i].target;
        const QRectF place((t.x() - bounds.x()) * scaleX, (t.y() - bounds.y()) * scaleY,
                           t.width() * scaleX, t.height() * scaleY);
        painter.drawImage(place, images[i]);
    }
    painter.end();
    return canvas;
}

QImage decodePicture(PictureFormat format, const QByteArray &data, qint64 maxPixels)
{
    // The caller's limit never exceeds kMaxPicturePixels; zero or a negative limit decodes
    // nothing.
    maxPixels = std::min(maxPixels, kMaxPicturePixels);
    if (maxPixels <= 0)
        return {};
    // A PNG or JPEG signature wins over the declared format.
    if (startsWith(data, "\x89PNG", 4))
        return readImage(data, "PNG", maxPixels);
    if (startsWith(data, "\xFF\xD8\xFF", 3))
        return readImage(data, "JPEG", maxPixels);
    switch (format) {
    case PictureFormat::Dib:
        // Data declared as a DIB that already begins with a BMP file header is read as a file.
        if (startsWith(data, "BM", 2))
            return readImage(data, "BMP", maxPixels);
        return imageFromDib(data, maxPixels);
    case PictureFormat::Wmf:
        return imageFromWmf(data, maxPixels);
    case PictureFormat::Unknown:
        // With no declared format, only data that starts with the placeable header signature (the
        // one imageFromWmf checks) or with the standard metafile header is tried as a WMF.
        if (startsWith(data, "\xD7\xCD\xC6\x9A", 4) || startsWith(data, "\x01\x00\x09\x00", 4))
            return imageFromWmf(data, maxPixels);
        return {};
    // DDB, EMF, Mac PICT and OS/2 metafiles, and PNG or JPEG data without its signature, give a
    // null image, which the caller shows as a placeholder.
    default:
        return {};
    }
}

} // namespace vxp::rtf
