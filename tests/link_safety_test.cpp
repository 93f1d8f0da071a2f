#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/photo_list.h"
#include "content/saver_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/form2.h"
#include "main/panels/copy_panel.h"
#include "platform/file_service.h"
#include "platform/paths.h"
#include "support/fixture.h"
#include "support/free_space.h"
#include "support/hostile_files.h"
#include "viewers/frmSSPhoto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

// Links in the program folder and on the disc: whatever they lead to, no command writes or
// deletes anything in the disc's tree, copies and removals work only in the program's own
// real folders, and the content is the disc's own files.
namespace {

class LinkSafetyTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        fakeFreeKB(1000000);
        tree.addPhoto(QStringLiteral("67MX0001.JPG"));
        tree.addFile(QStringLiteral("Vexoras/67MX0002.JPG"), ContentTree::jpegBytes(QSize(50, 40)));
        tree.addFile(QStringLiteral("Vexoras/.67MX0001.JPG.part"), "the disc's own hidden file");
        tree.addFile(QStringLiteral("movies/Z28.avi"), "a movie of the disc");
        tree.addFile(QStringLiteral("movies/.Z28.avi.part"), "the disc's own hidden movie");
        tree.addFile(QStringLiteral("ROOTPIC.JPG"), ContentTree::jpegBytes(QSize(30, 30)));
        tree.addFile(QStringLiteral("ROOTMOV.AVI"), "a movie in the disc's root");
        tree.addFile(QStringLiteral("RichText/deep/inner/67DEEP.JPG"), "deep inside the disc");
        tree.addFile(QStringLiteral("RichText/deep/inner/DEEP.AVI"), "deep inside the disc");
        for (const char *name : {"keep.jpg", "67MX0001.JPG", "keep.avi", "notes.txt"}) {
            QDir().mkpath(outside());
            QFile file(outside() + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("outside: ") + name);
        }
        startOnDisc();
        m_disc = treeSnapshot(tree.discFolder());
        m_outside = treeSnapshot(outside());
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    QString outside() const { return tree.root() + QStringLiteral("/outside"); }
    QString programFile(const QString &relative) const
    {
        return tree.programFolder() + QLatin1Char('/') + relative;
    }
    CopyPanel &panel() { return *form().pnlProgress; }

    // The program's folders of copies gone, then links put in their places.
    void linkProgramFolders(const QStringList &names, const QString &target)
    {
        for (const char *name : {"Vexoras", "movies", "ssVexoras"}) {
            const QString path = programFile(QLatin1String(name));
            if (!QFile::remove(path))
                QDir(path).removeRecursively();
        }
        for (const QString &name : names)
            ASSERT_TRUE(QFile::link(target, programFile(name))) << name.toStdString();
    }

    // Nothing in the disc's tree or in the outside folder has changed.
    void expectUntouched()
    {
        EXPECT_EQ(treeSnapshot(tree.discFolder()), m_disc);
        EXPECT_EQ(treeSnapshot(outside()), m_outside);
    }

