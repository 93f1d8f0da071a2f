#include "content/app.h"
#include "content/main_view.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/form2.h"
#include "main/panels/booklet_panel.h"
#include "main/panels/copy_panel.h"
#include "main/panels/saver_panel.h"
#include "main/panels/sound_panel.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "support/fixture.h"
#include "support/placement.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

class MainWindowTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 2);
    }
    void store(const char *key, const QString &value)
    {
        vxp::saveSetting(AppTitle, QStringLiteral("Settings"), QLatin1String(key), value);
    }
    QString stored(const char *key)
    {
        return vxp::getSetting(AppTitle, QStringLiteral("Settings"), QLatin1String(key));
    }
};

TEST_F(MainWindowTest, DesignedControlsAndMenus)
{
    Form1 &f = startOnDisc();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("The Vexora Compendra    2001"));
    EXPECT_EQ(f.cmdYR[1]->text(), QStringLiteral("1967"));
    EXPECT_EQ(f.cmdYR[23]->text(), QStringLiteral("89"));
    EXPECT_EQ(f.cmdYR[24]->text(), QStringLiteral("1990"));
    EXPECT_EQ(f.cmdYR[34]->text(), QStringLiteral("00"));
    EXPECT_EQ(f.cmdYR[35]->text(), QStringLiteral("01"));
    EXPECT_EQ(f.cmdClipArt->text(), QStringLiteral("ClipArt "));
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("panYear"));
    EXPECT_EQ(f.panPhoto->Caption(), QStringLiteral("8 "));
    EXPECT_EQ(f.Image4->geometry(), QRect(8, 24, 776, 470));
    EXPECT_EQ(f.Frame1->geometry(), QRect(0, 504, 801, 57));
    EXPECT_EQ(f.cmdYR[2]->geometry(), QRect(72, 0, 34, 25));
    EXPECT_EQ(f.cmdStats->geometry(), QRect(184, 0, 89, 22));
    const QList<QWidget *> hiddenControls = {f.panYear,
                                             f.panPhoto,
                                             f.SpinButton1,
                                             f.txtFile,
                                             f.picClipArt,
                                             f.picScript,
                                             f.picEmblem,
                                             f.picEmbSide,
                                             f.picEmbRear,
                                             f.pnlSound,
                                             f.pnlProgress,
                                             f.pnlPrint,
                                             f.pnlSSaver,
                                             f.pnlPrint->Check1[2],
                                             f.pnlPrint->Check1[5],
                                             f.pnlPrint->Check1[6],
                                             f.pnlPrint->Check1[7]};
    for (QWidget *hidden : hiddenControls)
        EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
    EXPECT_EQ(f.pnlSound->lblSound[16]->text(), QStringLiteral("Vexora"));
    EXPECT_EQ(f.pnlSound->lblSound[28]->text(), QStringLiteral("Going By"));

    // Menu bar order and the entries switched off at design.
    QStringList titles;
    for (QAction *action : f.menuBar()->actions())
        titles.append(action->text());
    EXPECT_EQ(titles,
              QStringList({"File", "Sound Effects", "Movies", "Literature", "Miscellaneous",
                           "Artwork", "Vexora Stuff", "Specialty", "HideStatusBar", "Help"}));
    for (QAction *off :
         {f.mnuLiterature->menuAction(), f.mnuMisc0->menuAction(), f.mnuMisc[1], f.mnuMisc[2],
          f.mnuMisc[3], f.mnuArtWork->menuAction(), f.mnuSpecial->menuAction(), f.mnuSpecialty[0],
          f.mnuWhatsNew, f.mnuSysInfo})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_TRUE(f.mnuMisc[4]->isEnabled());
    EXPECT_EQ(f.mnuMisc[4]->text(), QStringLiteral("Vexora Timelime"));
    EXPECT_EQ(f.mnuMag[4]->text(), QStringLiteral("Vexora && Fords"));
    EXPECT_EQ(f.mnuNames->text(), QStringLiteral("Show File &Names"));
}

