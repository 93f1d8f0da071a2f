#include "support/picture_files.h"

#include <QBuffer>
#include <QImage>

QByteArray solidPicture(QSize size, QColor colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, QByteArray(format) == "JPG" ? 95 : -1);
    return bytes;
}

QByteArray pictureClaimingHugeSize(const char *format)
{
    constexpr int Huge = 30000;
    QByteArray bytes = solidPicture(QSize(16, 16), Qt::red, format);
    if (QByteArray(format) == "BMP") {
        // Width and height of the info header, 32-bit little-endian.
        for (int at : {18, 22}) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char((Huge >> (8 * i)) & 0xFF);
        }
    } else {
        // Height and width of the JPEG frame header, 16-bit big-endian.
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        for (int at : {5, 7}) {
            bytes[frame + at] = char(Huge >> 8);
            bytes[frame + at + 1] = char(Huge & 0xFF);
        }
    }
    return bytes;
}
