/*
 * Drives year and item browsing in the main window through clicks, keys, menus and direct handler
 * calls, and checks the year caption, photo number, focus and shared state after each one. The
 * fixture builds a disc with two photos for each year 67 to 99 and for each item code, then starts
 * the program on it, so every photo counter has two steps and wraps. Year button i shows 19(i+66)
 * up to 33, then 2000 and 2001 for 34 and 35. Tests that select nothing first see the caption the
 * window starts with.
 */
#include "content/app.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"
#include "support/fixture.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

class BrowsingTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Two photos per folder means every step test below wraps after the second photo.
        for (int year = 67; year <= 99; ++year)
            tree.addPhotos(QString::number(year), 2);
        // Photo folders for the item codes, so photo clicks past 2001 and the menus below have
        // pictures to show.
        for (const char *code : {"A0", "A1", "TD", "TF", "VM", "ZZ", "PT", "SB"})
            tree.addPhotos(QLatin1String(code), 2);
        startOnDisc();
    }
    // The year caption is the key every selection writes, whether it holds a year or an item name.
    QString key() const { return Form1::instance().panYear->Caption(); }
};

TEST_F(BrowsingTest, YearButtonsShowTheirYearAndFocusTheNext)
{
    Form1 &f = form();
    struct Case
    {
        int index;
        const char *key;
        int focused;
    };
    // Each row is a button, the year it must show and the button focused after it; 35 wraps focus
    // back to 1, and 34 and 35 cover the step from the 19xx to the 200x captions.
    for (const Case c : {Case {1, "1967", 2}, Case {33, "1999", 34}, Case {34, "2000", 35},
                         Case {35, "2001", 1}}) {
        SCOPED_TRACE(c.index);
        // A real mouse click, so the button's own click wiring is tested and not only the handler.
        QTest::mouseClick(f.cmdYR[c.index], Qt::LeftButton);
        EXPECT_EQ(key(), QLatin1String(c.key));
        EXPECT_EQ(f.focusWidget(), f.cmdYR[c.focused]);
        EXPECT_EQ(S().CurrentYearButton, c.index);
        EXPECT_EQ(S().PhotoIndex, 0);
        EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("1"));
        EXPECT_TRUE(S().YearShown);
        EXPECT_FALSE(vxp::isBusyPointer());
    }
    // No message box may appear during ordinary year clicks.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BrowsingTest, CommaAndPeriodStepOnTheFocusedButton)
{
    Form1 &f = form();
    // Button 4 shows 1970 (4 + 66) and moves focus to button 5, which is why the keys below go to
    // cmdYR[5].
    f.cmdYR_Click(4);
    QTest::keyClick(f.cmdYR[5], Qt::Key_Period);
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
    // A second period on the last of two photos wraps to photo 1.
    QTest::keyClick(f.cmdYR[5], Qt::Key_Period);
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("1"));
    // Comma on photo 1 wraps backwards to photo 2, and the year stays 1970 throughout.
    QTest::keyClick(f.cmdYR[5], Qt::Key_Comma);
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
    EXPECT_EQ(key(), QStringLiteral("1970"));
}

TEST_F(BrowsingTest, SpaceMakesTheFirstSelectionOnlyOnce)
{
    Form1 &f = form();
    // With nothing selected yet, Space on button 9 shows 1967 and not 1975, though focus and
    // CurrentYearButton follow button 9.
    QTest::keyClick(f.cmdYR[9], Qt::Key_Space);
    EXPECT_EQ(key(), QStringLiteral("1967"));
    EXPECT_EQ(f.focusWidget(), f.cmdYR[10]);
    EXPECT_EQ(S().CurrentYearButton, 9);
    f.cmdYR_Click(20);
    // Once a year is on show, Space on the focused button leaves the 1986 selection as it is.
    QTest::keyClick(f.cmdYR[21], Qt::Key_Space);
    EXPECT_EQ(key(), QStringLiteral("1986"));
}