    struct Command
    {
        const char *name;
        std::function<void()> run;
        const char *refusal; // how the command's message ends
    };
    // The copy and remove commands of the File menu; none may end the program here.
    QList<Command> fileCommands()
    {
        return {
            {"Remove photos",
             [this] {
                 answerNext(vxp::vbYes);
                 form().mnuRemove_Click();
             },
             "Nothing has been removed."},
            {"Remove movies",
             [this] {
                 answerNext(vxp::vbYes);
                 form().mnuRemoveMovies_Click();
             },
             "Nothing has been removed."},
            {"Copy photos",
             [this] {
                 form().mnuCopy_Click();
                 panel().cmdCopy_Click();
             },
             "Nothing has been copied."},
            {"Copy movies",
             [this] {
                 form().mnuCopyMovies_Click();
                 panel().cmdCopy_Click();
             },
             "Nothing has been copied."},
        };
    }
    // Runs the command: nothing has changed, its last message says it was refused, and
    // nothing says it worked.
    void expectRefused(const Command &command, const QString &why)
    {
        SCOPED_TRACE(command.name);
        clearBoxes();
        bool ended = false;
        try {
            command.run();
        } catch (const ProgramEnded &) {
            ended = true;
        }
        expectUntouched();
        ASSERT_FALSE(ended) << "the program ended";
        ASSERT_FALSE(boxes().isEmpty());
        const QString last = boxes().constLast().prompt;
        EXPECT_TRUE(last.contains(why)) << last.toStdString();
        EXPECT_TRUE(last.endsWith(QLatin1String(command.refusal))) << last.toStdString();
        for (const QString &text : boxTexts()) {
            EXPECT_FALSE(text.contains(QStringLiteral("uccessfully"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("The first was"))) << text.toStdString();
        }
    }

    QStringList m_disc;
    QStringList m_outside;
};

// The program's folders of copies lead into the disc's tree: to its root, to its own photo
// and movie folders, or to a folder deep inside it; or the disc leads to the program's
// folders. Every copy and removal is refused before anything is written or removed.
TEST_F(LinkSafetyTest, NoCommandWritesOrDeletesInTheDiscsTree)
{
    struct Layout
    {
        const char *name;
        std::function<void()> make;
    };
    const QString disc = tree.discFolder();
    const Layout layouts[] = {
        {"Vexoras and movies are links to the disc's root",
         [&] {
             linkProgramFolders({QStringLiteral("Vexoras"), QStringLiteral("movies")}, disc);
         }},
        {"Vexoras and movies are links to the disc's own Vexoras and movies",
         [&] {
             linkProgramFolders({}, QString());
             QFile::link(disc + QStringLiteral("/Vexoras"), programFile(QStringLiteral("Vexoras")));
             QFile::link(disc + QStringLiteral("/movies"), programFile(QStringLiteral("movies")));
         }},
        {"Vexoras and movies are links to a folder deep inside the disc",
         [&] {
             linkProgramFolders({QStringLiteral("Vexoras"), QStringLiteral("movies")},
                                disc + QStringLiteral("/RichText/deep/inner"));
         }},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        layout.make();
        for (const Command &command : fileCommands())
            ASSERT_NO_FATAL_FAILURE(expectRefused(command, QStringLiteral("content disc")));
        EXPECT_FALSE(S().CopyBusy);
        EXPECT_TRUE(form().isEnabled());
        EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    }
}

// The disc's own folders lead to the program's real folders: those are the disc's too.
TEST_F(LinkSafetyTest, AProgramFolderThatTheDiscLeadsToIsTheDiscs)
{
    const QString photos = tree.discFolder() + QStringLiteral("/Vexoras");
    ASSERT_TRUE(QDir().rename(photos, programFile(QStringLiteral("Vexoras"))));
    ASSERT_TRUE(QFile::link(programFile(QStringLiteral("Vexoras")), photos));
    m_disc = treeSnapshot(tree.discFolder());
    const QStringList program = treeSnapshot(programFile(QStringLiteral("Vexoras")));
    const QList<Command> commands = fileCommands();
    ASSERT_NO_FATAL_FAILURE(expectRefused(commands[0], QStringLiteral("content disc")));
    ASSERT_NO_FATAL_FAILURE(expectRefused(commands[2], QStringLiteral("content disc")));
    EXPECT_EQ(treeSnapshot(programFile(QStringLiteral("Vexoras"))), program);
}

// The program's folders are links to a folder outside everything: no copy or removal works
// through them, whatever they hold.
TEST_F(LinkSafetyTest, TheProgramsFoldersAsLinksAreNeverWorkedIn)
{
    linkProgramFolders(
        {QStringLiteral("Vexoras"), QStringLiteral("movies"), QStringLiteral("ssVexoras")},
        outside());
    const QString link = QStringLiteral(" is a link to another folder.");
    for (const Command &command : fileCommands())
        ASSERT_NO_FATAL_FAILURE(expectRefused(command, link));

    form().cmdYR_Click(1);
    frmSSPhoto &list = SaverPhotoList();
    // Reading through the link stays: the photo shown is in the list the link leads to.
    EXPECT_TRUE(list.SSCommand8->isEnabled());
    const QList<Command> playList = {
        {"Add this photo", [&] { list.SSCommand7_Click(); }, "Nothing has been copied."},
        {"Remove this photo", [&] { list.SSCommand8_Click(); }, "Nothing has been removed."},
        {"Remove all photos",
         [&] {
             answerNext(vxp::vbYes);
             list.SSCommand2_Click();
         },
         "Nothing has been removed."},
    };
    for (const Command &command : playList)
        ASSERT_NO_FATAL_FAILURE(expectRefused(command, link));
    // The message names the folder as the system writes paths.
    EXPECT_EQ(boxes().constLast().prompt,
              QStringLiteral("The folder ")
                  + QDir::toNativeSeparators(programFile(QStringLiteral("ssVexoras")))
                  + QStringLiteral(" is a link to another folder. The program removes photos "
                                   "only from its own folders, never through a link.\r\n\r\n"
                                   "Nothing has been removed."));
    expectUntouched();
}

// The play list's Add checks the folder it then writes into: swapped for a link to a folder
// of the disc after the check, the Add writes nothing.
TEST_F(LinkSafetyTest, AnAddWritesOnlyIntoThePlayListItChecked)
{
    const QString folder = programFile(QStringLiteral("ssVexoras"));
    QDir().mkpath(folder);
    form().cmdYR_Click(1);
    frmSSPhoto &list = SaverPhotoList();
    ASSERT_TRUE(list.SSCommand7->isEnabled());
    bool swapped = false;
    vxp::setFolderCheckedHook([&] {
        if (swapped)
            return;
        swapped = true;
        ASSERT_TRUE(QDir().rename(folder, programFile(QStringLiteral("checked"))));
        ASSERT_TRUE(QFile::link(tree.discFolder() + QStringLiteral("/RichText"), folder));
    });
    clearBoxes();
    list.SSCommand7_Click();
    EXPECT_TRUE(swapped);
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxTexts().constLast().endsWith(QStringLiteral("Nothing has been copied.")))
        << boxTexts().constLast().toStdString();
    EXPECT_EQ(QDir(programFile(QStringLiteral("checked")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    expectUntouched();
}

// Content is the disc's own files: an entry whose link leads out of the disc's tree is
// missing to every reader, listing and copy; a link that stays inside works.
TEST_F(LinkSafetyTest, ContentIsTheDiscsOwnFiles)
{
    QFile::copy(tree.discFolder() + QStringLiteral("/Vexoras/67MX0001.JPG"),
                outside() + QStringLiteral("/secret.jpg"));
    QFile secretText(outside() + QStringLiteral("/secret.rtf"));
    ASSERT_TRUE(secretText.open(QIODevice::WriteOnly));
    secretText.write("{\\rtf1 secret}");
    secretText.close();
    const QString photos = tree.discFolder() + QStringLiteral("/Vexoras/");
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/secret.jpg"),
                            photos + QStringLiteral("67MX0003.JPG")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../RichText/deep/inner/67DEEP.JPG"),
                            photos + QStringLiteral("67MX0004.JPG")));
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/secret.rtf"),
                            tree.discFolder() + QStringLiteral("/RichText/credits.rtf")));
    // A whole folder of the disc that leads out of it.
    ASSERT_TRUE(QFile::link(outside(), tree.discFolder() + QStringLiteral("/movies2")));
    m_disc = treeSnapshot(tree.discFolder());
    m_outside = treeSnapshot(outside());

    BuildPhotoList();
    QStringList listed;
    for (qsizetype i = 1; i < S().PhotoFiles.size(); ++i)
        listed.append(S().PhotoFiles.at(i));
    EXPECT_EQ(listed,
              (QStringList {QStringLiteral("E:\\Vexoras\\67MX0001.JPG"),
                            QStringLiteral("E:\\Vexoras\\67MX0002.JPG"),
                            QStringLiteral("E:\\Vexoras\\67MX0004.JPG"), QString()}));
    QByteArray data;
    EXPECT_FALSE(vxp::readContentFile(QStringLiteral("E:\\Vexoras\\67MX0003.JPG"),
                                      vxp::MaxPictureFileBytes, &data));
    EXPECT_TRUE(vxp::listFiles(QStringLiteral("E:\\movies2\\*.*")).isEmpty());
    EXPECT_TRUE(vxp::localPath(QStringLiteral("E:\\movies2\\keep.avi")).isEmpty());

    // The credits text is missing: reported with the entry's own code, never shown.
    bool shown = false;
    vxp::setModalHook([&shown](QWidget *window) {
        shown = true;
        window->hide();
    });
    clearBoxes();
    form().mnuCredits_Click();
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral("Error number: ER010\r\n")));

    // The copy takes the disc's own photos only.
    clearBoxes();
    form().mnuCopy_Click();
    panel().cmdCopy_Click();
    EXPECT_EQ(boxTexts().constLast(), QStringLiteral("Photos successfully copied!\r\n"));
    QStringList copies = QDir(programFile(QStringLiteral("Vexoras"))).entryList(QDir::Files);
    copies.sort();
    EXPECT_EQ(copies,
              (QStringList {QStringLiteral("67MX0001.JPG"), QStringLiteral("67MX0002.JPG"),
                            QStringLiteral("67MX0004.JPG")}));
    QFile deep(programFile(QStringLiteral("Vexoras/67MX0004.JPG")));
    ASSERT_TRUE(deep.open(QIODevice::ReadOnly));
    EXPECT_EQ(deep.readAll(), QByteArray("deep inside the disc"));
    expectUntouched();
}

