/*
 * Tests for the slide show window frmSlide, run in an AppTest fixture. Each test adds photo files
 * to a content tree and starts the program on that disc. It then calls the window's click, key and
 * timer handlers directly, or sends real input, and checks the shared state S(), the picture,
 * captions, focus and the message boxes that were raised. S().PhotoIndex is the one cursor shared
 * with the main window: it is one-based over S().PhotoFiles, and 0 stands before the first slide.
 * TearDown undoes the clock injection and destroys any window closed during the test, so no test
 * sees another's window.
 */
#include "content/app.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/windows.h"
#include "content/year_loader.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/help_engine.h"
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "support/fixture.h"
#include "support/placement.h"
#include "viewers/frmSlide.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

// Slides in list order: 1967 to 1973 with three photos each (1 to 21), then 2000 (22),
// 2001 (23), the Callaway (24) and the monopoly game (25).
constexpr int StandardCount = 25;

// Fixture with helpers to build a photo list, open and reach the window, read expected pictures
// and move the cursor; SlideFailureTest and SlideShowOnScreen reuse it.
class SlideShowTest : public AppTest
{
protected:
    // The clock source is cleared first because clock lambdas capture test locals by reference
    // (ClockWakesJustAfterEachNewSecond captures date and c); a tick after the test would read
    // dead variables.
    void TearDown() override
    {
        // Runs before the base teardown so no clock tick during teardown calls a lambda whose
        // captures have gone out of scope.
        frmSlide::setClockSource(nullptr);
        // A window unloaded by cmdExit or close only goes away when its deferred delete runs, so
        // it is flushed before the base class tears the program down.
        flushDeletes();
        AppTest::TearDown();
    }

    // Delivers pending DeferredDelete events for all objects without running the event loop. Tests
    // call it after an unload so that the QPointer checks see null and the next slides() or open()
    // gets a new window.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A photo whose colour tells it from its neighbours.
    void addSlide(const QString &name, QSize size = QSize(40, 30))
    {
        // The hue moves 37 degrees per added file, so neighbouring slides look different: files 0,
        // 1, 2 get hues 0, 37, 74; the eleventh gets (10 * 37) % 360 = 10. Picture comparisons can
        // then tell slides apart.
        tree.addFile(
            QStringLiteral("Vexoras/") + name,
            ContentTree::jpegBytes(size, QColor::fromHsv((m_added++ * 37) % 360, 200, 180)));
    }

    // Seven years, 67 to 73, each with PHOT1 to PHOT3 (21 files). Then one PHOT1 each for A0, A1,
    // CW and US, which exercise the year, table and fallback title rules.
    void addStandardSlides()
    {
        for (int year = 67; year <= 73; ++year) {
            for (int i = 1; i <= 3; ++i)
                addSlide(QStringLiteral("%1PHOT%2.JPG").arg(year).arg(i));
        }
        for (const char *code : {"A0", "A1", "CW", "US"})
            addSlide(QLatin1String(code) + QStringLiteral("PHOT1.JPG"));
    }

    // Opens the slide show from the main window. The test hook closes the modal loop at
    // once, so the window stays loaded (hidden) for the test to drive.
    frmSlide &open()
    {
        // The same entry point the user takes, so the launch code runs: cursor from the main
        // window, interval reset and year code handling.
        form().cmdSlide_Click();
        return slides();
    }

    // Gives the loaded slide show window. After an unload it is used again to get a new one
    // (EscapeAndTheCloseCommandUnloadTheWindow), so it loads on demand.
    frmSlide &slides() { return Windows::get<frmSlide>(); }

    // Decodes the photo at one-based list position index with the same loader the program uses, so
    // the result can be compared exactly with Image1->Picture().
    static QImage photo(int index)
    {
        QImage picture;
        vxp::loadPicture(S().PhotoFiles.value(index), &picture);
        return picture;
    }

    // Tolerance of 24 per channel absorbs JPEG and scaling drift. For example, a pixel of (240,
    // 250, 12) still counts as yellow (255, 255, 0), since each difference is below 24.
    static bool near(const QColor &a, const QColor &b)
    {
        return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24
            && qAbs(a.blue() - b.blue()) < 24;
    }

    // Puts the cursor on a slide as if the show had stopped there.
    void setCursor(int index) { S().PhotoIndex = static_cast<int16_t>(index); }

private:
    // Counts only addSlide calls; files added straight through tree.addFile (the bad ones) take no
    // hue and leave the sequence unchanged.
    int m_added = 0;
};

// --- The window as designed -------------------------------------------------------------

TEST_F(SlideShowTest, DesignOfTheWindow)
{
    addStandardSlides();
    startOnDisc();
    // Reached without open(), so no launch has set a photo, cursor or interval; the controls are
    // in their designed state.
    frmSlide &w = slides();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("The Vexora Compendra Slide Show"));

    // Pairs a control with its designed rectangle in twips; twipsRect converts the widget's
    // geometry back to twips for comparison.
    struct Control
    {
        QWidget *control;
        QRect twips;
    };
    const Control controls[] = {
        {w.Image1, {120, 120, 11700, 7110}},      {w.panYear, {120, 7680, 810, 375}},
        {w.mmSlide, {3600, 7800, 4560, 330}},     {w.SSCommand1, {3600, 7560, 2295, 255}},
        {w.SSCommand2, {5880, 7560, 2295, 255}},  {w.pnlPhotoNumber, {8280, 7680, 1335, 375}},
        {w.panInterval, {9720, 7680, 1290, 375}}, {w.SpinInterval, {11040, 7680, 735, 375}},
        {w.PnlCoStar, {120, 8220, 4335, 375}},    {w.StatusDay, {4440, 8220, 1935, 375}},
        {w.StatusDate, {6360, 8220, 1935, 375}},  {w.StatusTime, {8280, 8220, 1935, 375}},
        {w.cmdExit, {10200, 8220, 1695, 375}},
    };
    // The class name is streamed on failure so a mismatching control can be told apart in the
    // output.
    for (const Control &c : controls)
        EXPECT_EQ(w.twipsRect(c.control), c.twips) << c.control->metaObject()->className();
    // The photo box holds a 776 by 470 photo inside its border.
    EXPECT_EQ(w.Image1->size(), QSize(776, 470));

    // Both panels start hidden; the step tests show that any shown slide makes them visible.
    EXPECT_TRUE(w.panYear->isHidden());
    EXPECT_EQ(w.panYear->Caption(), QStringLiteral("panYear"));
    EXPECT_TRUE(w.pnlPhotoNumber->isHidden());
    EXPECT_TRUE(w.pnlPhotoNumber->Caption().isEmpty());
    EXPECT_EQ(w.PnlCoStar->Caption(), QStringLiteral("The Vexora Compendra   2001"));
    EXPECT_EQ(w.SSCommand1->Caption(), QStringLiteral("Beginning"));
    EXPECT_EQ(w.SSCommand1->toolTip(), QStringLiteral("Jump to Slide 1"));
    EXPECT_EQ(w.SSCommand2->Caption(), QStringLiteral("Middle"));
    EXPECT_EQ(w.SSCommand2->toolTip(), QStringLiteral("Jump to Middle"));
    EXPECT_EQ(w.SpinInterval->toolTip(), QStringLiteral("Set Slide Show Delay"));
    EXPECT_EQ(w.mmSlide->toolTip(),
              QStringLiteral("[Bkwd] [Fwd] [Play] [Pause] [Jump Bkwd] [Jump Fwd] [Exit]"));
    EXPECT_EQ(w.cmdExit->Caption(), QStringLiteral("Exit"));
    // Exit is left out of tab focus, while the focus rule keeps returning the focus to Beginning.
    EXPECT_FALSE(w.cmdExit->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(w.mmSlide->pauseEnabled());
    for (bool enabled :
         {w.mmSlide->prevEnabled(), w.mmSlide->nextEnabled(), w.mmSlide->playEnabled(),
          w.mmSlide->backEnabled(), w.mmSlide->stepEnabled(), w.mmSlide->stopEnabled()})
        EXPECT_TRUE(enabled);
    // SSCommand1 is where many handlers put the focus back, as the step, spin and click tests
    // check.
    EXPECT_EQ(w.focusWidget(), w.SSCommand1);
    // Timer1 at 0 is the idle slide timer; only Play gives it the interval. Timer3 starts at 10 ms
    // and later resets itself to the next second.
    EXPECT_EQ(w.Timer1->Interval(), 0);
    EXPECT_EQ(w.Timer3->Interval(), 10);

    // Tab order: the controls follow each other in the focus chain in the designed order.
    const QList<QWidget *> order = {w.panYear,   w.mmSlide,    w.SpinInterval, w.panInterval,
                                    w.PnlCoStar, w.StatusDay,  w.StatusDate,   w.StatusTime,
                                    w.cmdExit,   w.SSCommand1, w.SSCommand2,   w.pnlPhotoNumber};
    QList<QWidget *> chain;
    QWidget *next = w.panYear;
    // Walks the circular Qt focus chain from panYear and keeps only the listed controls. It stops
    // on returning to the start or once all are found, so unrelated widgets in the chain do not
    // affect the order checked.
    do {
        if (order.contains(next))
            chain.append(next);
        next = next->nextInFocusChain();
    } while (next != w.panYear && chain.size() < order.size());
    EXPECT_EQ(chain, order);
}

