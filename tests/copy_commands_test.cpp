/*
 * Tests the main form's copy and removal commands: copying the disc's photos or movies into the
 * program folder through the copy panel, and removing those copies again. The fixture fakes ample
 * free space, puts three photos with lower-case names on the disc and starts the program.
 * copyPhotos opens the panel and runs the job, which lets the event loop in while it works and
 * returns when it is over. The checks cover arriving files, the recorded message boxes, S()
 * (PhotoRoot moves to the program folder only after a whole copy) and HardDiskCopyComplete, the
 * mark of a whole copy. Program end surfaces as a ProgramEnded exception.
 */
#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "content/saver_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/panels/copy_panel.h"
#include "platform/file_faults.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "support/deadline.h"
#include "support/fixture.h"
#include "support/free_space.h"
#include "support/hostile_files.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Byte i is seed plus i mod 19, so bytesOf(3, 'a') is "abc". Files of different seeds differ, and
// a copy can be compared byte for byte.
QByteArray bytesOf(qint64 size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 19);
    return bytes;
}

class CopyCommandsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // This reports enough free space for every job unless a test lowers it.
        fakeFreeKB(1000000);
        // Lower-case names on the disc; the copies carry upper-case ones.
        tree.addFile(QStringLiteral("Vexoras/67one.jpg"), bytesOf(60000, 'a'));
        // The three sizes are 60000, 1000 and 26000 bytes.
        tree.addFile(QStringLiteral("Vexoras/67two.jpg"), bytesOf(1000, 'b'));
        tree.addFile(QStringLiteral("Vexoras/68one.jpg"), bytesOf(26000, 'c'));
        startOnDisc();
    }
    CopyPanel &panel() { return *form().pnlProgress; }
    QString programFile(const QString &relative) const
    {
        return tree.programFolder() + QLatin1Char('/') + relative;
    }
    QByteArray disc(const QString &relative) const
    {
        QFile file(tree.discFolder() + QLatin1Char('/') + relative);
        // A file that cannot be opened reads as empty, so a missing copy fails any comparison with
        // real content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray program(const QString &relative) const
    {
        QFile file(programFile(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void copyPhotos()
    {
        form().mnuCopy_Click();
        // mnuCopy_Click prepares the panel for photos, and cmdCopy_Click runs the whole job before
        // it returns.
        panel().cmdCopy_Click();
    }
};

TEST_F(CopyCommandsTest, CopyingPhotosMovesBrowsingToTheCopies)
{
    panel().Text1->setText(QStringLiteral("old"));
    form().mnuCopy_Click();
    // Opening the panel replaces any old text in the file box with a single space.
    EXPECT_EQ(panel().Text1->text(), QStringLiteral(" "));
    EXPECT_FALSE(panel().isHidden());
    EXPECT_TRUE(S().CopyPhotos);

    bool disabledDuringJob = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { disabledDuringJob = disabledDuringJob || !form().isEnabled(); });
    probe.start(0);
    panel().cmdCopy_Click();
    probe.stop();

    EXPECT_TRUE(disabledDuringJob);
    // After the job the form must be enabled again.
    EXPECT_TRUE(form().isEnabled());
    EXPECT_TRUE(panel().isHidden());
    EXPECT_FALSE(S().CopyBusy);
    for (const char *name : {"67ONE.JPG", "67TWO.JPG", "68ONE.JPG"})
        EXPECT_TRUE(
            QFileInfo::exists(programFile(QStringLiteral("Vexoras/") + QLatin1String(name))));
    // The copy carries the upper-case name but holds the disc file's bytes.
    EXPECT_EQ(program(QStringLiteral("Vexoras/67ONE.JPG")),
              disc(QStringLiteral("Vexoras/67one.jpg")));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Photos successfully copied!\r\n"));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbExclamation);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra"));
    EXPECT_EQ(panel().ProgressGuage2->Caption(), QStringLiteral("100"));
    // After a whole copy, browsing switches from the disc to the program folder.
    EXPECT_EQ(S().PhotoRoot, vxp::programFolder());
    EXPECT_EQ(S().PhotoCount, 3);
    EXPECT_TRUE(S().PhotoFiles.at(1).startsWith(vxp::programFolder()));
    EXPECT_TRUE(HardDiskCopyComplete(true));
}

