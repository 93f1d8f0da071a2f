/*
 * Checks the path layer: case-insensitive wildcard matching and mapping of drive-letter paths onto
 * local folders, folder listings, chunked copying, deletion limited to owned folders, folder
 * creation, and refusal of paths, pipes and oversized files. The AppTest tree maps its disc folder
 * to drive E: and also has a program folder. Results from the vxp functions are compared with
 * direct QFile and QDir reads of that tree. Injected hooks (setListingFault, setCopyWrite)
 * simulate read errors and interrupted or short writes. One test starts this same binary as a
 * child process and kills a copy halfway through.
 */
#include "platform/controls.h"
#include "platform/file_faults.h"
#include "platform/file_service.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "support/deadline.h"
#include "support/fixture.h"
#include "support/hostile_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

namespace {

class PathsTest : public AppTest
{
};

// An unreadable or missing file gives an empty array, so callers compare against non-empty
// contents.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(PathsTest, WildcardsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char *pattern;
        const char *name;
        bool matches;
    };
    // These cases fix the matching rules: "*.*" matches a name with no dot, "desc.*" matches
    // "DESC", "?" stands for exactly one character, and a pattern must match up to the end of the
    // name, so "67clip.jpg.bak" fails "*clip.jpg".
    const Case cases[] = {
        {"*.jpg", "67ABCDEF.JPG", true},
        {"*.jpg", "photo.jpeg", false},
        {"*.avi", "Z28.AVI", true},
        {"67*.*", "67A.JPG", true},
        {"?A.RTF", "xa.rtf", true},
        {"?A.RTF", "xxa.rtf", false},
        {"*.*", "README", true},
        {"desc.*", "DESC", true},
        {"passby.wav", "PASSBY.WAV", true},
        {"*clip.jpg", "67clip.jpg.bak", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vxp::wildcardMatch(QLatin1String(c.pattern), QLatin1String(c.name)), c.matches)
            << c.pattern << " " << c.name;
}

TEST_F(PathsTest, DrivePathsResolveEveryComponentWithoutRegardToCase)
{
    // The folder and file names on disk are in mixed case, so each lookup must find the real
    // spelling component by component.
    tree.addFile(QStringLiteral("ClipArt/67clip.jpg"), "x");
    tree.addFile(QStringLiteral("SCRIPTS/SCRISB.jpg"), "x");
    EXPECT_EQ(vxp::localPath(QStringLiteral("E:\\clipart\\67CLIP.JPG")),
              tree.discFolder() + QStringLiteral("/ClipArt/67clip.jpg"));
    EXPECT_EQ(vxp::localPath(QStringLiteral("E:\\scripts\\scrisb.JPG")),
              tree.discFolder() + QStringLiteral("/SCRIPTS/SCRISB.jpg"));
    // Forward slashes and a lower-case drive letter are accepted as well.
    EXPECT_TRUE(vxp::pathExists(QStringLiteral("e:/CLIPART/67clip.jpg")));
    // A missing last component is named under its resolved folder; a missing folder or
    // an unmapped drive gives nothing.
    EXPECT_EQ(vxp::localPath(QStringLiteral("E:\\ClipArt\\new.jpg")),
              tree.discFolder() + QStringLiteral("/ClipArt/new.jpg"));
    EXPECT_TRUE(vxp::localPath(QStringLiteral("E:\\nowhere\\new.jpg")).isEmpty());
    EXPECT_TRUE(vxp::localPath(QStringLiteral("Q:\\Vexoras")).isEmpty());
    // Program-folder paths with backslashes appended.
    EXPECT_EQ(vxp::localPath(vxp::programFolder() + QStringLiteral("\\passby.wav")),
              tree.programFolder() + QStringLiteral("/passby.wav"));
}

