/*
 * Drives vxp::Printer directly and inspects the PDF files it writes, using the support PDF reader
 * and the pdfinfo, pdftoppm and pdffonts tools through runTool. Positions are given in twips from
 * the printable area's corner. The checks convert them to points (20 twips each) and add the
 * printable corner's offset before comparing with word boxes. Printing or asking for the drawing
 * surface opens a job. EndDoc writes one file per job, named from a time stamp and a counter,
 * while KillDoc writes nothing. Each test gets a fresh temporary folder, and tear-down resets the
 * folder choice.
 */
#include "platform/printer.h"
#include "support/pdf_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 20 twips to a point, so 1440 twips to an inch.
constexpr double TwipsPerPoint = 20.0;

// Returns the first word with that text as a pointer into the list, valid only while the list
// lives, or null when there is none.
const PdfWord *findWord(const QList<PdfWord> &words, const QString &text)
{
    for (const PdfWord &word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

// pdfinfo reports the page size in points as "W x H". An empty size is returned when that line is
// missing, which makes the later comparisons fail.
QSizeF pdfPageSize(const QString &file)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    const auto match
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The first page rendered at 72 dots per inch: one pixel per point.
QImage renderFirstPage(const QString &file, const QString &stem)
{
    // -singlefile writes stem.png without a page-number suffix, which is the name the next line
    // loads.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), file, stem});
    return QImage(stem + QLatin1String(".png"));
}

class PrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("Vexora Prints"));
        vxp::Printer::setPdfFolder(m_folder);
    }
    // An empty folder sends the printer back to its default folder choice, as PdfFolderChoice
    // shows.
    void TearDown() override { vxp::Printer::setPdfFolder(QString()); }

    QStringList pdfFiles() const
    {
        return QDir(m_folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // The printable area's corner, in points from the sheet's corner.
    QPointF origin(const vxp::Printer &printer) const
    {
        // The physical offset is in device pixels. pixelsToTwips turns it into twips, and dividing
        // by 20 turns that into points, the unit of the PDF word boxes.
        return QPointF(printer.pixelsToTwipsX(printer.physicalOffsetX()) / TwipsPerPoint,
                       printer.pixelsToTwipsY(printer.physicalOffsetY()) / TwipsPerPoint);
    }

    QTemporaryDir m_dir;
    QString m_folder;
    vxp::Printer m_printer;
};

TEST_F(PrinterTest, LinesGoOneBelowTheOtherFromThePrintableCorner)
{
    ASSERT_TRUE(m_printer.Print(QStringLiteral("Alpha line")));
    // After a line, CurrentX is back at 0 and CurrentY has moved down by one line height, in
    // twips.
    EXPECT_EQ(m_printer.CurrentX(), 0);
    const double lineHeight = m_printer.CurrentY();
    // More than 150 twips, or 7.5 points, rules out an empty or near-empty line advance.
    EXPECT_GT(lineHeight, 150);
    ASSERT_TRUE(m_printer.Print(QStringLiteral("Beta line")));
    // The second line moves down by exactly the same height.
    EXPECT_DOUBLE_EQ(m_printer.CurrentY(), 2 * lineHeight);
    ASSERT_TRUE(m_printer.EndDoc());
    EXPECT_FALSE(m_printer.isJobOpen());

    const QStringList files = pdfFiles();
    ASSERT_EQ(files.size(), 1);
    // File names are print-, eight date digits, six time digits, a six-digit counter and .pdf.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^print-\\d{8}-\\d{6}-\\d{6}\\.pdf$"))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    EXPECT_EQ(QFileInfo(m_printer.outputFile()).fileName(), files.first());
    EXPECT_EQ(pdfPageCount(m_printer.outputFile()), 1);

    const QList<PdfWord> words = pdfWords(m_printer.outputFile());
    const PdfWord *alpha = findWord(words, QStringLiteral("Alpha"));
    const PdfWord *beta = findWord(words, QStringLiteral("Beta"));
    ASSERT_TRUE(alpha && beta);
    const QPointF corner = origin(m_printer);
    // The first line's box starts at the printable corner; 1 point of vertical slack allows for
    // the space above the glyphs.
    EXPECT_NEAR(alpha->box.left(), corner.x(), 0.5);
    EXPECT_NEAR(alpha->box.top(), corner.y(), 1.0);
    EXPECT_NEAR(beta->box.left(), corner.x(), 0.5);
    // The gap between the two lines' tops equals the line height converted to points.
    EXPECT_NEAR(beta->box.top() - alpha->box.top(), lineHeight / TwipsPerPoint, 0.5);
}

TEST_F(PrinterTest, TextGoesToTheCurrentPositionInTwips)
{
    // 2880 and 4320 twips are 144 and 216 points (2 and 3 inches) from the printable corner, the
    // offsets checked below.
    m_printer.setCurrentX(2880);
    m_printer.setCurrentY(4320);
    ASSERT_TRUE(m_printer.Print(QStringLiteral("Placed")));
    ASSERT_TRUE(m_printer.EndDoc());
    const QList<PdfWord> words = pdfWords(m_printer.outputFile());
    ASSERT_EQ(words.size(), 1);
    const QPointF corner = origin(m_printer);
    EXPECT_NEAR(words.first().box.left(), corner.x() + 144, 0.5);
    EXPECT_NEAR(words.first().box.top(), corner.y() + 216, 1.0);
}

TEST_F(PrinterTest, LineBreaksInsideTheTextStartNewLines)
{
    // Both \r\n and \n start a new line, so this prints three lines and CurrentY ends three line
    // heights down.
    ASSERT_TRUE(m_printer.Print(QStringLiteral("first\r\nsecond\nthird")));
    const double threeLines = m_printer.CurrentY();
    ASSERT_TRUE(m_printer.EndDoc());
    const QList<PdfWord> words = pdfWords(m_printer.outputFile());
    ASSERT_EQ(words.size(), 3);
    EXPECT_LT(words[0].box.top(), words[1].box.top());
    EXPECT_LT(words[1].box.top(), words[2].box.top());
    // The first and third lines are two line heights apart: two thirds of the three lines'
    // advance, divided by 20 for points.
    EXPECT_NEAR(words[2].box.top() - words[0].box.top(), threeLines / TwipsPerPoint * 2 / 3, 0.5);
}

TEST_F(PrinterTest, PageBreaks)
{
    struct Case
    {
        QStringList steps; // "text" prints a line, "|" is a page break
        int pages;
    };
    // The third case shows that a page break with nothing after it adds no blank page.
    const QList<Case> cases = {
        {{QStringLiteral("one")}, 1},
        {{QStringLiteral("one"), QStringLiteral("|"), QStringLiteral("two")}, 2},
        {{QStringLiteral("one"), QStringLiteral("|")}, 1},
        {{QStringLiteral("one"), QStringLiteral("|"), QStringLiteral("two"), QStringLiteral("|"),
          QStringLiteral("three")},
         3},
    };
    for (const Case &c : cases) {
        for (const QString &step : c.steps) {
            if (step == QLatin1String("|"))
                ASSERT_TRUE(m_printer.NewPage());
            else
                ASSERT_TRUE(m_printer.Print(step));
        }
        // Each case ends its own job, so the folder ends with one file per case.
        ASSERT_TRUE(m_printer.EndDoc());
        EXPECT_EQ(pdfPageCount(m_printer.outputFile()), c.pages)
            << c.steps.join(u' ').toStdString();
        const QList<PdfWord> words = pdfWords(m_printer.outputFile());
        // Words are checked in reading order; a "|" step moves the expected page on without
        // consuming a word.
        int page = 1;
        int wordIndex = 0;
        for (const QString &step : c.steps) {
            if (step == QLatin1String("|")) {
                ++page;
                continue;
            }
            ASSERT_LT(wordIndex, words.size());
            EXPECT_EQ(words[wordIndex].text, step);
            EXPECT_EQ(words[wordIndex].page, page);
            ++wordIndex;
        }
    }
    EXPECT_EQ(pdfFiles().size(), cases.size());
}

TEST_F(PrinterTest, TheDrawingSurfaceFollowsThePages)
{
    // pageNumber is 0 outside a job. hDC opens the job and its first page, and its painter draws
    // in device pixels at the printer's resolution.
    EXPECT_EQ(m_printer.pageNumber(), 0);
    QPainter *first = m_printer.hDC();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(m_printer.isJobOpen());
    EXPECT_EQ(m_printer.pageNumber(), 1);
    EXPECT_EQ(first->device()->logicalDpiX(), m_printer.resolution());
    first->drawText(QPointF(1200, 1200), QStringLiteral("drawn"));
    // NewPage leaves the number at 1 until the surface is asked for again, which starts page 2.
    m_printer.NewPage();
    EXPECT_EQ(m_printer.pageNumber(), 1);
    QPainter *second = m_printer.hDC();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_printer.pageNumber(), 2);
    second->drawText(QPointF(1200, 1200), QStringLiteral("later"));
    ASSERT_TRUE(m_printer.EndDoc());
    EXPECT_EQ(m_printer.pageNumber(), 0);

    const QList<PdfWord> words = pdfWords(m_printer.outputFile());
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].page, 1);
    EXPECT_EQ(words[1].page, 2);
    const QPointF corner = origin(m_printer);
    // 1200 device pixels at resolution dots per inch are 1200 × 72 / resolution points from the
    // printable corner.
    EXPECT_NEAR(words[0].box.left(), corner.x() + 1200.0 * 72 / m_printer.resolution(), 0.5);
}

