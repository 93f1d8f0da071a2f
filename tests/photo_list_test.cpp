/*
 * Tests for building the photo list. Each test lays out files in a content tree, sets the photo
 * root and calls BuildPhotoList. It then reads the shared state S() to check PhotoFiles,
 * PhotoNumbers, PhotoCount, PhotoIndex and PrevPhotoCode. Photos sit in slots 1 to PhotoCount,
 * with slot 0 and the slot after the last reading as empty paths. Other tests reach the failure
 * question through an unmapped drive or a listing fault, and check that Retry reads the folder
 * again and Cancel throws ProgramEnded.
 */
#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/photo_list.h"
#include "platform/file_faults.h"
#include "platform/paths.h"
#include "support/fixture.h"

#include <QDir>

#include <cerrno>
#include <functional>

namespace {

class PhotoListTest : public AppTest
{
protected:
    // The root is set before BuildPhotoList because the paths it builds start with it. The default
    // "E:" gives paths such as "E:\\Vexoras\\67A.JPG".
    void build(const QString &root = QStringLiteral("E:"))
    {
        S().PhotoRoot = root;
        BuildPhotoList();
    }
    QStringList names() const
    {
        QStringList result;
        // Slot 0 is skipped. The name is the text after the last backslash, so
        // "E:\\Vexoras\\67A.JPG" gives "67A.JPG".
        for (int i = 1; i <= S().PhotoCount; ++i)
            result.append(S().PhotoFiles.at(i).mid(S().PhotoFiles.at(i).lastIndexOf('\\') + 1));
        return result;
    }
    // mid(1, PhotoCount) leaves out slot 0 and the empty slot after the last photo.
    QStringList numbers() const { return S().PhotoNumbers.mid(1, S().PhotoCount); }
};

TEST_F(PhotoListTest, SortsUpperCasesAndNumbersByCode)
{
    // Numbers count up within each two-character code, in sorted order. 67A, 67B and 67C get 1, 2
    // and 3, 68A and 68B get 1 and 2, and each code that stands alone gets 1. "67b.jpg" is stored
    // upper-cased.
    for (const char *name : {"68A.JPG", "67b.jpg", "A1X.JPG", "ZZ1.JPG", "67A.JPG", "A0X.JPG",
                             "99C.JPG", "CW1.JPG", "67C.JPG", "68B.JPG"})
        tree.addPhoto(QLatin1String(name));
    // A text file, a name starting with a dot and a folder named like a photo are all left out, so
    // the count stays at ten.
    tree.addFile(QStringLiteral("Vexoras/notes.txt"), "x");
    tree.addFile(QStringLiteral("Vexoras/.hidden.jpg"), ContentTree::jpegBytes());
    QDir(tree.discFolder()).mkpath(QStringLiteral("Vexoras/folder.jpg"));
    build();
    EXPECT_EQ(S().PhotoCount, 10);
    EXPECT_EQ(names(),
              QStringList({"67A.JPG", "67B.JPG", "67C.JPG", "68A.JPG", "68B.JPG", "99C.JPG",
                           "A0X.JPG", "A1X.JPG", "CW1.JPG", "ZZ1.JPG"}));
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "1", "2", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(S().PhotoFiles.at(1), QStringLiteral("E:\\Vexoras\\67A.JPG"));
    // With ten photos, slot 11 holds no path or number. PhotoIndex is the count plus one, and
    // PrevPhotoCode is the last photo's code.
    EXPECT_EQ(S().PhotoFiles.at(11), QString());
    EXPECT_EQ(S().PhotoNumbers.at(11), QString());
    EXPECT_EQ(S().PhotoIndex, 11);
    EXPECT_EQ(S().PrevPhotoCode, QStringLiteral("ZZ"));
}

// Names alike in their first eight characters, names that are a beginning of others and
// short names sort as QString::compare sorts them once upper-cased.
TEST_F(PhotoListTest, LongAndShortNamesSortCharacterByCharacter)
{
    for (const char *name :
         {"67abcdefgh.jpg", "67ABCDEF.JPG.JPG", "67ABCDEF.JPG", "67ABCDEFG.JPG",
          "67abcdefg.jpg~.jpg", "6.JPG", "67.jpg", "67ABCDE_.JPG", "67ABCDEF!.JPG", "67ABCDEF.jpG"})
        tree.addPhoto(QLatin1String(name));
    build();
    const QStringList expected
        = {"6.JPG",          "67.JPG",           "67ABCDEF!.JPG", "67ABCDEF.JPG",
           "67ABCDEF.JPG",   "67ABCDEF.JPG.JPG", "67ABCDEFG.JPG", "67ABCDEFG.JPG~.JPG",
           "67ABCDEFGH.JPG", "67ABCDE_.JPG"};
    EXPECT_EQ(names(), expected);
    // "6.JPG" has the code "6." and stands alone as 1. The other nine share "67" and run from 1 to
    // 9, so the two identical upper-cased names still get numbers of their own.
    EXPECT_EQ(numbers(), QStringList({"1", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

// A name with characters beyond ASCII is upper-cased as Unicode upper-cases it and sorts
// among the others by its UTF-16 text.
TEST_F(PhotoListTest, NamesBeyondAsciiSortAmongTheOthers)
{
    for (const QString &name :
         {QStringLiteral("67b.jpg"), QStringLiteral("67\u00e9t\u00e9.jpg"),
          QStringLiteral("67a.jpg"), QStringLiteral("67z.jpg"), QStringLiteral("68\u4e2d.jpg"),
          QStringLiteral("68\U0001F600.jpg"), QStringLiteral("68\uFF21.jpg")})
        tree.addPhoto(name);
    build();
    EXPECT_EQ(names(),
              QStringList({QStringLiteral("67A.JPG"), QStringLiteral("67B.JPG"),
                           QStringLiteral("67Z.JPG"), QStringLiteral("67\u00c9T\u00c9.JPG"),
                           QStringLiteral("68\u4e2d.JPG"), QStringLiteral("68\U0001F600.JPG"),
                           QStringLiteral("68\uFF21.JPG")}));
    // The four "67" names number 1 to 4 and the three "68" names 1 to 3, whatever their characters
    // beyond ASCII.
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4", "1", "2", "3"}));
    // The upper-cased name is kept in the stored path too, not just in the sort.
    EXPECT_EQ(S().PhotoFiles.at(4), QStringLiteral("E:\\Vexoras\\67\u00c9T\u00c9.JPG"));
}

// An entry taken from the list is a string of the caller's own: changing it, or keeping it
// while the list is built again or emptied, leaves the list and the entry as they were. Any
// index outside the list reads as an empty path.
TEST_F(PhotoListTest, EntriesTakenFromTheListAreTheCallersOwn)
{
    for (const char *name : {"67A.JPG", "67B.JPG", "67C.JPG"})
        tree.addPhoto(QLatin1String(name));
    build();
    // Five slots: slot 0, the three photos and the empty slot after them.
    ASSERT_EQ(S().PhotoFiles.size(), 5);
    QString kept = S().PhotoFiles.at(2);
    QString changed = S().PhotoFiles.value(1);
    // Appending and overwriting the first character change only the copy. Slot 1 is checked
    // against the unchanged path below.
    changed.append(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXX"));
    changed[0] = QLatin1Char('F');
    EXPECT_EQ(S().PhotoFiles.at(1), QStringLiteral("E:\\Vexoras\\67A.JPG"));
    EXPECT_EQ(S().PhotoFiles.view(2), kept);
    EXPECT_EQ(S().PhotoFiles.view(3), QStringLiteral("E:\\Vexoras\\67C.JPG"));
    // The list is rebuilt and then emptied while kept is still held, and kept must stay unchanged.
    build();
    S().PhotoFiles = PhotoFileList();
    kept.append(QLatin1Char('!'));
    EXPECT_EQ(kept, QStringLiteral("E:\\Vexoras\\67B.JPG!"));
    build();
    EXPECT_EQ(S().PhotoFiles.at(2), QStringLiteral("E:\\Vexoras\\67B.JPG"));
    // Index -1 and slot 0 come before the photos, 4 is the trailing slot and 5 is past the end.
    // Each reads as empty.
    for (const qsizetype outside : {qsizetype(-1), qsizetype(0), qsizetype(4), qsizetype(5)})
        EXPECT_TRUE(S().PhotoFiles.value(outside).isEmpty()) << outside;
}

// A name that a content path would take apart at its backslashes, climbing out of the
// photo folder, is no photo.
TEST_F(PhotoListTest, NamesThatWouldClimbOutOfTheFolderAreLeftOut)
{
    tree.addPhoto(QStringLiteral("67MX0001.JPG"));
    tree.addPhoto(QStringLiteral("67MX0001.JPG\\..\\..\\..\\victim\\keep.jpg"));
    tree.addPhoto(QStringLiteral("67MX0002.JPG\\keep.jpg"));
    build();
    EXPECT_EQ(names(), QStringList({"67MX0001.JPG"}));
    // Only one name is listed, so slot 2 is the empty trailing slot.
    EXPECT_EQ(S().PhotoFiles.at(2), QString());
}

TEST_F(PhotoListTest, EmptyFolderLeavesOneEmptyEntry)
{
    // An empty folder gives a count of 0, an empty slot 1 numbered "1" and a PhotoIndex of 1. No
    // message box is shown.
    build();
    EXPECT_EQ(S().PhotoCount, 0);
    EXPECT_EQ(S().PhotoFiles.at(1), QString());
    EXPECT_EQ(S().PhotoNumbers.at(1), QStringLiteral("1"));
    EXPECT_EQ(S().PhotoIndex, 1);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(PhotoListTest, RootContainingThePhotoFolderNameKeepsTheCodes)
{
    tree.addPhoto(QStringLiteral("71ABCDEF.JPG"), QStringLiteral("Vexoras/Vexoras"));
    build(QStringLiteral("E:\\Vexoras"));
    ASSERT_EQ(S().PhotoCount, 1);
    EXPECT_EQ(S().PhotoFiles.at(1), QStringLiteral("E:\\Vexoras\\Vexoras\\71ABCDEF.JPG"));
    // 11 is where the second "Vexoras", the folder holding the photo, starts. "E:\\" and
    // "Vexoras\\" take 11 characters, so the code "71" is read after the inner folder rather than
    // the root's.
    const int pos = vxc::PhotoDirPosIn(S().PhotoFiles.at(1));
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(vxc::PhotoCodeOf(S().PhotoFiles.at(1), pos), QStringLiteral("71"));
    EXPECT_EQ(vxc::PhotoFileNameOf(S().PhotoFiles.at(1), pos), QStringLiteral("71ABCDEF.JPG"));
}

TEST_F(PhotoListTest, RebuildUnderTheProgramFolderKeepsNamesAndNumbers)
{
    tree.addPhotos(QStringLiteral("70"), 3);
    tree.addPhotos(QStringLiteral("TD"), 2);
    build();
    const QStringList discNames = names();
    const QStringList discNumbers = numbers();
    // The same names are copied under the program folder, so the rebuild sees identical files at
    // another root.
    QDir().mkpath(tree.programFolder() + QStringLiteral("/Vexoras"));
    for (const QString &name : discNames)
        QFile::copy(tree.discFolder() + QStringLiteral("/Vexoras/") + name,
                    tree.programFolder() + QStringLiteral("/Vexoras/") + name);
    build(vxp::programFolder());
    EXPECT_EQ(names(), discNames);
    EXPECT_EQ(numbers(), discNumbers);
    EXPECT_TRUE(
        S().PhotoFiles.at(1).startsWith(vxp::programFolder() + QStringLiteral("\\Vexoras\\")));
}

TEST_F(PhotoListTest, UnreadableDriveAsksRetryAndRetriesUntilItWorks)
{
    tree.addPhotos(QStringLiteral("67"), 2);
    // With E unmapped, the first read of the photo folder fails and the ER037 question comes.
    vxp::DriveMap::unmap(QLatin1Char('E'));
    // The first answer is Retry; before the second question the drive comes back.
    vxp::setMsgBoxHandler([this](const vxp::MsgBoxRequest &request) {
        EXPECT_TRUE(request.prompt.startsWith(QStringLiteral("Error number: ER037")));
        EXPECT_TRUE(request.prompt.contains(QStringLiteral(" Unable to load the photo array.")));
        // The drive is mapped back inside the handler, before Retry is returned, so the read that
        // follows succeeds and finds both photos.
        vxp::DriveMap::map(QLatin1Char('E'), tree.discFolder());
        return int(vxp::vbRetry);
    });
    build();
    EXPECT_EQ(S().PhotoCount, 2);
}

// A folder that cannot be read to its end (a scratched disc) gives no short list: the
// list's own question comes, and Retry reads the folder again.
TEST_F(PhotoListTest, AListingCutShortByAReadErrorAsksToRetry)
{
    tree.addPhotos(QStringLiteral("67"), 6);
    for (int i = 1; i <= 6; ++i)
        tree.addFile(QStringLiteral("movies/film%1.avi").arg(i), "x");
    // The movie list reads from DiscRoot, so it is set here as well as the photo root.
    S().DiscRoot = QStringLiteral("E:");
    struct Case
    {
        const char *list;
        const char *folder;
        const char *code;
        std::function<void()> build;
        std::function<int()> count;
    };
    const Case cases[] = {
        {"photo list", "/Vexoras", "ER037", [this] { build(); }, [] { return S().PhotoCount; }},
        {"movie list", "/movies", "ER055", [] { BuildMovieList(); },
         [] { return int(S().MovieCount); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        clearBoxes();
        int reads = 0;
        vxp::setListingFault([&](const QString &folder) {
            // The hook counts only reads of the case's own folder and gives EIO on the fourth.
            // reads is never reset within a case, so the retry reads the whole folder.
            return folder.endsWith(QLatin1String(c.folder)) && ++reads == 4 ? EIO : 0;
        });
        c.build();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(
            boxes()[0].prompt.startsWith(QStringLiteral("Error number: ") + QLatin1String(c.code)))
            << boxes()[0].prompt.toStdString();
        EXPECT_EQ(boxes()[0].buttons(), vxp::vbRetryCancel);
        // A count of six shows the list came from the retried read, not from the listing cut
        // short.
        EXPECT_EQ(c.count(), 6);
    }
}

TEST_F(PhotoListTest, CancelOnTheListFailureEndsTheProgram)
{
    vxp::DriveMap::unmap(QLatin1Char('E'));
    // Cancel on the ER037 question makes build throw ProgramEnded instead of returning a partial
    // list.
    answerNext(vxp::vbCancel);
    EXPECT_THROW(build(), ProgramEnded);
}

} // namespace