TEST_F(MainWindowTest, EscapeAmpersandsDoublesEveryAmpersand)
{
    const std::pair<const char *, const char *> cases[]
        = {{"A & B && C", "A && B &&&& C"}, {"plain", "plain"}, {"&", "&&"}, {"", ""}};
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(EscapeAmpersands(QLatin1String(input)), QLatin1String(expected));
}

// Without a stored place the whole window, frame included, covers the screen's available
// area: the desktop's panels stay uncovered.
TEST_F(MainWindowTest, FirstRunFitsTheWindowToTheAvailableArea)
{
    const QRect areas[] = {QRect(0, 0, 800, 600), QRect(0, 0, 800, 560), QRect(48, 30, 752, 570)};
    for (const QRect &area : areas) {
        SCOPED_TRACE(testing::Message()
                     << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        App::reset();
        vxp::setAvailableAreaOverride(area);
        Form1 &f = startOnDisc();
        EXPECT_EQ(f.frameGeometry(), area);
        EXPECT_EQ(f.Left(), area.x() * 15);
        EXPECT_EQ(f.Top(), area.y() * 15);
        EXPECT_EQ(S().TextFile, QStringLiteral("E:\\richtext\\desc.rtf"));
        EXPECT_FALSE(f.isHidden());
    }
}

// A stored place comes back exactly when the window can be used there; a place where it
// could not (too small, too large, off every screen) gives the first-run place instead.
TEST_F(MainWindowTest, StoredPlaceIsUsedOnlyWhereTheWindowIsUsable)
{
    const QRect area(0, 0, 800, 560);
    vxp::setAvailableAreaOverride(area);
    // An empty rectangle stands for the first-run place, a rectangle without a place for a
    // size kept at a place moved into the available area.
    const QRect firstRun;
    struct Case
    {
        const char *left, *top, *width, *height;
        QRect expected; // twips
    };
    const Case cases[] = {
        {"1500", "300", "9000", "6000", QRect(1500, 300, 9000, 6000)},
        {"-4500", "-60", "9000", "6000", QRect(0, 0, 9000, 6000)},
        {"9000", "7500", "6000", "4500", QRect(-1, -1, 6000, 4500)},
        {"-150000", "0", "-12000", "0", firstRun},
        {"9999999", "9999999", "9999999", "9999999", firstRun},
        {"0", "0", "1200", "9000", firstRun},
        {"0", "0", "9000", "1200", firstRun},
        {"0", "0", "30000", "200000", firstRun},
        {"200000", "0", "9000", "6000", firstRun},
        {"0", "-9000", "9000", "6000", firstRun},
        {"11250", "0", "9000", "6000", firstRun},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.left << " " << c.top << " " << c.width << " " << c.height);
        App::reset();
        store("MainLeft", QLatin1String(c.left));
        store("MainTop", QLatin1String(c.top));
        store("MainWidth", QLatin1String(c.width));
        store("MainHeight", QLatin1String(c.height));
        Form1 &f = startOnDisc();
        EXPECT_TRUE(area.contains(f.frameGeometry()));
        if (c.expected.isEmpty())
            EXPECT_EQ(f.frameGeometry(), area);
        else if (c.expected.x() < 0)
            EXPECT_EQ(QSize(f.Width(), f.Height()), c.expected.size());
        else
            EXPECT_EQ(QRect(f.Left(), f.Top(), f.Width(), f.Height()), c.expected);
    }
}