TEST_F(PrinterTest, EachJobGetsAFileOfItsOwn)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_printer.Print(QStringLiteral("job %1").arg(i)));
        ASSERT_TRUE(m_printer.EndDoc());
    }
    EXPECT_EQ(pdfFiles().size(), 3);
}

TEST_F(PrinterTest, FileNamesSortInPrintOrderWhateverTheClockDoes)
{
    // A long booklet printed within one second, and a clock put back an hour meanwhile.
    QDateTime clock(QDate(2001, 12, 31), QTime(23, 59, 59));
    // A settable clock replaces the system time; an empty function after the loop restores the
    // default.
    vxp::Printer::setDateTimeSource([&clock] { return clock; });
    vxp::Printer printer;
    QStringList inPrintOrder;
    for (int i = 0; i < 17; ++i) {
        // From the thirteenth job on, the clock reads an hour earlier.
        if (i == 12)
            clock = clock.addSecs(-3600);
        ASSERT_TRUE(printer.Print(QStringLiteral("job %1").arg(i)));
        ASSERT_TRUE(printer.EndDoc());
        inPrintOrder.append(QFileInfo(printer.outputFile()).fileName());
    }
    vxp::Printer::setDateTimeSource({});
    // The names in directory order must equal print order. The expected first and last names show
    // that the time stamp stays at the first job's value. Only the six-digit counter grows, from 1
    // to 17, even after the clock goes back.
    EXPECT_EQ(pdfFiles(), inPrintOrder);
    EXPECT_EQ(inPrintOrder.first(), QStringLiteral("print-20011231-235959-000001.pdf"));
    EXPECT_EQ(inPrintOrder.last(), QStringLiteral("print-20011231-235959-000017.pdf"));
}

