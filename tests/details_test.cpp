/*
 * Drives the main form through its photo-details box and its statistics and specification sheets,
 * on a disc tree built in each test. DetailsTest adds five photos of one item, each with two rich
 * texts: one named after the photo file and one named after a prefix and twice the photo number.
 * The tests press the details button, step through photos, and check the loaded text,
 * S().TextFile, the box geometry, the focus and any error boxes. StatisticsTest puts year and item
 * sheets on the disc and installs a modal hook that records what the text viewer receives.
 */
#include "content/app.h"
#include "content/photo_details.h"
#include "content/photo_stepping.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "support/fixture.h"
#include "viewers/txtForm.h"

#include <QDir>
#include <QTest>

namespace {

// Wraps the text in a minimal RTF document with one font. The text is inserted unescaped as
// Latin-1, so it must hold no RTF control characters.
QByteArray rtfSaying(const QString &text)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text.toLatin1()
        + QByteArray("\\par}");
}

// Photos named as on the disc ("TDVXR001.JPG"), each with a details text named after the
// photo file and one named after the photo number, so that a test can tell which rule
// loaded it.
class DetailsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        addItem("TD", 5, "tdm00", "tdm0");
        startOnDisc();
    }
    // For photo n, the number text is named with low or high followed by 2*n. With "tdm00" and
    // "tdm0", photo 1 gets tdm002.rtf and photo 5 gets tdm010.rtf, matching the two prefixes the
    // program asks for below photo 5 and from photo 5 on.
    void addItem(const char *code, int count, const char *low, const char *high)
    {
        for (int n = 1; n <= count; ++n) {
            const QString photo = photoName(code, n);
            tree.addPhoto(photo + QStringLiteral(".JPG"));
            tree.addFile(QStringLiteral("RichText/") + photo + QStringLiteral(".rtf"),
                         rtfSaying(QStringLiteral("File text of ") + photo));
            const QString byNumber = QLatin1String(n < 5 ? low : high) + QString::number(2 * n);
            tree.addFile(QStringLiteral("RichText/") + byNumber + QStringLiteral(".rtf"),
                         rtfSaying(QStringLiteral("Number text of ") + photo));
        }
    }
    // Zero-pads the number to three digits; for example, photoName("TD", 5) gives TDVXR005.
    static QString photoName(const char *code, int n)
    {
        return QLatin1String(code) + QStringLiteral("VXR%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    // These read the live Form1 widgets, so they show exactly what the last click or step left on
    // screen.
    QString details() const { return Form1::instance().rtbDetails->Text().trimmed(); }
    bool detailsShown() const { return !Form1::instance().rtbDetails->isHidden(); }
    QString shown() const { return Form1::instance().panPhoto->Caption(); }
};

TEST_F(DetailsTest, DanburyDetailsFollowEveryStep)
{
    Form1 &f = form();
    f.mnuStuff_Click(1);
    ASSERT_EQ(f.panYear->Caption(), QStringLiteral("Danbury Mint Die Cast Models "));
    ASSERT_EQ(f.cmdStats->Caption(), QStringLiteral("Details"));

    // The first press uses the number rule: photo 1 maps to tdm002.rtf under a lower-case richtext
    // folder. It also places the box and moves focus to cmdYR[1].
    QTest::mouseClick(f.cmdStats, Qt::LeftButton);
    ASSERT_TRUE(detailsShown());
    EXPECT_EQ(details(), QStringLiteral("Number text of TDVXR001"));
    EXPECT_EQ(S().TextFile, QStringLiteral("E:\\richtext\\tdm002.rtf"));
    EXPECT_EQ(f.rtbDetails->geometry(), QRect(374, 33, 329, 106));
    EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);

    // Forward to 5, on round to 1, then back over the wrap to 5 and 4: the box always
    // holds the text of the photo on screen, found by its file name.
    const std::pair<char, int> steps[] = {{'>', 2}, {'>', 3}, {'>', 4}, {'>', 5}, {'>', 1},
                                          {'<', 5}, {'<', 4}, {'>', 5}, {'<', 4}};
    for (const auto &[direction, photo] : steps) {
        SCOPED_TRACE(photo);
        if (direction == '>')
            ShowNextPhoto();
        else
            ShowPreviousPhoto();
        ASSERT_EQ(shown(), QString::number(photo));
        const QString name = photoName("TD", photo);
        EXPECT_EQ(details(), QStringLiteral("File text of ") + name);
        EXPECT_EQ(S().TextFile, QStringLiteral("E:\\RichText\\") + name + QStringLiteral(".rtf"));
        EXPECT_EQ(f.rtbDetails->geometry(), QRect(374, 33, 329, 106));
        EXPECT_TRUE(detailsShown());
    }
    // No step raised an error box, so all five file-named texts were found.
    EXPECT_TRUE(boxes().isEmpty());

    // A second press closes the box without loading; the next opens it on photo 5 with
    // the prefix of the photos from 5 on.
    ShowNextPhoto();
    ASSERT_EQ(shown(), QStringLiteral("5"));
    // TextFile is cleared, and focus is parked on cmdYR[3], to prove that the closing press loads
    // nothing yet still moves focus to cmdYR[1].
    S().TextFile.clear();
    f.cmdYR[3]->setFocus();
    f.cmdStats_Click();
    EXPECT_FALSE(detailsShown());
    EXPECT_TRUE(S().TextFile.isEmpty());
    EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    f.cmdStats_Click();
    EXPECT_TRUE(detailsShown());
    // Photo 5 takes the high prefix: tdm0 plus 10.
    EXPECT_EQ(S().TextFile, QStringLiteral("E:\\richtext\\tdm010.rtf"));
    EXPECT_EQ(details(), QStringLiteral("Number text of TDVXR005"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DetailsTest, ClosedBoxIsNotLoadedByTheSteps)
{
    Form1 &f = form();
    f.mnuStuff_Click(1);
    // A sentinel value proves that the steps below leave TextFile untouched while the box is
    // hidden.
    S().TextFile = QStringLiteral("untouched");
    ShowNextPhoto();
    ShowPreviousPhoto();
    EXPECT_EQ(S().TextFile, QStringLiteral("untouched"));
    EXPECT_FALSE(detailsShown());
    // A click in the open box closes it, and the steps leave it alone again.
    f.cmdStats_Click();
    ASSERT_TRUE(detailsShown());
    f.cmdYR[7]->setFocus();
    // The click is sent to the viewport, the widget that receives mouse events inside a scroll
    // area.
    QTest::mouseClick(f.rtbDetails->viewport(), Qt::LeftButton);
    EXPECT_FALSE(detailsShown());
    EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    const QString before = S().TextFile;
    ShowNextPhoto();
    EXPECT_EQ(S().TextFile, before);
}

TEST_F(DetailsTest, PrefixFollowsTheItemAndThePhotoNumber)
{
    struct Case
    {
        const char *key;
        const char *photo;
        const char *file;
    };
    // Each case sets the item and photo captions directly. The file name is the item's prefix plus
    // twice the photo number. For pt, m1, tfm and tdm one zero drops from photo 5 on: pt008 for
    // photo 4, pt010 for photo 5, pt0100 for photo 50. The glvd0 and vms0 prefixes stay the same
    // for every photo, giving glvd02 and glvd012.
    const Case cases[] = {
        {"Early Vexora Prototypes ", "1", "pt002.rtf"},
        {"Early Vexora Prototypes ", "4", "pt008.rtf"},
        {"Early Vexora Prototypes ", "5", "pt010.rtf"},
        {"Early Vexora Prototypes ", "12", "pt024.rtf"},
        {"Early Vexora Prototypes ", "50", "pt0100.rtf"},
        {"Vexora Mach I ", "4", "m1008.rtf"},
        {"Vexora Mach I ", "5", "m1010.rtf"},
        {"Velko Dorvik Art Print ", "1", "glvd02.rtf"},
        {"Velko Dorvik Art Print ", "6", "glvd012.rtf"},
        {"Vexora Metal Signs ", "1", "vms02.rtf"},
        {"Vexora Metal Signs ", "7", "vms014.rtf"},
        {"Franklin Mint Die Cast Models ", "4", "tfm008.rtf"},
        {"Franklin Mint Die Cast Models ", "5", "tfm010.rtf"},
        {"Danbury Mint Die Cast Models ", "4", "tdm008.rtf"},
        {"Danbury Mint Die Cast Models ", "5", "tdm010.rtf"},
    };
    Form1 &f = form();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + c.photo);
        tree.addFile(QStringLiteral("RichText/") + QLatin1String(c.file),
                     rtfSaying(QLatin1String(c.file)));
        // Hiding the box first makes each press open it rather than close it.
        f.rtbDetails->hide();
        f.panYear->setCaption(QLatin1String(c.key));
        f.panPhoto->setCaption(QLatin1String(c.photo));
        f.cmdStats_Click();
        EXPECT_TRUE(detailsShown());
        EXPECT_EQ(S().TextFile, QStringLiteral("E:\\richtext\\") + QLatin1String(c.file));
        EXPECT_EQ(details(), QLatin1String(c.file));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DetailsTest, MissingTextOnAStepKeepsTheNewPhotoAndTheOldText)
{
    struct Case
    {
        char direction;
        const char *missing; // details file of the photo the step goes to
        const char *code;
        const char *shownAfter;
    };
    // A forward step from photo 1 to photo 2 fails with ER012. A backward step from photo 1 wraps
    // to photo 5 and fails with ER011. In each case the target photo's file text is removed.
    const Case cases[] = {{'>', "TDVXR002.rtf", "ER012", "2"}, {'<', "TDVXR005.rtf", "ER011", "5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Form1 &f = form();
        // Removals persist into the second case, which does no harm because that case steps to
        // photo 5.
        QDir(tree.discFolder() + QStringLiteral("/RichText")).remove(QLatin1String(c.missing));
        f.mnuStuff_Click(1);
        f.cmdStats_Click();
        ASSERT_TRUE(detailsShown());
        // Empties the recorded message boxes, so the count below covers only this step.
        clearBoxes();
        // Focus is moved away to show that the step sets it back to cmdYR[1] before failing.
        f.cmdExit->setFocus();
        if (c.direction == '>')
            ShowNextPhoto();
        else
            ShowPreviousPhoto();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ")
                                                    + QLatin1String(c.code)));
        // The new photo, its number, its index and the focus were set before the failure.
        EXPECT_EQ(shown(), QLatin1String(c.shownAfter));
        EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("TDVXR00") + c.shownAfter
                                                  + QStringLiteral(".JPG")));
        // The entry at ShownPhotoIndex must equal the current path, proving the index moved as
        // well.
        EXPECT_EQ(S().PhotoFiles.at(S().ShownPhotoIndex), S().CurrentPhotoPath);
        EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
        // The box stays on screen with the text it had.
        EXPECT_TRUE(detailsShown());
        EXPECT_EQ(details(), QStringLiteral("Number text of TDVXR001"));
        EXPECT_EQ(f.rtbDetails->geometry(), QRect(374, 33, 329, 106));
    }
}