// Table codes give a name with a trailing blank, and A0 and A1 give the bare years 2000 and 2001.
// Any other code is "19" plus the code and a blank, even a non-year one like US. The lookup is
// case sensitive: "cw" falls to "19cw " while "CW" hits the table.
TEST_F(SlideShowTest, TitlesComeFromThePhotoCode)
{
    struct Case
    {
        const char *code;
        const char *title;
    };
    const Case cases[] = {
        {"CW", "The Callaway Vexora "},
        {"VC", "Vexora Cookies "},
        {"ZZ", "Vexora Postage Stamps "},
        {"PT", "Early Vexora Prototypes "},
        {"M1", "Vexora Mach I "},
        {"M3", "Vexora Mach III "},
        {"MS", "Vexora Super Stallion "},
        {"SB", "The Classic Shelby "},
        {"TD", "Danbury Mint Die Cast Models "},
        {"TE", "Franklin Mint Collector Knives "},
        {"TF", "Franklin Mint Die Cast Models "},
        {"VM", "Vexora Metal Signs "},
        {"A0", "2000"},
        {"A1", "2001"},
        {"85", "1985 "},
        {"US", "19US "},
        {"cw", "19cw "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SlideTitleForCode(QLatin1String(c.code)), QLatin1String(c.title)) << c.code;
}

// --- Manual steps -----------------------------------------------------------------------

TEST_F(SlideShowTest, StepsMoveAndWrapTheCursor)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    enum Op { Previous, Next, Back, Step };
    struct Case
    {
        Op op;
        int from;
        int to;
    };
    // Previous and Next wrap between 1 and 25, and from 0 they act as if before slide 1. Back goes
    // ten slides back, but anything that would drop below 1 goes to 25: 11 gives 1, while 10, 5
    // and 0 give 25. Step goes ten forward, and anything past 25 goes to 1: 0 gives 10, 15 gives
    // 25, 16 gives 1.
    const Case cases[] = {
        {Previous, 5, 4}, {Previous, 1, 25}, {Previous, 0, 25}, {Next, 5, 6},   {Next, 25, 1},
        {Next, 0, 1},     {Back, 25, 15},    {Back, 11, 1},     {Back, 10, 25}, {Back, 5, 25},
        {Back, 0, 25},    {Step, 0, 10},     {Step, 15, 25},    {Step, 16, 1},  {Step, 25, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " from " << c.from);
        setCursor(c.from);
        // Raised before each step to show that every manual step clears it.
        S().SlideResyncPending = true;
        // Focus is moved away so the check afterwards proves the handler itself put it back on
        // Beginning.
        w.SSCommand2->setFocus();
        switch (c.op) {
        case Previous:
            w.mmSlide_PrevClick();
            break;
        case Next:
            w.mmSlide_NextClick();
            break;
        case Back:
            w.mmSlide_BackClick();
            break;
        case Step:
            w.mmSlide_StepClick();
            break;
        }
        EXPECT_EQ(S().PhotoIndex, c.to);
        // The shown picture must match the slide the cursor reached, not only the number.
        EXPECT_EQ(w.Image1->Picture(), photo(c.to));
        EXPECT_EQ(w.pnlPhotoNumber->Caption(), QStringLiteral("%1 of 25").arg(c.to));
        EXPECT_FALSE(w.pnlPhotoNumber->isHidden());
        EXPECT_FALSE(w.panYear->isHidden());
        EXPECT_FALSE(S().SlideResyncPending);
        EXPECT_EQ(w.focusWidget(), w.SSCommand1);
    }
    // None of the steps on good photos raises a message box.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SlideShowTest, StepsTitleTheSlideByItsCode)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // From cursor 0, four Next presses reach slides 1 to 4: three 1967 photos, then the first
    // 1968. Each title gets the trailing blank that stepping adds.
    const char *titles[] = {"1967 ", "1967 ", "1967 ", "1968 "};
    setCursor(0);
    for (const char *title : titles) {
        w.ShowNextSlide();
        EXPECT_EQ(w.panYear->Caption(), QLatin1String(title));
    }
    struct Case
    {
        int index;
        const char *title;
    };
    for (const Case c : {Case {22, "2000"}, Case {23, "2001"}, Case {24, "The Callaway Vexora "},
                         Case {25, "19US "}}) {
        // The cursor is put one before the wanted slide so that Next lands on it. Slides 22 and 23
        // give bare years, 24 a table name and 25 the 19-prefix fallback.
        setCursor(c.index - 1);
        w.ShowNextSlide();
        EXPECT_EQ(w.panYear->Caption(), QLatin1String(c.title));
    }
}

// Key presses on Beginning drive the show: period steps forward (4 to 5), comma steps back (5 to 3
// after two). Other keys such as A change nothing, and period with Shift still counts as period (3
// to 4).
TEST_F(SlideShowTest, CommaAndPeriodOnBeginningStep)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    setCursor(4);
    QTest::keyClick(w.SSCommand1, Qt::Key_Period);
    EXPECT_EQ(S().PhotoIndex, 5);
    QTest::keyClick(w.SSCommand1, Qt::Key_Comma);
    QTest::keyClick(w.SSCommand1, Qt::Key_Comma);
    EXPECT_EQ(S().PhotoIndex, 3);
    QTest::keyClick(w.SSCommand1, Qt::Key_A);
    QTest::keyClick(w.SSCommand1, Qt::Key_Period, Qt::ShiftModifier);
    EXPECT_EQ(S().PhotoIndex, 4);
}

// The list holds only 1970 and prototype photos, yet Beginning titles slide 1 "1967" with no
// blank. That caption does not come from slide 1's code.
TEST_F(SlideShowTest, BeginningIsAlways1967)
{
    // The list starts with 1970 here; Beginning still says 1967.
    for (const char *name : {"70PHOT1.JPG", "70PHOT2.JPG", "PTPHOT1.JPG"})
        addSlide(QLatin1String(name));
    startOnDisc();
    frmSlide &w = open();
    setCursor(2);
    // Pending flag and focus are set beforehand; unlike the steps, Beginning leaves both
    // unchanged.
    S().SlideResyncPending = true;
    w.SSCommand2->setFocus();
    w.SSCommand1_Click();
    EXPECT_EQ(S().PhotoIndex, 1);
    EXPECT_EQ(w.panYear->Caption(), QStringLiteral("1967"));
    EXPECT_FALSE(w.panYear->isHidden());
    EXPECT_EQ(w.pnlPhotoNumber->Caption(), QStringLiteral("1 of 3"));
    EXPECT_EQ(w.Image1->Picture(), photo(1));
    EXPECT_TRUE(S().SlideResyncPending);
    EXPECT_EQ(w.focusWidget(), w.SSCommand2);
}

