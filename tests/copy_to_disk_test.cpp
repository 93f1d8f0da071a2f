/*
 * Tests the copy-to-disk feature: the free-space check that decides whether the copy panel opens,
 * the chunked copier and the gauges it moves, how failed copies are handled, the single-file gauge
 * copier, and the movie list. Every test runs on a fixture that fakes a large free space and sets
 * a US English locale. Tests set shared job state through S() and then call PrepareCopyPanel,
 * CopyFileInChunks, CopyFileWithGauge or BuildMovieList. Message boxes are captured through
 * boxes() or a custom handler. Free space comes from a provider that a test can swap out, or reset
 * with nullptr to use the real file system.
 */
#include "content/app.h"
#include "content/copy_to_disk.h"
#include "main/form1.h"
#include "main/panels/copy_panel.h"
#include "platform/disk_space.h"
#include "platform/paths.h"
#include "support/fixture.h"
#include "support/free_space.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>

namespace {

// Builds deterministic content so that copies can be compared byte for byte. The pattern repeats
// every 23 bytes and the seed shifts it, so different files differ; size 3 with seed 'a' gives
// "abc".
QByteArray bytesOf(qint64 size, char seed = 'a')
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 23);
    return bytes;
}

// Returns an empty array when the file cannot be opened, so a missing target never equals
// non-empty expected content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records the per-file gauge each time the copier yields to the event loop.
class GaugeRecorder
{
public:
    // A zero-interval timer fires only when the event loop runs, which happens when the copier
    // yields. Each firing records the gauge's fill and caption. Tests scope a recorder in braces
    // so its timer stops before later steps.
    explicit GaugeRecorder(vxp::SSPanel *gauge)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, gauge] {
            m_values.append(gauge->FloodPercent());
            m_captions.append(gauge->Caption());
        });
        m_timer.start(0);
    }
    QList<int> values() const { return m_values; }
    QStringList captions() const { return m_captions; }

private:
    QTimer m_timer;
    QList<int> m_values;
    QStringList m_captions;
};

// The fixture's helpers build paths in two forms: native form with forward slashes to check
// results on disk, and backslashed form for the job state the copier reads.
class CopyToDiskTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Digit grouping in the expected shortage messages, such as "12,345,000", depends on this
        // locale. TearDown restores the system locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Gives a default free space large enough for the panel to open, unless a test installs
        // its own provider.
        fakeFreeKB(1000000);
        startOnDisc();
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        AppTest::TearDown();
    }
    CopyPanel &panel() { return *form().pnlProgress; }
    QString target(const QString &name) const
    {
        return tree.programFolder() + QStringLiteral("/Vexoras/") + name;
    }
    // Copies one file of the disc's photo folder with the job copier.
    bool copyOne(const QString &name, QString *error = nullptr)
    {
        // The copier does not create the target folder (see the missing-folder case below), so
        // this is created first.
        QDir().mkpath(tree.programFolder() + QStringLiteral("/Vexoras"));
        S().SourceFile = QStringLiteral("E:\\Vexoras\\") + name;
        S().TargetFile = vxp::programFolder() + QStringLiteral("\\Vexoras\\") + name;
        QString ignored;
        // The ignored string lets callers leave out the error argument.
        return CopyFileInChunks(error ? error : &ignored);
    }
    // Hidden files are listed too, so a hidden partial file left by a copy would show up in the
    // count.
    QStringList leftovers() const
    {
        return QDir(tree.programFolder() + QStringLiteral("/Vexoras"))
            .entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(CopyToDiskTest, ShortageMessageGivesWhatYouHaveAndWhatYouNeed)
{
    struct Case
    {
        bool photos;
        qint64 clusterBytes;
        qint64 freeClusters;
        const char *have;
        const char *need;
        const char *total;
    };
    // The amount needed is the total minus what is available: 38,000,000 - 12,345,000 =
    // 25,655,000. In the third case, 939 clusters of 4,096 bytes give 3,846,144 bytes, so the
    // amount still needed is 34,153,856.
    for (const Case c : {Case {true, 1, 12345000, "12,345,000", "25,655,000", "38,000,000"},
                         Case {false, 1, 400000000, "400,000,000", "70,000,000", "470,000,000"},
                         // Fewer than 1,024 clusters free still count to the byte.
                         Case {true, 4096, 939, "3,846,144", "34,153,856", "38,000,000"}}) {
        SCOPED_TRACE(c.have);
        clearBoxes();
        vxp::setDiskFreeSpaceProvider([c](const QString &, vxp::DiskFreeSpace *space) {
            // Builds the requested cluster size from sectors. 4,096 gives 8 sectors of 512 bytes;
            // 1 gives 1 sector of 1 byte.
            space->sectorsPerCluster = c.clusterBytes / 512 ? 8 : 1;
            space->bytesPerSector = c.clusterBytes / space->sectorsPerCluster;
            space->freeClusters = c.freeClusters;
            return true;
        });
        S().CopyPhotos = c.photos;
        // Set to true so the test can check that the shortage path clears it.
        S().CopyBusy = true;
        PrepareCopyPanel();
        ASSERT_EQ(boxes().size(), 1);
        const QString expected
            = QStringLiteral("Not enough available hard disk space to copy photos.\r\n\r\n"
                             "Free some up and try again.\r\n\r\nYou have:  %1 bytes\r\n\r\n"
                             "You need:   %2 bytes more\r\n\r\nFor a total of:   %3 bytes "
                             "free.\r\n")
                  .arg(QLatin1String(c.have), QLatin1String(c.need), QLatin1String(c.total));
        EXPECT_EQ(boxes()[0].prompt, expected);
        EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbCritical);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra"));
        EXPECT_EQ(S().MessageResult, QStringLiteral("1"));
        EXPECT_FALSE(S().CopyBusy);
        EXPECT_TRUE(panel().isHidden());
    }
}

