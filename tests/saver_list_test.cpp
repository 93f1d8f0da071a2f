/*
 * Tests drive the screen-saver play-list window (frmSSPhoto) through the main window's handlers.
 * They check three things: the files left in the program folder's ssVexoras subfolder, the message
 * boxes the fixture records, and whether Add and Remove are enabled. The list window is opened by
 * a right click on the main picture, or the first year selection creates it hidden, and tests then
 * call its click handlers directly. Some tests run the list alongside a copy job. They use
 * zero-interval timers, which fire only once the job lets the event loop run, so the list is used
 * from inside the job.
 */
#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/photo_list.h"
#include "content/saver_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/panels/copy_panel.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/file_faults.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "support/fixture.h"
#include "support/free_space.h"
#include "support/hostile_files.h"
#include "support/read_only_folder.h"
#include "viewers/frmSSPhoto.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Fixture whose SetUp gives every test three 67 photos, two 68 photos and the program's own
// picture. Its helpers read the play-list folder and the list window's two buttons.
class SaverListTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 3);
        tree.addPhotos(QStringLiteral("68"), 2);
        tree.addProgramFile(QStringLiteral("graphics/ClassicVexoras.jpg"),
                            ContentTree::jpegBytes(QSize(20, 20), Qt::red));
        // The tree is filled before the start, so the application finds these files when it
        // starts.
        startOnDisc();
    }
    QString listFile(const QString &name) const
    {
        return tree.programFolder() + QStringLiteral("/ssVexoras/") + name;
    }
    QStringList listed() const
    {
        // Returns only file names, hidden ones included, sorted by name. Comparing this with a
        // one-element list therefore also proves that nothing else is in the folder. A folder that
        // does not exist gives an empty list.
        return QDir(tree.programFolder() + QStringLiteral("/ssVexoras"))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Add enabled, Remove enabled.
    static std::pair<bool, bool> buttons()
    {
        const frmSSPhoto &w = SaverPhotoList();
        // Pairs are compared whole, so one EXPECT_EQ checks both buttons at once.
        return {w.SSCommand7->isEnabled(), w.SSCommand8->isEnabled()};
    }
    // The first argument 2 is the button value that rightClick passes to the main picture's
    // mouse-down handler, which opens the list window in these tests.
    void rightClick() { form().Image4_MouseDown(2, 0, 10, 10); }
};

using Buttons = std::pair<bool, bool>;
// The two states these tests expect: a photo is either listed, so only Remove is enabled, or not
// listed, so only Add is enabled.
const Buttons AddOnly {true, false};
const Buttons RemoveOnly {false, true};

// With no year selected yet, the photo on show is the program's own picture. Add copies
// graphics/ClassicVexoras.jpg into the list under its own file name, and the year panel keeps its
// designed caption throughout.
TEST_F(SaverListTest, BeforeAnySelectionAddCopiesTheProgramsOwnPicture)
{
    rightClick();
    ASSERT_TRUE(Windows::isLoaded<SaverPhotoView>());
    frmSSPhoto &w = SaverPhotoList();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("The Vexora Compendra 2001"));
    EXPECT_EQ(buttons(), AddOnly);
    EXPECT_EQ(form().panYear->Caption(), QStringLiteral("panYear"));

    // After Add the same photo is listed, so the buttons flip to Remove only, and exactly one OK
    // box with an exclamation mark reports the copy.
    w.SSCommand7_Click();
    EXPECT_EQ(listed(), QStringList {QStringLiteral("ClassicVexoras.jpg")});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Photo Successfully Copied!"));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbExclamation);
    EXPECT_EQ(boxes()[0].title, AppTitle);
    EXPECT_EQ(buttons(), RemoveOnly);
    EXPECT_EQ(form().panYear->Caption(), QStringLiteral("panYear"));
}

