/*
 * Drives photo stepping through the program's global functions on a disc with seven photo codes of
 * one to three photos each. Each test selects a year the way a year button would, then calls
 * ShowNextPhoto and ShowPreviousPhoto in turn. After each step it checks the photo caption, the
 * current and shown paths, the focused year button and any message boxes raised. Each expectation
 * depends on the state in S() left by the steps before it.
 */
#include "content/app.h"
#include "content/photo_stepping.h"
#include "content/year_loader.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "support/fixture.h"

#include <QLineEdit>

namespace {

class SteppingTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The counts give years with one, two and three photos: 1967 (code 67) has three to wrap
        // through, and 1969 has a single one.
        tree.addPhotos(QStringLiteral("66"), 1);
        tree.addPhotos(QStringLiteral("67"), 3);
        tree.addPhotos(QStringLiteral("68"), 2);
        tree.addPhotos(QStringLiteral("69"), 1);
        tree.addPhotos(QStringLiteral("A0"), 2);
        tree.addPhotos(QStringLiteral("A1"), 2);
        tree.addPhotos(QStringLiteral("TD"), 3);
        startOnDisc();
    }
    // Selects as the year buttons do.
    void select(const QString &key, int yearButton)
    {
        form().panYear->setCaption(key);
        ShowYearPhoto();
        // The cursor and caption that ShowYearPhoto left are reset afterwards, and both step flags
        // are cleared, so every test starts on photo 1 with no last step in either direction.
        S().PhotoIndex = 0;
        form().panPhoto->setCaption(QStringLiteral("1"));
        S().LastStepForward = false;
        S().LastStepBack = false;
        S().CurrentYearButton = static_cast<int16_t>(yearButton);
    }
    QString shown() const { return form().panPhoto->Caption(); }
    Form1 &form() const { return Form1::instance(); }
};

TEST_F(SteppingTest, ReversalsFollowTheCursorRules)
{
    select(QStringLiteral("1967"), 1);
    // Three photos traced from photo 1: forward to 2 and 3, back to 2 and 1, back again wraps to
    // 3, forward wraps to 1, then on to 2.
    const std::pair<char, const char *> steps[]
        = {{'>', "2"}, {'>', "3"}, {'<', "2"}, {'<', "1"}, {'<', "3"}, {'>', "1"}, {'>', "2"}};
    for (const auto &[direction, expected] : steps) {
        if (direction == '>')
            ShowNextPhoto();
        else
            ShowPreviousPhoto();
        EXPECT_EQ(shown(), QLatin1String(expected));
        EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("67PHOTO%1.JPG").arg(expected)));
        // ShownPhotoIndex must name the file actually on screen after each step, whichever way the
        // cursor moved.
        EXPECT_EQ(S().PhotoFiles.at(S().ShownPhotoIndex), S().CurrentPhotoPath);
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SteppingTest, BackwardRightAfterSelectionShowsTheLastPhoto)
{
    select(QStringLiteral("1967"), 1);
    ShowPreviousPhoto();
    // Backward from the first photo wraps at once to the last, 3 of 3.
    EXPECT_EQ(shown(), QStringLiteral("3"));
    EXPECT_FALSE(S().SkipFirstMatch);
}

TEST_F(SteppingTest, SinglePhotoShowsItselfBothWays)
{
    select(QStringLiteral("1969"), 3);
    ShowNextPhoto();
    EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("69PHOTO1.JPG")));
    ShowPreviousPhoto();
    EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("69PHOTO1.JPG")));
    EXPECT_EQ(shown(), QStringLiteral("1"));
}

TEST_F(SteppingTest, ForwardFromTheLastPhotoWrapsWithinTheYear)
{
    select(QStringLiteral("1967"), 1);
    ShowNextPhoto();
    ShowNextPhoto();
    ShowNextPhoto();
    // Three forward steps from photo 1 go to 2, then 3, then wrap to 1; focus is then expected on
    // button 2, the one after CurrentYearButton 1.
    EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("67PHOTO1.JPG")));
    EXPECT_EQ(form().focusWidget(), form().cmdYR[2]);
}

