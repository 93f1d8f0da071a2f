/*
 * Prints vxp::RichTextBox contents through PrintRichText into PDF files, then reads back the words
 * and their boxes with the support PDF reader. The fixture points the program-wide printer at a
 * temporary folder and saves its page layout. Tear-down abandons any job a failing test left open
 * and restores the layout, so no test leaves printer state for the next. The tests cover empty and
 * short text, many pages with every word once and in order, and margins measured from the paper's
 * edges. They also cover a paragraph longer than a page, continuing a job the caller opened, a
 * printer that cannot write, and margins that leave no room.
 */
#include "content/app.h"
#include "content/print_rich_text.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"
#include "support/page_margins.h"
#include "support/pdf_reader.h"
#include "support/printing.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// One inch in twips, the unit PrintRichText's margins take; 1440 twips are 72 points.
constexpr int OneInch = 1440;
constexpr double PointsPerInch = 72.0;

// Joins the words of all pages in page order, so a word printed twice or dropped changes the list.
QStringList words(const QList<PdfPage> &pages)
{
    QStringList all;
    for (const PdfPage &page : pages) {
        for (const PdfWord &word : page.words)
            all.append(word.text);
    }
    return all;
}

// Numbered words ("w00001" ...) in paragraphs of mixed sizes and weights.
QStringList fillNumberedWords(vxp::RichTextBox *box, int count)
{
    QStringList expected;
    QTextCursor cursor(box->document());
    // Sixty words per paragraph, so 6000 words make 100 paragraphs. Paragraphs 3, 10, 17 and so on
    // are 16 point, and paragraphs 1, 6, 11 and so on are bold. This gives lines of different
    // heights across page breaks.
    for (int paragraph = 0; expected.size() < count; ++paragraph) {
        QTextCharFormat format;
        format.setFontPointSize(paragraph % 7 == 3 ? 16 : 11);
        format.setFontWeight(paragraph % 5 == 1 ? QFont::Bold : QFont::Normal);
        QStringList line;
        for (int i = 0; i < 60 && expected.size() < count; ++i) {
            expected.append(
                QStringLiteral("w%1").arg(expected.size() + 1, 5, 10, QLatin1Char('0')));
            line.append(expected.last());
        }
        // A block is added only between paragraphs, so the document has no empty first paragraph.
        if (paragraph > 0)
            cursor.insertBlock();
        cursor.insertText(line.join(QLatin1Char(' ')), format);
    }
    return expected;
}

class PrintRichTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prints"));
        vxp::Printer::setPdfFolder(m_folder);
        // The printer is shared by the whole program, so margins one test changes must not stay
        // for the next.
        m_savedLayout = vxp::printer().qPrinter()->pageLayout();
    }
    void TearDown() override
    {
        // Abandons any job a failed assertion left open before the layout is restored and the
        // folder cleared.
        vxp::printer().KillDoc();
        vxp::printer().qPrinter()->setPageLayout(m_savedLayout);
        vxp::Printer::setPdfFolder(QString());
    }

    QStringList pdfFiles() const
    {
        QStringList files;
        const QDir dir(m_folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            files.append(dir.filePath(name));
        return files;
    }
    // Prints the box with one-inch margins and returns the one PDF it wrote.
    QString printOneInch()
    {
        // All four margins are one inch, so their order does not matter here.
        PrintRichText(&m_box, OneInch, OneInch, OneInch, OneInch);
        EXPECT_FALSE(vxp::printer().isJobOpen());
        const QStringList files = pdfFiles();
        // Exactly one file shows that PrintRichText ended its job and did not start a second one.
        EXPECT_EQ(files.size(), 1);
        return files.value(0);
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QPageLayout m_savedLayout;
    vxp::RichTextBox m_box;
};

TEST_F(PrintRichTextTest, AnEmptyBoxPrintsOneBlankPage)
{
    const QString file = printOneInch();
    EXPECT_EQ(pdfPageCount(file), 1);
    // Even with no text, the job produces a page rather than no file.
    EXPECT_TRUE(words(pdfPages(file)).isEmpty());
}

TEST_F(PrintRichTextTest, AShortTextFitsOnOnePage)
{
    m_box.setPlainText(QStringLiteral("Nineteen sixty-seven brought the new Vexora.\n"
                                      "Second paragraph here."));
    const QString file = printOneInch();
    EXPECT_EQ(pdfPageCount(file), 1);
    EXPECT_EQ(words(pdfPages(file)),
              QStringList({"Nineteen", "sixty-seven", "brought", "the", "new", "Vexora.", "Second",
                           "paragraph", "here."}));
}

TEST_F(PrintRichTextTest, ManyPagesPrintEveryWordExactlyOnceInOrder)
{
    const QStringList expected = fillNumberedWords(&m_box, 6000);
    const QString file = printOneInch();
    const QList<PdfPage> pages = pdfPages(file);
    // The test expects at least five pages for 6000 words at these sizes. The page count from the
    // PDF's own info must match the pages the reader found, and no page may be blank.
    EXPECT_GE(pages.size(), 5);
    EXPECT_EQ(pdfPageCount(file), pages.size());
    EXPECT_EQ(words(pages), expected);
    for (const PdfPage &page : pages)
        EXPECT_FALSE(page.words.isEmpty());
}

// The margins are measured from the paper's edges, whatever border the printer cannot
// print on.
TEST_F(PrintRichTextTest, OneInchMarginsFromTheEdgesOfThePaper)
{
    // Unprintable borders of 0, 18 and 30 points. A margin measured from the printable area would
    // put the text at 72 + 18 or 72 + 30 points and fail the 72-point check.
    for (double border : {0.0, 18.0, 30.0}) {
        SCOPED_TRACE(border);
        // Each pass starts with an empty folder, so printOneInch finds only this pass's PDF.
        QDir(m_folder).removeRecursively();
        vxp::printer().qPrinter()->setPageMargins(QMarginsF(border, border, border, border),
                                                  QPageLayout::Point);
        m_box.clear();
        fillNumberedWords(&m_box, 2500);
        const QString file = printOneInch();
        const QList<PdfPage> pages = pdfPages(file);
        ASSERT_GE(pages.size(), 2);
        for (const PdfPage &page : pages) {
            ASSERT_FALSE(page.words.isEmpty());
            // The union of all word boxes is the area the page's text actually covers.
            QRectF used = page.words.first().box;
            for (const PdfWord &word : page.words)
                used = used.united(word.box);
            SCOPED_TRACE(page.words.first().page);
            // The left edge of the text lies on the margin; the first line's glyphs start
            // just below it.
            EXPECT_NEAR(used.left(), PointsPerInch, 1.5);
            // 0.5 point allows for rounding. Up to 6 points below the margin allows for the space
            // above the first line's glyphs.
            EXPECT_GE(used.top(), PointsPerInch - 0.5);
            EXPECT_LE(used.top(), PointsPerInch + 6);
            EXPECT_LE(used.right(), page.size.width() - PointsPerInch + 0.5);
            EXPECT_LE(used.bottom(), page.size.height() - PointsPerInch + 0.5);
        }
        // Full pages reach down close to the bottom margin.
        QRectF firstPage = pages.first().words.first().box;
        for (const PdfWord &word : pages.first().words)
            firstPage = firstPage.united(word.box);
        // The first page's text must reach within 30 points of the bottom margin, so a page that
        // broke much too early fails.
        EXPECT_GE(firstPage.bottom(), pages.first().size.height() - PointsPerInch - 30);
    }
}

// One paragraph longer than a page flows on from page to page, full pages inside the
// margins.
TEST_F(PrintRichTextTest, AParagraphLongerThanAPageFillsWholePages)
{
    QStringList expected;
    for (int i = 1; i <= 2500; ++i)
        expected.append(QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')));
    // \fs22 is 22 half-points, or 11 point text, and \par ends the file's only paragraph. All 2500
    // words must therefore flow across pages as a single block.
    const QString text = m_dir.filePath(QStringLiteral("long.rtf"));
    QFile rtf(text);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 "
              + expected.join(QLatin1Char(' ')).toLatin1() + "\\par}");
    rtf.close();
    ASSERT_TRUE(m_box.setFileName(text));
    const QString file = printOneInch();
    EXPECT_EQ(words(pdfPages(file)), expected);
    EXPECT_LE(pdfPageCount(file), 12);
    expectOneInchMargins(file);
}

TEST_F(PrintRichTextTest, FollowsWhatTheCallerPrintedInTheSameJob)
{
    vxp::Printer &printer = vxp::printer();
    // The caller opens the job with a cover line and a page break. PrintRichText must continue on
    // the second page of that same job and end it.
    ASSERT_TRUE(printer.Print(QStringLiteral("Booklet cover")));
    ASSERT_TRUE(printer.NewPage());
    m_box.setPlainText(QStringLiteral("Text after the cover."));
    const QString file = printOneInch();
    EXPECT_EQ(pdfPageCount(file), 2);
    const QList<PdfPage> pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(words({pages[0]}), QStringList({"Booklet", "cover"}));
    EXPECT_EQ(words({pages[1]}), QStringList({"Text", "after", "the", "cover."}));
}

TEST_F(PrintRichTextTest, APrinterThatCannotPrintThrowsAndLeavesNoJobOpen)
{
    // A plain file where the folder's parent should be makes the print folder impossible to
    // create.
    QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    vxp::Printer::setPdfFolder(blocker.fileName() + QStringLiteral("/prints"));
    m_box.setPlainText(QStringLiteral("Never printed."));
    // The failure surfaces as RuntimeError, yet the job must not stay open for the next print.
    EXPECT_THROW(PrintRichText(&m_box, OneInch, OneInch, OneInch, OneInch), RuntimeError);
    EXPECT_FALSE(vxp::printer().isJobOpen());

    // The next print works normally again.
    vxp::Printer::setPdfFolder(m_folder);
    const QString file = printOneInch();
    EXPECT_EQ(words(pdfPages(file)), QStringList({"Never", "printed."}));
}

TEST_F(PrintRichTextTest, MarginsLeavingNoRoomEndTheJobInsteadOfLooping)
{
    m_box.setPlainText(QStringLiteral("No room for this."));
    const int height = vxp::printer().Height();
    // Top and bottom margins of half the page height each leave no height for text. The test
    // expects one page and a closed job rather than an endless run of pages.
    PrintRichText(&m_box, OneInch, height / 2, OneInch, height / 2);
    EXPECT_FALSE(vxp::printer().isJobOpen());
    ASSERT_EQ(pdfFiles().size(), 1);
    EXPECT_EQ(pdfPageCount(pdfFiles().first()), 1);
}

} // namespace
