// Every entry of the main window's menus, chosen the way a user chooses it: through its
// action. Each entry has one visible effect of its own, so an entry that lost its handler,
// or got another one's, shows up here.
#include "content/app.h"
#include "main/form1.h"
#include "main/panels/booklet_panel.h"
#include "main/panels/copy_panel.h"
#include "main/panels/saver_panel.h"
#include "main/panels/sound_panel.h"
#include "platform/controls.h"
#include "platform/help_engine.h"
#include "platform/machine_registry.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"
#include "platform/settings_store.h"
#include "support/fixture.h"
#include "support/free_space.h"
#include "support/web_recorder.h"
#include "viewers/frmAbout.h"
#include "viewers/frmMovie.h"
#include "viewers/txtForm.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QUrl>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace {

// The exact text, line breaks included, that the video entry's question must show: the check
// compares the box text for equality, so any change of wording or spacing fails it.
const QString VideoQuestion
    = QStringLiteral("If you are experiencing difficulties running the Vexora movies,\r\n"
                     "you may need to install the Intel Indeo Video Software.\r\n\r\n"
                     "Would you like to install this software now?");

// The documents of the text menus.
const char *const MenuDocuments[] = {
    "books.rtf",     "catalogs.rtf", "magmi.rtf",         "magmm.rtf",    "magmmff.rtf",
    "mag4.rtf",      "mag5.rtf",     "VexoraAdsList.rtf", "PRIntro.rtf",  "PRMarket.rtf",
    "PROptions.rtf", "stats.rtf",    "glossary.rtf",      "idVexora.rtf", "timeline.rtf",
    "Register.rtf",  "whatsnew.rtf", "introduction.rtf",  "notice.rtf",   "credits.rtf",
    "contrib.rtf",
};

// The menu that holds an action, or the menu bar; nullptr for an action in no menu.
QWidget *holderOf(const QAction *action)
{
    // associatedObjects lists every widget the action was added to; widgets other than menus and
    // menu bars are passed over, and the first menu or menu bar found is returned.
    for (QObject *object : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
        if (auto *bar = qobject_cast<QMenuBar *>(object))
            return bar;
    }
    // Reached for an action added to no menu and no menu bar; the parameterized test asserts that
    // no table entry ends here.
    return nullptr;
}

// Whether a user can reach the entry: it and every menu above it are available, up to
// the window's menu bar.
bool reachable(const QAction *action, const QMenuBar *bar)
{
    // A disabled entry cannot be chosen whatever its menus do, so this is checked before climbing
    // to the menu above.
    if (!action->isEnabled())
        return false;
    QWidget *holder = holderOf(action);
    // The climb succeeds only at this window's own bar; any other menu bar fails the cast below
    // and gives false.
    if (holder == bar)
        return true;
    auto *menu = qobject_cast<QMenu *>(holder);
    // A submenu is reachable only if the action that opens it is reachable, checked the same way
    // one level up. For example, an enabled entry in a disabled menu gives false at that menu's
    // menuAction. A null holder also gives false.
    return menu && reachable(menu->menuAction(), bar);
}

// Every entry of the menu tree that does something: no separators, no submenus.
void collectEntries(const QList<QAction *> &actions, QSet<const QAction *> *entries)
{
    // Submenus are descended into and not counted themselves, so only leaf entries end up in the
    // set; an action met twice is stored once.
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        if (QMenu *menu = action->menu())
            collectEntries(menu->actions(), entries);
        else
            entries->insert(action);
    }
}

// Declared ahead because MenuEntry's callbacks take the fixture by reference before the class is
// defined.
class MenuEntriesTest;

// How an entry is reached in the window's design.
enum class Reach {
    Available, // the user can choose it
    InOffMenu, // its own action is on, a menu above it is off
    Off, // switched off itself
};

struct MenuEntry
{
    // Shown in failure messages and, with every character that is not a letter or digit replaced,
    // used as the test's name.
    const char *name;
    // Looks the action up on the window under test, since each test builds a window of its own.
    QAction *(*action)(Form1 &f);
    // Chooses which reachability checks run before the entry is triggered.
    Reach reach;
    // Sets up what the entry needs (content, answers); may be empty.
    std::function<void(MenuEntriesTest &t, Form1 &f)> prepare;
    // Checks the entry's own effect.
    std::function<void(MenuEntriesTest &t, Form1 &f)> check;
};