// Where the program folder is the content root, its content keeps to it as a disc's does, and
// it is the disc's tree.
TEST_F(LinkSafetyTest, TheProgramFolderAsContentRootKeepsToItself)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67OWN001.JPG"), ContentTree::jpegBytes());
    tree.addProgramFile(QStringLiteral("pictures/67IN.JPG"), ContentTree::jpegBytes());
    const QString photos = programFile(QStringLiteral("Vexoras/"));
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/keep.jpg"),
                            photos + QStringLiteral("67OUT001.JPG")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../pictures/67IN.JPG"),
                            photos + QStringLiteral("67IN0001.JPG")));
    App::reset();
    vxp::DriveMap::clear();
    Form2::setCommandLine(QStringLiteral("QZW"));
    Windows::get<Form2>();
    Form2::setCommandLine(QString());
    EXPECT_EQ(S().DiscRoot, vxp::programFolder());
    EXPECT_EQ(S().PhotoCount, 2);
    EXPECT_EQ(S().PhotoFiles.value(1),
              vxp::programFolder() + QStringLiteral("\\Vexoras\\67IN0001.JPG"));
    EXPECT_EQ(S().PhotoFiles.value(2),
              vxp::programFolder() + QStringLiteral("\\Vexoras\\67OWN001.JPG"));
    EXPECT_TRUE(
        vxp::localPath(vxp::programFolder() + QStringLiteral("\\Vexoras\\67OUT001.JPG")).isEmpty());

    // The program folder is the disc: no copy or removal writes or deletes anything in it.
    tree.addProgramFile(QStringLiteral("Vexoras/.67OWN001.JPG.part"), "the disc's own");
    const QStringList program = treeSnapshot(tree.programFolder());
    for (const Command &command : fileCommands())
        ASSERT_NO_FATAL_FAILURE(expectRefused(command, QStringLiteral("content disc")));
    EXPECT_EQ(treeSnapshot(tree.programFolder()), program);
}