// The middle is count / 2 rounded half to even: 5 gives 2.5, so 2; 6 gives 3; 7 gives 3.5, so 4.
// Slide 2 is a 67 photo, and slides 3 and 4 are 85 photos, hence the titles.
TEST_F(SlideShowTest, MiddleRoundsHalfToEven)
{
    // The n-th photo is added before the n-th check: 5, 6 and 7 slides.
    const char *names[] = {"67PHOT1.JPG", "67PHOT2.JPG", "85PHOT1.JPG", "85PHOT2.JPG",
                           "PTPHOT1.JPG", "PTPHOT2.JPG", "PTPHOT3.JPG"};
    for (int i = 0; i < 4; ++i)
        addSlide(QLatin1String(names[i]));
    startOnDisc();
    struct Case
    {
        int count;
        int middle;
        const char *title;
    };
    for (const Case c : {Case {5, 2, "1967"}, Case {6, 3, "1985"}, Case {7, 4, "1985"}}) {
        SCOPED_TRACE(c.count);
        // The names are added in turn, so the list grows to 5, 6 and then 7 photos across the
        // cases.
        addSlide(QLatin1String(names[c.count - 1]));
        // Rebuilds the list from the tree so the already loaded window sees the new count without
        // a restart.
        BuildPhotoList();
        frmSlide &w = slides();
        S().SlideResyncPending = true;
        // Beginning is enabled by hand so the focus can go to it; Qt does not give focus to a
        // disabled widget.
        w.SSCommand1->setEnabled(true);
        w.SSCommand2->setFocus();
        // Middle titles the slide without a trailing blank and, like Beginning, keeps the pending
        // flag and does not move focus to itself.
        w.SSCommand2_Click();
        EXPECT_EQ(S().PhotoIndex, c.middle);
        EXPECT_EQ(w.panYear->Caption(), QLatin1String(c.title));
        EXPECT_EQ(w.pnlPhotoNumber->Caption(),
                  QStringLiteral("%1 of %2").arg(c.middle).arg(c.count));
        EXPECT_EQ(w.Image1->Picture(), photo(c.middle));
        EXPECT_TRUE(S().SlideResyncPending);
        EXPECT_EQ(w.focusWidget(), w.SSCommand1);
        // The same slide reached by Next is titled with a blank.
        setCursor(c.middle - 1);
        // Reaching the same slide by Next gives the title with the blank, so the two paths title
        // differently.
        w.ShowNextSlide();
        EXPECT_EQ(w.panYear->Caption(), QLatin1String(c.title) + QLatin1Char(' '));
    }
}

// Three slides give a middle of 1.5, rounded to 2, which is PTPHOT1. Middle titles it "19PT",
// whereas SlideTitleForCode gives "PT" its table name.
TEST_F(SlideShowTest, MiddleTitlesItemsWithoutTheTable)
{
    for (const char *name : {"67PHOT1.JPG", "PTPHOT1.JPG", "PTPHOT2.JPG"})
        addSlide(QLatin1String(name));
    startOnDisc();
    slides().SSCommand2_Click();
    EXPECT_EQ(S().PhotoIndex, 2);
    EXPECT_EQ(slides().panYear->Caption(), QStringLiteral("19PT"));
}

// --- Playback ---------------------------------------------------------------------------

TEST_F(SlideShowTest, PlayAndPauseSwitchTheControls)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // 3000 ms becomes the timer interval on Play. The cursor on 4 shows how Play advances it.
    S().SlideInterval = 3000;
    setCursor(4);
    S().SlideResyncPending = false;
    // Play moves the cursor one ahead (4 to 5) and starts Timer1. The cursor now points at the
    // slide the next tick shows.
    w.mmSlide_PlayClick();
    EXPECT_EQ(S().PhotoIndex, 5);
    EXPECT_TRUE(S().SlidePlayStarted);
    // Play raises the pending flag that the manual steps clear.
    EXPECT_TRUE(S().SlideResyncPending);
    EXPECT_EQ(w.Timer1->Interval(), 3000);
    EXPECT_TRUE(w.Timer1->isRunning());
    EXPECT_TRUE(w.mmSlide->pauseEnabled());
    // While playing, the manual steps, Beginning, Middle and the delay spin are disabled; only
    // Play, Pause and Stop stay usable.
    for (bool enabled :
         {w.mmSlide->prevEnabled(), w.mmSlide->nextEnabled(), w.mmSlide->backEnabled(),
          w.mmSlide->stepEnabled(), w.SSCommand1->isEnabled(), w.SSCommand2->isEnabled(),
          w.SpinInterval->isEnabled()})
        EXPECT_FALSE(enabled);
    EXPECT_TRUE(w.mmSlide->playEnabled());
    EXPECT_TRUE(w.mmSlide->stopEnabled());
    EXPECT_FALSE(w.pnlPhotoNumber->isHidden());

    // A tick shows the slide at the cursor, then advances the cursor: photo 5 is shown and the
    // cursor moves to 6.
    w.Timer1_Timer();
    EXPECT_EQ(w.Image1->Picture(), photo(5));
    EXPECT_EQ(w.pnlPhotoNumber->Caption(), QStringLiteral("5 of 25"));
    EXPECT_EQ(S().PhotoIndex, 6);

    // Pause steps the cursor back to the slide on screen (6 to 5), stops Timer1 by setting its
    // interval to 0 and clears the pending flag.
    w.mmSlide_PauseClick();
    EXPECT_EQ(S().PhotoIndex, 5);
    EXPECT_FALSE(S().SlideResyncPending);
    EXPECT_EQ(w.Timer1->Interval(), 0);
    EXPECT_FALSE(w.Timer1->isRunning());
    EXPECT_FALSE(w.mmSlide->pauseEnabled());
    for (bool enabled :
         {w.mmSlide->prevEnabled(), w.mmSlide->nextEnabled(), w.mmSlide->backEnabled(),
          w.mmSlide->stepEnabled(), w.SSCommand1->isEnabled(), w.SSCommand2->isEnabled(),
          w.SpinInterval->isEnabled()})
        EXPECT_TRUE(enabled);
    // Pause also returns the focus to Beginning.
    EXPECT_EQ(w.focusWidget(), w.SSCommand1);
    // A tick that arrives after Pause does nothing.
    w.Timer1_Timer();
    EXPECT_EQ(S().PhotoIndex, 5);
}

TEST_F(SlideShowTest, PlayingAcrossTheEndWaitsOneMoreDelay)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // Next shows slide 25, then Play moves the cursor to 26, one past the end of the list.
    setCursor(24);
    w.ShowNextSlide();
    w.mmSlide_PlayClick();
    EXPECT_EQ(S().PhotoIndex, 26);
    // First delay: the cursor wraps, the last slide stays on screen.
    w.Timer1_Timer();
    EXPECT_EQ(S().PhotoIndex, 1);
    EXPECT_EQ(w.Image1->Picture(), photo(25));
    EXPECT_EQ(w.pnlPhotoNumber->Caption(), QStringLiteral("25 of 25"));
    // Second delay: slide 1.
    w.Timer1_Timer();
    EXPECT_EQ(w.Image1->Picture(), photo(1));
    EXPECT_EQ(w.pnlPhotoNumber->Caption(), QStringLiteral("1 of 25"));
    // Slides shown by ticks carry the trailing blank in their title, as with Next.
    EXPECT_EQ(w.panYear->Caption(), QStringLiteral("1967 "));
    EXPECT_EQ(S().PhotoIndex, 2);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SlideShowTest, PauseAroundTheEndOfTheList)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // Paused right after the last slide was shown: the cursor rests on it.
    setCursor(24);
    w.mmSlide_PlayClick();
    w.Timer1_Timer();
    EXPECT_EQ(S().PhotoIndex, 26);
    w.mmSlide_PauseClick();
    EXPECT_EQ(S().PhotoIndex, 25);
    // Paused right after the wrap: before the first slide; Next shows slide 1.
    w.mmSlide_PlayClick();
    w.Timer1_Timer();
    EXPECT_EQ(S().PhotoIndex, 1);
    w.mmSlide_PauseClick();
    EXPECT_EQ(S().PhotoIndex, 0);
    EXPECT_EQ(w.Image1->Picture(), photo(25));
    w.ShowNextSlide();
    EXPECT_EQ(S().PhotoIndex, 1);
    EXPECT_EQ(w.Image1->Picture(), photo(1));
}