// The list first appears on the main window's screen where it hides none of the main
// window's menus and buttons.
TEST_F(SaverListTest, TheListFirstAppearsClearOfTheMainWindowsMenusAndButtons)
{
    // One screen set-up: a trace name, the available screen area, and an optional saved
    // main-window rectangle.
    struct Case
    {
        const char *name;
        QRect area;
        QRect stored; // twips; empty for a first run
    };
    // The third case saves a main-window position moved right, so the list must also stay clear
    // when the main window is not at its default place.
    const Case cases[] = {
        {"800 by 600", QRect(0, 0, 800, 600), QRect()},
        {"1024 by 768", QRect(0, 0, 1024, 768), QRect()},
        {"designed size, moved right", QRect(0, 0, 1024, 768), QRect(3000, 1500, 12060, 8385)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from reset state and sets the screen area before the main window
        // starts, so the window placement uses that area.
        App::reset();
        vxp::setAvailableAreaOverride(c.area);
        // An empty rectangle stands for a first run: no settings are written, and the main window
        // uses its default placement.
        if (!c.stored.isEmpty()) {
            const auto store = [](const char *key, int value) {
                vxp::saveSetting(AppTitle, QStringLiteral("Settings"), QLatin1String(key),
                                 QString::number(value));
            };
            store("MainLeft", c.stored.x());
            store("MainTop", c.stored.y());
            store("MainWidth", c.stored.width());
            store("MainHeight", c.stored.height());
        }
        Form1 &f = startOnDisc();
        rightClick();
        const frmSSPhoto &w = SaverPhotoList();
        ASSERT_TRUE(w.isVisible());
        // frameGeometry includes the title bar and borders, so these count as covering a control
        // too.
        const QRect list = w.frameGeometry();
        EXPECT_TRUE(c.area.contains(list));
        QStringList hidden;
        // Collects every visible menu bar or button of the main window whose on-screen rectangle
        // meets the list's frame. Each one is named by object and class name, so a failure shows
        // which control is covered.
        for (const QWidget *control : f.findChildren<QWidget *>()) {
            const bool menuOrButton = qobject_cast<const QMenuBar *>(control)
                || qobject_cast<const QAbstractButton *>(control);
            if (menuOrButton && control->isVisible()
                && list.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
                hidden << control->objectName() + QLatin1Char(' ')
                        + QLatin1String(control->metaObject()->className());
        }
        EXPECT_EQ(hidden, QStringList());
        // Unloading and flushing the deferred deletes means the next case's right click builds a
        // fresh list window at its first position.
        Windows::unload<SaverPhotoView>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SaverListTest, TheButtonsFollowThePhotoWhetherShownOrNot)
{
    // Selecting the first year shows 67PHOTO1.JPG. The list window exists from this point, but it
    // is not shown.
    form().cmdYR_Click(1);
    // The first selection created the window, hidden.
    ASSERT_TRUE(Windows::isLoaded<SaverPhotoView>());
    EXPECT_FALSE(SaverPhotoList().isVisible());
    EXPECT_EQ(buttons(), AddOnly);
    // TargetFile uses backslashes under vxp::programFolder(), while listed() reads the same folder
    // through the test tree's forward-slash path.
    EXPECT_EQ(S().TargetFile, vxp::programFolder() + QStringLiteral("\\ssVexoras\\67PHOTO1.JPG"));

    rightClick();
    SaverPhotoList().SSCommand7_Click();
    EXPECT_EQ(listed(), QStringList {QStringLiteral("67PHOTO1.JPG")});
    // SSCommand9 closes and unloads the list window. Each later buttons() call goes through
    // SaverPhotoList() while nothing is visible.
    SaverPhotoList().SSCommand9_Click();
    EXPECT_FALSE(Windows::isLoaded<SaverPhotoView>());

    struct Step
    {
        bool forward;
        Buttons expected;
    };
    // 67PHOTO1 is listed: after the selection photo 2, 3, 1 (wrap), then back to 3.
    for (const Step &step : {Step {true, AddOnly}, Step {true, AddOnly}, Step {true, RemoveOnly},
                             Step {false, AddOnly}}) {
        if (step.forward)
            form().SpinButton1_SpinUp();
        else
            form().SpinButton1_SpinDown();
        // Traces the current photo path, so a failure names the photo whose buttons were wrong.
        SCOPED_TRACE(S().CurrentPhotoPath.toStdString());
        EXPECT_FALSE(SaverPhotoList().isVisible());
        EXPECT_EQ(buttons(), step.expected);
    }
}

// Lists photos 1 and 2 of 67, then removes one and clears the list, checking files, boxes and
// button states at each step.
TEST_F(SaverListTest, RemoveAndRemoveAll)
{
    form().cmdYR_Click(1);
    rightClick();
    frmSSPhoto &w = SaverPhotoList();
    w.SSCommand7_Click();
    form().SpinButton1_SpinUp();
    w.SSCommand7_Click();
    EXPECT_EQ(listed().size(), 2);
    clearBoxes();

    // Remove acts on the photo now shown, photo 2, so photo 1 stays listed, and the progress gauge
    // drops back to zero.
    w.SSCommand8_Click();
    EXPECT_EQ(listed(), QStringList {QStringLiteral("67PHOTO1.JPG")});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Photo Successfully Removed!"));
    EXPECT_EQ(buttons(), AddOnly);
    EXPECT_EQ(w.ProgressGuage->FloodPercent(), 0);
    // Removing what is already gone is no failure.
    w.SSCommand8_Click();
    // The second Remove of a file that is already gone still gives a box, for two in all.
    EXPECT_EQ(boxes().size(), 2);

    clearBoxes();
    // Only the first Remove all question is answered No, so nothing is deleted. The three boxes
    // are the declined question, the accepted question and the success message, and the list then
    // ends empty.
    answerNext(vxp::vbNo);
    w.SSCommand2_Click();
    EXPECT_EQ(listed().size(), 1);
    w.SSCommand2_Click();
    ASSERT_EQ(boxes().size(), 3);
    EXPECT_EQ(boxes()[1].prompt,
              QStringLiteral("Would you like to remove all photos from the "
                             "Vexora Compendra Screen Saver list?"));
    EXPECT_EQ(boxes()[1].style, vxp::vbYesNo | vxp::vbQuestion);
    EXPECT_EQ(boxes()[2].prompt,
              QStringLiteral("All Photos Successfully Removed!\r\n\r\nYou must re-install The "
                             "Vexora Compendra Screen Saver \r\nif you have previously installed "
                             "it to play Selected Photos."));
    EXPECT_EQ(boxes()[2].style, vxp::vbOKOnly);
    EXPECT_TRUE(listed().isEmpty());
    // Remove all disables itself, and a later Add does not enable it again. Only a freshly built
    // window does.
    EXPECT_FALSE(w.SSCommand2->isEnabled());

    w.SSCommand7_Click();
    EXPECT_EQ(listed().size(), 1);
    EXPECT_FALSE(w.SSCommand2->isEnabled());
    // A new window starts with every button as designed.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(Windows::isLoaded<SaverPhotoView>());
    rightClick();
    EXPECT_TRUE(SaverPhotoList().SSCommand2->isEnabled());
}

// Here the Add is made on the window that the year selection created hidden, with no right click
// first. The box must not claim success, and the buttons stay Add only.
TEST_F(SaverListTest, AMissingListFolderIsReportedNotCelebrated)
{
    form().cmdYR_Click(1);
    frmSSPhoto &w = SaverPhotoList();
    w.SSCommand7_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_NE(boxes()[0].prompt, QStringLiteral("Photo Successfully Copied!"));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly);
    EXPECT_EQ(buttons(), AddOnly);
}

TEST_F(SaverListTest, HelpAndClipboard)
{
    form().cmdYR_Click(2);
    rightClick();
    frmSSPhoto &w = SaverPhotoList();
    // SSCommand1 shows the help text as a single OK box.
    w.SSCommand1_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("Use this form to add or remove Vexora photos from the\r\n"
                             "Vexora Compendra Screen Saver play list. Pick and choose\r\n"
                             "whatever photos that you would like to include.\r\n\r\n"
                             "Select the Install Screen Saver option under the File menu\r\n"
                             "to configure the Screen Saver to recognize selected photos.\r\n\r\n"
                             "If you remove all photos, remember to re-install the \r\n"
                             "Screen Saver and choose the Select All Photos option."));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly);

    // SSCommand3 copies the main window's photo, not the list's own Picture1. The two differ in
    // size, which tells them apart.
    w.SSCommand3_Click();
    EXPECT_EQ(vxp::clipboardImage().size(), form().Image4->Picture().size());
    EXPECT_NE(vxp::clipboardImage().size(), w.Picture1->Picture().size());
}