// The copier treats KB as thousands of bytes, so 38,000 KB is exactly the 38,000,000 bytes a photo
// job needs. The panel opens, so an equal amount passes the check.
TEST_F(CopyToDiskTest, ExactlyTheRequiredSpaceOpensThePanelCentredBelowTheButtons)
{
    fakeFreeKB(38000);
    // Preset to 70 to prove that PrepareCopyPanel resets both gauges to 0.
    panel().ProgressGuage->setFloodPercent(70);
    S().CopyPhotos = true;
    PrepareCopyPanel();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(panel().isHidden());
    for (vxp::SSPanel *gauge : {panel().ProgressGuage, panel().ProgressGuage2}) {
        EXPECT_EQ(gauge->FloodPercent(), 0);
        EXPECT_EQ(gauge->Caption(), QStringLiteral("0"));
    }
    EXPECT_TRUE(panel().cmdCopy->isEnabled());
    EXPECT_TRUE(panel().cmdCancel->isEnabled());
    EXPECT_EQ(panel().Label2->text(), QStringLiteral("Copy photos from CD-ROM to hard drive"));
    EXPECT_EQ(panel().cmdCopy->Caption(), QStringLiteral("Copy Photos"));
    // (Exit's right edge 11,685 twips = 779 pixels, minus the panel's 481) / 2.
    EXPECT_EQ(panel().x(), 149);
    // The panel's top edge sits 60 below cmdDesc.
    EXPECT_EQ(panel().y(), form().cmdDesc->y() + 60);
}

TEST_F(CopyToDiskTest, AnUnknownFreeSpaceIsReportedAndRefusesTheJob)
{
    // A failed measurement gives two boxes: the GetDisk error, then the shortage message with 0
    // bytes. The failure counts as no free space at all.
    vxp::setDiskFreeSpaceProvider([](const QString &, vxp::DiskFreeSpace *) { return false; });
    S().CopyPhotos = true;
    PrepareCopyPanel();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[0].prompt, QStringLiteral("Internal GetDisk error!"));
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly);
    EXPECT_EQ(boxes()[0].title, AppTitle);
    EXPECT_TRUE(boxes()[1].prompt.contains(QStringLiteral("You have:  0 bytes\r\n")));
    EXPECT_TRUE(panel().isHidden());
}