TEST_F(SlideShowTest, PlayTwicePassesOverASlide)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // Each Play advances the cursor by one: 3 to 4 to 5. The first tick therefore shows 5, and
    // slide 4 is never shown.
    setCursor(3);
    w.mmSlide_PlayClick();
    w.mmSlide_PlayClick();
    w.Timer1_Timer();
    EXPECT_EQ(w.Image1->Picture(), photo(5));
}

TEST_F(SlideShowTest, PlaybackRunsThroughTheEventLoop)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // A 1 ms interval lets the real QTimer drive several ticks within qWaitFor's default time
    // limit.
    S().SlideInterval = 1;
    setCursor(0);
    w.mmSlide_PlayClick();
    EXPECT_TRUE(QTest::qWaitFor([] { return S().PhotoIndex >= 4; }));
    w.mmSlide_PauseClick();
    const int index = S().PhotoIndex;
    // After Pause the cursor is back on the slide on screen, so the two must match whatever tick
    // came last.
    EXPECT_EQ(w.Image1->Picture(), photo(index));
    // Waiting longer than many intervals shows that no tick arrives after Pause.
    QTest::qWait(20);
    EXPECT_EQ(S().PhotoIndex, index);
}

TEST_F(SlideShowTest, FirstPlayStopsTheFocusRuleForTheRun)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // Handlers that return the focus to Beginning until the first Play of the run: clicks on the
    // picture and the panels, and the window's paint handler.
    const std::function<void()> focusRule[] = {
        [&] { w.Image1_Click(); },    [&] { w.panYear_Click(); },    [&] { w.PnlCoStar_Click(); },
        [&] { w.StatusDay_Click(); }, [&] { w.StatusDate_Click(); }, [&] { w.StatusTime_Click(); },
        [&] { w.Form_Paint(); },
    };
    for (const auto &handler : focusRule) {
        w.SSCommand2->setFocus();
        handler();
        EXPECT_EQ(w.focusWidget(), w.SSCommand1);
    }
    // A real mouse click reaches the panel's click handler through the event queue, and that
    // handler follows the same rule.
    QTest::mouseClick(w.PnlCoStar, Qt::LeftButton);
    EXPECT_EQ(w.focusWidget(), w.SSCommand1);

    // One Play and Pause sets S().SlidePlayStarted, which turns the rule off.
    w.mmSlide_PlayClick();
    w.mmSlide_PauseClick();
    for (const auto &handler : focusRule) {
        w.SSCommand2->setFocus();
        handler();
        EXPECT_EQ(w.focusWidget(), w.SSCommand2);
    }
    // Also in a later slide show of the same run.
    w.cmdExit_Click();
    flushDeletes();
    frmSlide &again = open();
    again.SSCommand2->setFocus();
    again.StatusTime_Click();
    EXPECT_EQ(again.focusWidget(), again.SSCommand2);
}

// --- Delay ladder and clock -------------------------------------------------------------

TEST_F(SlideShowTest, DelayLadderWraps)
{
    startOnDisc();
    frmSlide &w = slides();
    struct Case
    {
        int before;
        int down;
        int up;
    };
    // The delay runs in 1 s steps up to 5 s, then in 5 s steps up to 60 s. Down from 1 s wraps to
    // 60 s and up from 60 s wraps to 1 s; 5 s goes down to 4 s but up to 10 s.
    const Case cases[] = {{1000, 60000, 2000},   {2000, 1000, 3000},   {4000, 3000, 5000},
                          {5000, 4000, 10000},   {10000, 5000, 15000}, {35000, 30000, 40000},
                          {55000, 50000, 60000}, {60000, 55000, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        S().SlideInterval = c.before;
        w.SSCommand2->setFocus();
        w.SpinInterval_SpinDown();
        EXPECT_EQ(S().SlideInterval, c.down);
        // The spin writes the caption as seconds, dividing the milliseconds by 1000.
        EXPECT_EQ(w.panInterval->Caption(), QStringLiteral("%1 seconds").arg(c.down / 1000));
        EXPECT_EQ(w.focusWidget(), w.SSCommand1);
        S().SlideInterval = c.before;
        w.SSCommand2->setFocus();
        w.SpinInterval_SpinUp();
        EXPECT_EQ(S().SlideInterval, c.up);
        EXPECT_EQ(w.panInterval->Caption(), QStringLiteral("%1 seconds").arg(c.up / 1000));
        EXPECT_EQ(w.focusWidget(), w.SSCommand1);
    }
    // Spinning down to one second gives "1 seconds", while the caption set on opening reads " 1
    // second" (EveryOpeningStartsAtOneSecond).
    S().SlideInterval = 2000;
    w.SpinInterval_SpinDown();
    EXPECT_EQ(w.panInterval->Caption(), QStringLiteral("1 seconds"));
}

TEST_F(SlideShowTest, DelayTakesEffectAtTheNextPlay)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // The first Play uses the 1000 ms that opening set.
    w.mmSlide_PlayClick();
    EXPECT_EQ(w.Timer1->Interval(), 1000);
    w.mmSlide_PauseClick();
    // Changing the delay while paused leaves Timer1 at 0; the new value only reaches the timer on
    // the next Play.
    w.SpinInterval_SpinUp();
    EXPECT_EQ(w.Timer1->Interval(), 0);
    w.mmSlide_PlayClick();
    EXPECT_EQ(w.Timer1->Interval(), 2000);
}