TEST_F(CopyCommandsTest, NamesInEitherLetterCaseArriveAndReplaceEarlierCopiesWhole)
{
    // One photo listed in the letters the disc holds, the others only in other letters.
    tree.addFile(QStringLiteral("Vexoras/69EXACT.JPG"), bytesOf(30000, 'e'));
    // An earlier copy under a mixed-case name must be overwritten in place and not be joined by a
    // separate 67ONE.JPG.
    tree.addProgramFile(QStringLiteral("Vexoras/67One.Jpg"), "an earlier copy");
    // Browsing is pointed back at the disc and the list rebuilt, so that 69EXACT.JPG is part of
    // the job.
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    copyPhotos();
    // The folder is there already: the repeat question, then the notice.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1].prompt, QStringLiteral("Photos successfully copied!\r\n"));
    EXPECT_EQ(program(QStringLiteral("Vexoras/69EXACT.JPG")), bytesOf(30000, 'e'));
    EXPECT_EQ(program(QStringLiteral("Vexoras/67One.Jpg")),
              disc(QStringLiteral("Vexoras/67one.jpg")));
    EXPECT_EQ(program(QStringLiteral("Vexoras/68ONE.JPG")),
              disc(QStringLiteral("Vexoras/68one.jpg")));
    QStringList copies = QDir(programFile(QStringLiteral("Vexoras")))
                             .entryList(QDir::Files | QDir::Hidden | QDir::System);
    copies.sort();
    EXPECT_EQ(copies,
              (QStringList {QStringLiteral("67One.Jpg"), QStringLiteral("67TWO.JPG"),
                            QStringLiteral("68ONE.JPG"), QStringLiteral("69EXACT.JPG")}));
    // The disc's own file is left untouched.
    EXPECT_EQ(disc(QStringLiteral("Vexoras/69EXACT.JPG")), bytesOf(30000, 'e'));
    EXPECT_TRUE(HardDiskCopyComplete(true));
}

TEST_F(CopyCommandsTest, AJobRepaintsOnlyItsFileBoxAndGauges)
{
    // The 300000-byte file keeps the job running through many event-loop turns, so any repeated
    // repaint would show in the counts.
    tree.addFile(QStringLiteral("Vexoras/67big.jpg"), bytesOf(300000, 'z'));
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    form().mnuCopy_Click();
    // The panel's first paints are flushed before the filters are installed, so only paints during
    // the job are counted.
    QCoreApplication::processEvents();
    // Paints of the panel's still parts while the job runs; the panel itself is never held
    // back, only its file box and gauges.
    struct PaintCounter : QObject
    {
        QStringList painted;
        // Each paint is recorded by class name, and returning false lets it go through.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted.append(QString::fromLatin1(watched->metaObject()->className()));
            return false;
        }
    } counter;
    for (QWidget *still :
         {static_cast<QWidget *>(panel().Image1), static_cast<QWidget *>(panel().Label2)})
        still->installEventFilter(&counter);
    bool panelHeldBack = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { panelHeldBack = panelHeldBack || !panel().updatesEnabled(); });
    probe.start(0);
    panel().cmdCopy_Click();
    probe.stop();
    // Each still part paints when the window turns disabled for the job and, when a frame
    // falls before the call returns, once more as it turns enabled again: never more,
    // however many frames the job takes.
    EXPECT_LE(counter.painted.count(QStringLiteral("vxp::ImageBox")), 2)
        << counter.painted.join(',').toStdString();
    EXPECT_LE(counter.painted.count(QStringLiteral("QLabel")), 2)
        << counter.painted.join(',').toStdString();
    EXPECT_FALSE(panelHeldBack);
    for (QWidget *control :
         {static_cast<QWidget *>(panel().Text1), static_cast<QWidget *>(panel().ProgressGuage),
          static_cast<QWidget *>(panel().ProgressGuage2)})
        EXPECT_TRUE(control->updatesEnabled()) << control->objectName().toStdString();
    // The large file arrives whole.
    EXPECT_EQ(program(QStringLiteral("Vexoras/67BIG.JPG")), bytesOf(300000, 'z'));
}

TEST_F(CopyCommandsTest, TheFileBoxNamesTheFileInHandWheneverItPaints)
{
    form().mnuCopy_Click();
    QCoreApplication::processEvents();
    struct PaintProbe : QObject
    {
        QStringList stale;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The cast holds because the filter is installed on Text1 only.
            const QString shown = static_cast<QLineEdit *>(watched)->text();
            // Each paint during the job must show exactly S().SourceFile, the file being copied.
            if (event->type() == QEvent::Paint && CopyJobRunning() && shown != S().SourceFile)
                stale.append(shown + QStringLiteral(" for ") + S().SourceFile);
            return false;
        }
    } probe;
    panel().Text1->installEventFilter(&probe);
    panel().cmdCopy_Click();
    // Events still queued after the job are flushed before the filter is removed.
    QCoreApplication::processEvents();
    panel().Text1->removeEventFilter(&probe);
    EXPECT_EQ(probe.stale, QStringList());
    // The last file with a whole chunk; the one-chunk-short file in between never shows.
    EXPECT_EQ(panel().Text1->text(), S().DiscRoot + QStringLiteral("\\Vexoras\\68ONE.JPG"));
}

