/*
 * Tests for printing a photo from the main form. The fixture adds four solid-colour pictures and
 * starts on disc. Each test selects a year or a menu entry, answers the confirmation question and
 * reads back the PDF written to the print folder. The checks cover where the text lines fall, the
 * picture's size, colour and scaling, failures that must leave no job open, and the PDF file
 * chosen in Print Setup. Positions are compared in points, twips divided by 20, measured from the
 * printable corner.
 */
#include "content/app.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/printer.h"
#include "support/fixture.h"
#include "support/pdf_reader.h"
#include "support/picture_files.h"
#include "support/print_output.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Twelve spaces: the blanks printed before both the title and the selection key.
const QString Indent = QStringLiteral("            ");
// Pixels. The tests expect 15 twips per pixel, so 80 by 60 prints as 60 by 45 points.
const QSize PhotoSize(80, 60);
// The size of the main window's photo.
const QSize ScreenPhotoSize(776, 470);

// The words of a printed page, line by line, in the order the lines were printed.
QList<QStringList> linesOf(const PdfPage &page)
{
    QList<QStringList> lines;
    // The first word always opens a line. A later word opens one only when its top is more than a
    // point below the previous word's top, so this relies on words arriving in print order.
    double lastTop = -1e9;
    for (const PdfWord &word : page.words) {
        if (word.box.top() > lastTop + 1)
            lines.append(QStringList());
        lastTop = word.box.top();
        lines.last().append(word.text);
    }
    return lines;
}

class PhotoPrintTest : public PrintTest
{
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // Two 1969 photos let a test step to the second, blue one. The 1970 photo at the main
        // window's size is the one that must be scaled down.
        tree.addFile(QStringLiteral("Vexoras/69PHOTO1.JPG"),
                     solidPicture(PhotoSize, QColor(200, 30, 30)));
        tree.addFile(QStringLiteral("Vexoras/69PHOTO2.JPG"),
                     solidPicture(PhotoSize, QColor(30, 40, 200)));
        tree.addFile(QStringLiteral("Vexoras/TDPHOTO1.JPG"),
                     solidPicture(PhotoSize, QColor(30, 160, 40)));
        tree.addFile(QStringLiteral("Vexoras/70PHOTO1.JPG"),
                     solidPicture(ScreenPhotoSize, QColor(200, 30, 30)));
        startOnDisc();
    }

    // Prints with OK and returns the one file printed.
    QString printPhoto()
    {
        // OK answers the "print this photograph?" question. Exactly one PDF must follow.
        answerNext(vxp::vbOK);
        form().mnuPrintPhoto_Click();
        const QStringList files = printed();
        EXPECT_EQ(files.size(), 1);
        return files.value(0);
    }
    // The colour in the middle of the printed picture, which stands at 1460, 3000 twips.
    QColor printedPictureColour(const QString &file)
    {
        const QImage page = renderPdfPage(file, 1);
        // With the corner at 0, the middle is (73, 150) points for 1460, 3000 twips, plus half of
        // 60 by 45 points, that is (103, 172.5).
        const QPointF middle = printableCornerInPoints() + QPointF(1460, 3000) / 20.0
            + QPointF(PhotoSize.width(), PhotoSize.height()) * 15.0 / 20.0 / 2.0;
        return page.pixelColor(middle.toPoint());
    }
};

TEST_F(PhotoPrintTest, CancelLeavesThePrinterUntouched)
{
    form().cmdYR_Click(3);
    clearBoxes();
    answerNext(vxp::vbCancel);
    form().mnuPrintPhoto_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Would you like to print this photograph?"));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKCancel | vxp::vbQuestion);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra 2001"));
    // MsgAnswer keeps the Cancel answer, and no job may be left open.
    EXPECT_EQ(S().MsgAnswer, vxp::vbCancel);
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_FALSE(vxp::printer().isJobOpen());
}

