/*
 * Checks the clip-art, script and emblem buttons of the main form: a press shows the button's
 * picture pane at its designed place and size, a second press or a double click hides it, a right
 * press offers to copy the picture, and a missing picture gives an error box with its code. SetUp
 * builds a disc tree with two photos for each of five year codes and pictures for five two-digit
 * codes, then calls startOnDisc. Each test picks a year with cmdYR_Click before pressing, because
 * focus is expected to move on to the next year's button. overlays() pairs each button with its
 * pane, designed position and handler, so every test loops over the three alike.
 */
#include "content/app.h"
#include "content/photo_stepping.h"
#include "main/form1.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "support/fixture.h"

#include <QDir>
#include <QTest>

namespace {

class OverlayButtonsTest : public AppTest
{
protected:
    // Photos are added under the year codes 67, 68, 99, A0 and A1, while the pictures use 00 and
    // 01 in place of A0 and A1. This lets the 2000 and 2001 cases show which name is read. Each
    // picture kind has its own size (clip art 100x70, script 150x40, emblem 90x60), so a pane's
    // size shows which file it holds.
    void SetUp() override
    {
        AppTest::SetUp();
        for (const char *code : {"67", "68", "99", "A0", "A1"})
            tree.addPhotos(QLatin1String(code), 2);
        for (const char *digits : {"67", "68", "99", "00", "01"}) {
            const QString d = QLatin1String(digits);
            tree.addPicture(QStringLiteral("ClipArt/") + d + QStringLiteral("clip.jpg"),
                            QSize(100, 70));
            tree.addPicture(QStringLiteral("scripts/scri") + d + QStringLiteral(".jpg"),
                            QSize(150, 40));
            tree.addPicture(QStringLiteral("emblems/emb") + d + QStringLiteral(".jpg"),
                            QSize(90, 60));
        }
        startOnDisc();
    }
    struct Overlay
    {
        const char *name;
        vxp::SSCommand *button;
        vxp::PictureBox *pane;
        // The expected top-left corner of the pane on the form's client area.
        QPoint placed; // with the designed photo and year-button frame
        // A pointer to the handler lets a test call it directly, without a button press.
        void (Form1::*click)();
    };
    // The table is rebuilt from Form1::instance() on each call, so it always names the current
    // form's widgets.
    QList<Overlay> overlays() const
    {
        Form1 &f = Form1::instance();
        return {{"clip art", f.cmdClipArt, f.picClipArt, QPoint(682, 24), &Form1::cmdClipArt_Click},
                {"script", f.cmdScript, f.picScript, QPoint(9, 49), &Form1::cmdScript_Click},
                {"emblem", f.cmdEmblem, f.picEmblem, QPoint(695, 443), &Form1::cmdEmblem_Click}};
    }
    // isHidden only reflects an explicit hide or show, so the check does not depend on the window
    // itself being on screen.
    static bool shown(const QWidget *w) { return !w->isHidden(); }
};

TEST_F(OverlayButtonsTest, ButtonsShowAndPlaceTheirPanes)
{
    Form1 &f = form();
    // The designed positions in overlays() assume this photo geometry and year-frame height.
    ASSERT_EQ(f.Image4->geometry(), QRect(8, 24, 776, 470));
    ASSERT_EQ(f.Frame1->y(), 504);
    // Year 1 is picked, so each press should pass the focus on to cmdYR[2].
    f.cmdYR_Click(1);
    for (const Overlay &o : overlays()) {
        SCOPED_TRACE(o.name);
        // Moving the focus away first shows that the press itself sets the focus.
        f.cmdExit->setFocus();
        QTest::mouseClick(o.button, Qt::LeftButton);
        EXPECT_TRUE(shown(o.pane));
        EXPECT_EQ(o.pane->pos(), o.placed);
        // The pane takes its picture's size, for example 100x70 for clip art.
        EXPECT_EQ(o.pane->size(), o.pane->Picture().size());
        EXPECT_EQ(f.focusWidget(), f.cmdYR[2]);
    }
    // Every pane lies above the photo.
    const QObjectList &children = f.client()->children();
    // A sibling later in the children list is stacked above an earlier one, so a larger index than
    // Image4's means the pane is drawn over the photo.
    for (const Overlay &o : overlays())
        EXPECT_GT(children.indexOf(o.pane), children.indexOf(f.Image4)) << o.name;
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OverlayButtonsTest, SecondPressHidesThePane)
{
    Form1 &f = form();
    f.cmdYR_Click(2);
    for (const Overlay &o : overlays()) {
        SCOPED_TRACE(o.name);
        o.button->click();
        ASSERT_TRUE(shown(o.pane));
        // Giving the button the focus before the second press shows which case keeps it there.
        o.button->setFocus();
        o.button->click();
        EXPECT_FALSE(shown(o.pane));
        // The clip-art button keeps the focus; the others hand it to the next year.
        QWidget *const expected
            = o.button == f.cmdClipArt ? static_cast<QWidget *>(f.cmdClipArt) : f.cmdYR[3];
        EXPECT_EQ(f.focusWidget(), expected);
    }
}

TEST_F(OverlayButtonsTest, ClipArtOf2000IsReadUnderItsTwoDigits)
{
    Form1 &f = form();
    f.cmdYR_Click(33); // 1999: the focus goes to the button of 2000
    f.cmdClipArt_Click();
    // The press moved the focus on to 2000's button; the next call hides the pane again.
    EXPECT_EQ(f.focusWidget(), f.cmdYR[34]);
    f.cmdClipArt_Click();

    f.cmdYR_Click(34);
    // 2000 is held as code A0, but its clip art is named with two digits.
    ASSERT_EQ(S().YearCode, QStringLiteral("A0"));
    // Only 00clip.jpg may be read for 2000.
    QDir clipArt(tree.discFolder() + QStringLiteral("/ClipArt"));
    // With 99clip.jpg gone and a 10x10 A0clip.jpg present, only 00clip.jpg can give a shown 100x70
    // pane.
    clipArt.remove(QStringLiteral("99clip.jpg"));
    tree.addPicture(QStringLiteral("ClipArt/A0clip.jpg"), QSize(10, 10));
    f.cmdClipArt_Click();
    // YearCode is left as "00" after the clip art is read.
    EXPECT_EQ(S().YearCode, QStringLiteral("00"));
    EXPECT_TRUE(shown(f.picClipArt));
    EXPECT_EQ(f.picClipArt->size(), QSize(100, 70));
    EXPECT_EQ(f.focusWidget(), f.cmdYR[35]);
    // A step turns the code back and finds the 2000 photos.
    ShowNextPhoto();
    EXPECT_EQ(S().YearCode, QStringLiteral("A0"));
    // The step finds the second of the two A0 photos, so the A0 code is back in use.
    EXPECT_TRUE(S().CurrentPhotoPath.endsWith(QStringLiteral("A0PHOTO2.JPG")));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OverlayButtonsTest, MissingPicturesReportTheirCodesAndLeaveThePaneHidden)
{
    QDir disc(tree.discFolder());
    // The 2001 pictures are removed so that each of the three buttons finds nothing.
    disc.remove(QStringLiteral("ClipArt/01clip.jpg"));
    disc.remove(QStringLiteral("scripts/scri01.jpg"));
    disc.remove(QStringLiteral("emblems/emb01.jpg"));
    Form1 &f = form();
    f.cmdYR_Click(35); // 2001: the next year button is 1967's
    // The expected error codes follow the order of overlays().
    const char *const codes[] = {"ER035", "ER021", "ER022"};
    int i = 0;
    for (const Overlay &o : overlays()) {
        SCOPED_TRACE(o.name);
        // Boxes are cleared each round, so exactly one box is expected per press.
        clearBoxes();
        f.cmdExit->setFocus();
        o.button->click();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ")
                                                    + QLatin1String(codes[i++])));
        EXPECT_FALSE(shown(o.pane));
        // Even on an error, the focus moves on to 1967's button.
        EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    }
}