TEST_F(SaverListTest, TheSlideShowClosesTheList)
{
    form().cmdYR_Click(1);
    rightClick();
    // QPointer becomes null once the window is deleted, so the check does not touch freed memory.
    QPointer<frmSSPhoto> shown = &SaverPhotoList();
    form().cmdSlide_Click();
    // The close is a deferred delete, so posted deletes are sent before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    // The slide show's load made a new one, hidden, for its buttons.
    EXPECT_FALSE(SaverPhotoList().isVisible());
}

TEST_F(SaverListTest, ClosingTheListDuringACopyJobLeavesTheMainWindowDisabled)
{
    // Plenty of faked free space and an 80000-byte file make the job copy in chunks and let the
    // event loop run between them.
    fakeFreeKB(1000000);
    tree.addFile(QStringLiteral("Vexoras/69BIG.JPG"), QByteArray(80000, 'x'));
    form().cmdYR_Click(1);
    rightClick();
    bool enabledAfterClose = true;
    bool secondJobStarted = false;
    QTimer closer;
    closer.setSingleShot(true);
    // Runs inside the copy job's event loop. Closing the list there must not enable the main
    // window again, and a second Copy started then must not run, which shows as no new box.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        SaverPhotoList().SSCommand9_Click();
        enabledAfterClose = form().isEnabled();
        const int before = int(boxes().size());
        form().mnuCopy_Click();
        form().pnlProgress->cmdCopy_Click();
        secondJobStarted = boxes().size() != before;
    });
    closer.start(0);
    form().mnuCopy_Click();
    form().pnlProgress->cmdCopy_Click();
    EXPECT_FALSE(enabledAfterClose);
    EXPECT_FALSE(secondJobStarted);
    // Once the job itself ends, the main window is enabled again.
    EXPECT_TRUE(form().isEnabled());
}

