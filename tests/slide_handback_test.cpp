/*
 * Tests the hand-back from the slide show to the main window. When the slide show stops, the main
 * window takes over the slide on screen: its title, picture, photo number and file name, which
 * year button has focus, which content buttons are enabled, and the shared-state indexes. SetUp
 * writes two coloured JPEGs for each code. openOn opens the slide show and reaches a slide by
 * Next, after setting PhotoIndex to one before it. Cases cover stopping while stopped, playing,
 * paused and after a wrap; failures that leave the state marked; the modal path through
 * setModalHook; and the later resync when the main window loses focus.
 */
#include "content/app.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "support/fixture.h"
#include "viewers/frmSlide.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// Two photos of every code, in list order.
const char *const Codes[] = {"67", "68", "85", "99", "A0", "A1", "CW", "M1", "M3", "MS",
                             "PT", "SB", "TD", "TE", "TF", "US", "VC", "VM", "ZZ"};

// Fixture that fills the disc with two photos of every code and flushes deferred deletes between
// cases and at teardown.
class SlideHandBackTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        int n = 0;
        for (const char *code : Codes) {
            for (int i = 1; i <= 2; ++i) {
                const QString name = QLatin1String(code) + QStringLiteral("PHOT%1.JPG").arg(i);
                // n counts across all files, stepping the hue by 23 degrees. Because 23 and 360
                // share no factor, the 38 hues are all different, so picture comparisons tell the
                // photos apart.
                const QColor colour = QColor::fromHsv((n++ * 23) % 360, 200, 180);
                tree.addFile(QStringLiteral("Vexoras/") + name,
                             ContentTree::jpegBytes(QSize(40, 30), colour));
            }
        }
        startOnDisc();
    }

    void TearDown() override
    {
        // Unloaded windows are deleted before the base teardown runs.
        flushDeletes();
        AppTest::TearDown();
    }

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The list index of photo `number` of a code.
    static int indexOf(const char *code, int number = 1)
    {
        const SharedState &s = S();
        // Finds where the code starts in a photo path, using entry 1, and reads every entry the
        // same way.
        const int dirPos = vxc::PhotoDirPosIn(s.PhotoFiles.view(1));
        // The photo list is 1-based. The result is 0 when no photo matches, which callers assert
        // against.
        for (int i = 1; i <= s.PhotoCount; ++i) {
            if (vxc::PhotoCodeOf(s.PhotoFiles.view(i), dirPos) == QLatin1String(code)
                && s.PhotoNumbers.at(i) == QString::number(number))
                return i;
        }
        return 0;
    }

    static QImage photo(int index)
    {
        QImage picture;
        // Loads the file the same way the program does, for picture comparisons. A file that
        // cannot be read gives a null image.
        vxp::loadPicture(S().PhotoFiles.value(index), &picture);
        return picture;
    }

    // Opens the slide show (the test hook leaves it loaded and hidden) and shows a slide
    // by Next, as the user would reach it.
    frmSlide &openOn(int index)
    {
        form().cmdSlide_Click();
        frmSlide &w = Windows::get<frmSlide>();
        // ShowNextSlide steps forward first, so index 25 is set as 24 and Next then shows 25.
        S().PhotoIndex = static_cast<int16_t>(index - 1);
        w.ShowNextSlide();
        return w;
    }

    QStringList enabledContentButtons()
    {
        Form1 &f = form();
        QStringList names;
        // Kept in the same order as AllNine, so the collected names can be compared as lists.
        const std::pair<const char *, vxp::SSCommand *> buttons[] = {
            {"Desc", f.cmdDesc},       {"Options", f.cmdOptions}, {"Stats", f.cmdStats},
            {"Colors", f.cmdColors},   {"Script", f.cmdScript},   {"Emblem", f.cmdEmblem},
            {"ClipArt", f.cmdClipArt}, {"Ad", f.cmdAd},           {"Nostalgia", f.cmdNostalgia},
        };
        for (const auto &[name, button] : buttons) {
            if (button->isEnabled())
                names.append(QLatin1String(name));
        }
        return names;
    }
};

const QStringList AllNine
    = {"Desc", "Options", "Stats", "Colors", "Script", "Emblem", "ClipArt", "Ad", "Nostalgia"};