TEST_F(CopyCommandsTest, TheRepeatCopyQuestionDecides)
{
    // A first whole copy creates the folder, so the next job asks the repeat question. One copy is
    // then deleted and another changed, so that a repeat can be seen.
    copyPhotos();
    QFile::remove(programFile(QStringLiteral("Vexoras/67TWO.JPG")));
    tree.addProgramFile(QStringLiteral("Vexoras/67ONE.JPG"), "changed");
    // The whole copy moved PhotoRoot away from the disc, so it is pointed back and the list
    // rebuilt.
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    clearBoxes();

    // Cancel: nothing is copied, the buttons wait for the next time.
    answerNext(vxp::vbCancel);
    copyPhotos();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("These files have already been copied\r\nto your "
                             "hard drive.\r\n\r\nWould you like to copy them "
                             "again?"));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKCancel | vxp::vbQuestion);
    EXPECT_EQ(boxes()[0].title, AppTitle);
    EXPECT_TRUE(S().CopyDeclined);
    EXPECT_TRUE(panel().isHidden());
    EXPECT_TRUE(panel().cmdCopy->isEnabled());
    EXPECT_TRUE(panel().cmdCancel->isEnabled());
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    // After Cancel the changed copy stays as it is.
    EXPECT_EQ(program(QStringLiteral("Vexoras/67ONE.JPG")), QByteArray("changed"));

    // OK: every file is written again.
    clearBoxes();
    // With no answer set, the question is answered OK, giving two boxes: the question and the
    // success notice.
    copyPhotos();
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_EQ(program(QStringLiteral("Vexoras/67ONE.JPG")),
              disc(QStringLiteral("Vexoras/67one.jpg")));
    EXPECT_TRUE(QFileInfo::exists(programFile(QStringLiteral("Vexoras/67TWO.JPG"))));
}

TEST_F(CopyCommandsTest, AJobWithFailuresSaysSoOnceAndKeepsBrowsingTheDisc)
{
    // A folder stands where one copy should go.
    QDir().mkpath(programFile(QStringLiteral("Vexoras/67TWO.JPG")));
    copyPhotos();
    // The repeat-copy question (the folder exists), then one message for the job.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[1].prompt.startsWith(QStringLiteral("1 of 3 files could not be copied.")));
    EXPECT_TRUE(boxes()[1].prompt.contains(QStringLiteral("E:\\Vexoras\\67TWO.JPG")));
    EXPECT_FALSE(boxes()[1].prompt.contains(QStringLiteral("successfully")));
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly | vxp::vbCritical);
    // After a failed job, browsing stays on the disc and the copies are not marked whole.
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    EXPECT_FALSE(HardDiskCopyComplete(true));
    EXPECT_TRUE(form().isEnabled());
    EXPECT_EQ(program(QStringLiteral("Vexoras/68ONE.JPG")),
              disc(QStringLiteral("Vexoras/68one.jpg")));
    // Only regular files are listed, so the obstacle directory is left out.
    EXPECT_EQ(QDir(programFile(QStringLiteral("Vexoras"))).entryList(QDir::Files),
              (QStringList {QStringLiteral("67ONE.JPG"), QStringLiteral("68ONE.JPG")}));
}