// The whole window, frame included, lies in the available area after a stored place and
// after the window system has put the inner area at the area's corner; a window larger
// than the area is made as large as the area.
TEST_F(MainWindowTest, TheFrameStaysInTheAvailableArea)
{
    struct Case
    {
        const char *name;
        QRect area;
        const char *left, *top, *width, *height; // stored; none for a first run
        bool cornerPlaced;
    };
    const Case cases[] = {
        {"first run, inner area put at the corner", QRect(0, 0, 800, 600), nullptr, nullptr,
         nullptr, nullptr, true},
        {"first run below a panel, inner area put at the corner", QRect(0, 28, 800, 572), nullptr,
         nullptr, nullptr, nullptr, true},
        {"title bar above the screen", QRect(0, 0, 800, 560), "0", "-300", "9000", "6000", false},
        {"the whole screen as the inner area", QRect(0, 0, 800, 560), "0", "0", "12000", "9000",
         false},
        {"stored place, inner area put at the corner", QRect(0, 0, 800, 560), "0", "0", "9000",
         "6000", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        App::reset();
        vxp::setAvailableAreaOverride(c.area);
        if (c.left) {
            store("MainLeft", QLatin1String(c.left));
            store("MainTop", QLatin1String(c.top));
            store("MainWidth", QLatin1String(c.width));
            store("MainHeight", QLatin1String(c.height));
        }
        Form1 &f = startOnDisc();
        if (c.cornerPlaced) {
            f.setGeometry(QRect(c.area.topLeft(), f.size()));
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(c.area.contains(f.frameGeometry()))
            << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
            << f.frameGeometry().width() << "x" << f.frameGeometry().height();
    }
}

// A place where the window could not be used is never saved: the stored one stays.
TEST_F(MainWindowTest, ClosingKeepsTheStoredPlaceWhenTheWindowIsNotUsable)
{
    store("MainLeft", QStringLiteral("1500"));
    store("MainTop", QStringLiteral("300"));
    store("MainWidth", QStringLiteral("9000"));
    store("MainHeight", QStringLiteral("6000"));
    struct Case
    {
        QRect twips;
    };
    const Case cases[] = {
        {QRect(-150000, 0, 9000, 6000)},
        {QRect(0, 0, 15, 6000)},
        {QRect(0, 0, 9000, 15)},
        {QRect(0, 150000, 9000, 6000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips.x() << " " << c.twips.y() << " "
                                        << c.twips.width() << " " << c.twips.height());
        App::reset();
        Form1 &f = startOnDisc();
        f.setLeft(c.twips.x());
        f.setTop(c.twips.y());
        f.setWidth(c.twips.width());
        f.setHeight(c.twips.height());
        EXPECT_THROW(f.cmdExit_Click(), ProgramEnded);
        EXPECT_EQ(stored("MainLeft"), QStringLiteral("1500"));
        EXPECT_EQ(stored("MainTop"), QStringLiteral("300"));
        EXPECT_EQ(stored("MainWidth"), QStringLiteral("9000"));
        EXPECT_EQ(stored("MainHeight"), QStringLiteral("6000"));
    }
}

TEST_F(MainWindowTest, RestoresStoredPlaceAndIgnoresValuesThatAreNoNumbers)
{
    store("MainLeft", QStringLiteral("1500"));
    store("MainTop", QStringLiteral("-60"));
    store("MainWidth", QStringLiteral("9000"));
    store("MainHeight", QStringLiteral("lots"));
    Form1 &f = startOnDisc();
    EXPECT_EQ(f.Left(), 1500);
    // A title bar above the screen comes down into it.
    EXPECT_EQ(f.Top(), 0);
    EXPECT_EQ(f.Width(), 9000);
    // The height of the screen, as far as the window's frame leaves room for it.
    const QRect area = vxp::availableScreenAreas().value(0);
    ASSERT_GE(vxp::screenHeightTwips() / 15, area.height());
    EXPECT_EQ(f.frameGeometry().height(), area.height());
}

TEST_F(MainWindowTest, ClosingSavesThePlaceAndEndsTheProgram)
{
    Form1 &f = startOnDisc();
    f.setLeft(1500);
    f.setTop(300);
    f.setWidth(9000);
    f.setHeight(6000);
    EXPECT_THROW(f.cmdExit_Click(), ProgramEnded);
    EXPECT_EQ(stored("MainLeft"), QStringLiteral("1500"));
    EXPECT_EQ(stored("MainTop"), QStringLiteral("300"));
    EXPECT_EQ(stored("MainWidth"), QStringLiteral("9000"));
    EXPECT_EQ(stored("MainHeight"), QStringLiteral("6000"));
    EXPECT_TRUE(mmCommands.contains(QStringLiteral("close")));
    EXPECT_FALSE(vxc::IsMainLoaded());
}

TEST_F(MainWindowTest, ClosingWhileMinimisedKeepsTheStoredPlace)
{
    store("MainLeft", QStringLiteral("45"));
    Form1 &f = startOnDisc();
    f.setLeft(3000);
    f.setWindowState(Qt::WindowMinimized);
    EXPECT_THROW(f.mnuExit_Click(), ProgramEnded);
    EXPECT_EQ(stored("MainLeft"), QStringLiteral("45"));
}

TEST_F(MainWindowTest, FirstClickShowsNineteenSixtySevenOnce)
{
    Form1 &f = startOnDisc();
    S().FirstClickPending = true;
    QTest::mouseClick(f.client(), Qt::LeftButton, {}, QPoint(400, 500));
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("1967"));
    EXPECT_FALSE(f.cmdYR[1]->isEnabled());
    EXPECT_EQ(f.focusWidget(), f.cmdYR[2]);
    EXPECT_EQ(S().CurrentYearButton, 1);
    EXPECT_EQ(S().NextYearButton, 1);
    EXPECT_FALSE(S().YearShown);
    EXPECT_FALSE(S().FirstClickPending);
    f.panYear->setCaption(QStringLiteral("1999"));
    f.Form_Click();
    EXPECT_EQ(f.panYear->Caption(), QStringLiteral("1999"));
}

// The menus switched off in the design stay off when a viewer or a copy job disables the
// window and enables it again.
TEST_F(MainWindowTest, SwitchedOffMenusStayOffWhenTheWindowIsEnabledAgain)
{
    Form1 &f = startOnDisc();
    f.setEnabled(false);
    f.setEnabled(true);
    for (QMenu *menu : {f.mnuLiterature, f.mnuMisc0, f.mnuArtWork, f.mnuSpecial}) {
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_FALSE(menu->menuAction()->isEnabled());
    }
    EXPECT_TRUE(f.mnuSound->isEnabled());
}

// After a selection by year button, Space or a menu, a click on the empty window does not
// jump back to 1967.
TEST_F(MainWindowTest, AClickOnTheWindowAfterASelectionChangesNothing)
{
    Form1 &f = startOnDisc();
    S().FirstClickPending = true;
    f.cmdYR_Click(5);
    const QString key = f.panYear->Caption();
    QTest::mouseClick(f.client(), Qt::LeftButton, {}, QPoint(400, 500));
    EXPECT_EQ(f.panYear->Caption(), key);
    EXPECT_TRUE(f.cmdYR[1]->isEnabled());
    EXPECT_FALSE(S().FirstClickPending);
}

// The re-sync keeps the code that the photo steps search for, an item's included.
TEST_F(MainWindowTest, ResyncKeepsTheItemCode)
{
    Form1 &f = startOnDisc();
    f.mnuStuff_Click(1);
    const QString code = S().YearCode;
    S().SlideResyncPending = true;
    f.Form_LostFocus();
    EXPECT_EQ(S().YearCode, code);
}

TEST_F(MainWindowTest, ResyncAfterTheSlideShowOnFocusLoss)
{
    Form1 &f = startOnDisc();
    f.cmdYR_Click(1);
    f.Image4->hide();
    f.cmdOptions->setEnabled(false);
    f.Form_LostFocus();
    EXPECT_TRUE(f.Image4->isHidden());
    S().SlideResyncPending = true;
    f.Form_LostFocus();
    EXPECT_FALSE(f.Image4->isHidden());
    EXPECT_TRUE(f.cmdOptions->isEnabled());
}

TEST_F(MainWindowTest, TaskbarSwitchTogglesAndResizeShowsItAgain)
{
    // The clock stands still unless the test moves it.
    const auto now = std::make_shared<qint64>(100000);
    vxp::setTickSource([now] { return *now; });
    Form1 &f = startOnDisc();
    f.setLeft(1500);
    f.mnuHideStatus_Click();
    EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("ShowStatusBar"));
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    // The whole window, frame included, covers the screen.
    EXPECT_EQ(f.frameGeometry(),
              vxp::pixelsOfTwips(QRect(0, 0, vxp::screenWidthTwips(), vxp::screenHeightTwips())));
    EXPECT_EQ(S().TrayClass, QStringLiteral("Shell_TrayWnd"));
    // The resize this switch causes leaves the taskbar hidden ...
    f.Form_Resize();
    EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("ShowStatusBar"));
    // ... a later one by the user shows it again.
    *now += 749;
    f.Form_Resize();
    EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("ShowStatusBar"));
    *now += 1;
    f.resize(500, 400);
    EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("HideStatusBar"));
    f.mnuHideStatus_Click();
    f.mnuHideStatus_Click();
    EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("HideStatusBar"));
}