TEST_F(SlideShowTest, ClockShowsTimeDateAndWeekday)
{
    startOnDisc();
    frmSlide &w = slides();
    struct Case
    {
        QDateTime now;
        const char *time;
        const char *date;
    };
    // The time is in 12-hour form with leading zeros and a lowercase am/pm: 00:05 becomes 12:05
    // am, 13:45 becomes 01:45 pm and noon becomes 12:00 pm. The date is MM/dd/yy.
    const Case cases[] = {
        {QDateTime(QDate(2001, 7, 4), QTime(0, 5, 9)), "12:05:09 am", "07/04/01"},
        {QDateTime(QDate(1999, 12, 31), QTime(13, 45, 30)), "01:45:30 pm", "12/31/99"},
        {QDateTime(QDate(2000, 1, 2), QTime(12, 0, 0)), "12:00:00 pm", "01/02/00"},
        {QDateTime(QDate(1967, 3, 21), QTime(9, 59, 59)), "09:59:59 am", "03/21/67"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        // Captures c by reference. The reference holds for this iteration, and TearDown clears the
        // source before the array goes away.
        frmSlide::setClockSource([&c] { return c.now; });
        w.Timer3_Timer();
        EXPECT_EQ(w.StatusTime->Caption(), QLatin1String(c.time));
        EXPECT_EQ(w.StatusDate->Caption(), QLatin1String(c.date));
        // The weekday is the system locale's name, so the expectation uses the same call rather
        // than a fixed word.
        EXPECT_EQ(w.StatusDay->Caption(), QLocale::system().dayName(c.now.date().dayOfWeek()));
    }
}

TEST_F(SlideShowTest, ClockRunsFromTheStart)
{
    startOnDisc();
    // No tick is called by hand: only a clock timer already running after load can put the
    // injected time on the caption.
    frmSlide::setClockSource([] { return QDateTime(QDate(2001, 7, 4), QTime(15, 0, 1)); });
    frmSlide &w = slides();
    EXPECT_TRUE(w.Timer3->isRunning());
    EXPECT_TRUE(
        QTest::qWaitFor([&w] { return w.StatusTime->Caption() == QLatin1String("03:00:01 pm"); }));
}

// The clock sleeps until just after the next second begins; a tick within the second it
// shows changes nothing.
TEST_F(SlideShowTest, ClockWakesJustAfterEachNewSecond)
{
    startOnDisc();
    frmSlide &w = slides();
    struct Case
    {
        QTime now;
        const char *shown;
        int nextTickMs;
    };
    // The next interval is 1000 minus the milliseconds plus 1: 250 gives 751, 999 gives 2, 0 gives
    // 1001, 3 gives 998, 500 gives 501 and 1 gives 1000. The clock wakes one millisecond into the
    // next second.
    const Case cases[] = {
        {QTime(15, 0, 1, 250), "03:00:01 pm", 751},   {QTime(15, 0, 1, 999), "03:00:01 pm", 2},
        {QTime(15, 0, 2, 0), "03:00:02 pm", 1001},    {QTime(15, 0, 2, 3), "03:00:02 pm", 998},
        {QTime(23, 59, 59, 500), "11:59:59 pm", 501}, {QTime(0, 0, 0, 1), "12:00:00 am", 1000},
    };
    QDate date(2001, 7, 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        // The case just after midnight moves the date on a day, so the date caption must follow
        // the new day.
        if (c.now == QTime(0, 0, 0, 1))
            date = date.addDays(1);
        // Captures date and c by reference, so the day change above is seen by the source.
        frmSlide::setClockSource([&] { return QDateTime(date, c.now); });
        w.Timer3_Timer();
        EXPECT_EQ(w.StatusTime->Caption(), QLatin1String(c.shown));
        EXPECT_EQ(w.StatusDate->Caption(), QLocale::c().toString(date, "MM/dd/yy"));
        EXPECT_EQ(w.Timer3->Interval(), c.nextTickMs);
        EXPECT_TRUE(w.Timer3->isRunning());
        // A second tick within the same second leaves even a changed caption alone.
        w.StatusTime->setCaption(QStringLiteral("unchanged"));
        w.Timer3_Timer();
        EXPECT_EQ(w.StatusTime->Caption(), QStringLiteral("unchanged"));
        // Restores the real caption so the next case starts from a clean display.
        w.StatusTime->setCaption(QLatin1String(c.shown));
    }
}

// --- Closing ----------------------------------------------------------------------------

TEST_F(SlideShowTest, ClosingAsksOnlyWhenNotOpenedFromTheMainWindow)
{
    startOnDisc();
    struct Case
    {
        bool fromMain;
        int answer;
        bool closes;
    };
    // Opened from the main window, the window closes without asking. Otherwise it asks OK or
    // Cancel, and only OK closes it.
    for (const Case c : {Case {true, vxp::vbCancel, true}, Case {false, vxp::vbCancel, false},
                         Case {false, vxp::vbOK, true}}) {
        SCOPED_TRACE(testing::Message() << c.fromMain << " " << c.answer);
        // QPointer turns null once the window is destroyed, so the check can tell an unload
        // waiting in the queue from a finished deletion.
        QPointer<frmSlide> w = &slides();
        S().SlideFromMain = c.fromMain;
        clearBoxes();
        // Queues the answer that the captured message box returns.
        if (!c.fromMain)
            answerNext(c.answer);
        w->cmdExit_Click();
        EXPECT_EQ(Windows::isLoaded<frmSlide>(), !c.closes);
        if (c.fromMain) {
            EXPECT_TRUE(boxes().isEmpty());
        } else {
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_EQ(boxes().at(0).prompt, QStringLiteral("Exit The Vexora Compendra?"));
            EXPECT_EQ(boxes().at(0).style, vxp::vbOKCancel | vxp::vbQuestion);
            EXPECT_EQ(boxes().at(0).title, AppTitle);
            // The answer given is stored in S().MsgAnswer.
            EXPECT_EQ(S().MsgAnswer, c.answer);
        }
        if (c.closes) {
            // Unloading stops both timers before the window goes.
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->Timer1->isRunning());
            EXPECT_FALSE(w->Timer3->isRunning());
            flushDeletes();
            EXPECT_FALSE(w);
        }
    }
}

TEST_F(SlideShowTest, EscapeAndTheCloseCommandUnloadTheWindow)
{
    startOnDisc();
    S().SlideFromMain = true;
    // Escape on Beginning unloads the window when it was opened from the main window.
    QTest::keyClick(slides().SSCommand1, Qt::Key_Escape);
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
    flushDeletes();

    frmSlide &w = slides();
    w.show();
    // Closing the shown window through Qt's close event unloads it the same way.
    w.close();
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
    flushDeletes();

    // Cancel on the question keeps the window open after the close command too.
    S().SlideFromMain = false;
    frmSlide &kept = slides();
    kept.show();
    answerNext(vxp::vbCancel);
    // With the question in force and Cancel queued, the close event is refused and the window
    // stays visible.
    kept.close();
    EXPECT_TRUE(Windows::isLoaded<frmSlide>());
    EXPECT_FALSE(kept.isHidden());
    // Put back so later unloading in the run closes without a question.
    S().SlideFromMain = true;
}

TEST_F(SlideShowTest, LoadingOwnsTheHelpAndUnloadingClosesIt)
{
    // A help file in the program folder, with an opener stub that reports success without opening
    // anything.
    tree.addProgramFile(QStringLiteral("Vexora2001.HLP"), "help");
    vxp::HelpEngine::setOpener([](const QUrl &) { return true; });
    startOnDisc();
    frmSlide &w = slides();
    // Loading ties the help to this window: S().HelpHwnd holds its native id.
    EXPECT_EQ(S().HelpHwnd, static_cast<uint32_t>(w.winId()));
    EXPECT_EQ(vxp::HelpEngine::applicationHelpFile(),
              tree.programFolder() + QStringLiteral("\\Vexora2001.HLP"));
    ASSERT_TRUE(
        vxp::HelpEngine::showContents(S().HelpHwnd, vxp::HelpEngine::applicationHelpFile()));
    S().SlideFromMain = true;
    w.cmdExit_Click();
    // Unloading closes every help file opened for the window.
    EXPECT_TRUE(vxp::HelpEngine::openedFiles().isEmpty());
    // The stub is removed so later tests open help normally.
    vxp::HelpEngine::setOpener(nullptr);
}

// --- Failures ---------------------------------------------------------------------------

class SlideFailureTest : public SlideShowTest
{
protected:
    void SetUp() override
    {
        // Builds a 19-slide list: four good 67 photos, the two bad 68 files as slides 5 and 6,
        // then 68PHOT03 to 68PHOT15 (zero-padded, for example i = 3 gives "68PHOT03.JPG").
        SlideShowTest::SetUp();
        // Slide 5 is a truncated JPEG, slide 6 a text file, slide 7 a good photo.
        for (int i = 1; i <= 4; ++i)
            addSlide(QStringLiteral("67PHOT%1.JPG").arg(i));
        const QByteArray good = ContentTree::jpegBytes(QSize(40, 30));
        // The first half of a valid JPEG, so decoding fails partway through.
        tree.addFile(QStringLiteral("Vexoras/68BAD1.JPG"), good.left(good.size() / 2));
        tree.addFile(QStringLiteral("Vexoras/68BAD2.JPG"), "not a picture");
        for (int i = 3; i <= 15; ++i)
            addSlide(QStringLiteral("68PHOT%1.JPG").arg(i, 2, 10, QLatin1Char('0')));
        // The program is started only after all files exist, so the photo list holds all 19.
        startOnDisc();
    }
};