TEST_F(SteppingTest, FocusFollowsTheCode)
{
    struct Case
    {
        const char *key;
        const char *yearCode; // as another button may leave it
        int focused;
    };
    // Each case pairs the selected year with a forced YearCode. The expected caption '2' shows
    // that stepping follows the selected year's list. The focused button follows YearCode: '00'
    // gives button 35, '01' and 'TD' give button 1, and '68' gives button 3.
    const Case cases[] = {{"2000", "00", 35},
                          {"2001", "01", 1},
                          {"Danbury Mint Die Cast Models ", "TD", 1},
                          {"1968", "68", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        select(QLatin1String(c.key), 0);
        // 2000 and 2001 enable the button they focus.
        if (c.yearCode[0] == '0')
            form().cmdYR[c.focused]->setEnabled(false);
        S().YearCode = QLatin1String(c.yearCode);
        ShowNextPhoto();
        EXPECT_EQ(shown(), QStringLiteral("2"));
        EXPECT_EQ(form().focusWidget(), form().cmdYR[c.focused]);
    }
    // ShowNextPhoto leaves YearCode as the last case set it.
    EXPECT_EQ(S().YearCode, QStringLiteral("68"));
}

TEST_F(SteppingTest, FocusNextYearButtonWraps)
{
    // 35 and 0 both lead to button 1, while 12 moves one on, to 13.
    for (const auto &[current, focused] :
         {std::pair {35, 1}, std::pair {0, 1}, std::pair {12, 13}}) {
        S().CurrentYearButton = static_cast<int16_t>(current);
        FocusNextYearButton();
        EXPECT_EQ(form().focusWidget(), form().cmdYR[focused]);
    }
}

TEST_F(SteppingTest, NothingSelectedOnlyFocusesTheFirstButton)
{
    // With no year selected, a forward step only re-enables and focuses button 1, and a backward
    // step raises no box.
    form().cmdYR[1]->setEnabled(false);
    ShowNextPhoto();
    EXPECT_TRUE(form().cmdYR[1]->isEnabled());
    EXPECT_EQ(form().focusWidget(), form().cmdYR[1]);
    ShowPreviousPhoto();
    EXPECT_EQ(form().panPhoto->Caption(), QStringLiteral("8 "));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SteppingTest, CodeWithoutPhotosChangesNothing)
{
    select(QStringLiteral("1967"), 1);
    clearBoxes();
    form().panYear->setCaption(QStringLiteral("Tamsk Orvane Art Print "));
    // This code has no photos on the disc, so both steps must keep the 1967 photo and raise no
    // box.
    S().YearCode = QStringLiteral("ms");
    const QString before = S().CurrentPhotoPath;
    ShowNextPhoto();
    ShowPreviousPhoto();
    EXPECT_EQ(S().CurrentPhotoPath, before);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SteppingTest, DamagedPhotoKeepsTheScreenAndTheCursorOnIt)
{
    const QByteArray good = ContentTree::jpegBytes(QSize(200, 120));
    // Overwrites the photo 2 written in SetUp with the first third of a larger JPEG, so the file
    // exists but cannot be decoded.
    tree.addFile(QStringLiteral("Vexoras/67PHOTO2.JPG"), good.left(good.size() / 3));
    select(QStringLiteral("1967"), 1);
    const QString first = S().CurrentPhotoPath;
    ShowNextPhoto();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER012")));
    // The failed load keeps photo 1 on screen with caption '1', while PhotoIndex has already moved
    // onto photo 2, so the cursor and the shown photo differ here.
    EXPECT_EQ(S().CurrentPhotoPath, first);
    EXPECT_EQ(shown(), QStringLiteral("1"));
    EXPECT_TRUE(S().PhotoFiles.at(S().PhotoIndex).endsWith(QStringLiteral("67PHOTO2.JPG")));
    // The next forward step goes past it.
    ShowNextPhoto();
    // The cursor already sits on 2, so this step moves to 3 and shows it.
    EXPECT_EQ(shown(), QStringLiteral("3"));
    // Backward from 3 passes 2 again and fails with the backward code.
    clearBoxes();
    ShowPreviousPhoto();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER011")));
    EXPECT_EQ(shown(), QStringLiteral("3"));
}

TEST_F(SteppingTest, FileNameFollowsTheSteps)
{
    select(QStringLiteral("1968"), 2);
    // With ShowFileNames on, the file box shows the bare name of the new photo, without its
    // folder.
    S().ShowFileNames = true;
    ShowNextPhoto();
    EXPECT_EQ(form().txtFile->text(), QStringLiteral("68PHOTO2.JPG"));
}

} // namespace
