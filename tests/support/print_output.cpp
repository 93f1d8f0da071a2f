/*
 * Reads back what print jobs left as PDF files. It orders a folder's files by job, lists their
 * pictures with pdfimages, renders a single page with pdftoppm and compares colours channel by
 * channel. PrintTest points the printer's PDF output at a temporary folder of its own before each
 * test. After the test it ends any job still open and clears the printer name again.
 */
#include "support/print_output.h"

#include "platform/printer.h"
#include "support/pdf_reader.h"

#include <QCollator>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

QStringList printedFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCollator collator;
    collator.setNumericMode(true);
    // Numeric collation puts "-9" before "-10", where plain string order would put "-10" first.
    std::sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    QStringList files;
    for (const QString &name : names)
        files.append(QDir(folder).filePath(name));
    return files;
}

QList<PdfImage> pdfImages(const QString &file)
{
    // "page num type width height ..." after two heading lines.
    QList<PdfImage> images;
    const QStringList lines
        = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split('\n');
    // mid(2) skips the two heading lines; fields 0, 3 and 4 then give the page, the width and the
    // height.
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(' ');
        // Lines with fewer than five fields are skipped, such as the empty string after the final
        // newline.
        if (fields.size() < 5)
            continue;
        images.append({fields[0].toInt(), QSize(fields[3].toInt(), fields[4].toInt())});
    }
    return images;
}

QImage renderPdfPage(const QString &file, int page)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // Passing the same page to -f and -l renders only that page, and -singlefile names the output
    // stem.png without a page number, so the file can be found under a known name.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), file, stem});
    // The image is loaded before dir removes the folder on return; it is null when pdftoppm wrote
    // nothing.
    return QImage(stem + QLatin1String(".png"));
}

bool colourNear(QColor actual, QColor expected, int tolerance)
{
    // Each channel is compared on its own, so with a tolerance of 40 a red of 200 matches 170 but
    // not 150.
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QPointF printableCornerInPoints()
{
    const vxp::Printer &printer = vxp::printer();
    // The physical offset goes from pixels to twips, and dividing by 20 (twips per point) gives
    // points.
    return QPointF(printer.pixelsToTwipsX(printer.physicalOffsetX()) / 20.0,
                   printer.pixelsToTwipsY(printer.physicalOffsetY()) / 20.0);
}

void PrintTest::SetUp()
{
    AppTest::SetUp();
    // The fixture owns m_prints; every PDF of the test goes into this folder.
    ASSERT_TRUE(m_prints.isValid());
    vxp::Printer::setPdfFolder(m_prints.path());
    vxp::printer().setPrinterName(QString());
}

void PrintTest::TearDown()
{
    // KillDoc runs before the printer name is reset and before the base fixture tears down.
    vxp::printer().KillDoc();
    vxp::printer().setPrinterName(QString());
    AppTest::TearDown();
}