TEST_F(PhotoPrintTest, TheEleventhLineIsTwelveBlanksAndTheSelectionKey)
{
    struct Case
    {
        const char *name;
        std::function<void(Form1 &)> select;
        QStringList keyWords;
    };
    const Case cases[] = {
        {"1969", [](Form1 &f) { f.cmdYR_Click(3); }, {"1969"}},
        {"Danbury Mint",
         [](Form1 &f) { f.mnuStuff_Click(1); },
         {"Danbury", "Mint", "Die", "Cast", "Models"}},
    };
    // Lines and blanks in the printer's font, measured as the printer measures them.
    const vxp::Printer &printer = vxp::printer();
    // The font is measured against the printer itself, so lineHeight and indent match the printed
    // page. Both are converted from pixels to twips to points.
    QFont font(printer.FontName());
    font.setPointSizeF(printer.FontSize());
    const QFontMetricsF metrics(font, printer.qPrinter());
    const double lineHeight = printer.pixelsToTwipsY(metrics.height()) / 20.0;
    const double indent = printer.pixelsToTwipsX(metrics.horizontalAdvance(Indent)) / 20.0;
    const QPointF corner = printableCornerInPoints();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier prints are removed, so printed() holds only this case's file.
        for (const QString &file : printed())
            QFile::remove(file);
        c.select(form());
        const QString file = printPhoto();
        EXPECT_EQ(pdfPageCount(file), 1);
        const QList<PdfPage> pages = pdfPages(file);
        ASSERT_EQ(pages.size(), 1);
        const QList<QStringList> lines = linesOf(pages[0]);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringList({"The", "Vexora", "Compendra", "2001"}));
        EXPECT_EQ(lines[1], c.keyWords);

        // The title on the ninth line, the key on the eleventh, both after twelve blanks.
        const PdfWord &title = pages[0].words.first();
        // The title has four words, so word 4 is the first word of the key.
        const PdfWord &key = pages[0].words.at(4);
        // The key stands two line heights below the title, that is the eleventh line against the
        // ninth.
        EXPECT_NEAR(key.box.top() - title.box.top(), 2 * lineHeight, 1.0);
        EXPECT_NEAR(key.box.bottom() - corner.y(), 11 * lineHeight, lineHeight / 2);
        EXPECT_NEAR(title.box.left() - corner.x(), indent, 1.5);
        EXPECT_NEAR(key.box.left() - corner.x(), indent, 1.5);
        EXPECT_FALSE(printer.isJobOpen());
    }
}

TEST_F(PhotoPrintTest, ThePhotoSteppedToIsPrintedAtItsNaturalSize)
{
    Form1 &f = form();
    f.cmdYR_Click(3);
    // The period key steps to the next photo of the year, and the caption shows it as photo 2.
    QTest::keyClick(f.cmdYR[4], Qt::Key_Period);
    ASSERT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
    const QString file = printPhoto();
    const QList<PdfImage> images = pdfImages(file);
    ASSERT_EQ(images.size(), 1);
    // The embedded image keeps its 80 by 60 pixels, and blue in its middle confirms the second
    // photo was printed.
    EXPECT_EQ(images[0].size, PhotoSize);
    EXPECT_TRUE(colourNear(printedPictureColour(file), QColor(30, 40, 200)));

    // Outside the natural size the page is blank.
    const QImage page = renderPdfPage(file, 1);
    const QPointF corner = printableCornerInPoints() + QPointF(1460, 3000) / 20.0;
    // Three points beyond 60 by 45 points from the picture's corner lies outside its natural size,
    // so it must be white.
    const QPointF beyond
        = corner + QPointF(PhotoSize.width(), PhotoSize.height()) * 0.75 + QPointF(3, 3);
    EXPECT_TRUE(colourNear(page.pixelColor(beyond.toPoint()), Qt::white));
}

// A photo as large as the main window's does not fit beside the left margin at its
// natural size: it is scaled down, in proportion, to end at the printable area's edge.
TEST_F(PhotoPrintTest, ALargePhotoIsScaledDownToThePrintableArea)
{
    form().cmdYR_Click(4);
    const QString file = printPhoto();
    const QImage page = renderPdfPage(file, 1);
    QRect red;
    // The bounding box of every red pixel is the printed photo's extent.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (colourNear(page.pixelColor(x, y), QColor(200, 30, 30)))
                red |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(red.isEmpty());
    const vxp::Printer &printer = vxp::printer();
    const QPointF corner = printableCornerInPoints();
    // ScaleWidth and ScaleHeight are in twips and are divided by 20 into points.
    const QRectF printable(corner, QSizeF(printer.ScaleWidth(), printer.ScaleHeight()) / 20.0);
    // Inside the printable area, the whole photo in its proportions, at 1460, 3000 twips.
    EXPECT_LE(red.right(), printable.right() + 1);
    EXPECT_LE(red.bottom(), printable.bottom() + 1);
    EXPECT_NEAR(red.left(), corner.x() + 1460 / 20.0, 1.5);
    EXPECT_NEAR(red.top(), corner.y() + 3000 / 20.0, 1.5);
    // 776 / 470 is about 1.65. The printed box must keep that ratio within 0.02.
    EXPECT_NEAR(double(red.width()) / red.height(),
                double(ScreenPhotoSize.width()) / ScreenPhotoSize.height(), 0.02);
    // The natural size would be 582 points wide, so a smaller width shows it was scaled down. Its
    // right edge still reaches within 2 points of the printable edge.
    EXPECT_LT(red.width(), ScreenPhotoSize.width() * 0.75);
    EXPECT_GE(red.right(), printable.right() - 2);
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("1970")));
}