TEST_F(PathsTest, LowerCaseNamesResolveFromOneListingOfTheirFolder)
{
    for (int i = 0; i < 50; ++i)
        tree.addFile(QStringLiteral("Vexoras/67p%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "x");
    const QString folder = tree.discFolder() + QStringLiteral("/Vexoras/");
    // folderListings counts folder reads; 150 upper-case lookups in three rounds must add just
    // one, so one listing serves every lookup in that folder.
    const quint64 before = vxp::folderListings();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            const QString name = QStringLiteral("67p%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
            ASSERT_EQ(vxp::localPath(QStringLiteral("E:\\Vexoras\\") + name.toUpper()),
                      folder + name);
        }
    }
    EXPECT_EQ(vxp::folderListings() - before, 1u);
}

TEST_F(PathsTest, LookupsSeeEveryChangeToTheFolderAtOnce)
{
    tree.addFile(QStringLiteral("Vexoras/67a.jpg"), "x");
    tree.addFile(QStringLiteral("Vexoras/67b.jpg"), "x");
    tree.addFile(QStringLiteral("Vexoras/67c.jpg"), "x");
    const QString folder = tree.discFolder() + QStringLiteral("/Vexoras/");
    const QString photos = QStringLiteral("E:\\Vexoras\\");
    ASSERT_TRUE(vxp::pathExists(photos + QStringLiteral("67A.JPG")));
    ASSERT_FALSE(vxp::pathExists(photos + QStringLiteral("67D.JPG")));
    struct Case
    {
        const char *change;
        std::function<void()> apply;
        const char *lookup;
        const char *resolved; // nullptr: missing
    };
    // The cases run in order on one folder, so 67c is copied to 67e before another program deletes
    // 67c. Each lookup must see the change at once, without stale cached names.
    const Case cases[] = {
        {"created by another program", [&] { tree.addFile("Vexoras/67d.jpg", "x"); }, "67D.JPG",
         "67d.jpg"},
        {"deleted by the program",
         [&] { ASSERT_EQ(vxp::deleteOwnedFiles(photos, QStringLiteral("67a.*"), {}).matched, 1); },
         "67A.JPG", nullptr},
        {"renamed to other letter case",
         [&] { ASSERT_TRUE(QFile::rename(folder + "67b.jpg", folder + "67B.jpg")); }, "67b.JPG",
         "67B.jpg"},
        {"copied by the program",
         [&] {
             QString error;
             ASSERT_EQ(vxp::copyInChunks(photos + QStringLiteral("67C.JPG"),
                                         photos + QStringLiteral("67e.jpg"), 0, nullptr, &error),
                       vxp::CopyOutcome::Copied);
         },
         "67E.JPG", "67e.jpg"},
        {"deleted by another program", [&] { ASSERT_TRUE(QFile::remove(folder + "67c.jpg")); },
         "67C.JPG", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        const QString lookup = photos + QLatin1String(c.lookup);
        EXPECT_EQ(vxp::pathExists(lookup), c.resolved != nullptr);
        if (c.resolved) {
            EXPECT_EQ(vxp::localPath(lookup), folder + QLatin1String(c.resolved));
        }
    }
}

TEST_F(PathsTest, ListingReportsUnreadyDrivesAndSkipsFoldersAndHiddenFiles)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), "x");
    tree.addFile(QStringLiteral("Vexoras/67b.jpg"), "x");
    tree.addFile(QStringLiteral("Vexoras/.67c.jpg"), "x");
    tree.addFile(QStringLiteral("Vexoras/67d.txt"), "x");
    // A folder named like a photo must not be listed as a file.
    QDir(tree.discFolder()).mkpath(QStringLiteral("Vexoras/67E.JPG"));
    bool ok = false;
    // Only 67A.JPG and 67b.jpg pass: the hidden file is skipped, the .txt does not match, and the
    // folder is not a file.
    QStringList names = vxp::listFiles(QStringLiteral("E:\\vexoras\\*.jpg"), &ok);
    names.sort();
    EXPECT_TRUE(ok);
    EXPECT_EQ(names, QStringList({"67A.JPG", "67b.jpg"}));
    // A missing folder gives an empty list with ok still true, while the unmapped drive K gives ok
    // false.
    EXPECT_TRUE(vxp::listFiles(QStringLiteral("E:\\missing\\*.jpg"), &ok).isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(vxp::listFiles(QStringLiteral("K:\\Vexoras\\*.jpg"), &ok).isEmpty());
    EXPECT_FALSE(ok);

    vxp::DirListing listing;
    QStringList seen;
    // DirListing hands out names with first and then next until an empty string, and finds the
    // same two files.
    for (QString name = listing.first(QStringLiteral("E:\\Vexoras\\*.JPG")); !name.isEmpty();
         name = listing.next())
        seen.append(name);
    EXPECT_EQ(seen.size(), 2);
}