TEST_F(DetailsTest, BackStepOntoTheFirstEntryReadsEntryOne)
{
    Form1 &f = form();
    f.mnuStuff_Click(1);
    // Entry 1 holds the first photo. After a step forward and back, the photo index is 0, yet
    // entry 1's file text is the one loaded.
    ASSERT_TRUE(S().PhotoFiles.at(1).endsWith(QStringLiteral("TDVXR001.JPG")));
    f.cmdStats_Click();
    ASSERT_TRUE(detailsShown());
    ShowNextPhoto();
    ShowPreviousPhoto();
    EXPECT_EQ(shown(), QStringLiteral("1"));
    EXPECT_EQ(S().PhotoIndex, 0);
    EXPECT_EQ(details(), QStringLiteral("File text of TDVXR001"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(DetailsTest, TextsComeFromTheContentRootWhateverItsName)
{
    // Photos from a hard-disk copy under a folder whose name holds a ".", and a content
    // root with a "." of its own: only the photo's file name is cut at its ".".
    const QString dotted = tree.root() + QStringLiteral("/prog.v2");
    QDir().mkpath(dotted + QStringLiteral("/Vexoras"));
    QDir().mkpath(dotted + QStringLiteral("/RichText"));
    QFile::copy(tree.discFolder() + QStringLiteral("/Vexoras/TDVXR003.JPG"),
                dotted + QStringLiteral("/Vexoras/TDVXR003.JPG"));
    QFile text(dotted + QStringLiteral("/RichText/TDVXR003.rtf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(rtfSaying(QStringLiteral("Dotted root text")));
    text.close();

    struct Case
    {
        QString discRoot;
        QString expectedFile;
        QString expectedText;
    };
    const Case cases[] = {
        {QStringLiteral("E:"), QStringLiteral("E:\\RichText\\TDVXR003.rtf"),
         QStringLiteral("File text of TDVXR003")},
        {dotted, dotted + QStringLiteral("\\RichText\\TDVXR003.rtf"),
         QStringLiteral("Dotted root text")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.discRoot.toStdString());
        // Each case installs one photo at entry 1, with empty entries around it. The text path is
        // DiscRoot, then \RichText\, then the photo's base name. The differing expected texts show
        // that each root's own RichText folder is read.
        S().DiscRoot = c.discRoot;
        S().PhotoFiles = PhotoFileList(
            {QString(), dotted + QStringLiteral("\\Vexoras\\TDVXR003.JPG"), QString()});
        S().PhotoCount = 1;
        S().PhotoIndex = 1;
        LoadPhotoDetails();
        EXPECT_EQ(S().TextFile, c.expectedFile);
        EXPECT_EQ(details(), c.expectedText);
        // With the index at 0, the after-step-back load still reads entry 1. The box is cleared
        // first so the text must come from this call.
        S().PhotoIndex = 0;
        form().rtbDetails->clear();
        LoadPhotoDetailsAfterStepBack();
        EXPECT_EQ(S().PhotoIndex, 0);
        EXPECT_EQ(details(), c.expectedText);
    }
}

TEST_F(DetailsTest, PressFailuresReportER027)
{
    Form1 &f = form();
    f.mnuStuff_Click(1);
    struct Case
    {
        const char *photo;
        const char *why;
    };
    // Photo 9 has no details text; a caption that is no number fails like it.
    for (const Case c : {Case {"9", "missing text"}, Case {"two", "not a number"}}) {
        SCOPED_TRACE(c.why);
        clearBoxes();
        f.rtbDetails->hide();
        // A different geometry set beforehand shows that the press resizes and places the box
        // before it fails.
        f.rtbDetails->setGeometry(400, 56, 329, 65);
        // Photo 9 takes the high prefix, giving tdm018.rtf, but SetUp wrote number texts only up
        // to tdm010.
        f.panPhoto->setCaption(QLatin1String(c.photo));
        f.cmdExit->setFocus();
        f.cmdStats_Click();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER027")));
        EXPECT_FALSE(detailsShown());
        // Already resized and placed; the focus moved before the failure.
        EXPECT_EQ(f.rtbDetails->geometry(), QRect(374, 33, 329, 106));
        EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    }
}

TEST_F(DetailsTest, NothingSelectedDoesNothing)
{
    Form1 &f = form();
    f.cmdExit->setFocus();
    // No item has been chosen since SetUp, so the press must change nothing: focus, the box, the
    // message boxes and the viewer all stay as they were.
    f.cmdStats_Click();
    EXPECT_FALSE(detailsShown());
    EXPECT_EQ(f.focusWidget(), f.cmdExit);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(Windows::isLoaded<txtForm>());
}

// The statistics and specifications sheets open in the text viewer.
class StatisticsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Two photos each for two years, the 2000 and 2001 codes and three items. Sheets exist for
        // only five of them, and their mixed-case names are kept in the expected paths.
        for (const char *code : {"67", "99", "A0", "A1", "M3", "MS", "GB"})
            tree.addPhotos(QLatin1String(code), 2);
        for (const char *file :
             {"67stats.rtf", "A0STATS.RTF", "a1stats.rtf", "m3stats.rtf", "msstats.rtf"})
            tree.addFile(QStringLiteral("RichText/") + QLatin1String(file),
                         rtfSaying(QStringLiteral("Sheet ") + QLatin1String(file)));
        startOnDisc();
        // Every window passed to the modal hook must be a txtForm. The hook records its title and
        // trimmed text, counts the showing and presses SSCommand1 in it. The ASSERT inside the
        // lambda returns only from the lambda.
        vxp::setModalHook([this](QWidget *window) {
            auto *viewer = qobject_cast<txtForm *>(window);
            ASSERT_NE(viewer, nullptr);
            m_viewerTitle = viewer->windowTitle();
            m_viewerText = viewer->rtbText->Text().trimmed();
            ++m_viewerShown;
            viewer->SSCommand1_Click();
        });
    }
    QString m_viewerTitle;
    QString m_viewerText;
    int m_viewerShown = 0;
};

TEST_F(StatisticsTest, YearsAndSheetsOpenInTheViewer)
{
    struct Case
    {
        int yearButton; // 0: select the item by its menu
        int specialty;
        const char *file;
        const char *title;
        int focused;
    };
    // Year buttons run from 1 (1967) to 35 (2001), so 34 is 2000. Focus moves to the next year
    // button, wrapping from 35 to 1, and after a menu pick it lands on 1.
    const Case cases[] = {
        {1, -1, "E:\\richtext\\67stats.rtf", "The Vexora Compendra       1967 Statistics", 2},
        {34, -1, "E:\\richtext\\A0STATS.RTF", "The Vexora Compendra     2000 Statistics", 35},
        {35, -1, "E:\\richtext\\a1stats.rtf", "The Vexora Compendra     2001 Statistics", 1},
        {0, 3, "E:\\richtext\\m3stats.rtf",
         "The Vexora Compendra       Vexora Mach III  Specifications", 1},
        {0, 4, "E:\\richtext\\msstats.rtf",
         "The Vexora Compendra       Vexora Super Stallion  Specifications", 1},
    };
    Form1 &f = form();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        if (c.yearButton > 0)
            f.cmdYR_Click(c.yearButton);
        else
            f.mnuSpecialty_Click(c.specialty);
        m_viewerShown = 0;
        QTest::mouseClick(f.cmdStats, Qt::LeftButton);
        ASSERT_EQ(m_viewerShown, 1);
        EXPECT_EQ(S().TextFile, QLatin1String(c.file));
        EXPECT_EQ(S().TextTitle, QLatin1String(c.title));
        EXPECT_EQ(m_viewerTitle, QLatin1String(c.title));
        // The sheet text names its own file, so "Sheet 67stats.rtf" proves the right file was
        // loaded.
        EXPECT_EQ(m_viewerText,
                  QStringLiteral("Sheet ") + QString(QLatin1String(c.file)).section('\\', -1));
        EXPECT_TRUE(f.rtbDetails->isHidden());
        EXPECT_EQ(f.focusWidget(), f.cmdYR[c.focused]);
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(StatisticsTest, SheetsNotFoundReportER027WithoutTheViewer)
{
    // Removing 67stats.rtf turns 1967, which had a sheet in SetUp, into a missing-file case.
    QDir(tree.discFolder() + QStringLiteral("/RichText")).remove(QStringLiteral("67stats.rtf"));
    Form1 &f = form();
    struct Case
    {
        const char *why;
        int yearButton;
        int art;
    };
    // 1999 has no sheet on the disc; an art print has none defined at all.
    for (const Case c :
         {Case {"1967 missing", 1, 0}, Case {"1999 missing", 33, 0}, Case {"art print", 0, 1}}) {
        SCOPED_TRACE(c.why);
        if (c.yearButton > 0)
            f.cmdYR_Click(c.yearButton);
        else
            f.mnuArt_Click(c.art);
        clearBoxes();
        m_viewerShown = 0;
        f.cmdExit->setFocus();
        f.cmdStats_Click();
        EXPECT_EQ(m_viewerShown, 0);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER027")));
        // Focus moves to the year button after the current one, wrapping from 35 to 1. For button
        // 33 that is cmdYR[34].
        EXPECT_EQ(f.focusWidget(),
                  f.cmdYR[S().CurrentYearButton == 35 ? 1 : S().CurrentYearButton + 1]);
    }
}

} // namespace