TEST_F(CopyCommandsTest, TheDiscTakenAwayDuringTheJobFailsTheRestCleanly)
{
    QTimer remover;
    remover.setSingleShot(true);
    // The disc folder is renamed at the first event-loop turn, which falls while the first file is
    // being copied.
    QObject::connect(&remover, &QTimer::timeout, [this] {
        QDir().rename(tree.discFolder(), tree.root() + QStringLiteral("/gone"));
    });
    remover.start(0);
    copyPhotos();
    ASSERT_EQ(boxes().size(), 1);
    // Two of three fail: the file open at the rename completes, and the later ones find no disc.
    EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral("2 of 3 files could not be copied.")));
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    EXPECT_TRUE(form().isEnabled());
    // The file that was open when the disc went completed; nothing half-written is left,
    // and the copies are marked as not whole.
    EXPECT_EQ(QDir(programFile(QStringLiteral("Vexoras"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList {QStringLiteral(".incomplete-copy"), QStringLiteral("67ONE.JPG")}));
    EXPECT_FALSE(HardDiskCopyComplete(true));
}

TEST_F(CopyCommandsTest, MoviesAreCopiedEvenFromAnEmptyFolder)
{
    form().mnuCopyMovies_Click();
    EXPECT_EQ(panel().Label2->text(), QStringLiteral("Copy Movies from CD-ROM to hard drive"));
    EXPECT_EQ(panel().cmdCopy->Caption(), QStringLiteral("Copy Movies"));
    panel().cmdCopy_Click();
    // No movies exist on the disc, yet the job succeeds with a count of 0.
    EXPECT_EQ(S().MovieCount, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Movies successfully copied!\r\n"));

    tree.addFile(QStringLiteral("movies/intro.avi"), bytesOf(70000, 'm'));
    clearBoxes();
    form().mnuCopy_Click(); // the panel prepared for photos, then for movies
    form().mnuCopyMovies_Click();
    panel().cmdCopy_Click(); // the folder exists: copy again
    // The movie arrives under its upper-case name, and browsing of photos stays on the disc.
    EXPECT_EQ(program(QStringLiteral("movies/INTRO.AVI")), bytesOf(70000, 'm'));
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
}

TEST_F(CopyCommandsTest, RemovingPhotosEndsTheProgram)
{
    copyPhotos();
    clearBoxes();
    // Answering no keeps the copies and lets the program run on.
    answerNext(vxp::vbNo);
    form().mnuRemove_Click();
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("Would you like to remove all Vexora Compendra "
                             "photos from your hard drive?"));
    EXPECT_EQ(boxes()[0].style, vxp::vbYesNo | vxp::vbQuestion);
    EXPECT_TRUE(QFileInfo::exists(programFile(QStringLiteral("Vexoras/67ONE.JPG"))));

    clearBoxes();
    // With no answer set, the removal goes ahead and ends the program, which shows as
    // ProgramEnded.
    EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1].prompt,
              QStringLiteral("All Photos Successfully Removed!\r\n\r\n"
                             "You must now exit and re-enter the Vexora Compendra to allow \r\n"
                             "the software to find the photos on the cdrom drive.\r\n\r\n"
                             "You must also re-install the Vexora Compendra Screen Saver \r\n"
                             "if you have previously installed it."));
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly);
    EXPECT_EQ(boxes()[1].title, AppTitle);
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Vexoras"))));
    // After the removal, PhotoRoot is back on the disc.
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
}

// With no copies on the disk, the removal still says so and ends the program through the
// closing steps.
TEST_F(CopyCommandsTest, RemovingPhotosThatWereNeverCopiedStillEndsTheProgram)
{
    ASSERT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Vexoras"))));
    // The closing steps must save the window's left position, so a known value is set here to be
    // checked in the settings.
    form().setLeft(1500);
    EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes()[1].prompt.startsWith(QStringLiteral("All Photos Successfully Removed!")));
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly);
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    // The position is saved under the Settings section as MainLeft.
    EXPECT_EQ(vxp::getSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainLeft")),
              QStringLiteral("1500"));
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Vexoras"))));
}

