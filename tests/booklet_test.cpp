/*
 * Tests the booklet panel. The panel prints a cover page, an introduction and, for a chosen range
 * of years, each year's description and its three detail texts, as PDF job files. SetUp writes the
 * cover pictures, the introduction and four one-word RTF texts for each year from 1967 to 2001,
 * then opens the panel. So every printed file can be identified by the words pdfText reads back.
 * The tests check the panel's reset and Print enabling, and the order and grouping of jobs. They
 * also check page margins and picture placement, refused ranges, load failures that stop the
 * booklet, and error boxes for an unusable print folder.
 */
#include "content/app.h"
#include "main/form1.h"
#include "main/panels/booklet_panel.h"
#include "main/panels/copy_panel.h"
#include "platform/controls.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "support/fixture.h"
#include "support/page_margins.h"
#include "support/pdf_reader.h"
#include "support/picture_files.h"
#include "support/print_output.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace {

// Appended to most error boxes after a blank line. errorBox can leave it out.
const QString Reminder
    = QStringLiteral("Make sure that the Vexora Compendra is in the CDROM drive.");

// A minimal RTF document holding one Arial paragraph. The text is converted to Latin-1, so each
// file carries one identifiable word.
QByteArray rtf(const QString &text)
{
    return QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 ")
        + text.toLatin1() + QByteArrayLiteral("\\par}");
}

// A cover picture: its file on the disc, where its corner goes on the cover page in twips, and a
// solid colour for sampling the rendered page.
struct CoverPicture
{
    const char *file;
    QPoint at; // twips
    QColor colour;
};

const CoverPicture Covers[] = {
    {"graphics/logo.jpg", {1600, 1600}, QColor(200, 30, 30)},
    {"ClipArt/97clip.jpg", {2600, 4300}, QColor(30, 160, 40)},
    {"graphics/bklettxt.jpg", {500, 8800}, QColor(30, 40, 200)},
    {"graphics/zentrel3.bmp", {2800, 12000}, QColor(200, 40, 200)},
};
// Every cover picture has this pixel size. The placement test uses it to find each picture's
// centre and outer corners.
const QSize CoverSize(60, 40);

class BookletTest : public PrintTest
{
protected:
    // Order matters. The files must exist before the program starts, and clearBoxes runs last so a
    // test sees only the boxes it causes.
    void SetUp() override
    {
        PrintTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 1);
        for (const CoverPicture &cover : Covers) {
            // Files ending in .bmp are written as BMP and all others as JPEG, matching their
            // names.
            const bool bmp = QString::fromLatin1(cover.file).endsWith(QLatin1String(".bmp"));
            tree.addFile(QLatin1String(cover.file),
                         solidPicture(CoverSize, cover.colour, bmp ? "BMP" : "JPG"));
        }
        tree.addFile(QStringLiteral("RichText/introduction.rtf"), rtf(QStringLiteral("IntroText")));
        for (int year = 1967; year <= 2001; ++year) {
            const QString code = fileCode(year);
            for (const char *kind : {"desc", "opts", "stats", "colors"})
                tree.addFile(QStringLiteral("RichText/%1%2.rtf").arg(code, QLatin1String(kind)),
                             rtf(QStringLiteral("Text%1%2").arg(code, QLatin1String(kind))));
        }
        Form1 &f = startOnDisc();
        for (int year = 1967; year <= 2001; ++year) {
            // List 0 holds the start years and list 1 the end years, with 35 rows each from 1967.
            f.pnlPrint->List1[0]->addItem(QString::number(year));
            f.pnlPrint->List1[1]->addItem(QString::number(year));
        }
        // Opens the booklet panel, as the menu does, before each test.
        f.mnuPrnt_Click();
        clearBoxes();
    }

    static QString fileCode(int year)
    {
        // 1998 gives "98", 2000 gives "A0" and 2001 gives "A1".
        return year >= 2000 ? QStringLiteral("A%1").arg(year - 2000) : QString::number(year - 1900);
    }
    BookletPanel &panel() { return *form().pnlPrint; }
    void check(std::initializer_list<int> boxes)
    {
        for (int i : boxes)
            panel().Check1[i]->setChecked(true);
    }
    void selectYears(int from, int to)
    {
        // The row is the year minus 1967. The start year is selected in list 0 and the end year in
        // list 1.
        panel().List1[0]->item(from - 1967)->setSelected(true);
        panel().List1[1]->item(to - 1967)->setSelected(true);
    }
    // The one word each printed text holds, job by job.
    QStringList printedTexts() const
    {
        QStringList texts;
        // printed() lists the job files in print order. Collapsing whitespace leaves each text's
        // one word.
        for (const QString &file : printed())
            texts.append(pdfText(file).simplified());
        return texts;
    }
    QString errorBox(const QString &code, const QString &text, bool reminder = true) const
    {
        // The expected box: "Error number: " and the code, a blank line, then the text, then
        // optionally a blank line and the reminder.
        return QStringLiteral("Error number: ") + code + CRLF + CRLF + text
            + (reminder ? CRLF + CRLF + Reminder : QString());
    }
};