TEST_F(CopyToDiskTest, TheTargetFileSystemIsMeasured)
{
    QString measured;
    vxp::setDiskFreeSpaceProvider([&measured](const QString &folder, vxp::DiskFreeSpace *space) {
        measured = folder;
        space->sectorsPerCluster = 8;
        space->bytesPerSector = 512;
        // 10 * 1024 + 1023 = 11,263 clusters, a count chosen to show that the clusters are not
        // rounded down to whole blocks of 1,024.
        space->freeClusters = 10 * 1024 + 1023;
        return true;
    });
    double freeKB = 0;
    EXPECT_TRUE(GetDiskSpaceKB(freeKB, vxp::programFolder() + QStringLiteral("\\movies\\")));
    // The trailing backslash is dropped before the folder is measured.
    EXPECT_EQ(measured, vxp::programFolder() + QStringLiteral("\\movies"));
    // 11,263 clusters of 4,096 bytes: 46,133,248 bytes.
    EXPECT_DOUBLE_EQ(freeKB, 46133.248);
    // DropLastChar removes exactly one character and returns an empty string unchanged.
    EXPECT_EQ(DropLastChar(QStringLiteral("C:\\x")), QStringLiteral("C:\\"));
    EXPECT_EQ(DropLastChar(QString()), QString());

    // The real file system answers for a folder that does not exist yet.
    vxp::setDiskFreeSpaceProvider(nullptr);
    // Measuring a folder that does not exist still succeeds against the real file system.
    EXPECT_TRUE(GetDiskSpaceKB(freeKB, vxp::programFolder() + QStringLiteral("\\none\\")));
    EXPECT_GT(freeKB, 0);
}

// The gauge steps show that the chunk size is 25,000 bytes. 50,000 bytes step at 50 and 100. For
// 60,001 bytes, 25,000 / 60,001 rounds to 42 and 50,000 / 60,001 rounds to 83.
TEST_F(CopyToDiskTest, WholeChunksMoveTheGaugesAndTheTailDoesNot)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), bytesOf(50000));
    tree.addFile(QStringLiteral("Vexoras/67B.JPG"), bytesOf(60001, 'k'));
    tree.addFile(QStringLiteral("Vexoras/67C.JPG"), bytesOf(24999, 'q'));
    S().CopyPhotos = true;
    // The overall count of bytes left starts here. Each whole chunk copied is subtracted from it.
    S().CopyBytesLeft = 42000000;
    // Set to a blank so the test can see the copier replace it with the source path.
    panel().Text1->setText(QStringLiteral(" "));
    {
        GaugeRecorder recorder(panel().ProgressGuage);
        ASSERT_TRUE(copyOne(QStringLiteral("67A.JPG")));
        EXPECT_EQ(recorder.values(), (QList<int> {50, 100}));
        EXPECT_EQ(recorder.captions(), (QStringList {QStringLiteral("50"), QStringLiteral("100")}));
    }
    EXPECT_EQ(panel().Text1->text(), QStringLiteral("E:\\Vexoras\\67A.JPG"));
    // 42,000,000 - 50,000: both chunks of 67A are counted.
    EXPECT_EQ(S().CopyBytesLeft, 41950000);
    EXPECT_EQ(readAll(target(QStringLiteral("67A.JPG"))), bytesOf(50000));
    {
        GaugeRecorder recorder(panel().ProgressGuage);
        ASSERT_TRUE(copyOne(QStringLiteral("67B.JPG")));
        // 41.66.. and 83.33..; the 1-byte tail is copied without a step.
        EXPECT_EQ(recorder.values(), (QList<int> {42, 83}));
    }
    EXPECT_EQ(readAll(target(QStringLiteral("67B.JPG"))), bytesOf(60001, 'k'));
    // The caption ends at 100 once the tail is written, even though no yield recorded that value.
    EXPECT_EQ(panel().ProgressGuage->Caption(), QStringLiteral("100"));

    // A file shorter than a chunk: copied in one piece, the file box and the overall
    // gauge stay as they were.
    const int overall = panel().ProgressGuage2->FloodPercent();
    ASSERT_TRUE(copyOne(QStringLiteral("67C.JPG")));
    // The file box still names 67B because a file shorter than one chunk does not update it.
    EXPECT_EQ(panel().Text1->text(), QStringLiteral("E:\\Vexoras\\67B.JPG"));
    // Only whole chunks reduce the count. 67B contributes 50,000 (its 1-byte tail is not counted)
    // and 67C, at 24,999 bytes, contributes nothing. That leaves 41,900,000.
    EXPECT_EQ(S().CopyBytesLeft, 41950000 - 50000);
    EXPECT_EQ(panel().ProgressGuage2->FloodPercent(), overall);
    EXPECT_EQ(panel().ProgressGuage->FloodPercent(), 100);
    EXPECT_EQ(readAll(target(QStringLiteral("67C.JPG"))), bytesOf(24999, 'q'));
    // Exactly the three copies are present, with no partial files beside them.
    EXPECT_EQ(leftovers().size(), 3);
}