// Failure messages name the entry.
void PrintTo(const MenuEntry &entry, std::ostream *os)
{
    *os << entry.name;
}

// Fixture for the table of entries: it fills the content tree and replaces the modal, help and
// print-setup hooks with recorders. Each entry's effect then shows up as a list, a counter or a
// caption that the checks read.
class MenuEntriesTest : public AppTest
{
public:
    void SetUp() override
    {
        AppTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 2);
        // Every menu document gets the same small RTF body, so opening any of them works, and the
        // checks only compare which file was opened.
        for (const char *document : MenuDocuments) {
            tree.addFile(QStringLiteral("RichText/") + QLatin1String(document),
                         QByteArrayLiteral("{\\rtf1\\ansi Document\\par}"));
        }
        // The help file that the Contents entry's check expects to see opened from the program
        // folder.
        tree.addProgramFile(QStringLiteral("vexora2001.hlp"), "<html>help</html>");
        fakeFreeKB(1000000);
        // A modally shown window is recorded and hidden instead of run, so a trigger returns at
        // once. A text viewer is recorded together with its document's file name, so expectViewer
        // can tell which document opened.
        vxp::setModalHook([this](QWidget *window) {
            if (auto *viewer = qobject_cast<txtForm *>(window)) {
                QString file = viewer->rtbText->fileName();
                // Backslashes become slashes so lastIndexOf finds the name whichever separator the
                // path used. For example, a path ending in "\Books.RTF" is recorded as "txtForm
                // books.rtf", which is why the table writes document names in lower case.
                file.replace(QLatin1Char('\\'), QLatin1Char('/'));
                modal.append(QStringLiteral("txtForm ")
                             + file.mid(file.lastIndexOf(QLatin1Char('/')) + 1).toLower());
            } else {
                // Any other window is recorded by its class name, e.g. "frmAbout" or "frmMovie".
                modal.append(QString::fromLatin1(window->metaObject()->className()));
            }
            window->hide();
        });
        // The file of each help request is recorded, and the opener reports success without
        // opening anything.
        vxp::HelpEngine::setOpener([this](const QUrl &url) {
            help.append(url.toLocalFile());
            return true;
        });
        // The print setup dialog is only counted, never shown; false is what the program gets back
        // from it.
        vxp::Printer::setSetupDialogHook([this](QPrinter *) {
            ++printSetups;
            return false;
        });
    }
    void TearDown() override
    {
        // withoutSystemInfoTool may have redirected the registry file and PATH; both are put back
        // here so later tests run on the normal machine.
        vxp::MachineRegistry::setFile(QString());
        // m_savedPath stays null unless PATH was changed, so PATH is restored only after
        // withoutSystemInfoTool.
        if (!m_savedPath.isNull())
            qputenv("PATH", m_savedPath);
        AppTest::TearDown();
    }

    // Nothing at all happened that an entry could have caused.
    bool nothingHappened(const Form1 &f, const QString &keyBefore) const
    {
        // Checks every recorder and the selection caption together. It is used only for entries
        // that are switched off, to show that triggering a disabled action does nothing.
        return modal.isEmpty() && boxes().isEmpty() && web.opened.isEmpty() && help.isEmpty()
            && printSetups == 0 && f.panYear->Caption() == keyBefore;
    }
    // Thin wrappers, so the table's lambdas can reach these helpers through the fixture reference
    // they are given.
    QStringList shownBoxes() const { return boxTexts(); }
    void answer(int button) { answerNext(button); }
    // The preparation for mnuNames, so that a year is selected first; boxes raised by the click
    // are cleared so the entry's own checks start from none.
    void selectFirstYear(Form1 &f)
    {
        f.cmdYR_Click(1);
        clearBoxes();
    }
    // No system information tool anywhere on this machine.
    void withoutSystemInfoTool()
    {
        // PATH points at an empty temporary folder, and the registry is read from a file in it
        // that nothing writes, so no lookup can find the tool. TearDown undoes both.
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", m_empty.path().toUtf8());
        vxp::MachineRegistry::setFile(m_empty.path() + QStringLiteral("/registry.ini"));
    }
    QString programFolder() const { return tree.programFolder(); }

    QStringList modal; // the windows shown modally
    QStringList help; // the help files opened
    // Counted by the print setup hook; mnuPrint expects exactly one.
    int printSetups = 0;
    // The two web entries read the addresses they opened from web.opened.
    WebRecorder web;