TEST_F(SlideHandBackTest, StopHandsTheSlideToTheMainWindow)
{
    // key is the expected year-panel caption, some with a trailing space. focus is the cmdYR index
    // that should have focus, which in every case is currentYearButton plus one.
    struct Case
    {
        const char *code;
        const char *key;
        const char *stats;
        QStringList enabled;
        int focus;
        int currentYearButton;
        const char *yearCode;
    };
    // The years 2000 and 2001 use codes A0 and A1 but year codes 00 and 01. Codes that are not
    // years focus cmdYR[1] and leave CurrentYearButton at 0.
    const Case cases[] = {
        {"85", "1985 ", "Engines", AllNine, 20, 19, "85"},
        {"67", "1967 ", "Engines", AllNine, 2, 1, "67"},
        {"99", "1999 ", "Engines", AllNine, 34, 33, "99"},
        {"A0", "2000", "Engines", AllNine, 35, 34, "00"},
        {"A1", "2001", "Engines", AllNine, 1, 0, "01"},
        {"SB",
         "The Classic Shelby ",
         "Engines",
         {"Options", "Colors", "Script", "Emblem", "Ad"},
         1,
         0,
         "SB"},
        {"ZZ", "Vexora Postage Stamps ", "Details", {"Desc"}, 1, 0, "ZZ"},
        {"VM", "Vexora Metal Signs ", "Details", {"Desc", "Stats"}, 1, 0, "VM"},
        {"M1", "Vexora Mach I ", "Details", {"Stats"}, 1, 0, "M1"},
        {"PT", "Early Vexora Prototypes ", "Details", {"Stats"}, 1, 0, "PT"},
        {"VC", "Vexora Cookies ", "Details", {}, 1, 0, "VC"},
        {"M3", "Vexora Mach III ", "Details", {"Desc", "Stats"}, 1, 0, "M3"},
        {"MS", "Vexora Super Stallion ", "Details", {"Desc", "Stats"}, 1, 0, "MS"},
        {"TD", "Danbury Mint Die Cast Models ", "Details", {"Desc", "Stats"}, 1, 0, "TD"},
        {"TF", "Franklin Mint Die Cast Models ", "Details", {"Desc", "Stats"}, 1, 0, "TF"},
        {"TE", "Franklin Mint Collector Knives ", "Details", {"Desc"}, 1, 0, "TE"},
    };
    Form1 &f = form();
    f.cmdYR_Click(3); // 1969 has no photos: one ER023 message
    clearBoxes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Photo 2 is used, so a panel reading "2" proves the handed-back number rather than a
        // default 1.
        const int index = indexOf(c.code, 2);
        ASSERT_GT(index, 0);
        frmSlide &w = openOn(index);
        // Set before Stop, so the case checks that Stop clears it.
        S().SlideResyncPending = true;
        w.mmSlide_StopClick();

        EXPECT_EQ(f.panYear->Caption(), QLatin1String(c.key));
        EXPECT_FALSE(f.panYear->isHidden());
        EXPECT_EQ(f.Image4->Picture(), photo(index));
        EXPECT_FALSE(f.Image4->isHidden());
        EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
        EXPECT_EQ(f.txtFile->text(), QLatin1String(c.code) + QStringLiteral("PHOT2.JPG"));
        EXPECT_EQ(S().ShownPhotoIndex, index);
        EXPECT_EQ(S().CurrentPhotoPath, S().PhotoFiles.at(index));
        EXPECT_EQ(S().PhotoIndex, index);
        EXPECT_FALSE(S().SlideFromMain);
        EXPECT_FALSE(S().SlideResyncPending);
        EXPECT_FALSE(Windows::isLoaded<frmSlide>());
        EXPECT_EQ(f.cmdStats->Caption(), QLatin1String(c.stats));
        EXPECT_EQ(enabledContentButtons(), c.enabled);
        EXPECT_EQ(f.focusWidget(), f.cmdYR[c.focus]);
        EXPECT_EQ(S().CurrentYearButton, c.currentYearButton);
        EXPECT_EQ(S().YearCode, QLatin1String(c.yearCode));
        EXPECT_TRUE(boxes().isEmpty());
        flushDeletes();
    }
}