TEST_F(PrinterTest, KillDocLeavesNothing)
{
    ASSERT_TRUE(m_printer.Print(QStringLiteral("abandoned")));
    // KillDoc closes the job without writing a file, and the printer accepts a new job afterwards.
    ASSERT_TRUE(m_printer.KillDoc());
    EXPECT_FALSE(m_printer.isJobOpen());
    EXPECT_TRUE(pdfFiles().isEmpty());
    ASSERT_TRUE(m_printer.Print(QStringLiteral("kept")));
    ASSERT_TRUE(m_printer.EndDoc());
    ASSERT_EQ(pdfFiles().size(), 1);
    EXPECT_EQ(pdfWords(m_printer.outputFile()).first().text, QStringLiteral("kept"));
}

TEST_F(PrinterTest, EndDocWithoutAJobDoesNothing)
{
    // With no job open, both calls succeed and write nothing.
    EXPECT_TRUE(m_printer.EndDoc());
    EXPECT_TRUE(m_printer.KillDoc());
    EXPECT_TRUE(pdfFiles().isEmpty());
}

TEST_F(PrinterTest, PicturesGoToTheirPlaceAndSize)
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Red is 40 × 20 pixels at natural size, 15 twips a pixel, so it is 600 × 300 twips. That
    // makes it 30 × 15 points, placed at 1460/20 = 73 and 3000/20 = 150 points.
    ASSERT_TRUE(m_printer.PaintPicture(red, 1460, 3000)); // natural size: 15 twips a pixel
    // Blue is stretched to 2880 × 1440 twips, or 144 × 72 points, at 72 and 360 points.
    ASSERT_TRUE(m_printer.PaintPicture(blue, 1440, 7200, 2880, 1440));
    ASSERT_TRUE(m_printer.EndDoc());
    const QImage page
        = renderFirstPage(m_printer.outputFile(), m_dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    const QPointF corner = origin(m_printer);

    struct Probe
    {
        QPointF at; // points from the printable corner
        QColor colour;
    };
    // Each probe sits 2 points inside or outside a picture's edge. For example, red spans 73 to
    // 103 points across, so 73 + 32 lies right of it and must be white. Red is also 15 points
    // high, so 150 + 17 lies below it.
    const QList<Probe> probes = {
        {{73 + 2, 150 + 2}, Qt::red},     {{73 + 28, 150 + 13}, Qt::red},
        {{73 - 2, 150 + 7}, Qt::white},   {{73 + 32, 150 + 7}, Qt::white},
        {{73 + 15, 150 + 17}, Qt::white}, {{72 + 2, 360 + 2}, Qt::blue},
        {{72 + 142, 360 + 70}, Qt::blue}, {{72 + 146, 360 + 36}, Qt::white},
        {{72 + 70, 360 + 74}, Qt::white},
    };
    for (const Probe &probe : probes) {
        // At 72 dots per inch one pixel is one point, so adding the printable corner gives the
        // pixel directly.
        const QPoint pixel = (probe.at + corner).toPoint();
        const QColor seen = page.pixelColor(pixel);
        const QString where = QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y());
        EXPECT_LT(std::abs(seen.red() - probe.colour.red()), 40) << where.toStdString();
        EXPECT_LT(std::abs(seen.green() - probe.colour.green()), 40) << where.toStdString();
        EXPECT_LT(std::abs(seen.blue() - probe.colour.blue()), 40) << where.toStdString();
    }
}