// The listing without QStrings hands over the very names listFiles lists, as the file
// system's bytes, whether matched as ASCII or decoded first.
TEST_F(PathsTest, NamesListedAsBytesAreTheNamesListed)
{
    // An accented name, a hidden file and a .jpeg name check the byte listing against listFiles on
    // decoded and skipped names.
    for (const QString &name :
         {QStringLiteral("67A.JPG"), QStringLiteral("67b.jpg"), QStringLiteral("67\u00e9.Jpg"),
          QStringLiteral("67\u00e9.txt"), QStringLiteral(".67c.jpg"), QStringLiteral("67d.jpeg")})
        tree.addFile(QStringLiteral("Vexoras/") + name, "x");
    // The patterns include an upper-case accented letter, an exact name, a name with no match, an
    // unmapped drive and a ".." path.
    for (const QString &pattern :
         {QStringLiteral("E:\\Vexoras\\*.jpg"), QStringLiteral("E:\\Vexoras\\*"),
          QStringLiteral("E:\\Vexoras\\67?.JPG"), QStringLiteral("E:\\Vexoras\\67\u00c9.*"),
          QStringLiteral("E:\\Vexoras\\67b.JPG"), QStringLiteral("E:\\Vexoras\\67x.JPG"),
          QStringLiteral("K:\\Vexoras\\*.jpg"), QStringLiteral("E:\\Vexoras\\..\\*.jpg")}) {
        bool listedOk = false;
        const QStringList listed = vxp::listFiles(pattern, &listedOk);
        QStringList visited;
        const bool visitedOk
            = vxp::listFileNames(pattern, [&visited](const char *bytes, size_t size) {
                  visited.append(QString::fromUtf8(bytes, qsizetype(size)));
              });
        EXPECT_EQ(visited, listed) << qPrintable(pattern);
        EXPECT_EQ(visitedOk, listedOk) << qPrintable(pattern);
    }
    QStringList jpegs = vxp::listFiles(QStringLiteral("E:\\Vexoras\\*.jpg"));
    jpegs.sort();
    // "*.jpg" matches the accented "67é.Jpg" but neither ".jpeg" nor the hidden file.
    EXPECT_EQ(jpegs,
              QStringList({QStringLiteral("67A.JPG"), QStringLiteral("67b.jpg"),
                           QStringLiteral("67\u00e9.Jpg")}));
}

TEST_F(PathsTest, CopyNeverTouchesItsSourceAndDeleteStaysInItsFolder)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), "photo");
    tree.addProgramFile(QStringLiteral("Vexoras/keep.txt"), "keep");
    tree.addProgramFile(QStringLiteral("Vexoras/.hidden.jpg"), "hidden");
    const QString folder = vxp::programFolder() + QStringLiteral("\\Vexoras\\");
    const QString target = folder + QStringLiteral("67A.JPG");
    QString error;
    // Copying into the program folder leaves the source bytes unchanged.
    ASSERT_EQ(vxp::copyInChunks(QStringLiteral("E:\\Vexoras\\67A.JPG"), target, 0, nullptr, &error),
              vxp::CopyOutcome::Copied);
    EXPECT_EQ(readFile(tree.programFolder() + QStringLiteral("/Vexoras/67A.JPG")), "photo");
    // A target that differs from the source only in letter case is the same file, so nothing is
    // copied.
    EXPECT_EQ(vxp::copyInChunks(QStringLiteral("E:\\Vexoras\\67A.JPG"),
                                QStringLiteral("E:\\Vexoras\\67a.jpg"), 0, nullptr, &error),
              vxp::CopyOutcome::SameFile);
    EXPECT_EQ(readFile(tree.discFolder() + QStringLiteral("/Vexoras/67A.JPG")), "photo");
    // A missing source fails and fills in the error text.
    EXPECT_EQ(
        vxp::copyInChunks(QStringLiteral("E:\\Vexoras\\none.JPG"), target, 0, nullptr, &error),
        vxp::CopyOutcome::Failed);
    EXPECT_FALSE(error.isEmpty());

    // With the disc folder protected, removing *.jpg from the program copy takes only the copied
    // 67A.JPG. The hidden .hidden.jpg and keep.txt remain, and so does the disc's file.
    const vxp::DeleteReport report
        = vxp::deleteOwnedFiles(folder, QStringLiteral("*.jpg"), {QStringLiteral("E:\\Vexoras")});
    EXPECT_EQ(report.matched, 1);
    EXPECT_EQ(report.failed, 0);
    EXPECT_EQ(QDir(tree.programFolder() + QStringLiteral("/Vexoras"))
                  .entryList(QDir::Files | QDir::Hidden),
              (QStringList {QStringLiteral(".hidden.jpg"), QStringLiteral("keep.txt")}));
    EXPECT_EQ(readFile(tree.discFolder() + QStringLiteral("/Vexoras/67A.JPG")), "photo");
}

