/*
 * Tests the system-information launcher and its helpers against a registry kept in an ini file
 * inside a temporary folder, with program starting and help opening replaced by recording hooks.
 * SetUp points the machine registry at that file, narrows PATH to an empty folder and installs a
 * starter hook that records each program instead of running it; TearDown resets each of these, and
 * the help opener, before the base fixture tears down. A test writes registry content first, then
 * calls the launcher or reader, then checks which programs were started and which message boxes
 * the fixture collected. ReadRegistryValue conversions, top-most toggling and help file naming and
 * closing are covered too.
 */
#include "content/app.h"
#include "content/system_info.h"
#include "platform/help_engine.h"
#include "platform/machine_registry.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

namespace {

// Two places the launcher looks for the tool: the "PATH" value under MsInfoKey names the tool
// itself, and the "MSINFO" value under LocationKey names a folder that holds it.
const QString MsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString LocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// The exact prompt expected whenever no tool can be started.
const QString Unavailable = QStringLiteral("System Information Is Unavailable At This Time");

class SystemInfoTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // PATH is saved before it is replaced so that TearDown can put it back.
        m_savedPath = qgetenv("PATH");
        // No system-information program on the PATH unless a test puts one there.
        qputenv("PATH", m_emptyBin.path().toUtf8());
        // The registry file does not exist until writeRegistry is called.
        vxp::MachineRegistry::setFile(m_dir.path() + QStringLiteral("/registry.ini"));
        // The hook records only the program and answers with startSucceeds, so a test can make a
        // found tool fail to start without running a real process.
        vxp::setProgramStarter([this](const QString &program, const QStringList &arguments) {
            started.append(program);
            Q_UNUSED(arguments);
            return startSucceeds;
        });
    }

    void TearDown() override
    {
        // Hooks and the registry file are process-wide, so each is reset here or the next test
        // would still see this fixture's settings.
        vxp::setProgramStarter(nullptr);
        vxp::MachineRegistry::setFile(QString());
        qputenv("PATH", m_savedPath);
        vxp::HelpEngine::setOpener(nullptr);
        AppTest::TearDown();
    }

    void writeRegistry(const QByteArray &content)
    {
        // Opening WriteOnly truncates, so each call replaces the whole registry; an empty array
        // leaves an empty file with no entries. The ASSERT returns only from this helper, not from
        // the calling test.
        QFile file(vxp::MachineRegistry::file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // An executable file in a folder of the temporary tree; returns its path.
    QString addExecutable(const QString &relativePath)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + relativePath;
        // The tool may sit in a nested folder such as "tools/first-tool", which must exist before
        // the file can be created.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        // Owner-only read, write and execute make the script count as a runnable program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QString folder(const QString &relative) const
    {
        // Builds the path only; nothing is created.
        return m_dir.path() + QLatin1Char('/') + relative;
    }

    // Every program handed to the starter hook, in call order; tests that loop clear it between
    // cases.
    QStringList started;
    bool startSucceeds = true;

private:
    QTemporaryDir m_dir;
    // An empty folder that SetUp makes the whole PATH, so no tool on the real PATH is found.
    QTemporaryDir m_emptyBin;
    QByteArray m_savedPath;
};

// Each value starts as "old", so a read that left it untouched would fail. "Count" as dword
// 00000105 is 0x105 = 261; "Raw" holds the same number as little-endian bytes 05,01,00,00, so it
// also reads 261. "Big" shows the number is read unsigned: ffffffff gives 4294967295, not -1.
TEST_F(SystemInfoTest, RegistryValuesReadBackByType)
{
    writeRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vexora]\n"
                  "\"Text\"=\"/usr/bin/tool\"\n"
                  "\"Count\"=dword:00000105\n"
                  "\"Raw\"=hex(4):05,01,00,00\n"
                  "\"Big\"=dword:ffffffff\n"
                  "\"Inner\"=hex(1):61,00,62,00\n"
                  "\"Unended\"=hex(1):61,62\n"
                  "\"Empty\"=\"\"\n");
    struct Case
    {
        const char *name;
        const char *expected;
    };
    const Case cases[] = {{"Text", "/usr/bin/tool"}, {"Count", "261"},  {"Raw", "261"},
                          {"Big", "4294967295"},     {"Unended", "ab"}, {"Empty", ""}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.name);
        QString value = QStringLiteral("old");
        EXPECT_TRUE(ReadRegistryValue(vxp::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Vexora"),
                                      QLatin1String(c.name), value));
        EXPECT_EQ(value, QLatin1String(c.expected));
    }
    // Only the closing NUL goes; one inside the text stays.
    QString value;
    EXPECT_TRUE(ReadRegistryValue(vxp::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Vexora"),
                                  QStringLiteral("Inner"), value));
    EXPECT_EQ(value, QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
}