private:
    // The empty folder for withoutSystemInfoTool. It lives as long as the fixture, so PATH never
    // names a folder that has already been removed.
    QTemporaryDir m_empty;
    QByteArray m_savedPath;
};

void expectViewer(MenuEntriesTest &t, const char *document)
{
    // Exactly one modal window is allowed, and it must be the viewer for this document; any other
    // modal window fails the check as well.
    EXPECT_EQ(t.modal, QStringList({QStringLiteral("txtForm ") + QLatin1String(document)}));
}

void expectKey(Form1 &f, const char *key)
{
    // The caption must match exactly, trailing space included, as the table's keys are written.
    EXPECT_EQ(f.panYear->Caption(), QLatin1String(key));
}

// An entry that opens a document of the text menus.
MenuEntry document(const char *name, QAction *(*action)(Form1 &), Reach reach, const char *file)
{
    // The lambda keeps the file pointer; every caller passes a string literal, so the pointer
    // stays valid for the table's lifetime.
    return {
        name, action, reach, {}, [file](MenuEntriesTest &t, Form1 &) { expectViewer(t, file); }};
}

// An entry that makes a specialty item the selection.
MenuEntry item(const char *name, QAction *(*action)(Form1 &), Reach reach, const char *key)
{
    return {name, action, reach, {}, [key](MenuEntriesTest &, Form1 &f) { expectKey(f, key); }};
}

// A question answered with No (or Cancel): the question is all that happens.
MenuEntry question(const char *name, QAction *(*action)(Form1 &), int answer, QString text)
{
    // Always Available. The preparation queues the answer before the trigger, so the box returns
    // it and the entry goes no further; the check accepts that one box and no other.
    return {
        name, action, Reach::Available, [answer](MenuEntriesTest &t, Form1 &) { t.answer(answer); },
        [text](MenuEntriesTest &t, Form1 &) { EXPECT_EQ(t.shownBoxes(), QStringList({text})); }};
}

