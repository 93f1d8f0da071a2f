#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>

// Picture files for tests: sound ones of a single colour, and damaged ones.

// A picture of one colour in a file format ("JPG", "BMP", "PNG").
QByteArray solidPicture(QSize size, QColor colour, const char *format = "JPG");

// A small picture whose header claims 30000 by 30000 pixels ("JPG" or "BMP").
QByteArray pictureClaimingHugeSize(const char *format);