// A binary value is found, so the call succeeds, but it has no text form and the value is left as
// it was.
TEST_F(SystemInfoTest, OtherTypesLeaveTheValueAsItWas)
{
    writeRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vexora]\n"
                  "\"Binary\"=hex:01,02,03\n");
    QString value = QStringLiteral("kept");
    EXPECT_TRUE(ReadRegistryValue(vxp::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Vexora"),
                                  QStringLiteral("Binary"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
}

// Every failure both returns false and empties a value that began non-empty.
TEST_F(SystemInfoTest, FailuresEmptyTheValue)
{
    QByteArray longText(1500, 'x');
    writeRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vexora]\n\"Long\"=\"" + longText + "\"\n");
    struct Case
    {
        vxp::RegistryHandle root;
        const char *key;
        const char *value;
    };
    // No such key, no such value, a root that does not exist, a value over 1024 bytes.
    for (const Case c : {Case {vxp::HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", "Long"},
                         Case {vxp::HKEY_LOCAL_MACHINE, "SOFTWARE\\Vexora", "Missing"},
                         Case {0x12345u, "SOFTWARE\\Vexora", "Long"},
                         Case {vxp::HKEY_LOCAL_MACHINE, "SOFTWARE\\Vexora", "Long"}}) {
        SCOPED_TRACE(c.value);
        QString value = QStringLiteral("old");
        EXPECT_FALSE(
            ReadRegistryValue(c.root, QLatin1String(c.key), QLatin1String(c.value), value));
        EXPECT_TRUE(value.isEmpty());
    }
}

// Both keys name an existing tool; only the one named by the MSINFO "PATH" value is started, and
// no box appears.
TEST_F(SystemInfoTest, TheFirstRegistryPathWins)
{
    const QString tool = addExecutable(QStringLiteral("tools/first-tool"));
    addExecutable(QStringLiteral("location/MSINFO32.EXE"));
    writeRegistry("[HKEY_LOCAL_MACHINE\\" + MsInfoKey.toUtf8() + "]\n\"PATH\"=\"" + tool.toUtf8()
                  + "\"\n[HKEY_LOCAL_MACHINE\\" + LocationKey.toUtf8() + "]\n\"MSINFO\"=\""
                  + folder(QStringLiteral("location")).toUtf8() + "\"\n");
    LaunchSystemInfo();
    EXPECT_EQ(started, QStringList {tool});
    EXPECT_TRUE(boxes().isEmpty());
}

// Only the folder is in the registry; the launcher finds the tool file inside it.
TEST_F(SystemInfoTest, TheLocationKeyNamesAFolderHoldingTheTool)
{
    // The file name is matched without regard to case.
    const QString tool = addExecutable(QStringLiteral("location/msinfo32.exe"));
    writeRegistry("[HKEY_LOCAL_MACHINE\\" + LocationKey.toUtf8() + "]\n\"MSINFO\"=\""
                  + folder(QStringLiteral("location")).toUtf8() + "\"\n");
    LaunchSystemInfo();
    EXPECT_EQ(started, QStringList {tool});
    EXPECT_TRUE(boxes().isEmpty());
}

// All three cases end in the same single OK-only box with the application title.
TEST_F(SystemInfoTest, WithoutAToolTheMessageIsTheAnswer)
{
    QDir().mkpath(folder(QStringLiteral("empty")));
    struct Case
    {
        const char *name;
        QByteArray registry;
        bool startSucceeds;
    };
    const Case cases[] = {
        {"no registry entries", QByteArray(), true},
        {"folder without the tool",
         "[HKEY_LOCAL_MACHINE\\" + LocationKey.toUtf8() + "]\n\"MSINFO\"=\""
             + folder(QStringLiteral("empty")).toUtf8() + "\"\n",
         true},
        {"tool that does not start",
         "[HKEY_LOCAL_MACHINE\\" + MsInfoKey.toUtf8() + "]\n\"PATH\"=\"/bin/true\"\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rewriting the file and clearing the started list and boxes keeps one case's entries and
        // results out of the next.
        writeRegistry(c.registry);
        startSucceeds = c.startSucceeds;
        started.clear();
        clearBoxes();
        LaunchSystemInfo();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).prompt, Unavailable);
        EXPECT_EQ(boxes().at(0).style, int(vxp::vbOKOnly));
        EXPECT_EQ(boxes().at(0).title, AppTitle);
        // When the start fails, the hook was still called and the list is not empty, so only the
        // other cases prove that nothing was tried.
        if (c.startSucceeds) {
            EXPECT_TRUE(started.isEmpty());
        }
    }
}