// Built anew on each call: the instantiation takes one copy, and the coverage test calls it again
// to collect the actions of its own window. Rows follow the menus' order.
std::vector<MenuEntry> menuEntries()
{
    using R = Reach;
    return {
        // File
        {"mnuCopy",
         [](Form1 &f) { return f.mnuCopy; },
         R::Available,
         {},
         [](MenuEntriesTest &, Form1 &f) {
             // Both copy entries show the same progress panel, and only the button caption tells
             // photos from movies, so the caption is what tells the two handlers apart.
             EXPECT_FALSE(f.pnlProgress->isHidden());
             EXPECT_EQ(f.pnlProgress->cmdCopy->Caption(), QStringLiteral("Copy Photos"));
         }},
        question(
            "mnuRemove", [](Form1 &f) { return f.mnuRemove; }, vxp::vbNo,
            QStringLiteral("Would you like to remove all Vexora Compendra photos from "
                           "your hard drive?")),
        {"mnuCopyMovies",
         [](Form1 &f) { return f.mnuCopyMovies; },
         R::Available,
         {},
         [](MenuEntriesTest &, Form1 &f) {
             EXPECT_FALSE(f.pnlProgress->isHidden());
             EXPECT_EQ(f.pnlProgress->cmdCopy->Caption(), QStringLiteral("Copy Movies"));
         }},
        question(
            "mnuRemoveMovies", [](Form1 &f) { return f.mnuRemoveMovies; }, vxp::vbNo,
            QStringLiteral("Would you like to remove all Vexora Compendra movies from "
                           "your hard drive?")),
        {"mnuSaver",
         [](Form1 &f) { return f.mnuSaver; },
         R::Available,
         {},
         [](MenuEntriesTest &, Form1 &f) { EXPECT_FALSE(f.pnlSSaver->isHidden()); }},
        question(
            "mnuVideo", [](Form1 &f) { return f.mnuVideo; }, vxp::vbNo, VideoQuestion),
        question(
            "mnuPrintPhoto", [](Form1 &f) { return f.mnuPrintPhoto; }, vxp::vbCancel,
            QStringLiteral("Would you like to print this photograph?")),
        {"mnuPrnt",
         [](Form1 &f) { return f.mnuPrnt; },
         R::Available,
         {},
         [](MenuEntriesTest &, Form1 &f) { EXPECT_FALSE(f.pnlPrint->isHidden()); }},
        {"mnuPrint",
         [](Form1 &f) { return f.mnuPrint; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) { EXPECT_EQ(t.printSetups, 1); }},
        {"mnuCheckResolution",
         [](Form1 &f) { return f.mnuCheckResolution; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) {
             // The rest of the message depends on the machine's screen, so only the fixed start is
             // compared; ASSERT stops the check before first() would run on an empty list.
             ASSERT_EQ(t.shownBoxes().size(), 1);
             EXPECT_TRUE(t.shownBoxes().first().startsWith(
                 QStringLiteral("Your current screen resolution is set at ")));
         }},
        {"mnuNames", [](Form1 &f) { return f.mnuNames; }, R::Available,
         [](MenuEntriesTest &t, Form1 &f) { t.selectFirstYear(f); },
         [](MenuEntriesTest &, Form1 &f) {
             // One trigger switches the caption to its hide form and shows the file name box; this
             // relies on the year selected during preparation.
             EXPECT_EQ(f.mnuNames->text(), QStringLiteral("Hide File &Names"));
             EXPECT_FALSE(f.txtFile->isHidden());
         }},
        // The menu bar's own entries
        {"mnuSound",
         [](Form1 &f) { return f.mnuSound; },
         R::Available,
         {},
         [](MenuEntriesTest &, Form1 &f) { EXPECT_FALSE(f.pnlSound->isHidden()); }},
        {"mnuMovies",
         [](Form1 &f) { return f.mnuMovies; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) { EXPECT_EQ(t.modal, QStringList({"frmMovie"})); }},
        {"mnuHideStatus",
         [](Form1 &f) { return f.mnuHideStatus; },
         R::Available,
         {},
         [](MenuEntriesTest &, Form1 &f) {
             // The entry's effect is its own caption changing, which a wrong handler would leave
             // untouched.
             EXPECT_EQ(f.mnuHideStatus->text(), QStringLiteral("ShowStatusBar"));
         }},
        // Literature
        document(
            "mnuBooks", [](Form1 &f) { return f.mnuBooks; }, R::InOffMenu, "books.rtf"),
        document(
            "mnuCatalogs", [](Form1 &f) { return f.mnuCatalogs; }, R::InOffMenu, "catalogs.rtf"),
        document(
            "mnuMag(1)", [](Form1 &f) { return f.mnuMag[1]; }, R::InOffMenu, "magmi.rtf"),
        document(
            "mnuMag(2)", [](Form1 &f) { return f.mnuMag[2]; }, R::InOffMenu, "magmm.rtf"),
        document(
            "mnuMag(3)", [](Form1 &f) { return f.mnuMag[3]; }, R::InOffMenu, "magmmff.rtf"),
        document(
            "mnuMag(4)", [](Form1 &f) { return f.mnuMag[4]; }, R::InOffMenu, "mag4.rtf"),
        document(
            "mnuMag(5)", [](Form1 &f) { return f.mnuMag[5]; }, R::InOffMenu, "mag5.rtf"),
        // Miscellaneous
        document(
            "mnuAdsList", [](Form1 &f) { return f.mnuAdsList; }, R::Available, "vexoraadslist.rtf"),
        document(
            "mnuPR(1)", [](Form1 &f) { return f.mnuPR[1]; }, R::InOffMenu, "printro.rtf"),
        document(
            "mnuPR(2)", [](Form1 &f) { return f.mnuPR[2]; }, R::InOffMenu, "prmarket.rtf"),
        document(
            "mnuPR(3)", [](Form1 &f) { return f.mnuPR[3]; }, R::InOffMenu, "proptions.rtf"),
        document(
            "mnuMisc(1)", [](Form1 &f) { return f.mnuMisc[1]; }, R::Off, "stats.rtf"),
        document(
            "mnuMisc(2)", [](Form1 &f) { return f.mnuMisc[2]; }, R::Off, "glossary.rtf"),
        document(
            "mnuMisc(3)", [](Form1 &f) { return f.mnuMisc[3]; }, R::Off, "idvexora.rtf"),
        document(
            "mnuMisc(4)", [](Form1 &f) { return f.mnuMisc[4]; }, R::Available, "timeline.rtf"),
        // Artwork
        item(
            "mnuArt(1)", [](Form1 &f) { return f.mnuArt[1]; }, R::InOffMenu,
            "Tamsk Orvane Art Print "),
        item(
            "mnuArt(2)", [](Form1 &f) { return f.mnuArt[2]; }, R::InOffMenu,
            "National Vexora Museum Print "),
        // Vexora Stuff
        item(
            "mnuStuff(1)", [](Form1 &f) { return f.mnuStuff[1]; }, R::Available,
            "Danbury Mint Die Cast Models "),
        item(
            "mnuStuff(3)", [](Form1 &f) { return f.mnuStuff[3]; }, R::Available,
            "Franklin Mint Die Cast Models "),
        item(
            "mnuStuff(5)", [](Form1 &f) { return f.mnuStuff[5]; }, R::Available,
            "Vexora Metal Signs "),
        item(
            "mnuStuff(7)", [](Form1 &f) { return f.mnuStuff[7]; }, R::Available,
            "Vexora Postage Stamps "),
        // Specialty
        item(
            "mnuSpecialty(0)", [](Form1 &f) { return f.mnuSpecialty[0]; }, R::Off,
            "The Classic Shelby "),
        item(
            "mnuSpecialty(1)", [](Form1 &f) { return f.mnuSpecialty[1]; }, R::InOffMenu,
            "Early Vexora Prototypes "),
        // Help
        {"mnuContents",
         [](Form1 &f) { return f.mnuContents; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) {
             // The opener hook records local files, so the help file must be opened by its full
             // path in the program folder.
             EXPECT_EQ(t.help, QStringList({t.programFolder() + "/vexora2001.hlp"}));
         }},
        {"mnuZLSoftware",
         [](Form1 &f) { return f.mnuZLSoftware; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) {
             // Both web entries open exactly one address, and register.htm tells them apart: this
             // one must not end with it, the next one must.
             ASSERT_EQ(t.web.opened.size(), 1);
             EXPECT_FALSE(t.web.opened.first().endsWith(QStringLiteral("/register.htm")));
         }},
        {"mnuRegisterOL",
         [](Form1 &f) { return f.mnuRegisterOL; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) {
             ASSERT_EQ(t.web.opened.size(), 1);
             EXPECT_TRUE(t.web.opened.first().endsWith(QStringLiteral("/register.htm")));
         }},
        document(
            "mnuRegister", [](Form1 &f) { return f.mnuRegister; }, R::Available, "register.rtf"),
        document(
            "mnuWhatsNew", [](Form1 &f) { return f.mnuWhatsNew; }, R::Off, "whatsnew.rtf"),
        document(
            "mnuIntro", [](Form1 &f) { return f.mnuIntro; }, R::Available, "introduction.rtf"),
        document(
            "mnuNotice", [](Form1 &f) { return f.mnuNotice; }, R::Available, "notice.rtf"),
        document(
            "mnuCredits", [](Form1 &f) { return f.mnuCredits; }, R::Available, "credits.rtf"),
        {"mnuSysInfo", [](Form1 &f) { return f.mnuSysInfo; }, R::Off,
         [](MenuEntriesTest &t, Form1 &) { t.withoutSystemInfoTool(); },
         [](MenuEntriesTest &t, Form1 &) {
             // With no tool and no registry entry to find, this box is the entry's whole effect.
             EXPECT_EQ(t.shownBoxes(),
                       QStringList({"System Information Is Unavailable At This Time"}));
         }},
        document(
            "mnuContrib", [](Form1 &f) { return f.mnuContrib; }, R::Available, "contrib.rtf"),
        {"mnuAbout",
         [](Form1 &f) { return f.mnuAbout; },
         R::Available,
         {},
         [](MenuEntriesTest &t, Form1 &) { EXPECT_EQ(t.modal, QStringList({"frmAbout"})); }},
    };
}