// A protected tree holds every folder at or below its root, links followed: a folder deep
// inside it, and one that a link in it leads to, are refused as the root is. Copies and
// removals work only in real folders: a link is refused wherever it leads.
TEST_F(PathsTest, AFolderAnywhereInAProtectedTreeIsRefused)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), "photo");
    tree.addFile(QStringLiteral("RichText/deep/inner/x.rtf"), "x");
    // Links are set up so that a disc folder leads out to reached, program\inside leads into the
    // disc, and program\outside leads to an unprotected folder.
    QDir().mkpath(tree.root() + QStringLiteral("/reached/below"));
    QDir().mkpath(tree.root() + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(QFile::link(tree.root() + QStringLiteral("/reached"),
                            tree.discFolder() + QStringLiteral("/RichText/deep/onward")));
    tree.addProgramFile(QStringLiteral("Vexoras/67A.JPG"), "copy");
    ASSERT_TRUE(QFile::link(tree.discFolder() + QStringLiteral("/RichText"),
                            tree.programFolder() + QStringLiteral("/inside")));
    ASSERT_TRUE(QFile::link(tree.root() + QStringLiteral("/elsewhere"),
                            tree.programFolder() + QStringLiteral("/outside")));
    const QString program = vxp::programFolder();
    using enum vxp::FolderRefusal;
    struct Case
    {
        QString folder;
        vxp::FolderRefusal refusal;
        bool open;
    };
    // Expected refusals: E: itself, nested disc folders and a folder not yet made under it are
    // Protected. So are reached/below, reached through a link in the disc, and program\inside.
    // program\outside is refused as a Link. program\Vexoras and elsewhere open; program\new is not
    // refused but does not open, since it does not exist.
    const Case cases[] = {
        {QStringLiteral("E:"), Protected, false},
        {QStringLiteral("E:\\Vexoras\\"), Protected, false},
        {QStringLiteral("E:\\richtext\\DEEP\\inner\\"), Protected, false},
        {QStringLiteral("E:\\RichText\\new\\"), Protected, false},
        {tree.root() + QStringLiteral("/reached/below"), Protected, false},
        {program + QStringLiteral("\\inside\\"), Protected, false},
        {program + QStringLiteral("\\outside\\"), Link, false},
        {program + QStringLiteral("\\Vexoras\\"), None, true},
        {program + QStringLiteral("\\new\\"), None, false},
        {tree.root() + QStringLiteral("/elsewhere"), None, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const vxp::OwnedFolder folder(c.folder, {QStringLiteral("E:")});
        EXPECT_EQ(folder.refusal(), c.refusal);
        EXPECT_EQ(folder.isOpen(), c.open);
    }
    // A removal in a protected folder is refused as a whole, matching nothing and leaving the
    // photo.
    const vxp::DeleteReport report = vxp::deleteOwnedFiles(
        QStringLiteral("E:\\Vexoras\\"), QStringLiteral("*.*"), {QStringLiteral("E:")});
    EXPECT_EQ(report.refused, Protected);
    EXPECT_EQ(report.matched, 0);
    EXPECT_EQ(readFile(tree.discFolder() + QStringLiteral("/Vexoras/67A.JPG")), "photo");
}

TEST_F(PathsTest, ALeftoverThatStaysCountsAmongTheFilesTakenOn)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67A.JPG"), "photo");
    const QString local = tree.programFolder() + QStringLiteral("/Vexoras/");
    // The ".part" leftover is a link named after a matching photo name.
    ASSERT_TRUE(
        QFile::link(local + QStringLiteral("67A.JPG"), local + QStringLiteral(".67B.JPG.part")));
    // The leftover is taken on together with the pattern's match, so two files count as matched.
    const vxp::DeleteReport report = vxp::deleteOwnedFiles(
        vxp::programFolder() + QStringLiteral("\\Vexoras\\"), QStringLiteral("*.jpg"), {});
    // The link is never deleted: one of the two files taken on stays.
    EXPECT_EQ(report.matched, 2);
    EXPECT_EQ(report.failed, 1);
    EXPECT_TRUE(report.firstFailure.startsWith(QStringLiteral(".67B.JPG.part")));
}

TEST_F(PathsTest, ChunksAreReportedInOrderAndAStoppedCopyLeavesNothing)
{
    // 2500 bytes are copied in 1000-byte chunks. The callback gets each chunk number and the full
    // length, and returning false at the stopAfter chunk stops the copy.
    QByteArray bytes(2500, 'x');
    tree.addFile(QStringLiteral("one/big.jpg"), bytes);
    tree.addProgramFile(QStringLiteral("list/B.JPG"), "earlier");
    const QString source = QStringLiteral("E:\\one\\big.jpg");
    // The target is spelled b.jpg, while B.JPG already exists, so the copy must resolve to the
    // existing name.
    const QString target = vxp::programFolder() + QStringLiteral("\\list\\b.jpg");
    for (const qint64 stopAfter : {qint64(1), qint64(0)}) {
        SCOPED_TRACE(stopAfter);
        QList<qint64> chunks;
        QString error;
        const vxp::CopyOutcome outcome = vxp::copyInChunks(
            source, target, 1000,
            [&](qint64 chunk, qint64 length) {
                EXPECT_EQ(length, 2500);
                chunks.append(chunk);
                return chunk != stopAfter;
            },
            &error);
        EXPECT_EQ(outcome, stopAfter ? vxp::CopyOutcome::Stopped : vxp::CopyOutcome::Copied);
        // A stopped copy reports only chunk 1; a whole one reports chunks 1 and 2.
        EXPECT_EQ(chunks, stopAfter ? QList<qint64> {1} : (QList<qint64> {1, 2}));
        // The earlier file of that name (in other letter case) is kept or replaced whole.
        EXPECT_EQ(QDir(tree.programFolder() + QStringLiteral("/list"))
                      .entryList(QDir::Files | QDir::Hidden),
                  QStringList {QStringLiteral("B.JPG")});
        // A stop keeps the earlier contents, a whole copy replaces them, and in both cases no
        // other entry is left behind.
        EXPECT_EQ(readFile(tree.programFolder() + QStringLiteral("/list/B.JPG")),
                  stopAfter ? QByteArray("earlier") : bytes);
    }
    // Chunks that nobody is told of are copied all the same.
    QString error;
    // Without a callback, every chunk is still copied.
    EXPECT_EQ(vxp::copyInChunks(source, vxp::programFolder() + QStringLiteral("\\list\\C.JPG"),
                                1000, nullptr, &error),
              vxp::CopyOutcome::Copied);
    EXPECT_EQ(readFile(tree.programFolder() + QStringLiteral("/list/C.JPG")), bytes);
}