TEST_F(PrinterTest, NoPictureIsAFailure)
{
    // A null image fails with an error message and does not open a job.
    EXPECT_FALSE(m_printer.PaintPicture(QImage(), 0, 0));
    EXPECT_FALSE(m_printer.errorString().isEmpty());
    EXPECT_FALSE(m_printer.isJobOpen());
}

TEST_F(PrinterTest, SheetAndPrintableSizes)
{
    ASSERT_TRUE(m_printer.Print(QStringLiteral("size")));
    ASSERT_TRUE(m_printer.EndDoc());
    const QSizeF sheet = pdfPageSize(m_printer.outputFile());
    // Width and Height are the whole sheet in twips. pdfinfo's points times 20 must match them
    // within 10 twips, half a point.
    EXPECT_NEAR(m_printer.Width(), sheet.width() * TwipsPerPoint, 10);
    EXPECT_NEAR(m_printer.Height(), sheet.height() * TwipsPerPoint, 10);

    const double offsetX = m_printer.pixelsToTwipsX(m_printer.physicalOffsetX());
    const double offsetY = m_printer.pixelsToTwipsY(m_printer.physicalOffsetY());
    EXPECT_GT(offsetX, 0);
    EXPECT_GT(offsetY, 0);
    // The printable area is smaller than the sheet minus its top-left offset, so there is an
    // unprintable border on the far sides too.
    EXPECT_LT(m_printer.ScaleWidth(), m_printer.Width() - offsetX);
    EXPECT_LT(m_printer.ScaleHeight(), m_printer.Height() - offsetY);
    // resolution is device pixels per inch, so converting it must give exactly one inch, 1440
    // twips.
    EXPECT_DOUBLE_EQ(m_printer.pixelsToTwipsX(m_printer.resolution()), 1440);
    EXPECT_DOUBLE_EQ(m_printer.pixelsToTwipsY(m_printer.resolution()), 1440);
}

TEST_F(PrinterTest, Orientation)
{
    EXPECT_EQ(m_printer.Orientation(), QPageLayout::Portrait);
    const int portraitWidth = m_printer.Width();
    const int portraitHeight = m_printer.Height();
    // Landscape swaps Width and Height, and the written sheet comes out wider than tall.
    m_printer.setOrientation(QPageLayout::Landscape);
    EXPECT_EQ(m_printer.Orientation(), QPageLayout::Landscape);
    EXPECT_EQ(m_printer.Width(), portraitHeight);
    EXPECT_EQ(m_printer.Height(), portraitWidth);
    ASSERT_TRUE(m_printer.Print(QStringLiteral("wide")));
    ASSERT_TRUE(m_printer.EndDoc());
    const QSizeF sheet = pdfPageSize(m_printer.outputFile());
    EXPECT_GT(sheet.width(), sheet.height());
}

TEST_F(PrinterTest, Fonts)
{
    struct Case
    {
        QString name;
        bool bold;
        bool italic;
        QString expectedFont; // as pdffonts names it
    };
    const QList<Case> cases = {
        {QStringLiteral("DejaVu Serif"), false, false, QStringLiteral("DejaVuSerif")},
        {QStringLiteral("DejaVu Sans"), true, false, QStringLiteral("DejaVuSans-Bold")},
        {QStringLiteral("DejaVu Sans"), false, true, QStringLiteral("DejaVuSans-Oblique")},
    };
    for (const Case &c : cases) {
        m_printer.setFontName(c.name);
        m_printer.setFontBold(c.bold);
        m_printer.setFontItalic(c.italic);
        ASSERT_TRUE(m_printer.Print(QStringLiteral("styled")));
        ASSERT_TRUE(m_printer.EndDoc());
        const QString fonts = runTool(QStringLiteral("pdffonts"), {m_printer.outputFile()});
        // \b and the trailing \s make the name match whole, so a line naming DejaVuSerif-Bold does
        // not satisfy DejaVuSerif.
        const QRegularExpression font(QStringLiteral("\\b%1\\s").arg(c.expectedFont));
        EXPECT_TRUE(font.match(fonts).hasMatch()) << fonts.toStdString();
    }
}