// Runs the test once for each table row, with that row as its parameter.
class MenuEntryTest : public MenuEntriesTest, public ::testing::WithParamInterface<MenuEntry>
{
};

TEST_P(MenuEntryTest, ChoosingTheEntryDoesWhatItSays)
{
    const MenuEntry &entry = GetParam();
    Form1 &f = startOnDisc();
    QAction *action = entry.action(f);
    ASSERT_NE(action, nullptr);
    // An entry in no menu cannot be chosen at all, so the reachability checks below would mean
    // nothing for it.
    ASSERT_NE(holderOf(action), nullptr) << "the entry is in no menu";
    if (entry.prepare)
        entry.prepare(*this, f);
    // Taken after the preparation, so a selection made there is the baseline that nothingHappened
    // compares against.
    const QString keyBefore = f.panYear->Caption();

    switch (entry.reach) {
    case Reach::Available:
        EXPECT_TRUE(reachable(action, f.menuBar()));
        break;
    case Reach::InOffMenu:
        // The user cannot get at it; what it does once its menu is made available:
        EXPECT_FALSE(reachable(action, f.menuBar()));
        // Its own action is still enabled, so the trigger below runs the real handler even though
        // the user cannot get at it.
        EXPECT_TRUE(action->isEnabled());
        break;
    case Reach::Off:
        // An entry that is off is first triggered as it stands, which must leave every recorder
        // and the caption untouched. It is then switched on so the same check runs as for any
        // other entry.
        EXPECT_FALSE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(nothingHappened(f, keyBefore));
        // The same entry once switched on:
        action->setEnabled(true);
        break;
    }
    // Every case ends here: the entry is triggered once, and its own check reads what the
    // recorders hold.
    action->trigger();
    entry.check(*this, f);
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, MenuEntryTest, ::testing::ValuesIn(menuEntries()),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so for
                             // example "mnuMag(1)" becomes "mnuMag_1_".
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// The table above covers every entry of the menus (Exit has a test of its own).
TEST_F(MenuEntriesTest, EveryEntryOfTheMenusIsInTheTable)
{
    Form1 &f = startOnDisc();
    QSet<const QAction *> entries;
    collectEntries(f.menuBar()->actions(), &entries);
    // Exit is counted as covered here because triggering it ends the process; its own test runs it
    // in a child.
    QSet<const QAction *> tested {f.mnuExit};
    for (const MenuEntry &entry : menuEntries())
        tested.insert(entry.action(f));
    QStringList missing;
    for (const QAction *action : entries) {
        if (!tested.contains(action))
            missing.append(action->text());
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    // When nothing is missing, equal sizes also mean that every tested action is a menu leaf, so
    // no row names an action outside the menus.
    EXPECT_EQ(entries.size(), tested.size());
}

// Exit ends the program through the closing steps: the window's place is stored.
TEST_F(MenuEntriesTest, ExitEndsTheProgramAndStoresThePlace)
{
    Form1 &f = startOnDisc();
    ASSERT_TRUE(reachable(f.mnuExit, f.menuBar()));
    f.setLeft(1500);
    const QString stored
        = vxp::getSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainLeft"));
    // The stored value must differ beforehand; otherwise the final check would pass even if Exit
    // stored nothing.
    ASSERT_NE(stored, QStringLiteral("1500"));
    // The block runs in a child process. The end-program handler is set to null there before Exit
    // is triggered, and the child must end with code 0. If the trigger returns instead,
    // std::_Exit(3) ends the child with a different code.
    EXPECT_EXIT(
        {
            vxp::setEndProgramHandler(nullptr);
            f.mnuExit->trigger();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    // Read in the parent after the child has ended, so the position must have been written where
    // both processes see it, not only in the child's memory.
    EXPECT_EQ(vxp::getSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainLeft")),
              QStringLiteral("1500"));
}

} // namespace
