#pragma once

#include "support/fixture.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The PDF files that print jobs left in a folder, and what is on their pages.

// The PDF files of a folder in the order their jobs were printed (numbers in the names
// compare as numbers, so "print-...-10.pdf" follows "print-...-9.pdf").
QStringList printedFiles(const QString &folder);

// The pictures of a PDF as pdfimages lists them: page and size in pixels.
struct PdfImage
{
    int page = 0;
    QSize size;
};
QList<PdfImage> pdfImages(const QString &file);

// A page rendered at 72 dots per inch (one pixel per point); page counts from 1.
QImage renderPdfPage(const QString &file, int page);

// Whether two colours lie within tolerance of each other in every channel.
bool colourNear(QColor actual, QColor expected, int tolerance = 40);

// Where the printer's printable area begins on the sheet, in points.
QPointF printableCornerInPoints();

// The program's fixture with every print job going to a PDF file in a folder of its own.
class PrintTest : public AppTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The PDF files printed so far, in job order.
    QStringList printed() const { return printedFiles(m_prints.path()); }

    QTemporaryDir m_prints;
};