TEST_F(BrowsingTest, PhotoClicksRunThroughTheYearsAndItems)
{
    Form1 &f = form();
    // Before anything is selected a click shows 1967.
    f.Image4_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(key(), QStringLiteral("1967"));
    f.cmdYR_Click(35);
    // Compared exactly, so the trailing spaces in these captions are part of the expected text.
    const char *const cycle[] = {"Danbury Mint Die Cast Models ",
                                 "Franklin Mint Die Cast Models ",
                                 "Vexora Metal Signs ",
                                 "Vexora Postage Stamps ",
                                 "1967 ",
                                 "1968"};
    // Each click past 2001 moves to the next item, then back to the years at 1967 and on to 1968.
    for (const char *expected : cycle) {
        SCOPED_TRACE(expected);
        f.Image4_MouseDown(1, 0, 10, 10);
        EXPECT_EQ(key(), QLatin1String(expected));
    }
    // After the cycle reaches 1968, button 2 is current and focus sits on button 3, as a click on
    // button 2 would leave it.
    EXPECT_EQ(S().CurrentYearButton, 2);
    EXPECT_EQ(f.focusWidget(), f.cmdYR[3]);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BrowsingTest, PhotoClickAfterTwoThousandOneShowsDetailsAndFocusesTheFirstButton)
{
    Form1 &f = form();
    // From 2001 the first photo click goes to the first item, the one whose photos the TD folder
    // holds.
    f.cmdYR_Click(35);
    f.Image4_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(f.cmdStats->Caption(), QStringLiteral("Details"));
    EXPECT_EQ(S().CurrentYearButton, 35);
    EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    // The photo path shows the item's own folder was read, not a year folder.
    EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("TDPHOTO1.JPG")));
}

TEST_F(BrowsingTest, ClickOnThePhotoIsNotTheWindowsFirstClick)
{
    Form1 &f = form();
    // The flag is set by hand so the test can see whether a click on the photo or the frame clears
    // it.
    S().FirstClickPending = true;
    f.cmdYR_Click(35);
    // A real click on the photo still advances to the next item, but must leave the pending flag
    // set.
    QTest::mouseClick(f.Image4, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(key(), QStringLiteral("Danbury Mint Die Cast Models "));
    EXPECT_TRUE(S().FirstClickPending);
    // A click on the frame far to the right leaves the flag as well.
    QTest::mouseClick(f.Frame1, Qt::LeftButton, {}, QPoint(790, 50));
    EXPECT_TRUE(S().FirstClickPending);
}

TEST_F(BrowsingTest, PhotoClickFromAnotherItemShowsNineteenSixtySeven)
{
    Form1 &f = form();
    // A caption outside the photo-click cycle, with no year button current, must fall back to
    // 1967.
    f.panYear->setCaption(QStringLiteral("Early Vexora Prototypes "));
    S().CurrentYearButton = 0;
    // The first argument is a button value other than 1 or 2, and it still steps like a left
    // click.
    f.Image4_MouseDown(4, 0, 0, 0);
    EXPECT_EQ(key(), QStringLiteral("1967"));
}

TEST_F(BrowsingTest, RightClickKeepsTheSelectionAndMakesThePlayListFolder)
{
    Form1 &f = form();
    // A right click with nothing selected leaves the starting caption and creates the play-list
    // folder under the program folder.
    f.Image4_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(key(), QStringLiteral("panYear"));
    EXPECT_TRUE(QDir(tree.programFolder() + QStringLiteral("/ssVexoras")).exists());
    // The second right click finds the folder already there and must not report anything.
    f.Image4_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BrowsingTest, PhotoNumberDoubleClickRebuildsAndSteps)
{
    Form1 &f = form();
    f.cmdYR_Click(4);
    // Each double click on the photo number steps forward one photo, wrapping after the second.
    f.panPhoto_DblClick();
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
    f.panPhoto_DblClick();
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("1"));
}

