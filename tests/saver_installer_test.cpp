/*
 * Tests drive the screen saver panel of the main form through its click and spin handlers. They
 * then check the message boxes the fixture records, the settings written under the saver's own INI
 * scope, and the file copied into a Windows folder inside the test tree. SetUp gives every test a
 * cleared saver settings store, that Windows folder, plenty of fake free space, two photos and a
 * saver program file, and then starts on disc. Clicks that must happen while the installer waits
 * on its copy job are queued with soon. Modal windows are driven through setModalHook.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/panels/copy_panel.h"
#include "main/panels/saver_panel.h"
#include "platform/controls.h"
#include "platform/file_faults.h"
#include "platform/file_service.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/settings_store.h"
#include "platform/windows_folder.h"
#include "support/fixture.h"
#include "support/free_space.h"
#include "support/hostile_files.h"
#include "support/unreadable_file.h"
#include "viewers/frmSlide.h"
#include "viewers/txtForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTimer>

#include <optional>

namespace {

// Application name the saver's settings are stored under: SetUp clears its INI file, setting()
// reads from it, and one test checks that the INI file name begins with it.
const QString SaverApp = QStringLiteral("SCRNSAVE: The Vexora Compendra 2001");

class SaverInstallerTest : public AppTest
{
protected:
    // The base SetUp runs first so that tree exists. The saver's settings are cleared so an
    // Interval or VexorasDir from an earlier test cannot leak in. The Windows folder is recorded
    // and created before startOnDisc, and 1,000,000 KB of fake free space keeps the copy offer
    // clear of any space refusal unless a test lowers it.
    void SetUp() override
    {
        AppTest::SetUp();
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexora"), SaverApp)
            .clear();
        vxp::saveSetting(AppTitle, QStringLiteral("Folders"), QStringLiteral("Windows"), windows());
        QDir().mkpath(windows());
        fakeFreeKB(1000000);
        // Two photos, used in the tests as 67PHOTO1.JPG and 67PHOTO2.JPG; the count of two is what
        // makes one failed copy read "1 of 2 files could not be copied."
        tree.addPhotos(QStringLiteral("67"), 2);
        // Its content "saver" is what installed() must return once the program file has been
        // copied into the Windows folder.
        tree.addProgramFile(QStringLiteral("Vexora2001.scr"), "saver");
        startOnDisc();
    }
    QString windows() const { return tree.root() + QStringLiteral("/My Windows"); }
    SaverPanel &panel() { return *form().pnlSSaver; }
    // Reads a key from the "Settings" section stored under SaverApp, where the installer writes
    // Interval and VexorasDir.
    static QString setting(const char *key)
    {
        return vxp::getSetting(SaverApp, QStringLiteral("Settings"), QLatin1String(key));
    }
    // Returns the copied saver's bytes as Latin-1 text, or an empty string when the file cannot be
    // opened, so an empty result means nothing was installed.
    QString installed() const
    {
        QFile file(windows() + QStringLiteral("/Vexora2001.scr"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    // Runs the action at the first turn of the event loop (inside the installer's wait).
    static void soon(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }
    // The photo folders as the screen saver finds them: local paths ending in a separator.
    QString programPhotos() const { return tree.programFolder() + QStringLiteral("/Vexoras/"); }
    // Both photo folders end in "/", so a test can append a photo name straight onto VexorasDir,
    // as the copy offer test does.
    QString discPhotos() const { return tree.discFolder() + QStringLiteral("/Vexoras/"); }
};

// Compared with EXPECT_EQ, so every CRLF and trailing space in this prompt must match what the
// installer shows.
const QString InstalledText
    = QStringLiteral("The Vexora Compendra Screen Saver has been installed!\r\n\r\n"
                     "If you have not already done so, you must now activate \r\n"
                     "the Vexora Compendra Screen Saver.\r\n\r\n"
                     "To do this follow these steps:\r\n"
                     "    1) Click the Start button on the Windows desktop \r\n"
                     "    2) Click the Settings button                    \r\n"
                     "    3) Click on Control Panel                       \r\n"
                     "    4) Double click on the Display icon             \r\n"
                     "    5) Select the Screen Saver tab                  \r\n"
                     "    6) Click the dropdown arrow to the left of the Settings button\r\n"
                     "    7) Select Vexora2001                           \r\n"
                     "    8) Click OK                            ");

// The Yes/No question shown before installing when no whole copy of the photos is on the hard
// disk.
const QString CopyOffer
    = QStringLiteral("To improve performance, the Vexora photos may be copied from\r\n"
                     "the Vexora Compendra CDROM to your hard drive before you install\r\n"
                     "the Vexora Compendra Screen Saver.\r\n\r\n"
                     "Would you like to copy the photos now?");

// Spinning up steps by 1,000 ms to 5,000 ms, then by 5,000 ms to 60,000 ms, and then wraps to
// 1,000 ms. The caption is built from whole seconds, e.g. 15000 gives "15 Seconds".
TEST_F(SaverInstallerTest, TheDelayLadder)
{
    form().mnuSaver_Click();
    EXPECT_FALSE(panel().isHidden());
    // 6,255 by 5,175 twips, 5 pixels below the photo's top (24), centred between the
    // window's left edge and the Exit button's right edge: (779 - 417) / 2.
    EXPECT_EQ(panel().geometry(), QRect(181, 29, 417, 345));
    EXPECT_EQ(S().SlideInterval, 1000);
    EXPECT_EQ(panel().panInterval->Caption(), QStringLiteral("1 Second"));
    EXPECT_EQ(panel().SSCommand6->Caption(), QStringLiteral("Cancel"));

    const int up[] = {2000,  3000,  4000,  5000,  10000, 15000, 20000, 25000,
                      30000, 35000, 40000, 45000, 50000, 55000, 60000, 1000};
    for (int expected : up) {
        panel().SpinInterval_SpinUp();
        EXPECT_EQ(S().SlideInterval, expected);
        EXPECT_EQ(panel().panInterval->Caption(),
                  QString::number(expected / 1000) + QStringLiteral(" Seconds"));
    }
    // After the wrap to 1000, spinning down walks the same ladder backwards: up[14] is 60000, down
    // to up[0], which is 2000.
    for (int i = 14; i >= 0; --i) {
        panel().SpinInterval_SpinDown();
        EXPECT_EQ(S().SlideInterval, up[i]);
    }
    panel().SpinInterval_SpinDown();
    EXPECT_EQ(S().SlideInterval, 1000);
    // One more spin down from 1000 wraps the other way, to the top of the ladder.
    panel().SpinInterval_SpinDown();
    EXPECT_EQ(panel().panInterval->Caption(), QStringLiteral("60 Seconds"));
}

// Seven spins from 1000 give 2000, 3000, 4000, 5000, 10000, 15000, 20000. After Cancel, reopening
// shows 1 Second again and installing writes 1, so spins made before a cancel are not kept.
TEST_F(SaverInstallerTest, ReopeningShowsTheDelayThatWillBeInstalled)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
    form().mnuSaver_Click();
    for (int i = 0; i < 7; ++i)
        panel().SpinInterval_SpinUp();
    EXPECT_EQ(panel().panInterval->Caption(), QStringLiteral("20 Seconds"));
    panel().SSCommand6_Click();
    EXPECT_TRUE(panel().isHidden());
    form().mnuSaver_Click();
    EXPECT_EQ(panel().panInterval->Caption(), QStringLiteral("1 Second"));
    panel().SSCommand4_Click();
    EXPECT_EQ(setting("Interval"), QStringLiteral("1"));
}

// With the photos already in the program folder there is exactly one box, the install notice. One
// spin gives 2000 ms, stored in whole seconds as "2". The panel stays open with its Cancel button
// now reading Exit.
TEST_F(SaverInstallerTest, PhotosOnTheHardDiskAreUsedWithoutAQuestion)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
    form().mnuSaver_Click();
    panel().SpinInterval_SpinUp();
    panel().SSCommand4_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, InstalledText);
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly);
    EXPECT_EQ(boxes()[0].title, AppTitle);
    EXPECT_EQ(setting("Interval"), QStringLiteral("2"));
    EXPECT_EQ(setting("VexorasDir"), programPhotos());
    EXPECT_EQ(installed(), QStringLiteral("saver"));
    EXPECT_EQ(panel().SSCommand6->Caption(), QStringLiteral("Exit"));
    EXPECT_FALSE(panel().isHidden());
    // The settings sit beside the program's own.
    const QString file
        = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexora"), SaverApp)
              .fileName();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(SaverApp));
}

TEST_F(SaverInstallerTest, TheCopyOfferAndItsOutcomes)
{
    struct Case
    {
        const char *name;
        int answer;
        qint64 freeKB;
        bool cancelPanel;
        bool program;
    };
    // The cases share one fixture and run in order. Each resets the boxes, the free space and the
    // next answer. "copied" comes last because it leaves photos in the program folder, which would
    // remove the copy offer from any later case.
    for (const Case c : {Case {"declined", vxp::vbNo, 1000000, false, false},
                         Case {"cancelled", vxp::vbYes, 1000000, true, false},
                         Case {"refused for space", vxp::vbYes, 10, false, false},
                         Case {"copied", vxp::vbYes, 1000000, false, true}}) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        fakeFreeKB(c.freeKB);
        answerNext(c.answer);
        form().mnuSaver_Click();
        // The progress panel is expected only after a yes with more than 38,000 KB free, so only
        // then is its button click queued to run inside the installer's wait. The 10 KB case is
        // refused before any panel appears.
        if (c.answer == vxp::vbYes && c.freeKB > 38000) {
            soon([this, c] {
                if (c.cancelPanel)
                    form().pnlProgress->cmdCancel_Click();
                else
                    form().pnlProgress->cmdCopy_Click();
            });
        }
        panel().SSCommand4_Click();
        ASSERT_FALSE(boxes().isEmpty());
        EXPECT_EQ(boxes()[0].prompt, CopyOffer);
        EXPECT_EQ(boxes()[0].style, vxp::vbYesNo | vxp::vbQuestion);
        // Whatever the copy's outcome, the last box is the install notice.
        EXPECT_EQ(boxes().last().prompt, InstalledText);
        EXPECT_FALSE(S().CopyBusy);
        // A folder that this system can open, holding the photos.
        EXPECT_EQ(setting("VexorasDir"), c.program ? programPhotos() : discPhotos());
        EXPECT_TRUE(QFileInfo::exists(setting("VexorasDir") + QStringLiteral("67PHOTO1.JPG")));
        EXPECT_EQ(QFileInfo::exists(tree.programFolder() + QStringLiteral("/Vexoras/67PHOTO1.JPG")),
                  c.program);
    }
}

// Photos in the program folder that a copy job left unfinished are never installed: found
// before the install, they bring the copy offer; left by the installer's own job, the
// disc's photos are installed instead.
TEST_F(SaverInstallerTest, ACopyThatIsNotWholeIsNeverInstalled)
{
    struct Case
    {
        const char *name;
        bool ownJob;
    };
    for (const Case c :
         {Case {"left by an earlier job", false}, Case {"left by its own job", true}}) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        // Each case starts with no photos in the program folder, so the copy offer is always
        // asked.
        QDir(tree.programFolder() + QStringLiteral("/Vexoras")).removeRecursively();
        if (c.ownJob) {
            // A folder stands where the second photo should go: that copy fails.
            QDir().mkpath(tree.programFolder() + QStringLiteral("/Vexoras/67PHOTO2.JPG"));
            answerNext(vxp::vbYes);
            soon([this] { form().pnlProgress->cmdCopy_Click(); });
        } else {
            tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
            // Marks the folder with a backslash path built on vxp::programFolder(). The offer is
            // then declined, so nothing completes the copy.
            vxp::markCopyIncomplete(vxp::programFolder() + QStringLiteral("\\Vexoras\\"));
            answerNext(vxp::vbNo);
        }
        form().mnuSaver_Click();
        panel().SSCommand4_Click();
        ASSERT_GE(boxes().size(), 2);
        EXPECT_EQ(boxes().first().prompt, CopyOffer);
        EXPECT_EQ(boxes().last().prompt, InstalledText);
        if (c.ownJob) {
            // The copy failure report comes just before the install notice.
            EXPECT_TRUE(boxes()[boxes().size() - 2].prompt.startsWith(
                QStringLiteral("1 of 2 files could not be copied.")));
        }
        // In both cases photo 1 is present in the program folder, yet the disc's folder is the one
        // installed.
        EXPECT_TRUE(QFileInfo::exists(programPhotos() + QStringLiteral("67PHOTO1.JPG")));
        EXPECT_EQ(setting("VexorasDir"), discPhotos());
        EXPECT_FALSE(S().CopyBusy);
    }
}

// The option is re-evaluated each time the panel opens: it is enabled only while ssVexoras holds a
// photo. Once chosen, it stays chosen after the photo is removed, even though it is disabled, and
// installing still writes the ssVexoras folder.
TEST_F(SaverInstallerTest, ThePlayListOption)
{
    form().mnuSaver_Click();
    EXPECT_FALSE(panel().Option1[1]->isEnabled());
    tree.addProgramFile(QStringLiteral("ssVexoras/67PHOTO1.JPG"), "listed");
    form().mnuSaver_Click();
    EXPECT_TRUE(panel().Option1[1]->isEnabled());
    panel().Option1[1]->setValue(true);
    QFile::remove(tree.programFolder() + QStringLiteral("/ssVexoras/67PHOTO1.JPG"));
    form().mnuSaver_Click();
    EXPECT_FALSE(panel().Option1[1]->isEnabled());
    EXPECT_TRUE(panel().Option1[1]->Value());
    panel().SSCommand4_Click();
    EXPECT_EQ(setting("VexorasDir"), tree.programFolder() + QStringLiteral("/ssVexoras/"));
}

// Without the program file, the only box is the error. Cancel is not turned into Exit, and nothing
// is copied.
TEST_F(SaverInstallerTest, AMissingScreenSaverIsReported)
{
    QFile::remove(tree.programFolder() + QStringLiteral("/Vexora2001.scr"));
    tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
    form().mnuSaver_Click();
    panel().SSCommand4_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.contains(QStringLiteral(" Unable to find Screen Saver.")));
    EXPECT_EQ(S().ErrorCode, QStringLiteral("ER049"));
    EXPECT_EQ(setting("Interval"), QStringLiteral("1"));
    EXPECT_EQ(panel().SSCommand6->Caption(), QStringLiteral("Cancel"));
    EXPECT_TRUE(installed().isEmpty());
}

// A copy of the screen saver that fails names its cause with the platform's reason: the
// Windows folder, or the screen saver in the program folder.
TEST_F(SaverInstallerTest, AFailedCopyNamesItsCauseWithItsReason)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
    // Two causes in turn: an unreadable saver, then a Windows folder that cannot be made.
    for (const bool unreadableSaver : {true, false}) {
        SCOPED_TRACE(unreadableSaver ? "a screen saver that cannot be read"
                                     : "a Windows folder that cannot be written");
        clearBoxes();
        // The guard lives in an optional so that only the first case makes the saver unreadable.
        // Resetting it after the click restores the file before the assertions and the next case.
        std::optional<UnreadableFile> unreadable;
        QString cause;
        if (unreadableSaver) {
            const QString saver = tree.programFolder() + QStringLiteral("/Vexora2001.scr");
            unreadable.emplace(saver);
            // The case proves nothing unless the file really became unreadable, so it stops here
            // otherwise.
            ASSERT_TRUE(unreadable->active());
            cause = QStringLiteral("The screen saver \"") + saver
                + QStringLiteral("\" cannot be read: ");
        } else {
            // A file stands where the Windows folder would have to be made.
            tree.addProgramFile(QStringLiteral("blocker"), "not a folder");
            const QString blocked = tree.programFolder() + QStringLiteral("/blocker/Windows");
            vxp::saveSetting(AppTitle, QStringLiteral("Folders"), QStringLiteral("Windows"),
                             blocked);
            cause = QStringLiteral("The Windows folder \"") + blocked
                + QStringLiteral("\" cannot be written: ");
        }
        form().mnuSaver_Click();
        panel().SSCommand4_Click();
        unreadable.reset();
        ASSERT_EQ(boxes().size(), 1);
        const QString prompt = boxes()[0].prompt;
        const QString head
            = QStringLiteral("The screen saver could not be installed.\r\n\r\n") + cause;
        EXPECT_TRUE(prompt.startsWith(head)) << prompt.toStdString();
        // Beyond the head, which ends in ": ", at least two more characters must follow, so a
        // reason is actually given.
        EXPECT_GT(prompt.size(), head.size() + 1) << "the reason is given";
        // Only one cause is named, and the not-found and disc wording of other failures does not
        // appear.
        EXPECT_EQ(prompt.count(QStringLiteral("cannot be")), 1);
        EXPECT_FALSE(prompt.contains(QStringLiteral("CDROM")));
        EXPECT_FALSE(prompt.contains(QStringLiteral("Unable to find Screen Saver")));
        EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbCritical);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra"));
        EXPECT_EQ(panel().SSCommand6->Caption(), QStringLiteral("Cancel"));
        // The form must be usable again after the error.
        EXPECT_TRUE(form().isEnabled());
        EXPECT_TRUE(installed().isEmpty());
    }
}

// A screen saver turned into a pipe while it is copied: the search for the failure's cause
// never waits on the pipe.
TEST_F(SaverInstallerTest, ASaverTurnedIntoAPipeDuringTheCopyIsNeverWaitedOn)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
    const QString saver = tree.programFolder() + QStringLiteral("/Vexora2001.scr");
    // Replaces the copy's write: the first write turns the saver into a FIFO and fails with EIO.
    // Opening a FIFO for reading blocks until a writer appears, so finishing this test at all
    // shows the cause search did not open it. The hook is cleared right after the click.
    vxp::setCopyWrite([&saver](int, const void *, size_t) -> ssize_t {
        makeFifo(saver);
        errno = EIO;
        return -1;
    });
    form().mnuSaver_Click();
    panel().SSCommand4_Click();
    vxp::setCopyWrite(nullptr);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(
        QStringLiteral("The screen saver could not be installed.\r\n\r\n")))
        << boxes()[0].prompt.toStdString();
    EXPECT_TRUE(installed().isEmpty());
}

// Each title must be bold and between 9 and 12 points, and must be drawn in red ink without dark
// pixels.
TEST_F(SaverInstallerTest, TheTitlesAreRedBoldTwelvePoint)
{
    form().mnuSaver_Click();
    for (QLabel *title : {panel().Label7, panel().Label8}) {
        SCOPED_TRACE(title->text().toStdString());
        EXPECT_TRUE(title->font().bold());
        // Twelve points, or a little less where a wide font has to fit the caption.
        EXPECT_LE(title->font().pointSizeF(), 12.0);
        EXPECT_GE(title->font().pointSizeF(), 9.0);
        // The top-left pixel is taken as the background each ink pixel is measured against.
        const QImage drawn = title->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor background = drawn.pixelColor(0, 0);
        int red = 0;
        int dark = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // Red ink keeps the red channel and takes away green and blue; dark ink
                // takes away red as well.
                if (c.red() < background.red() - 40)
                    ++dark;
                else if (c.green() < background.green() - 60)
                    ++red;
            }
        }
        EXPECT_GT(red, 30);
        EXPECT_EQ(dark, 0);
    }
}

// The slide window's five spins leave the shared interval at 10000 in both cases. The panel's
// caption and the installed Interval still follow the panel's own spins: none gives "1", two give
// 1000→2000→3000 and so "3".
TEST_F(SaverInstallerTest, TheSlideShowsDelayDoesNotChangeWhatThePanelInstalls)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), "copy");
    struct Case
    {
        int panelSpins;
        const char *caption;
        const char *interval;
    };
    for (const Case c : {Case {0, "1 Second", "1"}, Case {2, "3 Seconds", "3"}}) {
        SCOPED_TRACE(c.caption);
        form().mnuSaver_Click();
        for (int i = 0; i < c.panelSpins; ++i)
            panel().SpinInterval_SpinUp();
        // Runs when the slide window opens modally: it spins there, then exits so cmdSlide_Click
        // returns.
        vxp::setModalHook([](QWidget *window) {
            auto *slide = qobject_cast<frmSlide *>(window);
            ASSERT_NE(slide, nullptr);
            for (int i = 0; i < 5; ++i)
                slide->SpinInterval_SpinUp();
            slide->cmdExit_Click();
        });
        form().cmdSlide_Click();
        // Cleared so later modal windows in the loop and the test are not driven by this hook.
        vxp::setModalHook({});
        EXPECT_EQ(S().SlideInterval, 10000);
        EXPECT_EQ(panel().panInterval->Caption(), QLatin1String(c.caption));
        panel().SSCommand4_Click();
        EXPECT_EQ(setting("Interval"), QLatin1String(c.interval));
    }
}

TEST_F(SaverInstallerTest, TheHelpTextIsShownInTheViewer)
{
    // A minimal RTF file; the hook checks that the viewer shows just its plain text.
    tree.addFile(QStringLiteral("RichText/sshelp.rtf"),
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 How to install the saver.\\par}");
    bool shown = false;
    // Runs while the viewer is modal: it checks that the viewer is visible, its caption and its
    // text, then closes it so the help click returns.
    vxp::setModalHook([&](QWidget *window) {
        auto *viewer = qobject_cast<txtForm *>(window);
        ASSERT_NE(viewer, nullptr);
        shown = viewer->isVisible();
        EXPECT_EQ(viewer->Caption(),
                  QStringLiteral("The Vexora Compendra       Install Screen Saver Help"));
        EXPECT_EQ(viewer->rtbText->Text().trimmed(), QStringLiteral("How to install the saver."));
        viewer->SSCommand1_Click();
    });
    form().mnuSaver_Click();
    panel().SSCommand5_Click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(S().TextFile, QStringLiteral("E:\\richtext\\sshelp.rtf"));
    // Closing the viewer unloads it.
    EXPECT_FALSE(Windows::isLoaded<txtForm>());
    // Handles pending deleteLater requests, so the closed viewer is destroyed within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Without sshelp.rtf, the help button shows one error box, though the viewer's title has already
// been set.
TEST_F(SaverInstallerTest, TheHelpText)
{
    form().mnuSaver_Click();
    panel().SSCommand5_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.contains(
        QStringLiteral(" Unable to load 'Install Screen Saver Help' text file.")));
    EXPECT_EQ(S().TextTitle,
              QStringLiteral("The Vexora Compendra       Install Screen Saver Help"));
}

TEST_F(SaverInstallerTest, TheWindowsFolderDefaultsToAPerUserFolder)
{
    // With no saved setting, the default is built from XDG_DATA_HOME. The variable is pointed into
    // the tree only for the one call and restored straight after.
    vxp::deleteSetting(AppTitle, QStringLiteral("Folders"), QStringLiteral("Windows"));
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (tree.root() + QStringLiteral("/data")).toUtf8());
    const QString folder = vxp::windowsFolder();
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(folder, tree.root() + QStringLiteral("/data/vexora/Windows"));
    // The default folder is created, not only named.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A saved Windows setting takes precedence over the per-user default.
    vxp::saveSetting(AppTitle, QStringLiteral("Folders"), QStringLiteral("Windows"), windows());
    EXPECT_EQ(vxp::windowsFolder(), windows());
}

// A full disk refuses the copy with the number of bytes free, 0, and the disc's photos
// are installed.
TEST_F(SaverInstallerTest, AFullDiskRefusesTheCopyWithNoBytesFree)
{
    // Zero free KB yields three boxes: the offer, a refusal that reports 0 bytes free, and the
    // install notice. No progress panel opens, so no click needs queuing.
    fakeFreeKB(0);
    answerNext(vxp::vbYes);
    form().mnuSaver_Click();
    panel().SSCommand4_Click();
    ASSERT_EQ(boxes().size(), 3);
    EXPECT_EQ(boxes()[0].prompt, CopyOffer);
    EXPECT_TRUE(boxes()[1].prompt.contains(QStringLiteral("\r\nYou have:  0 bytes\r\n")))
        << boxes()[1].prompt.toStdString();
    EXPECT_EQ(boxes()[2].prompt, InstalledText);
    EXPECT_EQ(setting("VexorasDir"), discPhotos());
}

} // namespace