TEST_F(PathsTest, AFolderIsMadeOrFoundOrTheReasonGiven)
{
    tree.addProgramFile(QStringLiteral("Photos/x.jpg"), "x");
    tree.addProgramFile(QStringLiteral("blocker"), "a file");
    // The link's result is not checked; the "linked" case below relies on it existing.
    QFile::link(tree.programFolder() + QStringLiteral("/Photos"),
                tree.programFolder() + QStringLiteral("/linked"));
    struct Case
    {
        const char *folder;
        vxp::FolderCreation outcome;
    };
    // A new folder is created and an existing one is found in any letter case or through a link. A
    // file in the way fails, and so does a missing parent, since only the last folder is made.
    for (const Case c : {Case {"\\new\\", vxp::FolderCreation::Created},
                         Case {"\\PHOTOS\\", vxp::FolderCreation::Exists},
                         Case {"\\linked\\", vxp::FolderCreation::Exists},
                         Case {"\\blocker\\", vxp::FolderCreation::Failed},
                         Case {"\\missing\\new\\", vxp::FolderCreation::Failed}}) {
        SCOPED_TRACE(c.folder);
        QString error;
        EXPECT_EQ(vxp::createFolder(vxp::programFolder() + QLatin1String(c.folder), &error),
                  c.outcome);
        // Error text is set exactly when the outcome is Failed.
        EXPECT_EQ(error.isEmpty(), c.outcome != vxp::FolderCreation::Failed);
    }
    EXPECT_TRUE(QFileInfo(tree.programFolder() + QStringLiteral("/new")).isDir());
}

// Run only as the child of the test below: copies a file and is killed in the middle.
TEST_F(PathsTest, DISABLED_CopyKilledInTheMiddle)
{
    // The parent test passes the folder through this variable.
    const QString root = qEnvironmentVariable("VX_KILLED_COPY_ROOT");
    ASSERT_FALSE(root.isEmpty());
    QString error;
    vxp::copyInChunks(
        root + QStringLiteral("/big.jpg"), root + QStringLiteral("/out/BIG.JPG"), 1000,
        [](qint64, qint64) {
            ::raise(SIGKILL);
            return true;
        },
        &error);
}