TEST_F(SlideFailureTest, EachStepReportsItsCodeAndGoesOn)
{
    frmSlide &w = open();
    enum Op { Previous, Next, Back, Step };
    struct Case
    {
        Op op;
        int from;
        int to;
        const char *code;
        const char *caption; // after the failure
    };
    // Each operation has its own error code. Next from 4 lands on bad slide 5, and Previous from 7
    // on bad slide 6. Back from 15 goes ten back to bad slide 5, and Step from 19 wraps to slide
    // 1, which is moved away. The cursor still moves to the target. Back leaves the number caption
    // on 15, while the others show the target.
    const Case cases[] = {
        {Next, 4, 5, "ER014", "5 of 19"},
        {Previous, 7, 6, "ER015", "6 of 19"},
        {Back, 15, 5, "ER013", "15 of 19"},
        {Step, 19, 1, "ER018", "1 of 19"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        clearBoxes();
        setCursor(c.from - 1);
        // The starting slide is shown first so that its picture and title can be checked as
        // unchanged after the failure.
        w.ShowNextSlide();
        ASSERT_TRUE(boxes().isEmpty());
        const QString title = w.panYear->Caption();
        const QImage before = w.Image1->Picture();
        if (c.op == Step) {
            // The jump from 19 wraps to slide 1; make that one fail by removing it.
            QFile::rename(vxp::localPath(S().PhotoFiles.at(1)), tree.root() + "/moved.jpg");
        }
        clearBoxes();
        switch (c.op) {
        case Previous:
            w.ShowPreviousSlide();
            break;
        case Next:
            w.ShowNextSlide();
            break;
        case Back:
            w.mmSlide_BackClick();
            break;
        case Step:
            w.mmSlide_StepClick();
            break;
        }
        // Exactly one critical box per failed step, starting with the code and naming the photo
        // load.
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ")
                                                    + QLatin1String(c.code)));
        EXPECT_TRUE(
            boxes().at(0).prompt.contains(QStringLiteral(" Unable to load Slide Show photo.")));
        EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly | vxp::vbCritical);
        EXPECT_EQ(S().ErrorCode, QLatin1String(c.code));
        EXPECT_EQ(S().PhotoIndex, c.to);
        // A failed load keeps the previous picture and title on screen.
        EXPECT_EQ(w.Image1->Picture(), before);
        EXPECT_EQ(w.panYear->Caption(), title);
        EXPECT_EQ(w.pnlPhotoNumber->Caption(), QLatin1String(c.caption));
        EXPECT_EQ(w.focusWidget(), w.SSCommand1);
        EXPECT_TRUE(Windows::isLoaded<frmSlide>());
        if (c.op == Step)
            QFile::rename(tree.root() + "/moved.jpg", vxp::localPath(S().PhotoFiles.at(1)));
    }
    // The window stays usable.
    setCursor(6);
    clearBoxes();
    w.ShowNextSlide();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(w.Image1->Picture(), photo(7));
}

// A failed tick pauses the show before its box, with the buttons showing the pause, so the
// box is the last thing that happens; Play tries the same slide again.
TEST_F(SlideFailureTest, AFailedTickPausesTheShowBeforeItsBox)
{
    frmSlide &w = open();
    // Play from 4 moves the cursor to bad slide 5, so the first tick fails.
    setCursor(4);
    w.mmSlide_PlayClick();
    bool playingAtTheBox = true;
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &request) {
        EXPECT_TRUE(request.prompt.startsWith(QStringLiteral("Error number: ER016")));
        // Checked at the moment the box appears: the timer must already be stopped and Pause
        // disabled.
        playingAtTheBox = w.Timer1->isRunning() || w.mmSlide->pauseEnabled();
        return int(vxp::vbOK);
    });
    int shown = 0;
    // The comma expression counts the box, then answers OK.
    const auto countBoxes = [&](const vxp::MsgBoxRequest &) { return ++shown, int(vxp::vbOK); };
    w.Timer1_Timer();
    EXPECT_FALSE(playingAtTheBox);
    EXPECT_EQ(w.Timer1->Interval(), 0);
    EXPECT_FALSE(w.mmSlide->pauseEnabled());
    for (bool enabled :
         {w.mmSlide->playEnabled(), w.mmSlide->prevEnabled(), w.mmSlide->nextEnabled(),
          w.mmSlide->backEnabled(), w.mmSlide->stepEnabled(), w.SpinInterval->isEnabled(),
          w.SSCommand1->isEnabled(), w.SSCommand2->isEnabled()})
        EXPECT_TRUE(enabled);
    // After the failure the cursor is back on 4 and the number caption is empty.
    EXPECT_EQ(S().PhotoIndex, 4);
    EXPECT_EQ(w.pnlPhotoNumber->Caption(), QString());
    // A stray tick after the box does nothing more.
    vxp::setMsgBoxHandler(countBoxes);
    w.Timer1_Timer();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(S().PhotoIndex, 4);

    // Play tries the same slide again; once it loads, the show goes on from there.
    w.mmSlide_PlayClick();
    w.Timer1_Timer();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w.mmSlide->pauseEnabled());
    // List position 5 is the truncated file. Overwriting it with slide 4's good photo lets the
    // next Play load it.
    const QString file = vxp::localPath(S().PhotoFiles.at(5));
    QFile::remove(file);
    QFile::copy(vxp::localPath(S().PhotoFiles.at(4)), file);
    w.mmSlide_PlayClick();
    w.Timer1_Timer();
    EXPECT_EQ(shown, 1);
    // The show continues: slide 5 is shown and the cursor has moved on to 6, with the show still
    // playing.
    EXPECT_EQ(S().PhotoIndex, 6);
    EXPECT_EQ(w.pnlPhotoNumber->Caption(), QStringLiteral("5 of 19"));
    EXPECT_TRUE(w.mmSlide->pauseEnabled());
    // Paused so no tick runs after the test.
    w.mmSlide_PauseClick();
}

// When no slide loads at all, every Play ends in one box and a paused show.
TEST_F(SlideShowTest, AShowOfUnreadableSlidesStopsAtTheFirstBox)
{
    // Three undecodable files and no good photo, so every tick fails.
    for (int i = 1; i <= 3; ++i)
        tree.addFile(QStringLiteral("Vexoras/67BAD%1.JPG").arg(i), "not a picture");
    startOnDisc();
    frmSlide &w = open();
    clearBoxes();
    S().SlideInterval = 1000;
    setCursor(0);
    // Each Play starts the timer, each tick fails and pauses, and the box count grows by exactly
    // one per press.
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        w.mmSlide_PlayClick();
        EXPECT_TRUE(w.Timer1->isRunning());
        w.Timer1_Timer();
        EXPECT_EQ(boxes().size(), press);
        EXPECT_FALSE(w.Timer1->isRunning());
        EXPECT_FALSE(w.mmSlide->pauseEnabled());
        EXPECT_TRUE(w.mmSlide->playEnabled());
    }
}

TEST_F(SlideFailureTest, OneMessageAtATime)
{
    frmSlide &w = open();
    setCursor(4);
    S().SlideInterval = 1;
    w.mmSlide_PlayClick();
    // While the box is open the timer keeps firing through the event loop, and a tick may
    // even be called directly; no second box piles up.
    int open = 0;
    int most = 0;
    int shown = 0;
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &) {
        ++open;
        ++shown;
        most = qMax(most, open);
        // Only the first box waits 30 ms and then forces a tick by hand, so timer ticks and a
        // direct call both arrive while it is open.
        if (shown == 1) {
            QTest::qWait(30);
            w.Timer1_Timer();
        }
        --open;
        return int(vxp::vbOK);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown >= 1; }));
    // A peak of 1 means no box opened while another was still open.
    EXPECT_EQ(most, 1);
    w.mmSlide_PauseClick();
}

TEST_F(SlideFailureTest, BeginningAndMiddleReportTheirFailureToo)
{
    frmSlide &w = open();
    // Slide 1 goes missing for Beginning, slide 10 (the middle of 19) for Middle.
    QFile::rename(vxp::localPath(S().PhotoFiles.at(1)), tree.root() + "/moved.jpg");
    w.SSCommand1_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER039")));
    // Even on failure Beginning moves the cursor to 1 and sets its "1967" title.
    EXPECT_EQ(S().PhotoIndex, 1);
    EXPECT_EQ(w.panYear->Caption(), QStringLiteral("1967"));
    QFile::rename(tree.root() + "/moved.jpg", vxp::localPath(S().PhotoFiles.at(1)));

    // The middle of 19 is 9.5, rounded half to even to 10; slide 10 is a 68 file, hence the title
    // "1968".
    const QString middle = vxp::localPath(S().PhotoFiles.at(10));
    QFile::rename(middle, tree.root() + "/moved.jpg");
    clearBoxes();
    w.SSCommand2_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().at(0).prompt.startsWith(QStringLiteral("Error number: ER039")));
    EXPECT_EQ(w.panYear->Caption(), QStringLiteral("1968"));
    EXPECT_EQ(w.focusWidget(), w.SSCommand1);
}

