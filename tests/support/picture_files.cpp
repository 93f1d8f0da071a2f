/*
 * Makes picture files for tests in memory: encoded Qt images, a labelled gradient photo, solid
 * pictures, and a 16 by 16 picture whose header is edited to claim 30000 by 30000 pixels.
 */
#include "support/picture_files.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QByteArray encodedPicture(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    // The QBuffer writes into bytes, so nothing is written to disk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage labelledPhoto(QColor colour, const QString &label)
{
    QImage image(776, 470, QImage::Format_RGB32);
    QPainter painter(&image);
    // The gradient runs diagonally, from colour at the top left corner to light grey at the bottom
    // right.
    QLinearGradient gradient(0, 0, 776, 470);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, Qt::lightGray);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(120);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    // The painter is ended before the image is returned, so the drawing is complete in it.
    painter.end();
    return image;
}

QByteArray solidPicture(QSize size, QColor colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Only the exact string "JPG" gets quality 95; every other format, including "jpg", gets -1,
    // the format's default.
    return encodedPicture(image, format, QByteArray(format) == "JPG" ? 95 : -1);
}

QByteArray pictureClaimingHugeSize(const char *format)
{
    constexpr int Huge = 30000;
    // The picture starts as a sound 16 by 16 red file, and only its size fields are overwritten
    // afterwards.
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
        // The offsets count from the marker's first byte: after the marker, the length and the
        // precision byte, the height lies at offset 5 and the width at offset 7.
        for (int at : {5, 7}) {
            // 30000 splits into the high byte 117 and the low byte 48 (117 × 256 + 48), written in
            // that order.
            bytes[frame + at] = char(Huge >> 8);
            bytes[frame + at + 1] = char(Huge & 0xFF);
        }
    }
    return bytes;
}