TEST_F(BrowsingTest, SpinButtonSteps)
{
    Form1 &f = form();
    f.cmdYR_Click(4);
    // The signals are emitted directly so the connections, not just the handlers, are exercised.
    emit f.SpinButton1->SpinUp();
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
    emit f.SpinButton1->SpinDown();
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("1"));
}

TEST_F(BrowsingTest, FileNameDisplayOnAndOff)
{
    Form1 &f = form();
    // With no year on show the toggle does nothing.
    f.mnuNames_Click();
    EXPECT_FALSE(S().ShowFileNames);
    f.cmdYR_Click(4);
    f.mnuNames_Click();
    EXPECT_TRUE(S().ShowFileNames);
    EXPECT_EQ(f.mnuNames->text(), QStringLiteral("Hide File &Names"));
    // The file name shown is the current photo's name, 70PHOTO1.JPG for photo 1 of 1970.
    EXPECT_EQ(f.txtFile->text(), QStringLiteral("70PHOTO1.JPG"));
    EXPECT_FALSE(f.txtFile->isHidden());
    f.SpinButton1_SpinUp();
    EXPECT_EQ(f.txtFile->text(), QStringLiteral("70PHOTO2.JPG"));
    // A double click on the name box switches the display off the same way the menu does.
    QTest::mouseDClick(f.txtFile, Qt::LeftButton);
    EXPECT_FALSE(S().ShowFileNames);
    EXPECT_TRUE(f.txtFile->isHidden());
    EXPECT_EQ(f.mnuNames->text(), QStringLiteral("Show File &Names"));
}

TEST_F(BrowsingTest, VexoraStuffMenuSelectsItems)
{
    Form1 &f = form();
    // Menu entry 1 selects the first item; Details replaces the stats caption, Options is switched
    // off, and no year button stays current.
    f.mnuStuff[1]->trigger();
    EXPECT_EQ(key(), QStringLiteral("Danbury Mint Die Cast Models "));
    EXPECT_TRUE(f.cmdDesc->isEnabled());
    EXPECT_TRUE(f.cmdStats->isEnabled());
    EXPECT_FALSE(f.cmdOptions->isEnabled());
    EXPECT_EQ(f.cmdStats->Caption(), QStringLiteral("Details"));
    EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    EXPECT_EQ(S().CurrentYearButton, 0);
    // Entry 7 selects an item that has no stats, so the stats button is switched off.
    f.mnuStuff[7]->trigger();
    EXPECT_EQ(key(), QStringLiteral("Vexora Postage Stamps "));
    EXPECT_FALSE(f.cmdStats->isEnabled());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(BrowsingTest, SwitchedOffMenusStillSelectWhenCalled)
{
    Form1 &f = form();
    // Both menus start disabled, yet their handlers still work when called directly.
    EXPECT_FALSE(f.mnuSpecial->menuAction()->isEnabled());
    EXPECT_FALSE(f.mnuArtWork->menuAction()->isEnabled());
    // Entry 0 selects an item with options and an ad but no stats, and entry 1 turns stats on and
    // description off.
    f.mnuSpecialty_Click(0);
    EXPECT_EQ(key(), QStringLiteral("The Classic Shelby "));
    EXPECT_TRUE(f.cmdOptions->isEnabled());
    EXPECT_TRUE(f.cmdAd->isEnabled());
    EXPECT_FALSE(f.cmdStats->isEnabled());
    f.mnuSpecialty_Click(1);
    EXPECT_TRUE(f.cmdStats->isEnabled());
    EXPECT_FALSE(f.cmdDesc->isEnabled());
    EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    // This art entry reports one error box and leaves the photo hidden.
    f.mnuArt_Click(1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER023")));
    EXPECT_TRUE(f.Image4->isHidden());
}

} // namespace