// An Add made while a photo job lets the event loop in halfway through a photo copies into
// the play list only, and the job goes on into its own folder: every photo arrives whole, the
// Add's copy lands in the list, and nothing else is written anywhere.
TEST_F(SaverListTest, AnAddDuringACopyJobKeepsToThePlayList)
{
    fakeFreeKB(1000000);
    // Three whole chunks: the job yields halfway through this photo.
    tree.addFile(QStringLiteral("Vexoras/69BIG.JPG"), QByteArray(80000, 'x'));
    QDir().mkpath(tree.programFolder() + QStringLiteral("/ssVexoras"));
    form().cmdYR_Click(1);
    rightClick();
    // entry is the photo the Add will copy. Its path is compared later with what the copy hook
    // recorded.
    const SaverEntry entry = vxc::CurrentSaverEntry();
    ASSERT_EQ(entry.name, QStringLiteral("67PHOTO1.JPG"));
    const QStringList disc = treeSnapshot(tree.discFolder());
    // Expected program folder is the current snapshot plus every disc line under Vexoras, which is
    // the job's copy. The Add's photo line is added again with an "ss" prefix, so
    // Vexoras/67PHOTO1.JPG:... becomes ssVexoras/67PHOTO1.JPG:... in the list.
    QStringList expected = treeSnapshot(tree.programFolder());
    // The copies carry the disc's names and bytes: the job's whole photo folder, and the
    // Add's one photo in the list.
    for (const QString &line : disc) {
        if (line.startsWith(QStringLiteral("Vexoras")))
            expected.append(line);
        // The ':' after the name keeps a longer name that starts with the same text from matching.
        if (line.startsWith(QStringLiteral("Vexoras/") + entry.name + QLatin1Char(':')))
            expected.append(QStringLiteral("ss") + line);
    }
    expected.sort();

    QStringList written;
    // The hook records the target path of each copy as it finishes, so duplicates or stray targets
    // show up.
    vxp::setCopyWrittenHook([&written](const QString &target) { written.append(target); });
    vxp::SSPanel *fileGauge = form().pnlProgress->ProgressGuage;
    bool added = false;
    QTimer adder;
    QObject::connect(&adder, &QTimer::timeout, [&] {
        // Adds only once, and only while the job runs with the file gauge strictly between 0 and
        // 100, that is, part-way through a photo.
        const int fill = fileGauge->FloodPercent();
        if (added || !CopyJobRunning() || fill <= 0 || fill >= 100)
            return;
        added = true;
        SaverPhotoList().SSCommand7_Click();
    });
    adder.start(0);
    form().mnuCopy_Click();
    form().pnlProgress->cmdCopy_Click();
    adder.stop();

    ASSERT_TRUE(added);
    // Exactly two boxes in this order: the Add's success first, then the job's.
    EXPECT_EQ(boxTexts(),
              (QStringList {QStringLiteral("Photo Successfully Copied!"),
                            QStringLiteral("Photos successfully copied!\r\n")}));
    EXPECT_EQ(treeSnapshot(tree.programFolder()), expected);
    EXPECT_EQ(treeSnapshot(tree.discFolder()), disc);
    EXPECT_TRUE(HardDiskCopyComplete(true));
    EXPECT_EQ(buttons(), RemoveOnly);
    // Each copy was finished under its own name, once.
    const QString copies = vxp::programFolder() + QStringLiteral("\\Vexoras\\");
    QStringList finished;
    // Builds the finished targets in vxp::programFolder() backslash form, one per disc photo plus
    // the Add's target. Both lists are sorted, so the order of completion does not matter, while a
    // copy finished twice would still show.
    for (const QString &name :
         QDir(tree.discFolder() + QStringLiteral("/Vexoras")).entryList(QDir::Files))
        finished.append(copies + name);
    finished.append(entry.path);
    finished.sort();
    written.sort();
    EXPECT_EQ(written, finished);
}

