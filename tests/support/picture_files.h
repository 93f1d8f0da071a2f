#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

class QImage;

// Picture files for tests: sound ones of a single colour, and damaged ones.

// A picture as the bytes of a file format ("JPG", "BMP", "PNG"); quality -1 is the
// format's default.
QByteArray encodedPicture(const QImage &image, const char *format = "JPG", int quality = -1);

// A photo-like picture of the size of the disc's photos (776 by 470): a gradient from
// colour to light grey with a large white label in the middle.
QImage labelledPhoto(QColor colour, const QString &label);

// A picture of one colour in a file format ("JPG", "BMP", "PNG").
QByteArray solidPicture(QSize size, QColor colour, const char *format = "JPG");

// A small picture whose header claims 30000 by 30000 pixels ("JPG" or "BMP").
QByteArray pictureClaimingHugeSize(const char *format);