TEST_F(CopyCommandsTest, ARemovalNeverDeletesAFileOfTheDisc)
{
    tree.addFile(QStringLiteral("movies/intro.avi"), "disc movie");
    const QString discPhotos = tree.discFolder() + QStringLiteral("/Vexoras");
    const QString discMovies = tree.discFolder() + QStringLiteral("/movies");
    struct Case
    {
        const char *layout;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the program's folders are links to the disc's",
         [&] {
             // In this layout the program's folders are links into the disc, so a removal that
             // followed them would delete disc files.
             QFile::link(discPhotos, programFile(QStringLiteral("Vexoras")));
             QFile::link(discMovies, programFile(QStringLiteral("movies")));
             QFile::link(discPhotos, programFile(QStringLiteral("ssVexoras")));
         }},
        {"the disc's folders are links to the program's",
         [&] {
             QDir().rename(discPhotos, programFile(QStringLiteral("Vexoras")));
             QDir().rename(discMovies, programFile(QStringLiteral("movies")));
             QFile::link(programFile(QStringLiteral("Vexoras")), discPhotos);
             QFile::link(programFile(QStringLiteral("movies")), discMovies);
             QFile::link(programFile(QStringLiteral("Vexoras")),
                         programFile(QStringLiteral("ssVexoras")));
         }},
        {"the content root is the program folder",
         [&] {
             QDir().rename(discPhotos, programFile(QStringLiteral("Vexoras")));
             QDir().rename(discMovies, programFile(QStringLiteral("movies")));
             // With the content root equal to the program folder, the disc files lie in the
             // program folder itself.
             S().DiscRoot = vxp::programFolder();
             // The play list is the program's own: its removal goes on.
             tree.addProgramFile(QStringLiteral("ssVexoras/67one.jpg"), "list");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        for (const char *folder : {"Vexoras", "movies", "ssVexoras"}) {
            const QString path = programFile(QLatin1String(folder));
            // A link or plain file is removed by QFile::remove; when that fails the entry is a
            // real folder and is removed recursively.
            if (!QFile::remove(path))
                QDir(path).removeRecursively();
        }
        // The disc is rebuilt and DiscRoot reset for each case, since the third case moves both.
        QDir(tree.discFolder()).removeRecursively();
        tree.addFile(QStringLiteral("Vexoras/67one.jpg"), "disc photo");
        tree.addFile(QStringLiteral("movies/intro.avi"), "disc movie");
        S().DiscRoot = QStringLiteral("E:");
        c.make();
        clearBoxes();
        answerNext(vxp::vbYes);
        form().mnuRemove_Click(); // refused: the program keeps running
        answerNext(vxp::vbYes);
        form().mnuRemoveMovies_Click();
        // The saver list removal reports how many entries matched the pattern and how many failed.
        const vxp::DeleteReport list = vxc::RemoveFromSaverList(QStringLiteral("*.jpg"));
        // The four boxes are the two questions and the two results.
        ASSERT_EQ(boxes().size(), 4);
        EXPECT_TRUE(boxes()[1].prompt.contains(QStringLiteral("Nothing has been removed.")));
        EXPECT_TRUE(boxes()[3].prompt.contains(QStringLiteral("Nothing has been removed.")));
        const bool listIsOwn = S().DiscRoot == vxp::programFolder();
        // The list is deleted only when it belongs to the program, otherwise its one entry fails.
        EXPECT_EQ(list.failed, listIsOwn ? 0 : 1);
        EXPECT_EQ(list.matched, 1);
        // Where the disc's files lie (through the disc's links, which content never follows
        // out of the disc).
        const QString discFolder = listIsOwn ? tree.programFolder() : tree.discFolder();
        for (const auto &[file, content] : {std::pair {"/Vexoras/67one.jpg", "disc photo"},
                                            std::pair {"/movies/intro.avi", "disc movie"}}) {
            QFile kept(discFolder + QLatin1String(file));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << file;
            EXPECT_EQ(kept.readAll(), QByteArray(content));
        }
    }
}

TEST_F(CopyCommandsTest, ARemovalThatLeavesAFileSaysSo)
{
    struct Case
    {
        const char *folder;
        const char *name;
        bool photos;
    };
    for (const Case c :
         {Case {"Vexoras", "67LINK.JPG", true}, Case {"movies", "LINK.AVI", false}}) {
        SCOPED_TRACE(c.folder);
        clearBoxes();
        const QString folder = QLatin1String(c.folder);
        // One real copy sits beside the link, so the count reads 1 of 2.
        tree.addProgramFile(folder + QStringLiteral("/ONE.") + (c.photos ? "JPG" : "AVI"), "1");
        // A link is never deleted: it stays, and the removal says so.
        QFile::link(tree.root() + QStringLiteral("/elsewhere"),
                    programFile(folder + QLatin1Char('/') + QLatin1String(c.name)));
        answerNext(vxp::vbYes);
        // Removing photos ends the program and removing movies does not.
        if (c.photos)
            EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
        else
            form().mnuRemoveMovies_Click();
        ASSERT_EQ(boxes().size(), 2);
        const QString what = c.photos ? QStringLiteral("photos") : QStringLiteral("movies");
        EXPECT_TRUE(boxes()[1].prompt.startsWith(QStringLiteral("1 of 2 ") + what
                                                 + QStringLiteral(" could not be removed.")))
            << boxes()[1].prompt.toStdString();
        EXPECT_TRUE(boxes()[1].prompt.contains(QLatin1String(c.name)));
        EXPECT_FALSE(boxes()[1].prompt.contains(QStringLiteral("uccessfully")));
        // A removal that leaves a file also takes away the whole-copy mark.
        EXPECT_FALSE(HardDiskCopyComplete(c.photos));
        // This fetches the main view again, so the next case has one after the photo removal
        // closed it.
        Windows::get<MainView>();
    }
}

// A removal that leaves files says what each one is; the copies stay marked as not whole,
// also where what is left still lists as a photo (a link to one), so that only the mark
// keeps them from taking the place of the disc's.
// A folder of copies that cannot be read to its end (a read error in its middle) is no
// removal that succeeded: the message says so and the copies no longer count as whole.
TEST_F(CopyCommandsTest, ARemovalWhoseListingFailsSaysSoAndKeepsTheMark)
{
    copyPhotos();
    ASSERT_TRUE(HardDiskCopyComplete(true));
    const QString folder = QDir(programFile(QStringLiteral("Vexoras"))).absolutePath();
    int reads = 0;
    // The fault applies only to this folder: the first two listings pass, and the third and later
    // ones fail with EIO. Because of &&, reads counts only matching listings.
    vxp::setListingFault([&](const QString &local) {
        return QDir(local).absolutePath() == folder && ++reads > 2 ? EIO : 0;
    });
    clearBoxes();
    answerNext(vxp::vbYes);
    EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
    // The fault hook is cleared at once, so later listings are not affected.
    vxp::setListingFault({});
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_TRUE(
        boxes()[1].prompt.contains(QStringLiteral("The first was The folder: Input/output error")))
        << boxes()[1].prompt.toStdString();
    EXPECT_FALSE(HardDiskCopyComplete(true));
}

TEST_F(CopyCommandsTest, ARemovalThatLeavesFilesSaysWhatTheyAreAndKeepsTheMark)
{
    // A real photo outside the program folder is the target of the link case; it must still exist
    // after the removal.
    const QString outside = tree.root() + QStringLiteral("/outside/67OUT.JPG");
    QDir().mkpath(tree.root() + QStringLiteral("/outside"));
    ASSERT_TRUE(QFile::copy(tree.discFolder() + QStringLiteral("/Vexoras/67one.jpg"), outside));
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        const char *what;
        bool listed;
    };
    const Case cases[] = {
        {"67LINK.JPG", [&](const QString &path) { ASSERT_TRUE(QFile::link(outside, path)); },
         "a link", true},
        {"67DIR.JPG", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, "a folder",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window closed by the last removal goes before a new one comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Windows::get<MainView>();
        // The copy produces three photos, and together with the added entry that makes the four of
        // "1 of 4".
        copyPhotos();
        ASSERT_TRUE(HardDiskCopyComplete(true));
        c.make(programFile(QStringLiteral("Vexoras/") + QLatin1String(c.name)));
        clearBoxes();
        answerNext(vxp::vbYes);
        EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
        ASSERT_EQ(boxes().size(), 2);
        EXPECT_EQ(boxes()[1].prompt,
                  QStringLiteral("1 of 4 photos could not be removed.\r\n\r\nThe first was ")
                      + QLatin1String(c.name) + QStringLiteral(": it is ") + QLatin1String(c.what)
                      + QStringLiteral(", which a removal leaves in place"));
        const QStringList left
            = vxp::listFiles(vxp::programFolder() + QStringLiteral("\\Vexoras\\*.jpg"));
        // A link to a photo still lists as a .jpg, while a folder does not; in both cases the mark
        // alone keeps the copies from counting as whole.
        EXPECT_EQ(left, c.listed ? QStringList {QLatin1String(c.name)} : QStringList());
        EXPECT_FALSE(HardDiskCopyComplete(true));
        // Both calls are needed because Vexoras may be a real folder or a link.
        QDir(programFile(QStringLiteral("Vexoras"))).removeRecursively();
        QFile::remove(programFile(QStringLiteral("Vexoras")));
    }
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The removal must not have followed the link to the outside file.
    EXPECT_EQ(kept.readAll(), disc(QStringLiteral("Vexoras/67one.jpg")));
}

TEST_F(CopyCommandsTest, APartialCopyNeverTakesThePlaceOfTheDisc)
{
    tree.addFile(QStringLiteral("movies/one.avi"), bytesOf(30000, 'm'));
    tree.addFile(QStringLiteral("movies/two.avi"), bytesOf(30000, 'n'));
    // Folders stand where one photo and one movie should go.
    QDir().mkpath(programFile(QStringLiteral("Vexoras/67TWO.JPG")));
    QDir().mkpath(programFile(QStringLiteral("movies/TWO.AVI")));
    copyPhotos();
    form().mnuCopyMovies_Click();
    panel().cmdCopy_Click();
    EXPECT_TRUE(QFileInfo::exists(programFile(QStringLiteral("Vexoras/67ONE.JPG"))));
    EXPECT_TRUE(QFileInfo::exists(programFile(QStringLiteral("movies/ONE.AVI"))));
    EXPECT_FALSE(HardDiskCopyComplete(true));
    EXPECT_FALSE(HardDiskCopyComplete(false));
    // Partial copies leave browsing on the disc.
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));

    // A whole copy made afterwards counts; a removal takes it away again.
    QDir().rmdir(programFile(QStringLiteral("Vexoras/67TWO.JPG")));
    QDir().rmdir(programFile(QStringLiteral("movies/TWO.AVI")));
    copyPhotos();
    form().mnuCopyMovies_Click();
    panel().cmdCopy_Click();
    EXPECT_TRUE(HardDiskCopyComplete(true));
    EXPECT_TRUE(HardDiskCopyComplete(false));
    form().mnuRemoveMovies_Click();
    EXPECT_FALSE(HardDiskCopyComplete(false));
}