TEST_F(SlideHandBackTest, TheSlideOnScreenIsHandedBackWhilePlayingToo)
{
    form().cmdYR_Click(1);
    const int last = S().PhotoCount;
    struct Case
    {
        const char *name;
        int shown; // the slide Next shows first
        int ticks; // playback ticks before Stop
        bool pause; // Pause before Stop
        int handedBack;
    };
    // From 24, one tick shows 25. From the second-to-last slide, the first tick shows the last
    // slide and the second wraps to slide 1. Pausing after the wrap still hands back 1.
    const Case cases[] = {
        {"stopped", 25, 0, false, 25},
        {"playing", 24, 1, false, 25},
        {"extra delay after the last slide", last - 1, 2, false, 1},
        {"paused right after the wrap", last - 1, 2, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmSlide &w = openOn(c.shown);
        if (c.ticks > 0) {
            w.mmSlide_PlayClick();
            for (int i = 0; i < c.ticks; ++i)
                w.Timer1_Timer();
        }
        if (c.pause)
            w.mmSlide_PauseClick();
        w.mmSlide_StopClick();
        EXPECT_EQ(S().ShownPhotoIndex, c.handedBack);
        EXPECT_EQ(form().Image4->Picture(), photo(c.handedBack));
        EXPECT_EQ(S().PhotoIndex, c.handedBack);
        EXPECT_FALSE(Windows::isLoaded<frmSlide>());
        flushDeletes();
    }
    // The title is the one on screen: after the wrap the last slide's title still shows.
    EXPECT_EQ(form().panYear->Caption(), QStringLiteral("Vexora Postage Stamps "));
    // No case raised a message box.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SlideHandBackTest, BeginningHandsBack1967)
{
    Form1 &f = form();
    f.cmdYR_Click(20);
    frmSlide &w = openOn(indexOf("ZZ"));
    // SSCommand1 returns the slide show to its start, so Stop hands back the first photo, 1967,
    // with cmdYR[2] focused.
    w.SSCommand1_Click();
    w.mmSlide_StopClick();
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("1967"));
    EXPECT_EQ(f.focusWidget(), f.cmdYR[2]);
    EXPECT_EQ(S().CurrentYearButton, 1);
    EXPECT_EQ(S().YearCode, QStringLiteral("67"));
    EXPECT_EQ(S().PhotoIndex, 1);
}

// With no year selected beforehand, Stop hands nothing back. The year panel stays hidden with its
// designed caption, the designed picture stays, and only Desc is enabled.
TEST_F(SlideHandBackTest, FromAnEmptyMainWindowNothingIsHandedBack)
{
    Form1 &f = form();
    const QImage design = f.Image4->Picture();
    frmSlide &w = openOn(indexOf("85"));
    w.mmSlide_StopClick();
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("panYear"));
    EXPECT_TRUE(f.panYear->isHidden());
    EXPECT_EQ(f.Image4->Picture(), design);
    EXPECT_EQ(S().ShownPhotoIndex, 0);
    EXPECT_EQ(enabledContentButtons(), QStringList {"Desc"});
    EXPECT_TRUE(boxes().isEmpty());
}

// The first step after a hand-back moves on from the photo handed back, either way.
TEST_F(SlideHandBackTest, TheFirstStepAfterAHandBackMovesEitherWay)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "period" : "comma");
        const int index = indexOf("85", 1);
        frmSlide &w = openOn(index);
        w.mmSlide_StopClick();
        // Stop has just handed back photo 1 of 85.
        ASSERT_EQ(f.panPhoto->Caption(), QStringLiteral("1"));
        flushDeletes();
        if (forward)
            ShowNextPhoto();
        else
            ShowPreviousPhoto();
        // The year has two photos: either way the other one shows.
        EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("2"));
        EXPECT_EQ(f.Image4->Picture(), photo(indexOf("85", 2)));
    }
}

TEST_F(SlideHandBackTest, TitlesWithoutAYearButtonFailAfterTheMainWindowShowsTheSlide)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    struct Case
    {
        const char *code;
        const char *key;
    };
    // These codes have no year button. The photo and title show before an ER017 box, and the rest
    // of the hand-back is skipped.
    for (const Case c : {Case {"CW", "The Callaway Vexora "}, Case {"US", "19US "}}) {
        SCOPED_TRACE(c.code);
        const int index = indexOf(c.code, 2);
        frmSlide &w = openOn(index);
        clearBoxes();
        w.mmSlide_StopClick();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER017")));
        EXPECT_TRUE(
            boxes().at(0).prompt.contains(QStringLiteral(" Unable to load Slide Show photo.")));
        EXPECT_EQ(f.panYear->Caption(), QLatin1String(c.key));
        EXPECT_EQ(f.Image4->Picture(), photo(index));
        EXPECT_EQ(S().ShownPhotoIndex, index);
        EXPECT_EQ(f.cmdStats->Caption(), QStringLiteral("Engines"));
        EXPECT_EQ(S().CurrentYearButton, 0);
        EXPECT_FALSE(Windows::isLoaded<frmSlide>());
        // The rest of the hand-back is skipped.
        EXPECT_TRUE(S().SlideFromMain);
        EXPECT_EQ(S().PhotoIndex, index);
        // The year code is two characters from the title: "19US " gives "US", and "The Callaway
        // Vexora " gives "e ".
        EXPECT_EQ(S().YearCode, QLatin1String(c.key).mid(2, 2));
        flushDeletes();
    }
}