// No photos at all: every step, jump, Play, tick and Pause must leave the window loaded.
TEST_F(SlideShowTest, AnEmptyPhotoListBreaksNothing)
{
    startOnDisc();
    frmSlide &w = open();
    EXPECT_EQ(S().PhotoIndex, 0);
    w.ShowNextSlide();
    w.ShowPreviousSlide();
    w.mmSlide_BackClick();
    w.mmSlide_StepClick();
    w.SSCommand1_Click();
    w.SSCommand2_Click();
    w.mmSlide_PlayClick();
    w.Timer1_Timer();
    w.Timer1_Timer();
    w.mmSlide_PauseClick();
    EXPECT_TRUE(Windows::isLoaded<frmSlide>());
    // The count fixes how many of these calls report a box on an empty list.
    EXPECT_EQ(boxes().size(), 6);
}

// --- Launch from the main window --------------------------------------------------------

TEST_F(SlideShowTest, OpensOnThePhotoOfTheMainWindow)
{
    addStandardSlides();
    startOnDisc();
    Form1 &f = form();
    // Selects 1969 in the main window; ShowNextPhoto then shows its second photo, slide 8 of the
    // whole list.
    f.cmdYR_Click(3); // 1969: slides 7 to 9
    ShowNextPhoto();
    ASSERT_EQ(S().ShownPhotoIndex, 8);
    // A non-default interval and year code, to show that opening resets the interval to 1000.
    S().SlideInterval = 25000;
    S().YearCode = QStringLiteral("69");

    frmSlide *seen = nullptr;
    vxp::setModalHook([&](QWidget *window) {
        seen = qobject_cast<frmSlide *>(window);
        // An ASSERT inside the hook returns only from the lambda; the check on seen after the
        // launch catches that case.
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->isVisible());
        EXPECT_EQ(seen->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(S().SlideFromMain);
        EXPECT_EQ(S().SlideInterval, 1000);
        EXPECT_EQ(seen->panInterval->Caption(), QStringLiteral(" 1 second"));
        EXPECT_EQ(seen->Timer1->Interval(), 0);
        EXPECT_TRUE(seen->SpinInterval->isEnabled());
        EXPECT_EQ(S().PhotoIndex, 8);
        EXPECT_EQ(seen->Image1->Picture(), photo(8));
        EXPECT_EQ(seen->panYear->Caption(), QStringLiteral("1969 "));
        EXPECT_FALSE(seen->panYear->isHidden());
        EXPECT_EQ(seen->pnlPhotoNumber->Caption(), QStringLiteral("8 of 25"));
        EXPECT_FALSE(seen->pnlPhotoNumber->isHidden());
        // The slide show takes the main window's position and size.
        EXPECT_EQ(seen->Left(), f.Left());
        EXPECT_EQ(seen->Top(), f.Top());
        EXPECT_EQ(seen->Width(), f.Width());
        EXPECT_EQ(seen->Height(), f.Height());
        EXPECT_FALSE(S().SlideResyncPending);
        // Next shows the following photo of the whole list.
        seen->ShowNextSlide();
        EXPECT_EQ(seen->Image1->Picture(), photo(9));
        // Two Next presses pass 9 and reach slide 10, a 1970 photo: stepping follows the whole
        // list, not only the selected year.
        seen->ShowNextSlide();
        EXPECT_EQ(seen->panYear->Caption(), QStringLiteral("1970 "));
        seen->cmdExit_Click();
    });
    f.cmdSlide_Click();
    EXPECT_TRUE(seen);
    // Closing raises the pending flag again and unloads the window, without any box.
    EXPECT_TRUE(S().SlideResyncPending);
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SlideShowTest, OpensOnTheDesignPictureWhenNothingIsShown)
{
    addStandardSlides();
    startOnDisc();
    // The picture the window holds before any launch, used as the expected picture when no photo
    // is shown.
    const QImage design = slides().Image1->Picture();
    frmSlide &w = open();
    // With no photo shown in the main window, the cursor is 0, the design picture stays and the
    // panels stay hidden.
    EXPECT_EQ(S().PhotoIndex, 0);
    EXPECT_EQ(w.Image1->Picture(), design);
    EXPECT_TRUE(w.panYear->isHidden());
    EXPECT_TRUE(w.pnlPhotoNumber->isHidden());
    w.ShowNextSlide();
    EXPECT_EQ(w.Image1->Picture(), photo(1));

    S().SlideFromMain = true;
    w.cmdExit_Click();
    flushDeletes();
    // Reopened with the cursor at 0, Previous wraps to the last slide.
    frmSlide &again = open();
    again.ShowPreviousSlide();
    EXPECT_EQ(S().PhotoIndex, StandardCount);
    EXPECT_EQ(again.Image1->Picture(), photo(StandardCount));
}

// While the slide show is open the code is a year's; when it closes without handing a
// slide back, the main window steps through the selection it shows again.
TEST_F(SlideShowTest, OpeningNormalisesTheYearCodeUntilTheSlideShowCloses)
{
    addStandardSlides();
    startOnDisc();
    struct Case
    {
        const char *before;
        const char *whileOpen;
    };
    // While the show is open, PT, A0, A1, an empty code and Ca all become "67". Codes of two
    // digits (85, 00, 01) stay as they are.
    for (const Case c :
         {Case {"PT", "67"}, Case {"A0", "67"}, Case {"A1", "67"}, Case {"", "67"},
          Case {"Ca", "67"}, Case {"85", "85"}, Case {"00", "00"}, Case {"01", "01"}}) {
        SCOPED_TRACE(c.before);
        S().YearCode = QLatin1String(c.before);
        S().PhotoIndex = 3;
        QString seen;
        vxp::setModalHook([&](QWidget *window) {
            seen = S().YearCode;
            S().PhotoIndex = 7; // the slide show moves the one cursor
            qobject_cast<frmSlide *>(window)->cmdExit_Click();
        });
        open();
        EXPECT_EQ(seen, QLatin1String(c.whileOpen));
        // After closing, both the year code and the cursor are back to what they were before the
        // launch, undoing the hook's move to 7.
        EXPECT_EQ(S().YearCode, QLatin1String(c.before));
        EXPECT_EQ(S().PhotoIndex, 3);
    }
}

// Exit from the slide show, then a step: the step stays in the selection shown.
TEST_F(SlideShowTest, AStepAfterExitStaysInTheSelectionShown)
{
    addStandardSlides();
    // A second 2000 photo gives the A0 selection two photos to step between.
    addSlide(QStringLiteral("A0PHOT2.JPG"));
    startOnDisc();
    Form1 &f = form();
    f.cmdYR_Click(34); // 2000
    ASSERT_EQ(S().YearCode, QStringLiteral("A0"));
    const QString first = S().CurrentPhotoPath;
    vxp::setModalHook([](QWidget *window) {
        auto *slides = qobject_cast<frmSlide *>(window);
        slides->ShowNextSlide();
        slides->cmdExit_Click();
    });
    form().cmdSlide_Click();
    // The main window's next step must stay in the 2000 selection and move to its other photo,
    // despite the slide show's Next.
    ShowNextPhoto();
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("2000"));
    EXPECT_TRUE(S().CurrentPhotoPath.contains(QStringLiteral("A0")));
    EXPECT_NE(S().CurrentPhotoPath, first);
}