TEST_F(BookletTest, OpeningPlacesThePanelAndClearsEveryChoice)
{
    Form1 &f = form();
    BookletPanel &p = panel();
    // Leaves the panel hidden and full of choices, so that reopening must undo all of them.
    p.hide();
    check({0, 3});
    p.List1[0]->setCurrentRow(5);
    p.cmdPrint->setCaption(QStringLiteral("Print Again"));
    p.cmdOK->setCaption(QStringLiteral("Exit"));

    f.mnuPrnt_Click();

    // Centred between the window's left edge and the Exit button's right edge (779 px):
    // (779 - 401) / 2 for the panel's 6,015 twips; 5 pixels below the photo's top (24).
    EXPECT_EQ(p.geometry(), QRect(189, 29, 401, 377));
    EXPECT_FALSE(p.isHidden());
    for (QCheckBox *box : p.Check1)
        EXPECT_FALSE(box->isChecked());
    // Print stays disabled until a box is checked.
    EXPECT_FALSE(p.cmdPrint->isEnabled());
    EXPECT_EQ(p.cmdPrint->Caption(), QStringLiteral("Print"));
    EXPECT_EQ(p.cmdOK->Caption(), QStringLiteral("Cancel"));
    for (QListWidget *list : p.List1) {
        EXPECT_EQ(list->count(), 35);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(list->selectedItems().isEmpty());
    }
}

TEST_F(BookletTest, PrintIsEnabledExactlyWhileABoxIsChecked)
{
    BookletPanel &p = panel();
    // Each box on its own must enable Print, and unchecking it must disable it again.
    for (int box : {0, 1, 3, 4}) {
        p.Check1[box]->setChecked(true);
        EXPECT_TRUE(p.cmdPrint->isEnabled()) << box;
        p.Check1[box]->setChecked(false);
        EXPECT_FALSE(p.cmdPrint->isEnabled()) << box;
    }
    check({1, 4});
    p.Check1[1]->setChecked(false);
    // Unchecking one of two checked boxes keeps Print enabled, and clicking the last one off
    // disables it.
    EXPECT_TRUE(p.cmdPrint->isEnabled());
    p.Check1[4]->click();
    EXPECT_FALSE(p.cmdPrint->isEnabled());
}