TEST_F(CopyToDiskTest, TheOverallGaugeFollowsTheBytesLeftAndStopsAtAHundred)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), bytesOf(25000));
    struct Case
    {
        bool photos;
        double before;
        int fill;
    };
    // After the 25,000-byte copy, 21,025,000 leaves 21,000,000 bytes and the gauge reads 50.
    // Starting at 0 goes negative (-25,000), and the fill stops at 100.
    for (const Case c : {Case {true, 4025000, 90}, Case {false, 43225000, 90}, Case {true, 0, 100},
                         Case {true, 21025000, 50}}) {
        SCOPED_TRACE(c.before);
        S().CopyPhotos = c.photos;
        S().CopyBytesLeft = c.before;
        ASSERT_TRUE(copyOne(QStringLiteral("67A.JPG")));
        EXPECT_EQ(S().CopyBytesLeft, c.before - 25000);
        EXPECT_EQ(panel().ProgressGuage2->FloodPercent(), c.fill);
        EXPECT_EQ(panel().ProgressGuage2->Caption(), QString::number(c.fill));
    }
}

TEST_F(CopyToDiskTest, AFailedCopyLeavesTheEarlierCopyAndNoPartialFile)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), bytesOf(80000));
    tree.addProgramFile(QStringLiteral("Vexoras/67A.JPG"), "earlier copy");
    tree.addProgramFile(QStringLiteral("Vexoras/67M.JPG"), "kept");
    S().CopyPhotos = true;
    QString error;
    // A source that is missing.
    EXPECT_FALSE(copyOne(QStringLiteral("67M.JPG"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(target(QStringLiteral("67M.JPG"))), QByteArray("kept"));

    // A copy that cannot be put in place: a folder stands where the target goes.
    QFile::remove(target(QStringLiteral("67A.JPG")));
    // A folder is created at the target path so that the finished copy cannot be put in place.
    QDir().mkpath(target(QStringLiteral("67A.JPG")));
    EXPECT_FALSE(copyOne(QStringLiteral("67A.JPG"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("67A.JPG"))).isDir());
    // The folder survives, and only 67M remains as a file, so the failed 67A copy left no partial
    // file behind.
    EXPECT_EQ(leftovers(), QStringList {QStringLiteral("67M.JPG")});

    // A target folder that is missing.
    QDir(tree.programFolder() + QStringLiteral("/Vexoras")).removeRecursively();
    // The copier is called directly because copyOne would recreate the missing folder.
    S().SourceFile = QStringLiteral("E:\\Vexoras\\67A.JPG");
    S().TargetFile = vxp::programFolder() + QStringLiteral("\\Vexoras\\67A.JPG");
    EXPECT_FALSE(CopyFileInChunks(&error));
    // The copier does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(tree.programFolder() + QStringLiteral("/Vexoras")));
    // The source is never changed.
    EXPECT_EQ(readAll(tree.discFolder() + QStringLiteral("/Vexoras/67A.JPG")), bytesOf(80000));
}

TEST_F(CopyToDiskTest, ACopyOntoItselfLeavesTheFileInPlace)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67A.JPG"), bytesOf(30000));
    S().SourceFile = vxp::programFolder() + QStringLiteral("\\Vexoras\\67A.JPG");
    // The two paths differ only in letter case. The copier succeeds, the content is intact, and no
    // second file or partial file appears.
    S().TargetFile = vxp::programFolder() + QStringLiteral("\\VEXORAS\\67A.JPG");
    QString error;
    EXPECT_TRUE(CopyFileInChunks(&error));
    EXPECT_EQ(readAll(target(QStringLiteral("67A.JPG"))), bytesOf(30000));
    EXPECT_EQ(leftovers(), QStringList {QStringLiteral("67A.JPG")});
}