TEST_F(SlideHandBackTest, APhotoThatCannotBeLoadedKeepsTheSlideShowOpen)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    const int index = indexOf("85", 2);
    frmSlide &w = openOn(index);
    // Deleting the photo's file makes loading it for the main window fail.
    QFile::remove(vxp::localPath(S().PhotoFiles.at(index)));
    const QImage before = f.Image4->Picture();
    w.mmSlide_StopClick();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER017")));
    EXPECT_TRUE(Windows::isLoaded<frmSlide>());
    // The main window still shows photo 1 of 1967, and the slide show stays open and marked as
    // started from the main window.
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("1967"));
    EXPECT_EQ(f.Image4->Picture(), before);
    EXPECT_EQ(S().ShownPhotoIndex, 1);
    EXPECT_TRUE(S().SlideFromMain);
    // The slide show goes on.
    w.ShowNextSlide();
    // The failed stop leaves the slide show's position unchanged, so Next shows the following
    // photo.
    EXPECT_EQ(w.Image1->Picture(), photo(index + 1));
}

TEST_F(SlideHandBackTest, TheStopButtonEndsTheModalSlideShow)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    const int index = indexOf("68", 2);
    QPointer<frmSlide> seen;
    // The hook runs while cmdSlide_Click shows the slide show modally, and clicks its real Next
    // and Stop buttons.
    vxp::setModalHook([&](QWidget *window) {
        seen = qobject_cast<frmSlide *>(window);
        ASSERT_TRUE(seen);
        S().PhotoIndex = static_cast<int16_t>(index - 1);
        QTest::mouseClick(seen->mmSlide->button(vxp::MMControl::Button::Next), Qt::LeftButton);
        QTest::mouseClick(seen->mmSlide->button(vxp::MMControl::Button::Stop), Qt::LeftButton);
        EXPECT_TRUE(seen->isHidden());
    });
    f.cmdSlide_Click();
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("1968 "));
    EXPECT_EQ(f.focusWidget(), f.cmdYR[3]);
    // Unlike a direct Stop, the modal path returns with the main window still marked to resync.
    EXPECT_TRUE(S().SlideResyncPending);
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
    flushDeletes();
    // The slide show window has been deleted by this point, so the guarded pointer is null.
    EXPECT_FALSE(seen);
}

TEST_F(SlideHandBackTest, FileNamesFollowTheHandedBackPhoto)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    const int index = indexOf("99", 2);
    openOn(index).mmSlide_StopClick();
    f.mnuNames_Click();
    EXPECT_FALSE(f.txtFile->isHidden());
    EXPECT_EQ(f.txtFile->text(), QStringLiteral("99PHOT2.JPG"));
}

TEST_F(SlideHandBackTest, ExitHandsNothingBackButMarksTheMainWindow)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    // Exit inside the modal run leaves the resync flag unset. It is set only after the modal call
    // returns.
    vxp::setModalHook([&](QWidget *window) {
        auto *w = qobject_cast<frmSlide *>(window);
        ASSERT_TRUE(w);
        S().PhotoIndex = static_cast<int16_t>(indexOf("85", 2) - 1);
        w->ShowNextSlide();
        w->cmdExit_Click();
        EXPECT_FALSE(S().SlideResyncPending);
    });
    f.cmdSlide_Click();
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("1967"));
    EXPECT_EQ(S().ShownPhotoIndex, 1);
    EXPECT_TRUE(S().SlideResyncPending);
    // The main window re-synchronises when it next loses the focus.
    f.Image4->hide();
    f.Form_LostFocus();
    EXPECT_FALSE(f.Image4->isHidden());
    EXPECT_FALSE(S().SlideResyncPending);
}

// A slide show opened over the active main window stays open, also when the main window
// still has to re-synchronise after the previous one.
TEST_F(SlideHandBackTest, EveryOpeningStaysOpenOverTheActiveMainWindow)
{
    Form1 &f = form();
    f.cmdYR_Click(1);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    bool stayedOpen = false;
    vxp::setModalHook([&](QWidget *window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // The wait lets pending events, such as a focus-loss resync, run before the test checks
        // that the slide show is still open.
        QTest::qWait(50);
        stayedOpen = Windows::isLoaded<frmSlide>() && window->isVisible();
        if (stayedOpen)
            qobject_cast<frmSlide *>(window)->cmdExit_Click();
    });
    f.cmdSlide_Click();
    EXPECT_TRUE(stayedOpen);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The second opening happens while a resync is still pending from the first.
    ASSERT_TRUE(S().SlideResyncPending);
    stayedOpen = false;
    f.cmdSlide_Click();
    EXPECT_TRUE(stayedOpen);
}

} // namespace