// A photo large enough to move the gauge: Remove and Remove all empty it again.
TEST_F(SaverListTest, RemovingEmptiesTheGauge)
{
    // The pixel formulas give varied content, so the JPEG at quality 95 stays above the 10000
    // bytes the assertion needs to move the gauge.
    QImage noise(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "JPG", 95);
    ASSERT_GT(bytes.size(), 10000);
    tree.addFile(QStringLiteral("Vexoras/69LARGE.JPG"), bytes);
    QDir().mkpath(tree.programFolder() + QStringLiteral("/ssVexoras"));
    // The photo list is rebuilt after adding the file. Year button 3 then selects 69, whose only
    // photo is 69LARGE.JPG.
    BuildPhotoList();
    form().cmdYR_Click(3);
    rightClick();
    frmSSPhoto &w = SaverPhotoList();

    w.SSCommand7_Click();
    ASSERT_EQ(listed(), QStringList {QStringLiteral("69LARGE.JPG")});
    // Above half full shows the gauge really moved, so the later zero proves that Remove reset it.
    ASSERT_GT(w.ProgressGuage->FloodPercent(), 50);
    w.SSCommand8_Click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(w.ProgressGuage->FloodPercent(), 0);

    w.SSCommand7_Click();
    ASSERT_GT(w.ProgressGuage->FloodPercent(), 50);
    w.SSCommand2_Click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(w.ProgressGuage->FloodPercent(), 0);
}