// Here the steps are 1,000 bytes: 1,000 / 2,500 gives 40 and 2,000 / 2,500 gives 80. A 999-byte
// file is shorter than one step, so the preset fill of 37 stays. Only the fill changes; the
// caption "x" is left alone.
TEST_F(CopyToDiskTest, TheSingleFileCopierSetsOnlyTheFill)
{
    vxp::SSPanel gauge;
    gauge.setGauge(true);
    tree.addFile(QStringLiteral("one/small.jpg"), bytesOf(999));
    tree.addFile(QStringLiteral("one/big.jpg"), bytesOf(2500));
    // The target folder is created first, as with the chunked copier.
    QDir().mkpath(tree.programFolder() + QStringLiteral("/ssVexoras"));
    const QString list = vxp::programFolder() + QStringLiteral("\\ssVexoras\\");

    gauge.setFloodPercent(37);
    gauge.setCaption(QStringLiteral("x"));
    EXPECT_TRUE(CopyFileWithGauge(QStringLiteral("E:\\one\\small.jpg"),
                                  list + QStringLiteral("S.JPG"), &gauge));
    EXPECT_EQ(gauge.FloodPercent(), 37);
    {
        GaugeRecorder recorder(&gauge);
        EXPECT_TRUE(CopyFileWithGauge(QStringLiteral("E:\\one\\big.jpg"),
                                      list + QStringLiteral("B.JPG"), &gauge));
        EXPECT_EQ(recorder.values(), (QList<int> {40, 80}));
    }
    EXPECT_EQ(gauge.FloodPercent(), 80);
    EXPECT_EQ(gauge.Caption(), QStringLiteral("x"));
    EXPECT_EQ(readAll(tree.programFolder() + QStringLiteral("/ssVexoras/B.JPG")), bytesOf(2500));
    EXPECT_TRUE(boxes().isEmpty());

    // A failure is reported with the platform's words.
    EXPECT_FALSE(CopyFileWithGauge(QStringLiteral("E:\\one\\none.jpg"),
                                   list + QStringLiteral("N.JPG"), &gauge));
    // A failure shows one OK-only box with a non-empty message.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly);
    EXPECT_FALSE(boxes()[0].prompt.isEmpty());
}