TEST_F(BookletTest, DescriptionsOfARangeComeOutYearByYearAsJobsOfTheirOwn)
{
    check({3});
    selectYears(1998, 2001);
    // Four years give four separate jobs, one description each, in year order.
    panel().cmdPrint_Click();

    EXPECT_EQ(printedTexts(),
              QStringList({"Text98desc", "Text99desc", "TextA0desc", "TextA1desc"}));
    EXPECT_EQ(boxTexts(), QStringList({QStringLiteral("Booklet printed!") + CRLF}));
    EXPECT_EQ(boxes().at(0).title, QStringLiteral("The Vexora Compendra"));
    EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly | vxp::vbExclamation);
    EXPECT_EQ(S().MessageResult, QStringLiteral("1"));
    // After a successful run the buttons read Print Again and Exit.
    EXPECT_EQ(panel().cmdPrint->Caption(), QStringLiteral("Print Again"));
    EXPECT_EQ(panel().cmdOK->Caption(), QStringLiteral("Exit"));
    EXPECT_FALSE(vxp::printer().isJobOpen());
    EXPECT_FALSE(vxp::isBusyPointer());
    // The last text read was the final year's description.
    EXPECT_EQ(S().TextFile, QStringLiteral("E:\\RichText\\A1desc.rtf"));
}

// Every text of the booklet keeps one inch from every edge of the sheet, the bottom one
// included, and a full page reaches down close to that margin.
TEST_F(BookletTest, TextsKeepAnInchFromEveryEdge)
{
    // Long enough to run past one page, so the bottom margin is also checked.
    tree.addFile(QStringLiteral("RichText/70desc.rtf"), rtf(numberedWords(2500)));
    check({3});
    selectYears(1970, 1970);
    panel().cmdPrint_Click();
    ASSERT_EQ(printed().size(), 1);
    expectOneInchMargins(printed().first());
}

TEST_F(BookletTest, EachYearPrintsItsDescriptionAndDetailsBeforeTheNextYear)
{
    check({3, 4});
    selectYears(1999, 2000);
    panel().cmdPrint_Click();
    // Each year prints its description and then its options, statistics and colours, before the
    // next year starts.
    EXPECT_EQ(printedTexts(),
              QStringList({"Text99desc", "Text99opts", "Text99stats", "Text99colors", "TextA0desc",
                           "TextA0opts", "TextA0stats", "TextA0colors"}));
}

TEST_F(BookletTest, OneYearRangeAndPrintAgain)
{
    check({4});
    selectYears(1985, 1985);
    panel().cmdPrint_Click();
    panel().cmdPrint_Click();
    EXPECT_EQ(printedTexts(),
              QStringList({"Text85opts", "Text85stats", "Text85colors", "Text85opts", "Text85stats",
                           "Text85colors"}));
    // Each run shows its own success box.
    EXPECT_EQ(boxes().size(), 2);
}

TEST_F(BookletTest, TheCoverIsOnePageWithItsFourPicturesInPlace)
{
    check({0});
    panel().cmdPrint_Click();

    const QStringList files = printed();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(pdfPageCount(files[0]), 1);
    const QList<PdfImage> images = pdfImages(files[0]);
    ASSERT_EQ(images.size(), 4);
    for (const PdfImage &image : images)
        EXPECT_EQ(image.size, CoverSize);

    // Each picture at its natural size (15 twips to the pixel) from its corner.
    const QImage page = renderPdfPage(files[0], 1);
    ASSERT_FALSE(page.isNull());
    // The corner and the cover positions are in points: twips divided by 20. A 60-pixel width is
    // 60 × 15 = 900 twips, which is 45 points.
    const QPointF corner = printableCornerInPoints();
    const QSizeF size = QSizeF(CoverSize) * 15.0 / 20.0; // points
    for (const CoverPicture &cover : Covers) {
        const QPointF topLeft = corner + QPointF(cover.at) / 20.0;
        const QPointF inside = topLeft + QPointF(size.width() / 2, size.height() / 2);
        // The centre of each picture must have its colour.
        EXPECT_TRUE(colourNear(page.pixelColor(inside.toPoint()), cover.colour)) << cover.file;
        // Points 3 outside the top-left and bottom-right corners must be white. This shows each
        // picture is neither moved nor enlarged.
        for (const QPointF &outside :
             {topLeft - QPointF(3, 3), topLeft + QPointF(size.width() + 3, size.height() + 3)})
            EXPECT_TRUE(colourNear(page.pixelColor(outside.toPoint()), Qt::white)) << cover.file;
    }
    EXPECT_EQ(boxTexts(), QStringList({QStringLiteral("Booklet printed!") + CRLF}));
    EXPECT_FALSE(vxp::printer().isJobOpen());
}