TEST_F(CopyCommandsTest, LeftoversOfAKilledCopyGoWithTheNextJobOrTheRemoval)
{
    // The same leftovers are placed before each round; the second round begins after the first
    // round's removal or copy.
    for (const bool removal : {false, true}) {
        SCOPED_TRACE(removal ? "removal" : "next job");
        clearBoxes();
        tree.addProgramFile(QStringLiteral("Vexoras/67ONE.JPG"), "whole");
        // .part files stand for half-written copies left by a killed job.
        tree.addProgramFile(QStringLiteral("Vexoras/.67TWO.JPG.part"), "half");
        tree.addProgramFile(QStringLiteral("Vexoras/.68ONE.JPG.part3"), "half");
        if (removal) {
            EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
            ASSERT_EQ(boxes().size(), 2);
            EXPECT_TRUE(boxes()[1].prompt.startsWith(QStringLiteral("All Photos Successfully")));
            EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Vexoras"))));
        } else {
            copyPhotos();
            // Hidden files are listed too, so any .part file left over would fail the comparison.
            EXPECT_EQ(
                QDir(programFile(QStringLiteral("Vexoras"))).entryList(QDir::Files | QDir::Hidden),
                (QStringList {QStringLiteral("67ONE.JPG"), QStringLiteral("67TWO.JPG"),
                              QStringLiteral("68ONE.JPG")}));
        }
    }
}