// A photo's name is one name: a "*" in it is a character like any other, never a pattern.
TEST_F(SaverListTest, ANameWithAStarIsOneName)
{
    tree.addPhoto(QStringLiteral("67MX*001.JPG"));
    tree.addPhoto(QStringLiteral("67MXA001.JPG"));
    QDir().mkpath(tree.programFolder() + QStringLiteral("/ssVexoras"));
    BuildPhotoList();
    form().cmdYR_Click(1);
    rightClick();
    frmSSPhoto &w = SaverPhotoList();
    // The star photo is the one shown first.
    ASSERT_EQ(vxc::CurrentSaverEntry().name, QStringLiteral("67MX*001.JPG"));
    EXPECT_EQ(buttons(), AddOnly);
    w.SSCommand7_Click();
    // Moves to 67MXA001.JPG, which a pattern match on the first name would count as already
    // listed.
    form().SpinButton1_SpinUp();
    // The other photo is not in the list, whatever the first one's name would match.
    EXPECT_EQ(buttons(), AddOnly);
    w.SSCommand7_Click();
    ASSERT_EQ(listed(),
              (QStringList {QStringLiteral("67MX*001.JPG"), QStringLiteral("67MXA001.JPG")}));

    // Back on the star photo, Remove must delete that file only and leave 67MXA001.JPG in place.
    form().SpinButton1_SpinDown();
    EXPECT_EQ(buttons(), RemoveOnly);
    clearBoxes();
    w.SSCommand8_Click();
    EXPECT_EQ(listed(), QStringList {QStringLiteral("67MXA001.JPG")});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Photo Successfully Removed!"));
    EXPECT_EQ(buttons(), AddOnly);
    form().SpinButton1_SpinUp();
    EXPECT_EQ(buttons(), RemoveOnly);
}

// A photo that cannot be deleted stays in the list, and no message says it was removed.
TEST_F(SaverListTest, APhotoThatCannotBeRemovedStaysListed)
{
    QDir().mkpath(tree.programFolder() + QStringLiteral("/ssVexoras"));
    form().cmdYR_Click(1);
    rightClick();
    frmSSPhoto &w = SaverPhotoList();
    w.SSCommand7_Click();
    ASSERT_EQ(listed(), QStringList {QStringLiteral("67PHOTO1.JPG")});
    clearBoxes();
    {
        // The folder is read-only only inside this block. Where the platform cannot do this, the
        // test is skipped.
        ReadOnlyFolder readOnly(tree.programFolder() + QStringLiteral("/ssVexoras"));
        if (!readOnly.active())
            GTEST_SKIP() << "no way to make the play-list folder read-only here";
        w.SSCommand8_Click();
        // Queues Yes, so Remove all really tries to delete.
        answerNext(vxp::vbYes);
        w.SSCommand2_Click();
    }
    EXPECT_EQ(listed(), QStringList {QStringLiteral("67PHOTO1.JPG")});
    // The three boxes are the failed Remove's message, the Remove all question, and a result that
    // does not claim success.
    ASSERT_EQ(boxes().size(), 3);
    EXPECT_NE(boxes()[0].prompt, QStringLiteral("Photo Successfully Removed!"));
    EXPECT_EQ(boxes()[1].style, vxp::vbYesNo | vxp::vbQuestion);
    EXPECT_FALSE(boxes()[2].prompt.startsWith(QStringLiteral("All Photos Successfully Removed!")));
    // The buttons say what the list holds.
    EXPECT_EQ(buttons(), RemoveOnly);

    // Once the folder can be written again, Remove works.
    clearBoxes();
    // The block has ended, so the folder is writable again and the same Remove now deletes the
    // file.
    w.SSCommand8_Click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(boxes().value(0).prompt, QStringLiteral("Photo Successfully Removed!"));
}

} // namespace