TEST_F(BookletTest, CoverAndIntroductionAreOneDocument)
{
    check({0, 1});
    panel().cmdPrint_Click();
    const QStringList files = printed();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(pdfPageCount(files[0]), 2);
    EXPECT_EQ(pdfImages(files[0]).size(), 4);
    const QList<PdfPage> pages = pdfPages(files[0]);
    ASSERT_EQ(pages.size(), 2);
    // The cover page carries pictures only. The introduction is alone on the second page.
    EXPECT_TRUE(pages[0].words.isEmpty());
    ASSERT_EQ(pages[1].words.size(), 1);
    EXPECT_EQ(pages[1].words[0].text, QStringLiteral("IntroText"));
}

TEST_F(BookletTest, TheCoverSharesItsJobWithTheFirstText)
{
    check({0, 3});
    selectYears(1990, 1991);
    panel().cmdPrint_Click();
    const QStringList files = printed();
    ASSERT_EQ(files.size(), 2);
    // The cover and the first year's description share one two-page file. The next year gets a
    // file of its own.
    EXPECT_EQ(pdfPageCount(files[0]), 2);
    EXPECT_EQ(pdfText(files[0]).simplified(), QStringLiteral("Text90desc"));
    EXPECT_EQ(pdfText(files[1]).simplified(), QStringLiteral("Text91desc"));
}

TEST_F(BookletTest, TheIntroductionAloneNeedsNoYears)
{
    check({1});
    panel().cmdPrint_Click();
    // With no years selected, the introduction still prints.
    EXPECT_EQ(printedTexts(), QStringList({"IntroText"}));
    EXPECT_EQ(boxTexts(), QStringList({QStringLiteral("Booklet printed!") + CRLF}));
}

TEST_F(BookletTest, ARangeThatIsMissingOrBackwardsIsRefusedAfterTheCover)
{
    struct Case
    {
        int from;
        int to;
        QString code;
        QString text;
    };
    // A 0 leaves that list without a selection.
    const Case cases[] = {
        {0, 0, "ER034", " You must select both a Start Year and an End Year. "},
        {1970, 0, "ER034", " You must select both a Start Year and an End Year. "},
        {0, 1970, "ER034", " You must select both a Start Year and an End Year. "},
        {1971, 1970, "ER036", " 'TO' year may not be earlier than 'FROM' year."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + std::to_string(c.from) + "-"
                     + std::to_string(c.to));
        panel().resetChoices();
        // Removes earlier jobs, so printed() sees only this run.
        for (const QString &file : printed())
            QFile::remove(file);
        clearBoxes();
        check({0, 3});
        if (c.from)
            panel().List1[0]->item(c.from - 1967)->setSelected(true);
        if (c.to)
            panel().List1[1]->item(c.to - 1967)->setSelected(true);
        panel().cmdPrint_Click();

        // The cover is printed and its job ended; then the range is refused.
        const QStringList files = printed();
        // The cover is printed before the range is checked, so exactly one job exists.
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(pdfImages(files[0]).size(), 4);
        // Range errors carry no reminder.
        EXPECT_EQ(boxTexts(), QStringList({errorBox(c.code, c.text, false)}));
        EXPECT_FALSE(vxp::printer().isJobOpen());
        EXPECT_FALSE(vxp::isBusyPointer());
        EXPECT_TRUE(form().isEnabled());
        EXPECT_EQ(panel().cmdPrint->Caption(), QStringLiteral("Print"));
        EXPECT_EQ(panel().cmdOK->Caption(), QStringLiteral("Cancel"));
    }
}