TEST_F(MainWindowTest, ResolutionAdvice)
{
    Form1 &f = startOnDisc();
    vxp::setScreenSizeOverride(QSize(800, 600));
    f.mnuCheckResolution_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().at(0).prompt,
              QStringLiteral("Your current screen resolution is set at 800x600.\r\n\r\n"
                             "This is the optimum setting for the Vexora Compendra!"));
    EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly);
    EXPECT_EQ(boxes().at(0).title, AppTitle);

    clearBoxes();
    vxp::setScreenSizeOverride(QSize(1024, 768));
    f.mnuCheckResolution_Click();
    ASSERT_EQ(boxes().size(), 1);
    const QString text = boxes().at(0).prompt;
    EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly | vxp::vbExclamation);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.at(0),
              QStringLiteral("Your current screen resolution is set at  1024 by 768 pixles."));
    EXPECT_EQ(lines.at(2),
              QStringLiteral("The optimum setting for the Vexora Compendra is 800 by 600 pixels."));
    EXPECT_EQ(lines.at(6),
              QStringLiteral(
                  "To change your resolution and font size settings perform the following steps:"));
    EXPECT_EQ(lines.at(12), QStringLiteral("         graphics card."));
    EXPECT_EQ(
        lines.at(15),
        QStringLiteral("          Select Small Fonts from the font size drop-down list box."));
    EXPECT_EQ(
        lines.at(17),
        QStringLiteral(
            "You may now have to re-start your computer for the new settings to take affect."));
    EXPECT_EQ(lines.at(18), QString());
}