// The panel opens with the focus on Cancel: a Return pressed at once copies nothing.
TEST_F(CopyToDiskTest, ThePanelOpensWithTheFocusOnCancel)
{
    // Return on the focused Cancel button hides the panel and creates neither target folder, for
    // both photo and movie jobs.
    for (const bool photos : {true, false}) {
        SCOPED_TRACE(photos);
        S().CopyPhotos = photos;
        PrepareCopyPanel();
        ASSERT_FALSE(panel().isHidden());
        EXPECT_EQ(form().focusWidget(), panel().cmdCancel);
        QTest::keyClick(form().focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(panel().isHidden());
        EXPECT_FALSE(QFileInfo::exists(tree.programFolder() + QStringLiteral("/Vexoras")));
        EXPECT_FALSE(QFileInfo::exists(tree.programFolder() + QStringLiteral("/movies")));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// The free space that decides is that of the file system the copies go to: the program
// folder's, wherever the current directory lies.
TEST_F(CopyToDiskTest, ThePanelMeasuresTheFileSystemOfTheCopies)
{
    QStringList measured;
    const QString program = vxp::programFolder();
    // Only folders under the program folder get room, so the panel opens only if it measures
    // there.
    vxp::setDiskFreeSpaceProvider(
        [&measured, program](const QString &folder, vxp::DiskFreeSpace *space) {
            measured.append(folder);
            // Plenty of room under the program folder, none anywhere else.
            const bool target = folder.startsWith(program);
            space->sectorsPerCluster = 1;
            space->bytesPerSector = 1;
            // 1,024,000,000 one-byte clusters.
            space->freeClusters = target ? qint64(1000000) * 1024 : 0;
            return true;
        });
    struct Case
    {
        bool photos;
        const char *folder;
    };
    for (const Case c : {Case {true, "\\Vexoras"}, Case {false, "\\movies"}}) {
        SCOPED_TRACE(c.folder);
        measured.clear();
        S().CopyPhotos = c.photos;
        PrepareCopyPanel();
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_FALSE(panel().isHidden());
        // The folder is measured exactly once per opening, with no trailing backslash.
        EXPECT_EQ(measured, QStringList({program + QLatin1String(c.folder)}));
        // The panel is closed so the next case opens it again.
        panel().cmdCancel_Click();
    }
}

// A movie folder that cannot be listed (the disc's drive is gone) asks to retry; Retry
// lists again, Cancel ends the program at once.
TEST_F(CopyToDiskTest, AMovieListThatCannotBeReadOffersRetryOrEnd)
{
    tree.addFile(QStringLiteral("movies/one.avi"), bytesOf(30000));
    // F: is not mapped at first, so the first attempt to list the movies fails.
    S().DiscRoot = QStringLiteral("F:");
    QList<vxp::MsgBoxRequest> shown;
    // Answers OK to every box except the Retry/Cancel prompt. On that prompt it maps F: to the
    // disc folder and answers Retry, so the second listing succeeds.
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &request) {
        shown.append(request);
        if (request.buttons() != vxp::vbRetryCancel)
            return int(vxp::vbOK);
        // The disc is back in its drive when the user retries.
        vxp::DriveMap::map(QLatin1Char('F'), tree.discFolder());
        return int(vxp::vbRetry);
    });
    // The menu item sets up a movie job, and Copy starts the listing and the copy.
    form().mnuCopyMovies_Click();
    panel().cmdCopy_Click();
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0].prompt,
              QStringLiteral("Error number: ER055\r\n\r\n Unable to detect the Vexora "
                             "Compendra CDROM.\r\n\r\nMake sure that the Vexora Compendra is "
                             "in the CDROM drive."));
    EXPECT_EQ(shown[0].style, vxp::vbRetryCancel);
    EXPECT_EQ(shown[0].title, QStringLiteral("The Vexora Compendra"));
    EXPECT_EQ(S().MovieCount, 1);
    // The copy is written under the upper-case name that the movie list holds.
    EXPECT_EQ(readAll(tree.programFolder() + QStringLiteral("/movies/ONE.AVI")), bytesOf(30000));
    EXPECT_EQ(shown.last().prompt, QStringLiteral("Movies successfully copied!\r\n"));

    vxp::DriveMap::unmap(QLatin1Char('F'));
    shown.clear();
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &request) {
        shown.append(request);
        return int(vxp::vbCancel);
    });
    // With F: unmapped again, Cancel ends the program by throwing ProgramEnded after one prompt.
    EXPECT_THROW(BuildMovieList(), ProgramEnded);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].style, vxp::vbRetryCancel);
}

TEST_F(CopyToDiskTest, TheMovieListHoldsUpperCaseNames)
{
    // With no movie files, the count is 0 and the list still holds two empty entries.
    BuildMovieList();
    EXPECT_EQ(S().MovieCount, 0);
    EXPECT_EQ(S().MovieFiles, (QStringList {QString(), QString()}));

    tree.addFile(QStringLiteral("movies/first.avi"), "a");
    tree.addFile(QStringLiteral("movies/Second.AVI"), "b");
    tree.addFile(QStringLiteral("movies/notes.txt"), "c");
    BuildMovieList();
    EXPECT_EQ(S().MovieCount, 2);
    // The names sit at positions 1 to 2, between an empty first and last entry. The .txt file is
    // left out.
    ASSERT_EQ(S().MovieFiles.size(), 4);
    QStringList names = S().MovieFiles.mid(1, 2);
    // Sorted before comparing, so the test does not depend on listing order.
    names.sort();
    EXPECT_EQ(names, (QStringList {QStringLiteral("FIRST.AVI"), QStringLiteral("SECOND.AVI")}));
    EXPECT_TRUE(S().MovieFiles.last().isEmpty());
}

} // namespace