TEST_F(BookletTest, AMissingOrUnreadableTextStopsTheBookletWhereItIs)
{
    // The data holds zero bytes, so its length of 16 is given explicitly.
    const QByteArray binary("\x00\x01\x02\xFF\xFE\x00garbage\x00\x00", 16);
    for (const QByteArray *content : {static_cast<const QByteArray *>(nullptr), &binary}) {
        SCOPED_TRACE(content ? "binary" : "missing");
        const QString path = tree.discFolder() + QStringLiteral("/RichText/99desc.rtf");
        QFile::remove(path);
        if (content)
            tree.addFile(QStringLiteral("RichText/99desc.rtf"), *content);
        for (const QString &file : printed())
            QFile::remove(file);
        clearBoxes();
        panel().resetChoices();
        check({3});
        selectYears(1998, 2001);
        panel().cmdPrint_Click();

        // 1998 printed before 1999 failed, and nothing after 1999 was printed.
        EXPECT_EQ(printedTexts(), QStringList({"Text98desc"}));
        EXPECT_EQ(boxTexts(),
                  QStringList({errorBox(QStringLiteral("ER040"),
                                        QStringLiteral(" Unable to load file for printing."))}));
        EXPECT_FALSE(vxp::printer().isJobOpen());
        EXPECT_FALSE(vxp::isBusyPointer());
        EXPECT_EQ(panel().cmdPrint->Caption(), QStringLiteral("Print"));
    }
}