TEST_F(PrinterTest, FontSizeSetsTheLineHeight)
{
    m_printer.setFontSize(10);
    ASSERT_TRUE(m_printer.Print(QStringLiteral("small")));
    const double small = m_printer.CurrentY();
    m_printer.setFontSize(20);
    ASSERT_TRUE(m_printer.Print(QStringLiteral("large")));
    const double large = m_printer.CurrentY() - small;
    // A negative size is ignored and the previous size is kept.
    m_printer.setFontSize(-3); // ignored
    EXPECT_EQ(m_printer.FontSize(), 20);
    ASSERT_TRUE(m_printer.EndDoc());
    // Doubling the point size doubles the line advance within 5% and the word box height within
    // 7.5%.
    EXPECT_NEAR(large / small, 2.0, 0.1);
    const QList<PdfWord> words = pdfWords(m_printer.outputFile());
    ASSERT_EQ(words.size(), 2);
    EXPECT_NEAR(words[1].box.height() / words[0].box.height(), 2.0, 0.15);
}

TEST_F(PrinterTest, PdfFolderChoice)
{
    // With no folder set, the environment variable is used when present. Without it, a fixed
    // folder under the home directory is used. setPdfFolder then replaces the default.
    vxp::Printer::setPdfFolder(QString());
    const QByteArray saved = qgetenv("VEXORA_PRINT_DIR");
    qputenv("VEXORA_PRINT_DIR", "/somewhere/prints");
    EXPECT_EQ(vxp::Printer::pdfFolder(), QStringLiteral("/somewhere/prints"));
    qunsetenv("VEXORA_PRINT_DIR");
    EXPECT_EQ(vxp::Printer::pdfFolder(), QDir::homePath() + QStringLiteral("/Vexora Prints"));
    vxp::Printer::setPdfFolder(m_folder);
    EXPECT_EQ(vxp::Printer::pdfFolder(), m_folder);
    // The variable is put back only if it was set before the test; otherwise it stays unset after
    // qunsetenv above.
    if (!saved.isNull())
        qputenv("VEXORA_PRINT_DIR", saved);
}

TEST_F(PrinterTest, AFolderThatCannotBeMadeFailsTheJob)
{
    QFile blocker(m_dir.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file where a folder is needed makes the print folder impossible to create. The error names
    // both paths, the job stays closed and hDC gives no surface.
    vxp::Printer::setPdfFolder(blocker.fileName() + QStringLiteral("/prints"));
    EXPECT_FALSE(m_printer.Print(QStringLiteral("lost")));
    EXPECT_EQ(m_printer.errorString(),
              QStringLiteral("The print folder \"%1\" cannot be made: \"%2\" is a file, not a "
                             "folder.")
                  .arg(blocker.fileName() + QStringLiteral("/prints"), blocker.fileName()));
    EXPECT_FALSE(m_printer.isJobOpen());
    EXPECT_EQ(m_printer.hDC(), nullptr);
}

TEST_F(PrinterTest, UnknownPrinterKeepsPdfOutput)
{
    // An unknown printer name is refused and leaves the name empty. An empty name is accepted, and
    // output still goes to PDF files in the folder.
    EXPECT_FALSE(m_printer.setPrinterName(QStringLiteral("No Such Printer 4711")));
    EXPECT_TRUE(m_printer.printerName().isEmpty());
    EXPECT_TRUE(m_printer.setPrinterName(QString()));
    ASSERT_TRUE(m_printer.Print(QStringLiteral("still a file")));
    ASSERT_TRUE(m_printer.EndDoc());
    EXPECT_EQ(pdfFiles().size(), 1);
}

TEST_F(PrinterTest, TheProgramHasOnePrinter)
{
    // vxp::printer() returns the same object on every call, with a QPrinter behind it.
    EXPECT_EQ(&vxp::printer(), &vxp::printer());
    EXPECT_NE(vxp::printer().qPrinter(), nullptr);
}

} // namespace