TEST_F(PathsTest, ACopyKilledInTheMiddleLeavesNothingBehind)
{
    tree.addProgramFile(QStringLiteral("big.jpg"), QByteArray(5000, 'k'));
    QDir().mkpath(tree.programFolder() + QStringLiteral("/out"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VX_KILLED_COPY_ROOT"), tree.programFolder());
    child.setProcessEnvironment(environment);
    // The child runs this same binary, with only the disabled test selected.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PathsTest.DISABLED_CopyKilledInTheMiddle")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // CrashExit shows that the child was killed rather than finishing normally.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // Whatever the file system allows, nothing of the copy is left once leftovers are
    // cleared, as every job and removal does first.
    vxp::removeCopyLeftovers(vxp::programFolder() + QStringLiteral("\\out\\"));
    EXPECT_EQ(QDir(tree.programFolder() + QStringLiteral("/out"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// A disc can hold a file whose name carries backslashes and "..": taken apart at its
// backslashes it would name a file outside the disc.
TEST_F(PathsTest, NamesOnTheDiscNeverReachOutsideIt)
{
    tree.addPhoto(QStringLiteral("67MX0001.JPG"));
    const QString climbing = QStringLiteral("67MX0001.JPG\\..\\..\\..\\victim\\keep.jpg");
    // The disc file's own name contains backslashes and ".." parts and holds real JPEG bytes.
    tree.addFile(QStringLiteral("Vexoras/") + climbing, ContentTree::jpegBytes());
    const QString victim = tree.root() + QStringLiteral("/victim/keep.jpg");
    QDir().mkpath(tree.root() + QStringLiteral("/victim"));
    // The outside file is a copy of a real photo, so any read through the climbing name would
    // succeed.
    ASSERT_TRUE(QFile::copy(tree.discFolder() + QStringLiteral("/Vexoras/67MX0001.JPG"), victim));

    bool ok = false;
    // The listing leaves out the climbing name and keeps only the real photo.
    EXPECT_EQ(vxp::listFiles(QStringLiteral("E:\\Vexoras\\*.jpg"), &ok),
              QStringList({"67MX0001.JPG"}));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(vxp::isSingleComponent(climbing));
    // Names with "..", spaces or leading dots in them are single components; empty, ".", "..", and
    // names with either slash are not.
    for (const char *name : {"67A.JPG", "..A", "67 A.JPG"})
        EXPECT_TRUE(vxp::isSingleComponent(QLatin1String(name))) << name;
    for (const char *name : {"", ".", "..", "a/b", "a\\b"})
        EXPECT_FALSE(vxp::isSingleComponent(QLatin1String(name))) << name;

    // Whatever spells such a path, it resolves to nothing: nothing outside can be read or
    // removed through it.
    const QString paths[] = {
        QStringLiteral("E:\\Vexoras\\") + climbing.toUpper(),
        QStringLiteral("E:\\..\\victim\\keep.jpg"),
        QStringLiteral("e:/Vexoras/../../victim/keep.jpg"),
        vxp::programFolder() + QStringLiteral("\\..\\victim\\keep.jpg"),
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(vxp::localPath(path).isEmpty());
        EXPECT_FALSE(vxp::pathExists(path));
        QImage picture;
        EXPECT_FALSE(vxp::loadPicture(path, &picture));
        EXPECT_FALSE(QFile::remove(vxp::localPath(path)));
        // Listing the folder part of each path gives nothing, yet does not count as a failed
        // listing.
        EXPECT_TRUE(vxp::listFiles(path.left(path.lastIndexOf(QLatin1Char('\\')) + 1)
                                       + QStringLiteral("*.jpg"),
                                   &ok)
                        .isEmpty());
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(QFile::exists(victim));
    // Before its first backslash, a program-folder path is the program's own: a ".." there
    // is an ordinary local path.
    EXPECT_EQ(vxp::localPath(tree.discFolder() + QStringLiteral("/../victim\\keep.jpg")), victim);
}

// Content files are read only when they are ordinary files of a sane size; anything else
// is refused at once, without waiting on it or reading it.
TEST_F(PathsTest, PipesDevicesAndHugeFilesAreRefusedUnread)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), "x");
    const QString folder = tree.discFolder() + QStringLiteral("/Vexoras/");
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        const char *reason;
    };
    // Each case makes a hostile entry, then checks that the error text starts with the expected
    // reason. inner.jpg is a relative link to a pipe in the same folder, so following it inside
    // the disc still finds a pipe. The size cases are one byte over each limit.
    const Case cases[] = {
        {"pipe.jpg", makeFifo, "Not an ordinary file"},
        // A link that leads out of the disc is no file of the disc.
        {"zero.jpg", makeZeroLink, "File not found"},
        {"inner.jpg",
         [&folder](const QString &path) {
             makeFifo(folder + QStringLiteral("inner.fifo"));
             ASSERT_TRUE(QFile::link(QStringLiteral("inner.fifo"), path));
         },
         "Not an ordinary file"},
        {"huge.jpg", [](const QString &path) { makeSparse(path, vxp::MaxPictureFileBytes + 1); },
         "File too large"},
        {"pipe.rtf", makeFifo, "Not an ordinary file"},
        {"huge.rtf", [](const QString &path) { makeSparse(path, vxp::MaxTextFileBytes + 1); },
         "File too large"},
        // 64 MiB and a byte, written out: a size not taken from the limits under test.
        {"over64.jpg", [](const QString &path) { makeSparse(path, 67108865); }, "File too large"},
        {"over64.rtf", [](const QString &path) { makeSparse(path, 67108865); }, "File too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.make(folder + QLatin1String(c.name));
        const QString path = QStringLiteral("E:\\Vexoras\\") + QLatin1String(c.name);
        QString error;
        // .jpg names go through loadPicture; .rtf names go through RichTextBox::setFileName.
        if (path.endsWith(QLatin1String(".jpg"))) {
            QImage picture;
            EXPECT_FALSE(vxp::loadPicture(path, &picture, &error));
        } else {
            vxp::RichTextBox box;
            EXPECT_FALSE(box.setFileName(path, &error));
        }
        EXPECT_TRUE(error.startsWith(QLatin1String(c.reason))) << error.toStdString();
    }
    // Neither the pipes nor the link to a device is listed.
    QStringList listed = vxp::listFiles(QStringLiteral("E:\\Vexoras\\*.jpg"));
    listed.sort();
    // The oversized files are listed, since they are ordinary files, but the pipes and links are
    // not.
    EXPECT_EQ(listed, QStringList({"67A.JPG", "huge.jpg", "over64.jpg"}));
    QByteArray data;
    // An ordinary file is still read through a lower-case lookup of 67A.JPG.
    EXPECT_TRUE(vxp::readContentFile(QStringLiteral("E:\\Vexoras\\67a.jpg"), 1, &data));
    EXPECT_EQ(data, QByteArray("x"));
}

// Whether a folder holds a matching file is answered from the first match: the rest of the
// folder is not read.
TEST_F(PathsTest, TheFirstMatchingNameIsFoundWithoutReadingTheRest)
{
    for (int i = 0; i < 40; ++i)
        tree.addFile(QStringLiteral("many/67P%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "x");
    tree.addFile(QStringLiteral("odd/.67hidden.jpg"), "x");
    tree.addFile(QStringLiteral("odd/67notes.txt"), "x");
    QDir(tree.discFolder()).mkpath(QStringLiteral("odd/67folder.jpg"));
    makeFifo(tree.discFolder() + QStringLiteral("/odd/67pipe.jpg"));
    tree.addFile(QStringLiteral("one/Notes.txt"), "x");
    tree.addFile(QStringLiteral("one/67Only.JPG"), "x");
    struct Case
    {
        const char *pattern;
        const char *first; // nullptr: no match
        bool ok;
    };
    // "many" has forty matches; "odd" has only a hidden file, a folder, a pipe and a .txt, so it
    // matches nothing; "one" has a single .JPG.
    const Case cases[] = {
        {"E:\\many\\*.JPG", "", true}, // any of the forty
        {"E:\\one\\*.jpg", "67Only.JPG", true}, {"E:\\many\\*.avi", nullptr, true},
        {"E:\\odd\\*.jpg", nullptr, true}, // hidden, a folder, a pipe
        {"E:\\missing\\*.jpg", nullptr, true},  {"K:\\Vexoras\\*.jpg", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString pattern = QLatin1String(c.pattern);
        int reads = 0;
        // The hook runs on each entry read and counts them; returning 0 lets the read go on.
        vxp::setListingFault([&reads](const QString &) {
            ++reads;
            return 0;
        });
        // ok starts as the opposite of the expected value, so the check shows that firstFileName
        // wrote it.
        bool ok = !c.ok;
        const QString first = vxp::firstFileName(pattern, &ok);
        const int firstReads = reads;
        vxp::setListingFault(nullptr);
        EXPECT_EQ(ok, c.ok);
        // The first name must be the first that listFiles gives, or empty when listFiles gives
        // nothing.
        EXPECT_EQ(first, vxp::listFiles(pattern).value(0));
        if (!c.first) {
            EXPECT_TRUE(first.isEmpty());
        } else if (*c.first) {
            EXPECT_EQ(first, QLatin1String(c.first));
        } else {
            EXPECT_TRUE(first.startsWith(QLatin1String("67P"))) << first.toStdString();
            // "." and ".." may come first; then a photo.
            EXPECT_LE(firstReads, 3);
        }
    }
}

// A listing that fails in the middle of a folder (a scratched disc) is a failure, not a
// short listing.
TEST_F(PathsTest, AReadErrorInTheMiddleOfAListingFailsIt)
{
    for (int i = 0; i < 10; ++i)
        tree.addFile(QStringLiteral("Vexoras/67P%1.JPG").arg(i), "x");
    const QString pattern = QStringLiteral("E:\\Vexoras\\*.jpg");
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "read error at the fifth entry" : "no error");
        int reads = 0;
        // When failing, the fifth entry read gives EIO.
        vxp::setListingFault([&](const QString &) { return ++reads == 5 && failing ? EIO : 0; });
        bool listed = !failing;
        const QStringList names = vxp::listFiles(pattern, &listed);
        EXPECT_EQ(listed, !failing);
        // A failed listing never counts as a full one: ten names come only without the error.
        EXPECT_EQ(names.size() == 10, !failing);
        // reads is reset before each call, so each listing meets the error at its own fifth entry.
        reads = 0;
        EXPECT_EQ(vxp::listFileNames(pattern, [](const char *, size_t) {}), !failing);
        reads = 0;
        bool first = !failing;
        // DirListing::first still returns a photo name, but its flag reports false when the error
        // is injected.
        EXPECT_TRUE(vxp::DirListing().first(pattern, &first).startsWith(QLatin1String("67P")));
        EXPECT_EQ(first, !failing);
        reads = 0;
        bool none = !failing;
        // No .avi matches, so the search reads on to the fifth entry and reports the failure.
        EXPECT_TRUE(vxp::firstFileName(QStringLiteral("E:\\Vexoras\\*.avi"), &none).isEmpty());
        EXPECT_EQ(none, !failing);
    }
}

// A write that a signal interrupts is made again, and one cut short goes on with the rest:
// the copy is whole either way.
TEST_F(PathsTest, AWriteInterruptedOrCutShortGoesOnWithTheRest)
{
    // A repeating 29-byte pattern makes lost, repeated or shifted bytes show in the compared copy.
    QByteArray bytes(70000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 29);
    tree.addFile(QStringLiteral("one/big.jpg"), bytes);
    QDir().mkpath(tree.programFolder() + QStringLiteral("/out"));
    struct Case
    {
        const char *name;
        const char *calls; // the first writes: 'I' interrupted, 'H' half written
    };
    const Case cases[] = {
        {"interrupted", "I"},
        {"cut short", "H"},
        {"cut short, then interrupted", "HI"},
        {"interrupted twice, then cut short", "IIH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray script(c.calls);
        qsizetype call = 0;
        // The hook stands in for each copy write; once the script runs out, writes go through in
        // full.
        vxp::setCopyWrite([&](int fd, const void *data, size_t size) -> ssize_t {
            const char step = call < script.size() ? script.at(call) : 0;
            ++call;
            if (step == 'I') {
                errno = EINTR;
                return -1;
            }
            return ::write(fd, data, step == 'H' ? size / 2 : size);
        });
        QString error;
        EXPECT_EQ(vxp::copyInChunks(
                      QStringLiteral("E:\\one\\big.jpg"),
                      vxp::programFolder() + QStringLiteral("\\out\\BIG.JPG"), 25000,
                      [](qint64, qint64) { return true; }, &error),
                  vxp::CopyOutcome::Copied);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // More calls than the script holds show that the copy went on after each scripted write.
        EXPECT_GT(call, script.size());
        EXPECT_EQ(readFile(tree.programFolder() + QStringLiteral("/out/BIG.JPG")), bytes);
    }
}

// A pipe where a copy's source should be fails the copy at once, inside a job's folders or
// not, instead of waiting for a writer.
TEST_F(PathsTest, APipeInPlaceOfASourceFailsTheCopyAtOnce)
{
    makeFifo(tree.discFolder() + QStringLiteral("/Vexoras/PIPE.JPG"));
    QDir().mkpath(tree.programFolder() + QStringLiteral("/out"));
    const QString folder = vxp::programFolder() + QStringLiteral("\\out\\");
    const Deadline deadline(std::chrono::seconds(60), "a copy from a pipe");
    // Both the exact spelling and a lower-case one are tried, with and without a CopySession.
    for (const char *source : {"E:\\Vexoras\\PIPE.JPG", "E:\\vexoras\\pipe.jpg"}) {
        for (const bool inSession : {false, true}) {
            SCOPED_TRACE(std::string(source) + (inSession ? ", in a job's folders" : ""));
            QString error;
            const QString target = folder + QStringLiteral("PIPE.JPG");
            const vxp::CopyOutcome outcome = inSession
                ? vxp::CopySession(folder, QStringLiteral("E:\\Vexoras\\"))
                      .copy(QLatin1String(source), target, 1000, nullptr, &error)
                : vxp::copyInChunks(QLatin1String(source), target, 1000, nullptr, &error);
            EXPECT_EQ(outcome, vxp::CopyOutcome::Failed);
            // The pipe is refused with the EINVAL message, and nothing is created in the target
            // folder.
            EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EINVAL)));
        }
    }
    EXPECT_EQ(QDir(tree.programFolder() + QStringLiteral("/out"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(PathsTest, DriveTableFromTheEnvironment)
{
    vxp::DriveMap::clear();
    // Entries are separated by semicolons as letter=folder; the lower-case d maps to D, the entry
    // "x" has no "=", and C=/ maps to the root.
    qputenv("VEXORA_DRIVES",
            (QStringLiteral("d=") + tree.discFolder() + QStringLiteral(";C=/;x;Z=/tmp")).toUtf8());
    vxp::DriveMap::loadDefaults();
    // The variable is removed right after loading, so no other test sees it.
    qunsetenv("VEXORA_DRIVES");
    EXPECT_EQ(vxp::DriveMap::folderFor(QLatin1Char('D')), tree.discFolder());
    EXPECT_EQ(vxp::DriveMap::folderFor(QLatin1Char('Z')), QStringLiteral("/tmp"));
    // The C=/ entry gives no folder, while Z=/tmp is kept.
    EXPECT_TRUE(vxp::DriveMap::folderFor(QLatin1Char('C')).isEmpty());
}

} // namespace