TEST_F(PhotoPrintTest, BeforeAnySelectionTheDesignPictureIsPrintedUnderPanYear)
{
    // Before any selection the form's Image4 picture is what gets printed, at its own size and
    // under the text "panYear".
    const QImage design = form().Image4->Picture();
    ASSERT_FALSE(design.isNull());
    const QString file = printPhoto();
    const QList<PdfImage> images = pdfImages(file);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].size, design.size());
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("panYear")));
}

TEST_F(PhotoPrintTest, NoPhotoOnScreenGivesAMessageAndPrintsNothing)
{
    form().cmdYR_Click(10); // 1976 has no photo
    clearBoxes();
    answerNext(vxp::vbOK);
    form().mnuPrintPhoto_Click();
    // The print question comes first and the no-photo message second.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1].prompt, QStringLiteral("There is no photo on screen to print."));
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly | vxp::vbExclamation);
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_FALSE(vxp::printer().isJobOpen());
}

TEST_F(PhotoPrintTest, APrinterThatFailsGivesItsReasonAndLeavesNoJobOpen)
{
    form().cmdYR_Click(3);
    QTemporaryDir dir;
    // A plain file stands where the print folder's parent should be, so the "prints" folder cannot
    // be made under it.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    vxp::Printer::setPdfFolder(blocker.fileName() + QStringLiteral("/prints"));
    clearBoxes();
    answerNext(vxp::vbOK);
    form().mnuPrintPhoto_Click();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[1].prompt.startsWith(QStringLiteral("The photo could not be printed.")));
    EXPECT_TRUE(boxes()[1].prompt.contains(QStringLiteral("print folder")));
    EXPECT_FALSE(vxp::printer().isJobOpen());
}

TEST_F(PhotoPrintTest, APdfFileChosenInPrintSetupTakesEveryLaterJob)
{
    QTemporaryDir chosen;
    const QString target = chosen.filePath(QStringLiteral("mine/booklet.pdf"));
    vxp::Printer::setSetupDialogHook([&](QPrinter *settings) {
        // The dialog first offers Vexora.pdf in the default print folder. The hook then chooses a
        // PDF file of its own.
        EXPECT_EQ(settings->outputFileName(), m_prints.path() + QStringLiteral("/Vexora.pdf"));
        settings->setOutputFormat(QPrinter::PdfFormat);
        settings->setOutputFileName(target);
        return true;
    });
    form().mnuPrint_Click();
    form().cmdYR_Click(3);
    for (int job = 0; job < 2; ++job) {
        answerNext(vxp::vbOK);
        form().mnuPrintPhoto_Click();
    }
    EXPECT_TRUE(printed().isEmpty());
    // Both jobs go to the chosen file: the second one takes a "-2" suffix rather than overwriting
    // the first, and nothing lands in the print folder.
    EXPECT_EQ(QDir(chosen.filePath(QStringLiteral("mine"))).entryList(QDir::Files, QDir::Name),
              QStringList({"booklet-2.pdf", "booklet.pdf"}));
    EXPECT_TRUE(pdfText(target).contains(QStringLiteral("1969")));

    // Cancelling the dialog keeps the choice; choosing no file goes back to the folder.
    vxp::Printer::setSetupDialogHook([&](QPrinter *settings) {
        EXPECT_EQ(settings->outputFileName(), target);
        settings->setOutputFileName(QString());
        // The hook returns false as if the dialog were cancelled, so the cleared name is ignored
        // and the choice stays.
        return false;
    });
    form().mnuPrint_Click();
    EXPECT_EQ(vxp::printer().chosenPdfFile(), target);
    // Accepting with no file name clears the choice, and the next job goes back to the print
    // folder.
    vxp::Printer::setSetupDialogHook([](QPrinter *settings) {
        settings->setOutputFileName(QString());
        return true;
    });
    form().mnuPrint_Click();
    EXPECT_TRUE(vxp::printer().chosenPdfFile().isEmpty());
    answerNext(vxp::vbOK);
    form().mnuPrintPhoto_Click();
    EXPECT_EQ(printed().size(), 1);
}

TEST_F(PhotoPrintTest, PrintSetupOpensQtsPrinterDialog)
{
    QString seen;
    // A zero-delay timer fires once the dialog's modal loop is running. It records the title and
    // rejects the dialog, so no PDF file is chosen.
    QTimer::singleShot(0, [&seen] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            seen = dialog->windowTitle();
            dialog->reject();
        }
    });
    form().mnuPrint_Click();
    EXPECT_EQ(seen, QStringLiteral("Print Setup"));
    EXPECT_TRUE(vxp::printer().chosenPdfFile().isEmpty());
}

} // namespace