// --- On whole screens: run by the test below in a child program ----------------------

using MainWindowOnScreen = MainWindowTest;

QString placeText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A first start gives one place, whatever the order in which the window manager's news
// arrives: the frame is drawn after the start-up timer has set the size, and the window
// manager still reports the first size then.
TEST_F(MainWindowOnScreen, DISABLED_FirstStartTakesOnePlaceWhenTheFrameComesLate)
{
    Form2 &splash = Windows::get<Form2>();
    // The splash builds the main window while it waits.
    QCoreApplication::processEvents();
    Form1 *f = topLevelWindow<Form1>();
    ASSERT_NE(f, nullptr);
    auto *manager = new LateFramingWindowManager(f);
    splash.Timer1_Timer();
    ASSERT_EQ(&form(), f);
    manager->answer();
    // On the optimum screen the whole window covers the available area; on any other its
    // client area has the designed size, 11,994 by 9,100 twips, at the area's corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const bool optimum = area.size() == QSize(800, 600);
    const auto placed = [&] {
        return optimum ? f->frameGeometry() == area
                       : (f->frameGeometry().topLeft() == area.topLeft()
                          && f->size() == QSize(11994 / 15, 9100 / 15));
    };
    const bool reached = QTest::qWaitFor(placed, 5000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reached && placed()) << "frame " << placeText(f->frameGeometry()).toStdString()
                                     << ", client " << placeText(f->geometry()).toStdString();
}

// The taskbar switch lets the whole window, frame included, cover the screen.
TEST_F(MainWindowOnScreen, DISABLED_TheTaskbarSwitchFitsTheWholeWindowToTheScreen)
{
    Form1 &f = startOnDisc();
    f.setLeft(3000);
    f.setTop(1500);
    f.setWidth(6000);
    f.setHeight(4500);
    f.mnuHideStatus->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frameGeometry(), QGuiApplication::primaryScreen()->geometry())
        << placeText(f.frameGeometry()).toStdString();
    EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("ShowStatusBar"));
}

TEST_F(MainWindowTest, PlacesOnWholeScreens)
{
    runOnBothScreens(QStringLiteral("MainWindowOnScreen.*"));
}

} // namespace
