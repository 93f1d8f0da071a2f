/*
 * Tests the advertisement viewer that the main window opens for the selected year or item. openAd
 * puts the key into the year panel and then starts the launch. A modal hook runs the test body
 * while the viewer is shown, so every body must close the viewer itself. The tests cover the file
 * name taken from the key, full-screen placement within the available area, scroll bar ranges and
 * steps, and zooming between the full-size and fitted views. They also cover the ways of closing,
 * the notice for missing or unreadable files, and the reuse of a viewer left loaded.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/scroll_bar.h"
#include "support/fixture.h"
#include "support/picture_files.h"
#include "viewers/frmSSPhoto.h"
#include "viewers/frmScroll.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>

namespace {

// The notice every failed launch must show, with the same CRLF breaks the program uses.
const QString Notice = QStringLiteral("Sorry!") + CRLF + CRLF
    + QStringLiteral("The Year 2001 ad has not yet been released by Chevrolet.") + CRLF;

// Delivers pending deferred deletes, so that windows unloaded during a step are really destroyed
// before the next step or teardown checks them.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect geometryOf(const QWidget *control)
{
    return control->geometry();
}

// Every test starts with a forced 800 by 600 screen, one photo folder and the program running.
class AdViewerTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fixed screen size makes the viewer's full-screen geometry and the fitted picture's
        // rectangle predictable.
        vxp::setScreenSizeOverride(QSize(800, 600));
        tree.addPhotos(QStringLiteral("85"), 1);
        startOnDisc();
    }
    void TearDown() override
    {
        flushDeletes();
        AppTest::TearDown();
    }

    void addAd(const QString &code, QSize size)
    {
        // The advertisement file name is the code followed by "gmvx00.jpg", in the ads folder. Its
        // content is a light solid picture of the given size.
        tree.addFile(QStringLiteral("ads/%1gmvx00.jpg").arg(code),
                     solidPicture(size, QColor(240, 230, 200)));
    }
    // Opens the advertisement of key; inside runs while the viewer is shown. Returns
    // whether the viewer was shown.
    bool openAd(const QString &key, const std::function<void(frmScroll &)> &inside)
    {
        // The launch reads the key from the year panel's caption.
        form().panYear->setCaption(key);
        bool shown = false;
        // The viewer is shown modally, so the hook is where the test can inspect it. A window of
        // any other type fails the assertion. A launch that never shows the viewer leaves shown
        // false.
        vxp::setModalHook([&](QWidget *window) {
            auto *viewer = qobject_cast<frmScroll *>(window);
            ASSERT_TRUE(viewer);
            shown = true;
            inside(*viewer);
        });
        // Returns only after the modal show inside the hook has ended.
        form().cmdAd_Click();
        // The viewer unloaded by the body is destroyed here, before the caller checks that it is
        // no longer loaded.
        flushDeletes();
        return shown;
    }
    // Scroll bars, viewport and the corner button are on show.
    static bool fullSizeView(const frmScroll &v)
    {
        return !v.HScroll1->isHidden() && !v.VScroll1->isHidden() && !v.picParent->isHidden()
            && !v.picChild->isHidden();
    }
    // The opposite of fullSizeView: the bars, the viewport and the picture are hidden, and only
    // the fitted picture shows.
    static bool fittedView(const frmScroll &v)
    {
        return v.HScroll1->isHidden() && v.VScroll1->isHidden() && v.picParent->isHidden()
            && v.picChild->isHidden() && !v.Image1->isHidden();
    }
};

TEST_F(AdViewerTest, TheFileIsNamedFromTheThirdAndFourthCharactersOfTheKey)
{
    const struct
    {
        const char *key;
        const char *code;
    } cases[] = {{"1967", "67"}, {"2000", "00"}, {"2001", "01"}, {"The Classic Shelby ", "e "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        addAd(QLatin1String(c.code), QSize(300, 200));
        const QString key = QLatin1String(c.key);
        EXPECT_TRUE(openAd(key, [&](frmScroll &v) {
            // The caption is a fixed prefix, the key exactly as given and a fixed suffix.
            EXPECT_EQ(v.Caption(),
                      QStringLiteral("The Vexora Compendra    ") + key
                          + QStringLiteral(" Advertisement"));
            EXPECT_EQ(v.picChild->size(), QSize(300, 200));
            // The main window is disabled for as long as the viewer is shown, and enabled again
            // once it closes.
            EXPECT_FALSE(form().isEnabled());
            v.SSCommand1->click();
        }));
        // S().TextFile holds the path as the program writes it: drive E: with backslashes.
        EXPECT_EQ(S().TextFile, QStringLiteral("E:\\ads\\%1gmvx00.jpg").arg(QLatin1String(c.code)));
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_TRUE(form().isEnabled());
        EXPECT_FALSE(Windows::isLoaded<frmScroll>());
    }
}

TEST_F(AdViewerTest, TheViewerOpensFullSizeAtTheTopLeftOverTheWholeScreen)
{
    addAd(QStringLiteral("85"), QSize(1600, 2000));
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [](frmScroll &v) {
        // The window with its frame covers the screen.
        EXPECT_EQ(v.frameGeometry(), QRect(0, 0, 800, 600));
        EXPECT_TRUE(fullSizeView(v));
        EXPECT_FALSE(v.SSCommand1->isHidden());
        EXPECT_EQ(v.picChild->pos(), QPoint(0, 0));
        EXPECT_EQ(v.HScroll1->Value(), 0);
        EXPECT_EQ(v.VScroll1->Value(), 0);
        // The viewport leaves a 17-pixel strip on the right and at the bottom for the two bars.
        EXPECT_EQ(geometryOf(v.picParent), QRect(0, 0, v.width() - 17, v.height() - 17));
        EXPECT_EQ(v.Image1->pos(), QPoint(0, 0));
        EXPECT_EQ(v.Image1->width(), 620);
        // Application-wide modality is what keeps the main window from taking input while the
        // viewer is open.
        EXPECT_EQ(v.windowModality(), Qt::ApplicationModal);
        v.SSCommand1->click();
    }));
}

// The whole viewer, frame included, lies in the screen's available area, also when the
// window system frames it late and first puts its client area at the screen's corner: both
// bars and "X" can be seen and reach the picture's far corner.
TEST_F(AdViewerTest, TheWholeViewerStaysInTheAvailableArea)
{
    addAd(QStringLiteral("85"), QSize(1600, 1200));
    struct Case
    {
        const char *name;
        QRect area;
        bool framedLate;
    };
    // With framedLate, the test moves the client area to where the whole framed window was asked
    // for. The viewer must then correct itself back into the area.
    const Case cases[] = {
        {"whole screen, framed late", QRect(0, 0, 800, 600), true},
        {"panel below", QRect(0, 0, 800, 570), false},
        {"panel above, framed late", QRect(0, 28, 800, 572), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vxp::setAvailableAreaOverride(c.area);
        EXPECT_TRUE(openAd(QStringLiteral("1985"), [&](frmScroll &v) {
            if (c.framedLate) {
                // The client area where the whole window was asked for.
                v.setGeometry(c.area);
                // Lets the viewer react to the move and resize before its frame is checked.
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(v.frameGeometry(), c.area);
            // Each of the two bars and the close button must be shown, and its rectangle on the
            // screen must lie inside the available area.
            for (const QWidget *control :
                 {static_cast<QWidget *>(v.HScroll1), static_cast<QWidget *>(v.VScroll1),
                  static_cast<QWidget *>(v.SSCommand1)}) {
                EXPECT_FALSE(control->isHidden());
                const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
                EXPECT_TRUE(c.area.contains(onScreen)) << control->metaObject()->className();
            }
            EXPECT_TRUE(v.HScroll1->isEnabled());
            EXPECT_TRUE(v.VScroll1->isEnabled());
            // At both maximums the picture's far corner must meet the viewport's far corner.
            v.HScroll1->setValue(v.HScroll1->Max());
            v.VScroll1->setValue(v.VScroll1->Max());
            EXPECT_EQ(v.picChild->geometry().right(), v.picParent->width() - 1);
            EXPECT_EQ(v.picChild->geometry().bottom(), v.picParent->height() - 1);
            v.SSCommand1->click();
        }));
    }
}

TEST_F(AdViewerTest, LayoutGivesTheBarsTheirRangesAndLargeSteps)
{
    addAd(QStringLiteral("85"), QSize(1600, 2000));
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [](frmScroll &v) {
        // A client area of 800 by 583 pixels, as under a slim title bar.
        v.resize(800, 583);
        // 800 − 17 = 783 and 583 − 17 = 566. The bars fill the two strips, and the close button
        // fills the corner square.
        EXPECT_EQ(geometryOf(v.picParent), QRect(0, 0, 783, 566));
        EXPECT_EQ(geometryOf(v.HScroll1), QRect(0, 566, 783, 17));
        EXPECT_EQ(geometryOf(v.VScroll1), QRect(783, 0, 17, 566));
        EXPECT_EQ(geometryOf(v.SSCommand1), QRect(783, 566, 17, 17));
        // Max is the picture size minus the viewport: 1600 − 783 = 817 and 2000 − 566 = 1434.
        EXPECT_EQ(v.HScroll1->Max(), 817);
        EXPECT_EQ(v.HScroll1->LargeChange(), 68);
        EXPECT_EQ(v.VScroll1->Max(), 1434);
        EXPECT_EQ(v.VScroll1->LargeChange(), 79);
        EXPECT_EQ(v.HScroll1->SmallChange(), 10);
        EXPECT_EQ(v.VScroll1->SmallChange(), 10);
        EXPECT_TRUE(v.HScroll1->isEnabled());
        EXPECT_TRUE(v.VScroll1->isEnabled());
        v.SSCommand1->click();
    }));
}

TEST_F(AdViewerTest, PicturesNoLargerOrSlightlyLargerOrBeyondSixteenBits)
{
    struct Case
    {
        const char *name;
        QSize picture;
        bool hEnabled;
        int hMax;
        int hLarge;
        bool vEnabled;
        int vMax;
        int vLarge;
    };
    // A client area of 800 by 600 pixels: the viewport is 783 by 583.
    const Case cases[] = {
        {"smaller", QSize(100, 100), false, -683, 100, false, -483, 40},
        {"equal", QSize(783, 583), false, 0, 100, false, 0, 40},
        {"slightly larger", QSize(784, 584), true, 1, 100, true, 1, 40},
        {"wider than 16 bits", QSize(40000, 20), true, 100, 100, false, -563, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        addAd(QStringLiteral("85"), c.picture);
        EXPECT_TRUE(openAd(QStringLiteral("1985"), [&](frmScroll &v) {
            v.resize(800, 600);
            EXPECT_EQ(v.HScroll1->isEnabled(), c.hEnabled);
            EXPECT_EQ(v.HScroll1->Max(), c.hMax);
            EXPECT_EQ(v.HScroll1->LargeChange(), c.hLarge);
            EXPECT_EQ(v.VScroll1->isEnabled(), c.vEnabled);
            EXPECT_EQ(v.VScroll1->Max(), c.vMax);
            EXPECT_EQ(v.VScroll1->LargeChange(), c.vLarge);
            // Opening always starts with the picture at the viewport's corner.
            EXPECT_EQ(v.picChild->pos(), QPoint(0, 0));
            v.SSCommand1->click();
        }));
    }
}

TEST_F(AdViewerTest, TheBarsMoveThePictureOnlyWhenTheirValueChanges)
{
    addAd(QStringLiteral("85"), QSize(1600, 2000));
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [](frmScroll &v) {
        v.resize(800, 583);
        v.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // One small step of 10 moves the picture 10 pixels left.
        EXPECT_EQ(v.picChild->pos(), QPoint(-10, 0));
        v.HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A large step of 68 moves it from −10 to −78. The vertical large step of 79 moves it to
        // −79.
        EXPECT_EQ(v.picChild->pos(), QPoint(-78, 0));
        v.VScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(v.picChild->pos(), QPoint(-78, -79));

        // Dragging the thumb moves nothing until it is released.
        v.VScroll1->setSliderDown(true);
        v.VScroll1->setSliderPosition(500);
        EXPECT_EQ(v.picChild->pos(), QPoint(-78, -79));
        v.VScroll1->setSliderDown(false);
        // On release the picture jumps straight to the thumb's value of 500.
        EXPECT_EQ(v.picChild->pos(), QPoint(-78, -500));

        // The far end puts the picture's right and bottom edges at the viewport's.
        v.HScroll1->setValue(v.HScroll1->Max());
        v.VScroll1->setValue(v.VScroll1->Max());
        EXPECT_EQ(v.picChild->geometry().right(), v.picParent->width() - 1);
        EXPECT_EQ(v.picChild->geometry().bottom(), v.picParent->height() - 1);
        v.SSCommand1->click();
    }));
}

TEST_F(AdViewerTest, ZoomingOutFitsThePictureToTheScreenAndZoomingInKeepsTheOffsets)
{
    struct Case
    {
        const char *key;
        QSize screen;
        QRect fitted;
    };
    // Wide keys fill the screen. The others take 0.77 of the height, centred: 600 × 0.77 = 462
    // wide at (800 − 462) / 2 = 169. On a 1280 by 1024 screen that is 788 wide at 246.
    const Case cases[] = {
        {"1996", QSize(800, 600), QRect(0, 0, 800, 600)},
        {"1985", QSize(800, 600), QRect(169, 0, 462, 600)},
        {"1997", QSize(800, 600), QRect(169, 0, 462, 600)},
        {"2000", QSize(800, 600), QRect(169, 0, 462, 600)},
        {"The Classic Shelby ", QSize(800, 600), QRect(169, 0, 462, 600)},
        {"1979", QSize(1280, 1024), QRect(0, 0, 1280, 1024)},
        {"1969", QSize(1280, 1024), QRect(246, 0, 788, 1024)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        vxp::setScreenSizeOverride(c.screen);
        const QString key = QLatin1String(c.key);
        // The file's code comes from the key's third and fourth characters, as the launch builds
        // it.
        addAd(key.mid(2, 2), QSize(1600, 2000));
        EXPECT_TRUE(openAd(key, [&](frmScroll &v) {
            EXPECT_EQ(v.frameGeometry(), QRect(QPoint(0, 0), c.screen));
            // Offsets set before zooming out must come back when zooming in.
            v.HScroll1->setValue(120);
            v.VScroll1->setValue(200);
            // A double-click on the full-size picture fits it to the screen. A single click on the
            // fitted picture returns to full size.
            QTest::mouseDClick(v.picChild, Qt::LeftButton, {}, QPoint(50, 50));
            EXPECT_TRUE(fittedView(v));
            EXPECT_FALSE(v.SSCommand1->isHidden());
            EXPECT_EQ(v.Image1->geometry(), c.fitted);
            QTest::mouseClick(v.Image1, Qt::LeftButton, {}, QPoint(100, 100));
            EXPECT_TRUE(fullSizeView(v));
            EXPECT_EQ(v.picChild->pos(), QPoint(-120, -200));
            // Calling the two handlers directly must give the same round trip and keep the same
            // offsets.
            v.picChild_DblClick();
            v.Image1_Click();
            EXPECT_EQ(v.picChild->pos(), QPoint(-120, -200));
            v.SSCommand1->click();
        }));
    }
}

TEST_F(AdViewerTest, OnlyThePictureReactsToClicks)
{
    addAd(QStringLiteral("85"), QSize(200, 150));
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [](frmScroll &v) {
        // A single click on the picture, and a double-click or right-click on the viewport around
        // it, must not zoom or close.
        QTest::mouseClick(v.picChild, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseDClick(v.picParent, Qt::LeftButton, {}, QPoint(500, 400));
        QTest::mouseClick(v.picParent, Qt::RightButton, {}, QPoint(500, 400));
        EXPECT_TRUE(fullSizeView(v));
        EXPECT_TRUE(Windows::isLoaded<frmScroll>());
        v.SSCommand1->click();
    }));
}

TEST_F(AdViewerTest, EveryWayOfClosingUnloadsTheViewerAndEnablesTheMainWindow)
{
    // Each route must unload the viewer and re-enable the main window before the modal show
    // returns. Right-clicking the picture and pressing Esc close the viewer in both views.
    const std::pair<const char *, std::function<void(frmScroll &)>> routes[] = {
        {"right click on the picture",
         [](frmScroll &v) { QTest::mousePress(v.picChild, Qt::RightButton, {}, QPoint(5, 5)); }},
        {"right click on the fitted picture",
         [](frmScroll &v) {
             v.picChild_DblClick();
             QTest::mousePress(v.Image1, Qt::RightButton, {}, QPoint(5, 5));
         }},
        {"X", [](frmScroll &v) { QTest::mouseClick(v.SSCommand1, Qt::LeftButton); }},
        {"Esc", [](frmScroll &v) { QTest::keyClick(v.picParent, Qt::Key_Escape); }},
        {"Esc in the fitted view",
         [](frmScroll &v) {
             v.picChild_DblClick();
             QTest::keyClick(&v, Qt::Key_Escape);
         }},
        {"the window manager", [](frmScroll &v) { v.close(); }},
    };
    addAd(QStringLiteral("85"), QSize(1600, 2000));
    for (const auto &[name, close] : routes) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(openAd(QStringLiteral("1985"), [&](frmScroll &v) {
            EXPECT_FALSE(form().isEnabled());
            close(v);
            EXPECT_FALSE(Windows::isLoaded<frmScroll>());
            EXPECT_TRUE(form().isEnabled());
        }));
        // The main window stays enabled after the launch call returns.
        EXPECT_TRUE(form().isEnabled());
    }
}

TEST_F(AdViewerTest, AMissingOrUnreadableAdvertisementGivesTheSameNotice)
{
    QByteArray truncated = solidPicture(QSize(400, 300), Qt::gray);
    truncated.truncate(truncated.size() / 2);
    const QByteArray huge = pictureClaimingHugeSize("JPG");
    const std::pair<const char *, QByteArray> cases[] = {
        {"missing", QByteArray()},
        {"truncated", truncated},
        {"claiming 30000 x 30000", huge},
        {"not a picture", QByteArray("This is not a picture.")},
    };
    for (const auto &[name, content] : cases) {
        SCOPED_TRACE(name);
        // Removes the previous case's file. For "missing", nothing is written back.
        QFile::remove(tree.discFolder() + QStringLiteral("/ads/01gmvx00.jpg"));
        if (!content.isEmpty())
            tree.addFile(QStringLiteral("ads/01gmvx00.jpg"), content);
        clearBoxes();
        S().MessageResult.clear();
        // The hook never runs, because a failed launch does not show the viewer.
        EXPECT_FALSE(openAd(QStringLiteral("2001"), [](frmScroll &) {}));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].prompt, Notice);
        EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbExclamation);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra"));
        EXPECT_EQ(S().MessageText, Notice);
        // The shell records the box's answer as "1".
        EXPECT_EQ(S().MessageResult, QStringLiteral("1"));
        EXPECT_TRUE(form().isEnabled());
        // The viewer stays loaded, hidden.
        ASSERT_TRUE(Windows::isLoaded<frmScroll>());
        EXPECT_TRUE(Windows::ifLoaded<frmScroll>()->isHidden());
    }
}

TEST_F(AdViewerTest, AfterAFailedLaunchTheNextOneReusesTheLoadedViewer)
{
    EXPECT_FALSE(openAd(QStringLiteral("2001"), [](frmScroll &) {}));
    frmScroll *left = Windows::ifLoaded<frmScroll>();
    ASSERT_TRUE(left);
    addAd(QStringLiteral("85"), QSize(1600, 2000));
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [&](frmScroll &v) {
        // The second launch must use the very window the failed one left loaded.
        EXPECT_EQ(&v, left);
        // Its load step does not run again: the main window stays enabled.
        EXPECT_TRUE(form().isEnabled());
        EXPECT_TRUE(fullSizeView(v));
        EXPECT_EQ(v.picChild->size(), QSize(1600, 2000));
        v.SSCommand1->click();
    }));
    EXPECT_TRUE(form().isEnabled());
    EXPECT_FALSE(Windows::isLoaded<frmScroll>());
}

TEST_F(AdViewerTest, OpeningTheAdvertisementClosesTheScreenSaverPhotoList)
{
    addAd(QStringLiteral("85"), QSize(300, 200));
    // "1985" has an advertisement and "2001" does not. The photo list must close in both cases,
    // which the check after openAd covers.
    for (const char *key : {"1985", "2001"}) {
        SCOPED_TRACE(key);
        SaverPhotoList().show();
        ASSERT_TRUE(Windows::isLoaded<SaverPhotoView>());
        openAd(QLatin1String(key), [](frmScroll &v) {
            EXPECT_FALSE(Windows::isLoaded<SaverPhotoView>());
            v.SSCommand1->click();
        });
        EXPECT_FALSE(Windows::isLoaded<SaverPhotoView>());
    }
}

// The fitted picture takes the whole screen width for exactly ten years; every other year
// and every item gets 0.77 times the height, centred.
TEST_F(AdViewerTest, TheWideYearsAreExactlyTheTenOfTheList)
{
    // The expected wide keys, in the order they come up in the loop below.
    const QStringList wide {"1979", "1980", "1986", "1987", "1990",
                            "1992", "1993", "1994", "1995", "1996"};
    QStringList keys;
    for (int year = 1967; year <= 2001; ++year)
        keys.append(QString::number(year));
    // Items and a year with a trailing blank must not count as wide.
    keys += QStringList {"1987 ", "The Classic Shelby ", "Early Vexora Prototypes ",
                         "Vexora Metal Signs "};
    addAd(QStringLiteral("85"), QSize(400, 300));
    QStringList seenWide;
    // One viewer session serves every key, because the key is read again at each zoom out.
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [&](frmScroll &v) {
        for (const QString &key : keys) {
            SCOPED_TRACE(key.toStdString());
            // The viewer reads the selection key each time it fits the picture.
            form().panYear->setCaption(key);
            QTest::mouseDClick(v.picChild, Qt::LeftButton, {}, QPoint(10, 10));
            ASSERT_TRUE(fittedView(v));
            // Only the exact full-screen rectangle counts as wide. Anything else must be the
            // centred 462-pixel-wide picture.
            if (v.Image1->geometry() == QRect(0, 0, 800, 600))
                seenWide.append(key);
            else
                EXPECT_EQ(v.Image1->geometry(), QRect(169, 0, 462, 600));
            QTest::mouseClick(v.Image1, Qt::LeftButton, {}, QPoint(100, 100));
            ASSERT_TRUE(fullSizeView(v));
        }
        v.SSCommand1->click();
    }));
    // The keys are tried in ascending order, so the wide ones are collected in list order.
    EXPECT_EQ(seenWide, wide);
}

// Each view tells how to leave it: the full-size picture how to zoom out, the fitted one
// how to zoom in.
TEST_F(AdViewerTest, EachViewCarriesItsOwnToolTip)
{
    addAd(QStringLiteral("85"), QSize(400, 300));
    EXPECT_TRUE(openAd(QStringLiteral("1985"), [](frmScroll &v) {
        const QString fullSize = QStringLiteral("Click the left mouse button to view zoom out. "
                                                "Click the Right mouse button to close.");
        const QString fitted = QStringLiteral(
            "Click the left mouse button to zoom in. Click the Right mouse button to close.");
        EXPECT_EQ(v.picParent->toolTip(), fullSize);
        EXPECT_EQ(v.picChild->toolTip(), fullSize);
        v.picChild_DblClick();
        ASSERT_TRUE(fittedView(v));
        EXPECT_EQ(v.Image1->toolTip(), fitted);
        // The bars and the close button carry no tooltip in either view.
        EXPECT_TRUE(v.HScroll1->toolTip().isEmpty());
        EXPECT_TRUE(v.VScroll1->toolTip().isEmpty());
        EXPECT_TRUE(v.SSCommand1->toolTip().isEmpty());
        v.SSCommand1->click();
    }));
}

} // namespace