TEST_F(SlideShowTest, EveryOpeningStartsAtOneSecond)
{
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    // Two spins up from 1000 give 3000, which Play then uses.
    w.SpinInterval_SpinUp();
    w.SpinInterval_SpinUp();
    w.mmSlide_PlayClick();
    EXPECT_EQ(w.Timer1->Interval(), 3000);
    // Opening again while loaded resets the same window's interval, caption, timer and spin state,
    // without clearing SlidePlayStarted.
    open();
    EXPECT_EQ(S().SlideInterval, 1000);
    EXPECT_EQ(w.panInterval->Caption(), QStringLiteral(" 1 second"));
    EXPECT_EQ(w.Timer1->Interval(), 0);
    EXPECT_TRUE(w.SpinInterval->isEnabled());
    EXPECT_TRUE(S().SlidePlayStarted);
}

TEST_F(SlideShowTest, A640By480ScreenRearrangesTheControls)
{
    // Every later size query sees a 640 by 480 screen, which selects the compact layout.
    vxp::setScreenSizeOverride(QSize(640, 480));
    addStandardSlides();
    startOnDisc();
    frmSlide &w = open();
    struct Control
    {
        QWidget *control;
        QRect twips;
    };
    // Smaller photo box; the controls move into two rows below it.
    const Control controls[] = {
        {w.Image1, {120, 120, 9302, 5546}},
        {w.panYear, {120, 5900, 810, 375}},
        {w.PnlCoStar, {120, 6500, 3500, 375}},
        {w.StatusDate, {3620, 6500, 1500, 375}},
        {w.StatusDay, {5120, 6500, 1500, 375}},
        {w.StatusTime, {6620, 6500, 1500, 375}},
        {w.cmdExit, {8120, 6500, 1400, 375}},
        {w.SSCommand1, {3200, 5900, 1377, 255}},
        {w.SSCommand2, {4577, 5900, 1377, 255}},
        {w.mmSlide, {3200, 6140, 2736, 330}},
        {w.panInterval, {8170, 5900, 1290, 375}},
        {w.SpinInterval, {7435, 5900, 735, 225}},
        // Moved into the upper row, between Middle and the delay spin.
        {w.pnlPhotoNumber, {6027, 5900, 1335, 375}},
    };
    for (const Control &c : controls)
        EXPECT_EQ(w.twipsRect(c.control), c.twips) << c.control->metaObject()->className();
    // Neighbours in twips are neighbours on the screen.
    EXPECT_EQ(w.StatusDate->geometry().right() + 1, w.StatusDay->geometry().left());
    EXPECT_EQ(w.StatusTime->geometry().right() + 1, w.cmdExit->geometry().left());
    // The inner photo area on the small screen.
    EXPECT_EQ(w.Image1->size(), QSize(620 - 4, 370 - 4));
}

TEST_F(SlideShowTest, OtherScreensKeepTheDesignLayout)
{
    addStandardSlides();
    // Screen sizes other than 640 by 480 keep the designed twips, including 640 by 400.
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(640, 400)}) {
        SCOPED_TRACE(screen.width());
        vxp::setScreenSizeOverride(screen);
        // Only the first pass starts the program; later passes reuse it with the new override.
        if (!vxc::IsMainLoaded())
            startOnDisc();
        frmSlide &w = open();
        EXPECT_EQ(w.twipsRect(w.Image1), QRect(120, 120, 11700, 7110));
        EXPECT_EQ(w.twipsRect(w.StatusDay), QRect(4440, 8220, 1935, 375));
        EXPECT_EQ(w.twipsRect(w.SpinInterval), QRect(11040, 7680, 735, 375));
        // Set so Exit closes without a question; the flush gives the next pass a new window.
        S().SlideFromMain = true;
        w.cmdExit_Click();
        flushDeletes();
    }
}

// --- How the slide looks ----------------------------------------------------------------

// Photos of every size fill the photo box, as in the main window: the yellow quarter of
// the test photos covers the top left quarter of the box.
TEST_F(SlideShowTest, PhotosOfEverySizeFillTheBox)
{
    // Sizes equal to, shorter than, narrower than and larger than the photo box.
    addSlide(QStringLiteral("67PHOT1.JPG"), QSize(776, 470));
    addSlide(QStringLiteral("TEPHOT1.JPG"), QSize(776, 300));
    addSlide(QStringLiteral("ZZPHOT1.JPG"), QSize(400, 470));
    addSlide(QStringLiteral("SBPHOT1.JPG"), QSize(1024, 620));
    startOnDisc();
    frmSlide &w = open();
    setCursor(0);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        w.ShowNextSlide();
        const QImage shot = w.grab().toImage();
        const QRect box = w.Image1->geometry();
        // Sampled at the quarter points of the box in a grab of the window, so the check sees the
        // photo as drawn, not the stored image.
        const QColor topLeft
            = shot.pixelColor(box.left() + box.width() / 4, box.top() + box.height() / 4);
        const QColor bottomRight
            = shot.pixelColor(box.left() + 3 * box.width() / 4, box.top() + 3 * box.height() / 4);
        EXPECT_TRUE(near(topLeft, Qt::yellow)) << qPrintable(topLeft.name());
        const QImage source = photo(i);
        // Two pixels in from the source's bottom right corner, away from edge effects, as the
        // expected fill.
        const QColor fill = source.pixelColor(source.width() - 2, source.height() - 2);
        EXPECT_TRUE(near(bottomRight, fill)) << qPrintable(bottomRight.name());
    }
}

// The window's own repaint (its exposure) moves the focus; the clock's changes and the
// controls' repaints do not.
TEST_F(SlideShowTest, OnlyTheWindowsOwnRepaintMovesTheFocus)
{
    startOnDisc();
    frmSlide &w = slides();
    w.SSCommand2->setFocus();
    // Showing the window exposes and paints it, and the paint moves the focus to Beginning.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.focusWidget(), w.SSCommand1);

    w.SSCommand2->setFocus();
    // Three clock seconds change the time caption and repaint it, with the events delivered; the
    // focus must stay on Middle.
    for (int second = 1; second <= 3; ++second) {
        frmSlide::setClockSource(
            [second] { return QDateTime(QDate(2001, 7, 4), QTime(15, 0, second)); });
        w.Timer3_Timer();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.StatusTime->Caption(), QStringLiteral("03:00:0%1 pm").arg(second));
    }
    EXPECT_EQ(w.focusWidget(), w.SSCommand2);
}

// --- On whole screens: run by the test below in a child program ----------------------

using SlideShowOnScreen = SlideShowTest;

// The window manager frames the slide show after it has been shown, with the inner area
// where the launch put the whole window: the frame comes into the available area, and the
// window then takes the main window's place whole.
TEST_F(SlideShowOnScreen, DISABLED_TheWholeWindowStaysOnTheScreenWhenTheFrameComesLate)
{
    // The DISABLED_ prefix keeps this out of a normal run; it is reached through the filter given
    // below.
    addStandardSlides();
    Form1 &f = startOnDisc();
    // Loaded before the launch, so that the window manager sees it go on screen.
    frmSlide &w = slides();
    // Holds back the frame until answer() is called.
    auto *manager = new LateFramingWindowManager(&w);
    bool seen = false;
    vxp::setModalHook([&](QWidget *window) {
        ASSERT_EQ(window, &w);
        seen = true;
        // Nothing is fitted before the window manager has drawn the frame.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.pos(), f.pos());
        manager->answer();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const auto placed = [&] { return w.frameGeometry() == f.frameGeometry(); };
        // Waits up to 5 s for the framed window to match the main window's frame, then checks that
        // it lies inside the screen's available area.
        const bool reached = QTest::qWaitFor(placed, 5000);
        QCoreApplication::processEvents();
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(reached && placed()) << frame.x() << "," << frame.y();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        w.cmdExit_Click();
    });
    f.cmdSlide_Click();
    EXPECT_TRUE(seen);
}

TEST_F(SlideShowTest, PlacesOnWholeScreens)
{
    // Runs the SlideShowOnScreen tests, matched by this filter.
    runOnBothScreens(QStringLiteral("SlideShowOnScreen.*"));
}

} // namespace