TEST_F(BookletTest, ACoverPictureThatCannotBeLoadedEndsTheBookletWithER040)
{
    QByteArray damagedJpeg = solidPicture(QSize(200, 200), Qt::red, "JPG");
    damagedJpeg.truncate(damagedJpeg.size() / 2);
    QByteArray damagedBmp = solidPicture(QSize(200, 200), Qt::red, "BMP");
    damagedBmp.truncate(damagedBmp.size() / 2);
    struct Case
    {
        const char *name;
        int cover; // which of the four
        QByteArray content; // empty: missing
        int picturesPrinted;
    };
    // picturesPrinted is how many cover pictures come before the one that fails.
    const Case cases[] = {
        {"missing logo", 0, {}, 0},
        {"missing clip art", 1, {}, 1},
        {"damaged JPEG", 2, damagedJpeg, 2},
        {"damaged BMP", 3, damagedBmp, 3},
        {"BMP claiming 30000 x 30000", 3, pictureClaimingHugeSize("BMP"), 3},
        {"JPEG claiming 30000 x 30000", 0, pictureClaimingHugeSize("JPG"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString relative = QLatin1String(Covers[c.cover].file);
        const QString path = tree.discFolder() + QLatin1Char('/') + relative;
        // Keeps the intact file, so the case can restore it for the next one.
        const QByteArray good = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QFile::remove(path);
        if (!c.content.isEmpty())
            tree.addFile(relative, c.content);
        for (const QString &file : printed())
            QFile::remove(file);
        clearBoxes();
        panel().resetChoices();
        check({0, 1});
        panel().cmdPrint_Click();

        // The cover's job fails with the picture: it leaves no file behind, however many
        // pictures it held.
        EXPECT_EQ(
            QDir(m_prints.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList())
            << c.picturesPrinted << " pictures before the failure";
        EXPECT_EQ(boxTexts(),
                  QStringList({errorBox(QStringLiteral("ER040"),
                                        QStringLiteral(" Unable to load file for printing."))}));
        EXPECT_FALSE(vxp::printer().isJobOpen());
        EXPECT_TRUE(form().isEnabled());
        QFile::remove(path);
        tree.addFile(relative, good);
    }
}

TEST_F(BookletTest, APrintFolderThatCannotBeMadeIsNamedWithItsReason)
{
    QTemporaryDir dir;
    // An existing file where a folder of the print path must go makes that path impossible to
    // create.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString folder = blocker.fileName() + QStringLiteral("/prints");
    vxp::Printer::setPdfFolder(folder);
    // The same box must come up whether the failing first job holds the cover or only a text.
    for (const bool cover : {true, false}) {
        SCOPED_TRACE(cover ? "the cover" : "a text");
        clearBoxes();
        panel().resetChoices();
        if (cover)
            check({0});
        check({3});
        selectYears(1970, 1970);
        panel().cmdPrint_Click();
        EXPECT_EQ(boxTexts(),
                  QStringList({QStringLiteral("The booklet could not be printed.") + CRLF + CRLF
                               + QStringLiteral("The print folder \"%1\" cannot be made: \"%2\" "
                                                "is a file, not a folder.")
                                     .arg(folder, blocker.fileName())}));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra"));
        // Critical style, not the exclamation style of the other boxes.
        EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbCritical);
        EXPECT_FALSE(vxp::printer().isJobOpen());
        EXPECT_FALSE(vxp::isBusyPointer());
        EXPECT_EQ(panel().cmdPrint->Caption(), QStringLiteral("Print"));
    }
}

TEST_F(BookletTest, TheFilesOfAFourYearBookletSortInPrintOrder)
{
    // All within one second, as a fast printer makes them.
    vxp::Printer::setDateTimeSource(
        [] { return QDateTime(QDate(2001, 12, 31), QTime(23, 59, 59)); });
    check({0, 1, 3, 4});
    selectYears(1998, 2001);
    panel().cmdPrint_Click();
    // Resets the clock to its default, so later tests get real times.
    vxp::Printer::setDateTimeSource({});

    // The cover and introduction form one file whose only text is the introduction. Then come four
    // texts per year.
    QStringList expected({"IntroText"});
    for (const char *code : {"98", "99", "A0", "A1"}) {
        for (const char *kind : {"desc", "opts", "stats", "colors"})
            expected.append(QStringLiteral("Text%1%2").arg(QLatin1String(code), kind));
    }
    // Sorted by name as a file manager sorts them, not by the numbers in the names.
    QStringList texts;
    const QDir folder(m_prints.path());
    // QDir::Name sorts by plain name, as the comment above requires.
    const QStringList names = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        texts.append(pdfText(folder.filePath(name)).simplified());
    EXPECT_EQ(texts, expected);
}

TEST_F(BookletTest, ATextEndsAtItsClosingBrace)
{
    tree.addFile(QStringLiteral("RichText/70desc.rtf"),
                 rtf(QStringLiteral("Text70desc")) + "Trailing\\par words}");
    check({3});
    selectYears(1970, 1970);
    panel().cmdPrint_Click();
    EXPECT_EQ(printedTexts(), QStringList({"Text70desc"}));
}

TEST_F(BookletTest, ClearResetsAndExitHidesWithChoicesKept)
{
    BookletPanel &p = panel();
    check({0, 4});
    selectYears(1970, 1971);
    // Clearing unchecks every box and empties both selections, but leaves the panel shown.
    p.SSCommand7->click();
    for (QCheckBox *box : p.Check1)
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(p.List1[0]->selectedItems().isEmpty());
    EXPECT_TRUE(p.List1[1]->selectedItems().isEmpty());
    EXPECT_FALSE(p.isHidden());

    check({1});
    // Exit only hides the panel. The checked box stays checked and nothing is printed.
    p.cmdOK->click();
    EXPECT_TRUE(p.isHidden());
    EXPECT_TRUE(p.Check1[1]->isChecked());
    EXPECT_TRUE(form().isEnabled());
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(BookletTest, AfterOpeningEscInTheMainWindowPressesTheCopyPanelsCancel)
{
    Form1 &f = form();
    f.show();
    // Makes the main window active, so Esc reaches its key handling as a user's key press would.
    QApplication::setActiveWindow(&f);
    QSignalSpy pressed(f.pnlProgress->cmdCancel, &vxp::SSCommand::Click);
    f.pnlProgress->show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(pressed.count(), 1);
    f.pnlProgress->hide();
    // With the copy panel hidden, Esc presses nothing.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(pressed.count(), 1);
}

} // namespace