// With an empty registry, an executable named hardinfo on PATH is started in place of a registry
// entry; PATH is replaced after SetUp and TearDown restores the saved one.
TEST_F(SystemInfoTest, AToolOnThePathStandsInForTheRegistryEntry)
{
    const QString tool = addExecutable(QStringLiteral("bin/hardinfo"));
    qputenv("PATH", folder(QStringLiteral("bin")).toUtf8());
    writeRegistry(QByteArray());
    LaunchSystemInfo();
    EXPECT_EQ(started, QStringList {tool});
    EXPECT_TRUE(boxes().isEmpty());
}

// Turning the stays-on-top flag on and off again must reach both the native window and the widget,
// without hiding or moving the window.
TEST_F(SystemInfoTest, TopMostAndBackLeavesTheWindowWhereItWas)
{
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    const QRect before = window.geometry();
    SetWindowTopMost(&window, true);
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    SetWindowTopMost(&window, false);
    EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
}

// InitHelp keeps the handle in S().HelpHwnd and joins the program folder and help file name with a
// backslash, adding none when the folder already ends in a separator: "/opt/vexora" gives
// "/opt/vexora\Vexora2001.HLP", while "E:\" and "/" take the name directly.
TEST_F(SystemInfoTest, InitHelpNamesTheHelpFileInTheProgramFolder)
{
    struct Case
    {
        QString folder;
        QString helpFile;
    };
    const Case cases[] = {
        {QStringLiteral("/opt/vexora"), QStringLiteral("/opt/vexora\\Vexora2001.HLP")},
        {QStringLiteral("E:\\"), QStringLiteral("E:\\Vexora2001.HLP")},
        {QStringLiteral("/"), QStringLiteral("/Vexora2001.HLP")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        vxp::setProgramFolder(c.folder);
        InitHelp(4711);
        EXPECT_EQ(S().HelpHwnd, 4711u);
        EXPECT_EQ(vxp::HelpEngine::applicationHelpFile(), c.helpFile);
    }
}

TEST_F(SystemInfoTest, CloseHelpClosesOnlyTheOwnersHelp)
{
    // The help file must exist in the program folder to be opened; the opener hook answers true
    // without opening anything.
    tree.addProgramFile(QStringLiteral("Vexora2001.HLP"), "help");
    vxp::HelpEngine::setOpener([](const QUrl &) { return true; });
    InitHelp(21);
    const QString helpFile = vxp::HelpEngine::applicationHelpFile();
    ASSERT_TRUE(vxp::HelpEngine::showContents(21, helpFile));
    ASSERT_TRUE(vxp::HelpEngine::showContents(22, helpFile));
    // Only the help opened for 21, the handle passed to InitHelp, is closed; the copy opened for
    // owner 22 stays listed.
    CloseHelp();
    const QList<vxp::OpenedHelp> open = vxp::HelpEngine::openedFiles();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.at(0).owner, 22u);
    // Quitting the remaining entry leaves no opened help for later tests.
    vxp::HelpEngine::quit(22, helpFile);
}

} // namespace