// The check of a folder holds for the folder then worked in: a link put in its place just
// after the check changes nothing.
TEST_F(LinkSafetyTest, ALinkSwappedInAfterTheCheckChangesNothing)
{
    tree.addProgramFile(QStringLiteral("Vexoras/67MX0001.JPG"), "the program's copy");
    const QString folder = programFile(QStringLiteral("Vexoras"));
    const QString moved = programFile(QStringLiteral("checked"));
    bool swapped = false;
    vxp::setFolderCheckedHook([&] {
        if (swapped)
            return;
        swapped = true;
        ASSERT_TRUE(QDir().rename(folder, moved));
        ASSERT_TRUE(QFile::link(tree.discFolder() + QStringLiteral("/Vexoras"), folder));
    });
    answerNext(vxp::vbYes);
    EXPECT_THROW(form().mnuRemove_Click(), ProgramEnded);
    EXPECT_TRUE(swapped);
    // The folder checked was emptied; the disc's folder, now at its place, is as it was.
    EXPECT_EQ(QDir(moved).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    expectUntouched();
}

// A copy job checks the folder it then writes into: swapped for a link to the disc's folder
// after the job's check, the job writes nothing.
TEST_F(LinkSafetyTest, ACopyJobWritesOnlyIntoTheFolderItChecked)
{
    QDir().mkpath(programFile(QStringLiteral("Vexoras")));
    const QString folder = programFile(QStringLiteral("Vexoras"));
    int checks = 0;
    vxp::setFolderCheckedHook([&] {
        // The first check is the repeat question's; the second is the job's own.
        if (++checks != 2)
            return;
        ASSERT_TRUE(QDir().rename(folder, programFile(QStringLiteral("checked"))));
        ASSERT_TRUE(QFile::link(tree.discFolder() + QStringLiteral("/Vexoras"), folder));
    });
    form().mnuCopy_Click();
    panel().cmdCopy_Click();
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(boxTexts().constLast().endsWith(QStringLiteral("Nothing has been copied.")))
        << boxTexts().constLast().toStdString();
    EXPECT_EQ(QDir(programFile(QStringLiteral("checked")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("E:"));
    expectUntouched();
}

} // namespace