TEST_F(OverlayButtonsTest, NothingSelectedNothingHappens)
{
    // No year is picked, so a handler has nothing to show and must leave the focus and the year
    // caption alone.
    Form1 &f = form();
    for (const Overlay &o : overlays()) {
        SCOPED_TRACE(o.name);
        f.cmdExit->setFocus();
        (f.*o.click)();
        EXPECT_FALSE(shown(o.pane));
        EXPECT_EQ(f.focusWidget(), f.cmdExit);
    }
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("panYear"));
}

TEST_F(OverlayButtonsTest, DoubleClickHidesThePane)
{
    Form1 &f = form();
    f.cmdYR_Click(35);
    for (const Overlay &o : overlays()) {
        SCOPED_TRACE(o.name);
        o.button->click();
        ASSERT_TRUE(shown(o.pane));
        // Cleared so the check below only sees what this mouse sequence stores.
        S().MouseButton.clear();
        f.cmdExit->setFocus();
        // What the system sends for a double click: press, release, double click, release.
        QTest::mousePress(o.pane, Qt::LeftButton);
        QTest::mouseRelease(o.pane, Qt::LeftButton);
        QTest::mouseDClick(o.pane, Qt::LeftButton);
        QTest::mouseRelease(o.pane, Qt::LeftButton);
        // The double-click sequence leaves the same " " that left presses store, and it raises no
        // copy question.
        EXPECT_EQ(S().MouseButton, QStringLiteral(" "));
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_FALSE(shown(o.pane));
        // Year 2001 is current, so the focus goes on to 1967's button.
        EXPECT_EQ(f.focusWidget(), f.cmdYR[1]);
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OverlayButtonsTest, RightPressOffersToCopyThePicture)
{
    Form1 &f = form();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cmdYR_Click(1);
    for (const Overlay &o : overlays()) {
        SCOPED_TRACE(o.name);
        o.button->click();
        ASSERT_TRUE(shown(o.pane));

        // Left and middle presses ask nothing and copy nothing.
        vxp::setClipboardText(QStringLiteral("before"));
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
            QTest::mousePress(o.pane, button);
            QTest::mouseRelease(o.pane, button);
            EXPECT_EQ(S().MouseButton, QStringLiteral(" "));
        }
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(vxp::clipboardText(), QStringLiteral("before"));

        // Right press answered No: the clipboard keeps what it held.
        answerNext(vxp::vbNo);
        QTest::mousePress(o.pane, Qt::RightButton);
        QTest::mouseRelease(o.pane, Qt::RightButton);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).prompt,
                  QStringLiteral("Would you like to copy this image to the Windows Clipboard?"));
        EXPECT_EQ(boxes().at(0).style, vxp::vbYesNo | vxp::vbQuestion);
        EXPECT_EQ(boxes().at(0).title, AppTitle);
        // A right press stores "2" in MouseButton.
        EXPECT_EQ(S().MouseButton, QStringLiteral("2"));
        EXPECT_EQ(S().MsgAnswer, vxp::vbNo);
        EXPECT_EQ(vxp::clipboardText(), QStringLiteral("before"));

        // Answered Yes: exactly the pane's picture.
        answerNext(vxp::vbYes);
        QTest::mousePress(o.pane, Qt::RightButton);
        QTest::mouseRelease(o.pane, Qt::RightButton);
        // Boxes are not cleared between the No and Yes presses, so this is the second one.
        EXPECT_EQ(boxes().size(), 2);
        EXPECT_EQ(S().MsgAnswer, vxp::vbYes);
        const QImage copied = vxp::clipboardImage();
        ASSERT_FALSE(copied.isNull());
        // Both images are converted to one format, so the comparison is on pixels alone.
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
                  o.pane->Picture().convertToFormat(QImage::Format_RGB32));
        // Once the picture is copied, the clipboard no longer holds the earlier text.
        EXPECT_TRUE(vxp::clipboardText().isEmpty());
        clearBoxes();
    }
}

TEST_F(OverlayButtonsTest, ClickInTheDetailsBoxHidesIt)
{
    Form1 &f = form();
    // Year 12 is current, so a click that hides the box should move the focus to cmdYR[13].
    f.cmdYR_Click(12);
    f.rtbDetails->show();
    f.cmdExit->setFocus();
    // Clicks on a rich text box reach its viewport, so the click is sent there.
    QTest::mouseClick(f.rtbDetails->viewport(), Qt::LeftButton);
    EXPECT_TRUE(f.rtbDetails->isHidden());
    EXPECT_EQ(f.focusWidget(), f.cmdYR[13]);
}

} // namespace