TEST_F(CopyCommandsTest, ClosingTheWindowDuringAJobStopsTheJobFirst)
{
    tree.addFile(QStringLiteral("Vexoras/67big.jpg"), bytesOf(200000, 'z'));
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    bool runningAtEnd = true;
    QStringList filesAtEnd;
    // The handler records the state at the moment of ending and then throws in place of exiting,
    // so the test can inspect the folder.
    vxp::setEndProgramHandler([&](int code) {
        runningAtEnd = CopyJobRunning();
        filesAtEnd = QDir(programFile(QStringLiteral("Vexoras")))
                         .entryList(QDir::Files | QDir::Hidden | QDir::System);
        throw ProgramEnded {code};
    });
    bool accepted = true;
    // The close arrives at the first event-loop turn, which falls while the large file is being
    // copied.
    QTimer::singleShot(0, [&] {
        QCloseEvent close;
        QApplication::sendEvent(&form(), &close);
        accepted = close.isAccepted();
    });
    form().mnuCopy_Click();
    EXPECT_THROW(panel().cmdCopy_Click(), ProgramEnded);
    // The close is refused, and the program ends only after the job has stopped.
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(runningAtEnd);
    EXPECT_TRUE(boxes().isEmpty()) << "no success notice";
    // The file in hand was not written; the copies are not whole.
    EXPECT_FALSE(filesAtEnd.contains(QStringLiteral("67BIG.JPG")));
    for (const QString &name : filesAtEnd)
        EXPECT_FALSE(name.contains(QStringLiteral(".part"))) << name.toStdString();
    EXPECT_FALSE(HardDiskCopyComplete(true));
}

// Files without a whole chunk let the event loop in as well, once each: a close of the
// window that comes while a file is being finished (a slow disk) stops the job after that
// file, and the program ends once the job is over.
TEST_F(CopyCommandsTest, ACloseAmongFilesWithoutWholeChunksEndsTheProgramAfterTheJob)
{
    // Both files are replaced with sizes that leave no whole chunk, so only the per-file turn lets
    // the event loop in.
    tree.addFile(QStringLiteral("Vexoras/67one.jpg"), bytesOf(20000, 'a'));
    tree.addFile(QStringLiteral("Vexoras/68one.jpg"), bytesOf(24999, 'c'));
    QStringList written;
    vxp::setCopyWrittenHook([&](const QString &target) {
        written.append(target);
        // The close is posted after the first file is written; it is handled at the next turn, so
        // the job must stop after the file in hand.
        if (written.size() == 1)
            QCoreApplication::postEvent(&form(), new QCloseEvent);
    });
    bool runningAtEnd = true;
    vxp::setEndProgramHandler([&](int code) {
        runningAtEnd = CopyJobRunning();
        throw ProgramEnded {code};
    });
    form().mnuCopy_Click();
    EXPECT_THROW(panel().cmdCopy_Click(), ProgramEnded);
    EXPECT_FALSE(runningAtEnd);
    EXPECT_EQ(written.size(), 1) << "the job stops after the file in hand";
    EXPECT_TRUE(boxes().isEmpty()) << "no success notice";
    EXPECT_FALSE(HardDiskCopyComplete(true));
}

