#include "platform/paths.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

class PathsTest : public AppTest
{
};

TEST_F(PathsTest, WildcardsMatchWithoutRegardToCase)
{
    struct Case
    {
        const char *pattern;
        const char *name;
        bool matches;
    };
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
    tree.addFile(QStringLiteral("ClipArt/67clip.jpg"), "x");
    tree.addFile(QStringLiteral("SCRIPTS/SCRISB.jpg"), "x");
    EXPECT_EQ(vxp::localPath(QStringLiteral("E:\\clipart\\67CLIP.JPG")),
              tree.discFolder() + QStringLiteral("/ClipArt/67clip.jpg"));
    EXPECT_EQ(vxp::localPath(QStringLiteral("E:\\scripts\\scrisb.JPG")),
              tree.discFolder() + QStringLiteral("/SCRIPTS/SCRISB.jpg"));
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
    const Case cases[] = {
        {"created by another program", [&] { tree.addFile("Vexoras/67d.jpg", "x"); }, "67D.JPG",
         "67d.jpg"},
        {"deleted by the program",
         [&] { ASSERT_TRUE(vxp::deleteFiles(photos + QStringLiteral("67a.*"))); }, "67A.JPG",
         nullptr},
        {"renamed to other letter case",
         [&] { ASSERT_TRUE(QFile::rename(folder + "67b.jpg", folder + "67B.jpg")); }, "67b.JPG",
         "67B.jpg"},
        {"copied by the program",
         [&] {
             ASSERT_TRUE(vxp::copyFile(photos + QStringLiteral("67C.JPG"),
                                       photos + QStringLiteral("67e.jpg")));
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
        if (c.resolved)
            EXPECT_EQ(vxp::localPath(lookup), folder + QLatin1String(c.resolved));
    }
}

TEST_F(PathsTest, ListingReportsUnreadyDrivesAndSkipsFoldersAndHiddenFiles)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), "x");
    tree.addFile(QStringLiteral("Vexoras/67b.jpg"), "x");
    tree.addFile(QStringLiteral("Vexoras/.67c.jpg"), "x");
    tree.addFile(QStringLiteral("Vexoras/67d.txt"), "x");
    QDir(tree.discFolder()).mkpath(QStringLiteral("Vexoras/67E.JPG"));
    bool ok = false;
    QStringList names = vxp::listFiles(QStringLiteral("E:\\vexoras\\*.jpg"), &ok);
    names.sort();
    EXPECT_TRUE(ok);
    EXPECT_EQ(names, QStringList({"67A.JPG", "67b.jpg"}));
    EXPECT_TRUE(vxp::listFiles(QStringLiteral("E:\\missing\\*.jpg"), &ok).isEmpty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(vxp::listFiles(QStringLiteral("K:\\Vexoras\\*.jpg"), &ok).isEmpty());
    EXPECT_FALSE(ok);

    vxp::DirListing listing;
    QStringList seen;
    for (QString name = listing.first(QStringLiteral("E:\\Vexoras\\*.JPG")); !name.isEmpty();
         name = listing.next())
        seen.append(name);
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(PathsTest, CopyNeverTouchesItsSourceAndDeleteStaysInItsFolder)
{
    tree.addFile(QStringLiteral("Vexoras/67A.JPG"), "photo");
    tree.addProgramFile(QStringLiteral("Vexoras/keep.txt"), "keep");
    const QString target = vxp::programFolder() + QStringLiteral("\\Vexoras\\67A.JPG");
    QString error;
    ASSERT_TRUE(vxp::copyFile(QStringLiteral("E:\\Vexoras\\67A.JPG"), target, &error));
    EXPECT_EQ(vxp::fileLength(target), 5);
    EXPECT_FALSE(vxp::copyFile(QStringLiteral("E:\\Vexoras\\67A.JPG"),
                               QStringLiteral("E:\\Vexoras\\67a.jpg"), &error));
    EXPECT_EQ(vxp::fileLength(QStringLiteral("E:\\Vexoras\\67A.JPG")), 5);
    EXPECT_FALSE(vxp::copyFile(QStringLiteral("E:\\Vexoras\\none.JPG"), target, &error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(vxp::deleteFiles(vxp::programFolder() + QStringLiteral("\\Vexoras\\*.jpg")));
    EXPECT_EQ(vxp::fileLength(target), -1);
    EXPECT_EQ(vxp::fileLength(vxp::programFolder() + QStringLiteral("\\Vexoras\\keep.txt")), 4);
    EXPECT_EQ(vxp::fileLength(QStringLiteral("E:\\Vexoras\\67A.JPG")), 5);
    EXPECT_GT(vxp::freeDiskSpace(vxp::programFolder()), 0);
}

TEST_F(PathsTest, DriveTableFromTheEnvironment)
{
    vxp::DriveMap::clear();
    qputenv("VEXORA_DRIVES",
            (QStringLiteral("d=") + tree.discFolder() + QStringLiteral(";C=/;x;Z=/tmp")).toUtf8());
    vxp::DriveMap::loadDefaults();
    qunsetenv("VEXORA_DRIVES");
    EXPECT_EQ(vxp::DriveMap::folderFor(QLatin1Char('D')), tree.discFolder());
    EXPECT_EQ(vxp::DriveMap::folderFor(QLatin1Char('Z')), QStringLiteral("/tmp"));
    EXPECT_TRUE(vxp::DriveMap::folderFor(QLatin1Char('C')).isEmpty());
}

} // namespace
