/*
 * Checks the main window's utility menu entries: the maker's web pages, the video software
 * installer, system information, help contents and About. The fixture adds one photo and records
 * every web address that is opened. It also has helpers that write the installer file into the
 * disc tree and save maker settings. Program starts, help opening and modal windows go through
 * hooks, so each test can see what was started and can answer message boxes. A parameterised suite
 * runs the installer menu against several installer files and checks which message, if any,
 * follows the question.
 */
#include "content/app.h"
#include "content/maker_details.h"
#include "content/outside_programs.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/help_engine.h"
#include "platform/machine_registry.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/shell.h"
#include "support/fixture.h"
#include "support/web_recorder.h"
#include "viewers/frmAbout.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

const QString Reminder
    = QStringLiteral("Make sure that the Vexora Compendra is in the CDROM drive.");
const QString VideoQuestion
    = QStringLiteral("If you are experiencing difficulties running the Vexora movies,\r\n"
                     "you may need to install the Intel Indeo Video Software.\r\n\r\n"
                     "Would you like to install this software now?");
// The expected message when the installer cannot be started: the ER003 text followed by Reminder.
const QString InstallerMessage = QStringLiteral("Error number: ER003\r\n\r\n Unable to load "
                                                "Intel Video driver install software.\r\n\r\n")
    + Reminder;

class UtilityMenusTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 1);
    }

    // Writes the installer stand-in; mode "x" makes it executable.
    void addInstaller(const QByteArray &script, bool executable = true)
    {
        tree.addFile(QStringLiteral("IndeoVideo/iv5play.exe"), script);
        // Only the owner gets permissions here; when executable is false, the file keeps the
        // permissions it was written with.
        if (executable)
            QFile::setPermissions(installerPath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString installerPath() const
    {
        return tree.discFolder() + QStringLiteral("/IndeoVideo/iv5play.exe");
    }

    // Saved under the application title in section Maker. AddressesAreSettings shows that a value
    // saved after start-up applies at the next trigger.
    static void saveMaker(const char *key, const QString &value)
    {
        vxp::saveSetting(AppTitle, QStringLiteral("Maker"), QLatin1String(key), value);
    }

    // Records each address the menus try to open; setting opens to false makes every attempt
    // report failure.
    WebRecorder web;
};

TEST_F(UtilityMenusTest, MenuEntriesCarryTheirCaptions)
{
    Form1 &f = startOnDisc();
    EXPECT_EQ(f.mnuMovies->text(), QStringLiteral("Movies"));
    EXPECT_EQ(f.mnuVideo->text(), QStringLiteral("Install Intel Video Software"));
    EXPECT_EQ(f.mnuZLSoftware->text(), QStringLiteral("Visit the Zentrel Software Website"));
    EXPECT_EQ(f.mnuRegisterOL->text(), QStringLiteral("Register On-line"));
    EXPECT_EQ(f.mnuSysInfo->text(), QStringLiteral("System Info"));
    // System Info is present in the menu but disabled.
    EXPECT_FALSE(f.mnuSysInfo->isEnabled());
    EXPECT_EQ(f.mnuAbout->text(), QStringLiteral("About"));
    EXPECT_EQ(f.mnuContents->text(), QStringLiteral("Contents"));
}

// ---- The maker's web pages ----------------------------------------------------------------

TEST_F(UtilityMenusTest, WebEntriesOpenTheMakersPagesWithAScheme)
{
    Form1 &f = startOnDisc();
    f.mnuZLSoftware->trigger();
    f.mnuRegisterOL->trigger();
    EXPECT_EQ(web.opened,
              QStringList({"http://www.zentrelsoftware.example",
                           "http://www.zentrelsoftware.example/register.htm"}));
    EXPECT_EQ(S().TrayResult, 0); // no taskbar was hidden
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(UtilityMenusTest, AddressesAreSettings)
{
    saveMaker("WebSiteAddress", QStringLiteral("https://zentrel.test/vexora"));
    Form1 &f = startOnDisc();
    f.mnuZLSoftware->trigger();
    f.mnuRegisterOL->trigger();
    saveMaker("RegistrationPageAddress", QStringLiteral("www.zentrel.test/reg/register.htm"));
    f.mnuRegisterOL->trigger();
    EXPECT_EQ(
        web.opened,
        QStringList({"https://zentrel.test/vexora", "https://zentrel.test/vexora/register.htm",
                     "http://www.zentrel.test/reg/register.htm"}));
}

TEST_F(UtilityMenusTest, AnAddressThatNothingOpensIsPassedOverQuietly)
{
    Form1 &f = startOnDisc();
    // The recorder now reports failure. The first address is still recorded as tried, and neither
    // a box nor a disabled window follows.
    web.opens = false;
    f.mnuZLSoftware->trigger();
    EXPECT_EQ(web.opened.size(), 1);
    // Addresses that are no web page are not handed on at all.
    for (const char *address : {"javascript:alert(1)", "file:///etc/passwd", "", "   "}) {
        saveMaker("WebSiteAddress", QLatin1String(address));
        f.mnuZLSoftware->trigger();
    }
    // Still one, so none of the four addresses was handed on.
    EXPECT_EQ(web.opened.size(), 1);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(f.isEnabled());
}

// ---- The video software -------------------------------------------------------------------

TEST_F(UtilityMenusTest, VideoQuestionAnsweredNoStartsNothing)
{
    addInstaller("#!/bin/sh\nexit 0\n");
    int runs = 0;
    // Counts program starts; with the answer No the runner must never be called.
    vxp::setProgramRunner([&](const QString &, const QStringList &) {
        ++runs;
        return std::optional<int>(0);
    });
    Form1 &f = startOnDisc();
    answerNext(vxp::vbNo);
    f.mnuVideo->trigger();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt, VideoQuestion);
    EXPECT_EQ(boxes().first().style, vxp::vbYesNo | vxp::vbQuestion);
    EXPECT_EQ(boxes().first().title, AppTitle);
    EXPECT_EQ(S().MsgAnswer, int(vxp::vbNo));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(UtilityMenusTest, InstallerRunsWithTheMainWindowDisabled)
{
    addInstaller("#!/bin/sh\nexit 0\n");
    QStringList ran;
    bool enabledWhileRunning = true;
    // Records the program and whether the main window is enabled at the moment the program runs.
    vxp::setProgramRunner([&](const QString &program, const QStringList &arguments) {
        ran.append(program);
        EXPECT_TRUE(arguments.isEmpty());
        enabledWhileRunning = form().isEnabled();
        return std::optional<int>(0);
    });
    Form1 &f = startOnDisc();
    f.mnuVideo->trigger();
    EXPECT_EQ(ran, QStringList({installerPath()}));
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(S().MsgAnswer, int(vxp::vbYes));
    // Only the question box appears; a successful run shows no further message.
    EXPECT_EQ(boxes().size(), 1);
}

// The real installer stand-in: a script started and waited for.
struct InstallerCase
{
    const char *name;
    QByteArray script; // empty: no installer at all
    // Whether the owner's execute permission is set on the written installer.
    bool executable;
    // True when only the question box may appear; false when a critical second box must follow.
    bool succeeds;
    // The failure's message when the installer ran and failed; null: the catalogue's ER003.
    const char *ranAndFailed = nullptr;
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo(const InstallerCase &c, std::ostream *os)
{
    *os << c.name;
}

class InstallerTest : public UtilityMenusTest, public ::testing::WithParamInterface<InstallerCase>
{
};

TEST_P(InstallerTest, RunsOrSaysWhyNotAndTheMainWindowIsEnabledAfterwards)
{
    const InstallerCase &c = GetParam();
    // An empty script writes no installer at all, which is the Missing case.
    if (!c.script.isEmpty())
        addInstaller(c.script, c.executable);
    Form1 &f = startOnDisc();
    f.mnuVideo->trigger();
    EXPECT_TRUE(f.isEnabled());
    if (c.succeeds) {
        EXPECT_EQ(boxes().size(), 1);
    } else {
        ASSERT_EQ(boxes().size(), 2);
        EXPECT_EQ(boxes().at(1).prompt,
                  c.ranAndFailed ? QString::fromLatin1(c.ranAndFailed) : InstallerMessage);
        EXPECT_EQ(boxes().at(1).title, QStringLiteral("The Vexora Compendra"));
        EXPECT_EQ(boxes().at(1).style, vxp::vbOKOnly | vxp::vbCritical);
        // ER003 is expected as the error code only for failures that use the catalogue message.
        if (!c.ranAndFailed) {
            EXPECT_EQ(S().ErrorCode, QStringLiteral("ER003"));
        }
    }
}

// Fails exits with code 3, which its message names. Crashes kills its own shell with signal 9,
// which is reported as an abnormal end. WindowsProgram is an executable file whose content is not
// a script, and it expects the catalogue message. The last argument names each instance after its
// case, e.g. Cases/InstallerTest.RunsOrSaysWhyNotAndTheMainWindowIsEnabledAfterwards/Script.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallerTest,
    ::testing::Values(InstallerCase {"Script", "#!/bin/sh\nexit 0\n", true, true},
                      InstallerCase {"Missing", {}, false, false},
                      InstallerCase {"NotExecutable", "#!/bin/sh\nexit 0\n", false, false},
                      InstallerCase {"WindowsProgram",
                                     QByteArray("MZ\x90\0\3\0\0\0", 8) + QByteArray(200, '\0'),
                                     true, false},
                      InstallerCase {"Fails", "#!/bin/sh\nexit 3\n", true, false,
                                     "The Intel Video software was not installed.\r\n\r\n"
                                     "Its installer ended with the failure code 3."},
                      InstallerCase {"Crashes", "#!/bin/sh\nkill -9 $$\n", true, false,
                                     "The Intel Video software was not installed.\r\n\r\n"
                                     "Its installer ended abnormally before it had finished."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UtilityMenusTest, RunAndWaitKeepsTheEventLoopGoingUntilTheProgramEnds)
{
    // The program ends only once a file appears, and the file is written by a timer of
    // this program: the wait can only end if events go on being handled meanwhile.
    const QString go = tree.root() + QStringLiteral("/go");
    // The script checks every 20 milliseconds whether the go file exists; its path is quoted into
    // the script.
    addInstaller("#!/bin/sh\nwhile [ ! -e '" + go.toUtf8() + "' ]; do sleep 0.02; done\nexit 0\n");
    startOnDisc();
    bool timerRan = false;
    // A zero-delay timer fires only once the event loop runs, which has to happen inside
    // RunAndWait.
    QTimer::singleShot(0, [&] {
        timerRan = true;
        QFile(go).open(QIODevice::WriteOnly);
    });
    RunAndWait(CodecInstallerPath());
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(QFile::exists(go));
}

// ---- System information, help, About ----------------------------------------------------

TEST_F(UtilityMenusTest, SystemInfoStartsTheToolOrSaysItIsUnavailable)
{
    QTemporaryDir empty;
    const QByteArray savedPath = qgetenv("PATH");
    // PATH points to an empty folder and the registry to a file that does not exist, so no system
    // information tool can be found.
    qputenv("PATH", empty.path().toUtf8());
    vxp::MachineRegistry::setFile(empty.path() + QStringLiteral("/registry.ini"));
    Form1 &f = startOnDisc();
    f.mnuSysInfo_Click();
    // Restored straight after the click and before any ASSERT, so a failing check cannot return
    // early and leave PATH changed.
    qputenv("PATH", savedPath);
    vxp::MachineRegistry::setFile(QString());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt,
              QStringLiteral("System Information Is Unavailable At This Time"));
}

TEST_F(UtilityMenusTest, ContentsOpensTheHelpFileOfTheProgramFolder)
{
    tree.addProgramFile(QStringLiteral("vexora2001.hlp"), "<html>help</html>");
    QList<QUrl> help;
    vxp::HelpEngine::setOpener([&](const QUrl &url) {
        // Records the opened address and reports success.
        help.append(url);
        return true;
    });
    Form1 &f = startOnDisc();
    f.mnuContents->trigger();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help.first().toLocalFile(), tree.programFolder() + QStringLiteral("/vexora2001.hlp"));

    // Without a help file nothing opens and nothing is reported.
    QFile::remove(tree.programFolder() + QStringLiteral("/vexora2001.hlp"));
    f.mnuContents->trigger();
    EXPECT_EQ(help.size(), 1);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(UtilityMenusTest, AboutShowsTheAboutBoxModally)
{
    Form1 &f = startOnDisc();
    QWidget *shown = nullptr;
    // Checks that the About box is visible and application-modal, then closes it with its own
    // button.
    vxp::setModalHook([&](QWidget *window) {
        shown = window;
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        static_cast<frmAbout *>(window)->SSCommand1->click();
    });
    f.mnuAbout->trigger();
    EXPECT_NE(qobject_cast<frmAbout *>(shown), nullptr);
    // Closing through its button unloads the About box.
    EXPECT_FALSE(Windows::isLoaded<frmAbout>());
}

} // namespace