// A photo that a pipe replaces while the job runs fails at once with the platform's words;
// the job goes on with the next photo.
TEST_F(CopyCommandsTest, APhotoTurnedIntoAPipeDuringAJobFailsAtOnce)
{
    const QString pipe = tree.discFolder() + QStringLiteral("/Vexoras/68one.jpg");
    vxp::setCopyWrittenHook([&](const QString &) {
        // The hook acts only while 68one.jpg is still a regular file, so it fires once and turns
        // the file into a pipe before that photo is reached.
        if (!QFileInfo(pipe).isFile())
            return;
        makeFifo(pipe);
    });
    {
        // The Deadline bounds the job to 60 seconds, so a copy stuck reading the pipe cannot hang
        // the test run.
        const Deadline deadline(std::chrono::seconds(60), "the copy job");
        copyPhotos();
    }
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("1 of 3 files could not be copied.\r\n\r\nThe first was "
                             "E:\\Vexoras\\68ONE.JPG:\r\n")
                  + QString::fromLocal8Bit(std::strerror(EINVAL)) + QStringLiteral("\r\n"));
    EXPECT_EQ(program(QStringLiteral("Vexoras/67TWO.JPG")), bytesOf(1000, 'b'));
    // The failed photo leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("Vexoras/68ONE.JPG"))));
    EXPECT_FALSE(HardDiskCopyComplete(true));
    EXPECT_TRUE(form().isEnabled());
}

TEST_F(CopyCommandsTest, AJobRefusedForSpaceCannotBeStartedFromTheOpenPanel)
{
    tree.addFile(QStringLiteral("movies/intro.avi"), bytesOf(70000, 'm'));
    form().mnuCopy_Click();
    ASSERT_FALSE(panel().isHidden());
    fakeFreeKB(100000); // enough for the photos, too little for the movies
    form().mnuCopyMovies_Click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral("Not enough available")));
    EXPECT_TRUE(panel().isHidden());
    // A refused check disables the copy button and hides the panel.
    EXPECT_FALSE(panel().cmdCopy->isEnabled());
    // A click on the disabled button must do nothing: no folder is made and no box is shown.
    panel().cmdCopy_Click();
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("movies"))));
    EXPECT_EQ(boxes().size(), 1);

    // A check that passes opens the way again.
    fakeFreeKB(1000000);
    form().mnuCopyMovies_Click();
    EXPECT_TRUE(panel().cmdCopy->isEnabled());
    panel().cmdCopy_Click();
    EXPECT_EQ(program(QStringLiteral("movies/INTRO.AVI")), bytesOf(70000, 'm'));
}

TEST_F(CopyCommandsTest, AFolderThatCannotBeMadeIsNoRepeatCopy)
{
    struct Case
    {
        const char *obstacle;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a file", [&] { tree.addProgramFile(QStringLiteral("Vexoras"), "a file"); }},
        {"a broken link",
         [&] {
             QFile::link(tree.root() + QStringLiteral("/nowhere"),
                         programFile(QStringLiteral("Vexoras")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.obstacle);
        // The previous case's obstacle is removed; QFile::remove handles both a file and a link.
        QFile::remove(programFile(QStringLiteral("Vexoras")));
        c.make();
        clearBoxes();
        copyPhotos();
        ASSERT_EQ(boxes().size(), 1);
        // The repeat question must not appear, because the obstacle is no earlier copy.
        EXPECT_FALSE(boxes()[0].prompt.contains(QStringLiteral("already been copied")));
        // The folder is named as the system writes paths.
        EXPECT_TRUE(boxes()[0].prompt.startsWith(
            QStringLiteral("The folder ")
            + QDir::toNativeSeparators(programFile(QStringLiteral("Vexoras")))
            + QStringLiteral(" cannot be made:")))
            << boxes()[0].prompt.toStdString();
        EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly);
        // The job counts as declined, and the panel is reset so the button can be used again.
        EXPECT_TRUE(S().CopyDeclined);
        EXPECT_TRUE(panel().isHidden());
        EXPECT_TRUE(panel().cmdCopy->isEnabled());
        EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    }
}

TEST_F(CopyCommandsTest, RemovingMoviesKeepsTheProgramRunning)
{
    tree.addProgramFile(QStringLiteral("movies/ONE.AVI"), "1");
    tree.addProgramFile(QStringLiteral("movies/TWO.AVI"), "2");
    // With no answer set, the removal goes ahead and, unlike the photo removal, does not end the
    // program.
    form().mnuRemoveMovies_Click();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("Would you like to remove all Vexora Compendra "
                             "movies from your hard drive?"));
    EXPECT_EQ(boxes()[1].prompt, QStringLiteral("All movies successfully removed!"));
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly);
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("movies"))));
}

} // namespace
