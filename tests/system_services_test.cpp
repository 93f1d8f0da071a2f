/*
 * Tests the platform layer: the single-instance lock, the ini-backed machine registry and its
 * Windows-style calls, the taskbar, stay-on-top windows, the clipboard, starting programs and web
 * addresses, and the help engine. Several suites change process-wide state (environment variables,
 * the registry file, the shell and help hooks) and restore it in TearDown or at the end of the
 * test. The test program also serves as its own helper process: started with VX_TEST_LOCK_HOLDER
 * set, it takes the lock while static objects are initialised, before any test runs, and never
 * returns.
 */
#include "platform/clipboard.h"
#include "platform/help_engine.h"
#include "platform/machine_registry.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/taskbar.h"
#include "platform/window_on_top.h"
#include "support/read_only_folder.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace vxp;

namespace {

// Started again with VX_TEST_LOCK_HOLDER set, this test program takes that single-instance
// lock before anything else runs, reports it and waits to be killed.
const bool lockHolderMode = [] {
    const QByteArray key = qgetenv("VX_TEST_LOCK_HOLDER");
    // Without the variable the lambda returns false at once and the program runs its tests as
    // usual.
    if (key.isEmpty())
        return false;
    // Static, so the lock is held until the process ends rather than until the lambda returns.
    static SingleInstance instance(QString::fromUtf8(key));
    // The parent test reads this one line and compares it with "locked " plus the lock file path
    // it computes itself.
    std::printf("%s %s\n", instance.anotherIsRunning() ? "busy" : "locked",
                qPrintable(instance.lockFilePath()));
    // Standard output into a pipe is buffered, so without the flush the parent would wait for a
    // line that never comes.
    std::fflush(stdout);
    // Never returns; the process ends only when the parent kills it.
    for (;;)
        pause();
}();

QString uniqueKey()
{
    // A fresh UUID keeps each test's lock apart from other tests and from other runs.
    return QStringLiteral("vx-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool writeExecutable(const QString &path)
{
    // A shell script that exits 0, with owner-only read, write and execute.
    return writeFile(path, "#!/bin/sh\nexit 0\n")
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// --- Single instance --------------------------------------------------------------------

TEST(SingleInstanceTest, SecondHolderSeesTheFirstUntilItIsGone)
{
    const QString key = uniqueKey();
    {
        // Instances with the same key see each other even inside one process, and one with another
        // key does not.
        SingleInstance first(key);
        EXPECT_FALSE(first.anotherIsRunning());
        EXPECT_TRUE(QFileInfo::exists(first.lockFilePath()));
        SingleInstance second(key);
        EXPECT_TRUE(second.anotherIsRunning());
        // The object still converts to true when another copy holds the lock.
        EXPECT_TRUE(bool(second));
        EXPECT_EQ(second.lockFilePath(), first.lockFilePath());

        SingleInstance otherKey(uniqueKey());
        EXPECT_FALSE(otherKey.anotherIsRunning());
    }
    // Once all three instances are gone the lock file is removed, and a later instance with the
    // same key takes the lock.
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFilePathFor(key)));
    SingleInstance later(key);
    EXPECT_FALSE(later.anotherIsRunning());
}

TEST(SingleInstanceTest, LockOfAnotherProcessCountsUntilThatProcessIsKilled)
{
    const QString key = uniqueKey();
    // Runs this same test program as a second process, which holds the lock for the key in the
    // environment.
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VX_TEST_LOCK_HOLDER"), key);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(holder.waitForStarted(10000));
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    const QString report = QString::fromUtf8(holder.readLine()).trimmed();
    // The reported path matching the one computed here shows that both processes use the same lock
    // file.
    ASSERT_EQ(report, QStringLiteral("locked ") + SingleInstance::lockFilePathFor(key));

    EXPECT_TRUE(SingleInstance(key).anotherIsRunning());

    // A copy that has been running for an hour still counts.
    QFile lock(SingleInstance::lockFilePathFor(key));
    // Dating the lock file an hour back shows that its age does not make a lock stale while its
    // holder lives.
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    lock.close();
    EXPECT_TRUE(SingleInstance(key).anotherIsRunning());

    // A killed holder cannot remove its file, so the file stays behind; a new instance still takes
    // the lock, and a further one then sees that instance as running.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(SingleInstance::lockFilePathFor(key))); // left behind
    SingleInstance after(key);
    EXPECT_FALSE(after.anotherIsRunning());
    EXPECT_TRUE(SingleInstance(key).anotherIsRunning()); // and it holds the lock now
}

// A lock that cannot be created at all is no sign of another copy: the program may run.
TEST(SingleInstanceTest, ALockThatCannotBeCreatedDoesNotCountAsAnotherCopy)
{
    // A name longer than any file system takes.
    EXPECT_FALSE(SingleInstance(QString(300, QLatin1Char('k'))).anotherIsRunning());

    // A runtime folder that takes no new files.
    QTemporaryDir runtime;
    // Owner-only permissions are set before XDG_RUNTIME_DIR points at the folder.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString key = uniqueKey();
    bool tried = false;
    {
        ReadOnlyFolder readOnly(runtime.path());
        // Only a folder that keeps its owner-only permissions stays the runtime folder.
        if (readOnly.keepsPermissions()
            && QFileInfo(SingleInstance::lockFilePathFor(key)).path() == runtime.path()) {
            tried = true;
            SingleInstance instance(key);
            EXPECT_FALSE(instance.anotherIsRunning());
            EXPECT_FALSE(QFileInfo::exists(instance.lockFilePath()));
        }
    }
    // The environment is restored before any skip, so later tests see the original runtime folder.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (!tried)
        GTEST_SKIP() << "no way to make the runtime folder unwritable here";
}

// --- Machine registry -------------------------------------------------------------------

class MachineRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh folder; the registry file path is set before the file exists.
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("registry.ini"));
        // Saved because usePathWith replaces PATH.
        m_savedPath = qgetenv("PATH");
        MachineRegistry::setFile(m_file);
    }
    void TearDown() override
    {
        MachineRegistry::setFile(QString());
        qputenv("PATH", m_savedPath);
    }
    // Replaces the whole file on each call.
    void writeRegistry(const QByteArray &content) { ASSERT_TRUE(writeFile(m_file, content)); }
    // A PATH with only a folder of our own, holding the given programs.
    void usePathWith(const QStringList &programs)
    {
        // A second call reuses the same folder, so programs from an earlier call stay there.
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        for (const QString &program : programs)
            ASSERT_TRUE(writeExecutable(bin + QLatin1Char('/') + program));
        qputenv("PATH", bin.toUtf8());
    }

    QTemporaryDir m_dir;
    QString m_file;
    QByteArray m_savedPath;
};

// Exercises the file format's edges: a value before any key, a hex list continued on a second
// line, escaped quotes and backslashes, UTF-8 text, the @ default value, malformed dword and hex
// data, an unquoted name and a commented line.
const QByteArray SampleRegistry = R"(Windows Registry Editor Version 5.00
"Orphan"="before any key"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
"PATH"="/opt/tools/msinfo"
"Count"=dword:00000105
"Big"=dword:FFFFFFFE
"NoNul"=hex(1):41,42
"Blob"=hex:de,ad,\
  be,ef
"Quoted"="C:\\Tools\\\"x\""
"Umlaut"="Zürich"
@="default value"
"BadNumber"=dword:xyz
"BadHex"=hex:zz
NoQuotes=1
; "Commented"="out"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location]
"MSINFO"="/opt/tools"

[HKEY_CURRENT_USER\Software\Vexora]
"User"="per user"
)";

// Expected outcome of one read: whether it is found and, if so, its type and exact raw bytes.
struct RegistryCase
{
    const char *label;
    RegistryHandle root;
    const char *key;
    const char *value;
    bool found;
    quint32 type;
    QByteArray bytes;
};

// Text values come back as UTF-8 with a closing NUL: "/opt/tools/msinfo" is 17 bytes plus the NUL,
// 18. A dword comes back as four little-endian bytes, 00000105 as 05,01,00,00. hex(1) data is
// typed REG_SZ but kept byte for byte with no NUL added. Key and value names match in any case,
// and a trailing backslash on the key is ignored.
TEST_F(MachineRegistryTest, ReadsTypedRawValues)
{
    writeRegistry(SampleRegistry);
    const char *msinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    const RegistryCase cases[] = {
        {"text", HKEY_LOCAL_MACHINE, msinfo, "PATH", true, REG_SZ,
         QByteArray("/opt/tools/msinfo\0", 18)},
        {"number", HKEY_LOCAL_MACHINE, msinfo, "Count", true, REG_DWORD,
         QByteArray("\x05\x01\x00\x00", 4)},
        {"large number", HKEY_LOCAL_MACHINE, msinfo, "Big", true, REG_DWORD,
         QByteArray("\xFE\xFF\xFF\xFF", 4)},
        {"raw text", HKEY_LOCAL_MACHINE, msinfo, "NoNul", true, REG_SZ, "AB"},
        {"binary", HKEY_LOCAL_MACHINE, msinfo, "Blob", true, REG_BINARY, "\xDE\xAD\xBE\xEF"},
        {"escapes", HKEY_LOCAL_MACHINE, msinfo, "Quoted", true, REG_SZ,
         QByteArray("C:\\Tools\\\"x\"\0", 13)},
        {"utf-8", HKEY_LOCAL_MACHINE, msinfo, "Umlaut", true, REG_SZ,
         QByteArray("Z\xC3\xBCrich\0", 8)},
        {"default value", HKEY_LOCAL_MACHINE, msinfo, "", true, REG_SZ,
         QByteArray("default value\0", 14)},
        {"any case", HKEY_LOCAL_MACHINE, "software\\MICROSOFT\\shared tools location\\", "msinfo",
         true, REG_SZ, QByteArray("/opt/tools\0", 11)},
        {"other root", HKEY_CURRENT_USER, "Software\\Vexora", "User", true, REG_SZ,
         QByteArray("per user\0", 9)},
        {"missing value", HKEY_LOCAL_MACHINE, msinfo, "Nothing", false, 0, {}},
        {"bad number", HKEY_LOCAL_MACHINE, msinfo, "BadNumber", false, 0, {}},
        {"bad hex", HKEY_LOCAL_MACHINE, msinfo, "BadHex", false, 0, {}},
        {"unquoted name", HKEY_LOCAL_MACHINE, msinfo, "NoQuotes", false, 0, {}},
        {"comment", HKEY_LOCAL_MACHINE, msinfo, "Commented", false, 0, {}},
        {"missing key", HKEY_LOCAL_MACHINE, "SOFTWARE\\Nobody", "PATH", false, 0, {}},
        {"wrong root", HKEY_CURRENT_USER, msinfo, "PATH", false, 0, {}},
        {"unknown root", 0x12345, msinfo, "PATH", false, 0, {}},
    };
    for (const RegistryCase &c : cases) {
        SCOPED_TRACE(c.label);
        const auto value
            = MachineRegistry::read(c.root, QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        // ASSERT stops at the first mismatch in whether a value is found, before its bytes are
        // compared.
        ASSERT_EQ(value.has_value(), c.found);
        if (value) {
            EXPECT_EQ(value->type, c.type);
            EXPECT_EQ(value->data, c.bytes);
        }
    }
    // A key counts as existing when a deeper key exists under it, even without a section of its
    // own, and in any case; "Micro" is only part of a name and does not count.
    EXPECT_TRUE(MachineRegistry::keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"));
    EXPECT_TRUE(MachineRegistry::keyExists(HKEY_LOCAL_MACHINE, "software"));
    EXPECT_FALSE(MachineRegistry::keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Micro"));
    EXPECT_FALSE(MachineRegistry::keyExists(HKEY_USERS, "SOFTWARE"));
}

TEST_F(MachineRegistryTest, ClassicCallsOpenQueryAndClose)
{
    writeRegistry(SampleRegistry);
    // Starts nonzero, so the check below shows the call wrote a real handle.
    RegistryHandle key = 99;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    ASSERT_NE(key, 0u);

    char buffer[1024] = {};
    // The size goes in as the room in the buffer and comes back as the number of bytes written.
    quint32 size = sizeof(buffer);
    quint32 type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "PATH", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(QByteArray(buffer, int(size)), QByteArray("/opt/tools/msinfo\0", 18));

    size = sizeof(buffer);
    ASSERT_EQ(RegQueryValueExA(key, "count", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(QByteArray(buffer, int(size)), QByteArray("\x05\x01\x00\x00", 4));

    char small[4] = {};
    size = sizeof(small);
    // Too small a buffer fails with ERROR_MORE_DATA and still reports the 18 bytes needed.
    EXPECT_EQ(RegQueryValueExA(key, "PATH", &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 18u);
    size = 0;
    // With no buffer the call succeeds and only reports the size.
    EXPECT_EQ(RegQueryValueExA(key, "PATH", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 18u);
    EXPECT_EQ(RegQueryValueExA(key, "Nothing", &type, buffer, &size), ERROR_FILE_NOT_FOUND);

    // A key below the root key opened from a parent that has no values of its own.
    RegistryHandle parent = 0;
    RegistryHandle child = 0;
    // A handle can be opened relative to another opened key; the parent has no values of its own,
    // so querying MSINFO through it fails.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, &parent), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(parent, "Microsoft\\Shared Tools Location", KEY_READ, &child),
              ERROR_SUCCESS);
    size = sizeof(buffer);
    EXPECT_EQ(RegQueryValueExA(child, "MSINFO", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(parent, "MSINFO", &type, buffer, &size), ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A handle closes once; after that it is rejected by close and by query alike.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(key, "PATH", &type, buffer, &size), ERROR_INVALID_HANDLE);

    // Starts at 99 so the check below shows a failed open writes 0 to the handle.
    RegistryHandle missing = 99;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nobody", KEY_ALL_ACCESS, &missing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(RegOpenKeyExA(0x1234, "SOFTWARE", KEY_READ, &missing), ERROR_INVALID_HANDLE);
}

TEST_F(MachineRegistryTest, SystemInfoToolComesFromThePathWhenTheFileHasNone)
{
    const char *key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    // A file that does not exist, together with a PATH folder holding no programs, leaves no value
    // and no key.
    MachineRegistry::setFile(m_dir.filePath(QStringLiteral("missing.ini")));
    usePathWith({});
    EXPECT_FALSE(MachineRegistry::read(HKEY_LOCAL_MACHINE, key, "PATH"));
    EXPECT_FALSE(MachineRegistry::keyExists(HKEY_LOCAL_MACHINE, key));

    // The earlier program of the list wins.
    const QStringList candidates = MachineRegistry::systemInfoCandidates();
    ASSERT_GE(candidates.size(), 2);
    // The programs are written in reverse order, so the result shows that the list's order, not
    // the order on disk, decides.
    usePathWith({candidates.at(1), candidates.at(0)});
    const QString expected = m_dir.filePath(QStringLiteral("bin/")) + candidates.at(0);
    auto value = MachineRegistry::read(HKEY_LOCAL_MACHINE, key, "PATH");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, REG_SZ);
    // The found program comes back as a REG_SZ value: its full path in UTF-8 plus a closing NUL.
    EXPECT_EQ(value->data, expected.toUtf8() + QByteArray(1, '\0'));

    // An entry in the file takes precedence.
    writeRegistry(SampleRegistry);
    // Pointing back at the written file makes its entry replace the one found on PATH.
    MachineRegistry::setFile(m_file);
    value = MachineRegistry::read(HKEY_LOCAL_MACHINE, key, "PATH");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->data, QByteArray("/opt/tools/msinfo\0", 18));
}

TEST(MachineRegistrySystemFileTest, LivesUnderTheSystemConfigFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b/vexora")));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("b/vexora/registry.ini")), "[x]\n"));
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    // Only folder b holds vexora/registry.ini, so the lookup takes that copy.
    qputenv("XDG_CONFIG_DIRS", (dir.filePath("a") + ':' + dir.filePath("b")).toUtf8());
    const QString expected = dir.filePath(QStringLiteral("b/vexora/registry.ini"));
    EXPECT_EQ(MachineRegistry::systemFile(), expected);
    // With no file set for this test, file() falls back to the system file.
    EXPECT_EQ(MachineRegistry::file(), MachineRegistry::systemFile());
    qunsetenv("XDG_CONFIG_DIRS");
    // With the variable unset, the /etc/xdg folder is used.
    EXPECT_EQ(MachineRegistry::systemFile(), QStringLiteral("/etc/xdg/vexora/registry.ini"));
    if (!saved.isEmpty())
        qputenv("XDG_CONFIG_DIRS", saved);
}

// --- Taskbar ----------------------------------------------------------------------------

TEST(TaskbarTest, DoesNothingWithoutAnX11Connection)
{
    // The X11 platform is skipped here because another test covers it.
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        GTEST_SKIP() << "taskbar_x11_test covers the X11 platform";
    // Without X11 no taskbar is found and showing or hiding fails for a zero handle and a nonzero
    // one alike.
    EXPECT_EQ(findTaskbarWindow(), 0u);
    for (TaskbarHandle handle : {TaskbarHandle(0), TaskbarHandle(0x400001)}) {
        EXPECT_FALSE(showTaskbarWindow(handle, false));
        EXPECT_FALSE(showTaskbarWindow(handle, true));
    }
}

// --- Window on top ----------------------------------------------------------------------

namespace {

// Counts Hide events on the watched widget and passes every event on unchanged.
class HideCounter : public QObject
{
public:
    int hides = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Changing QWidget flags directly on a shown window hides it; SetWindowTopMost must change only
// the stacking, so the native window, its id, visibility, geometry and hide count must all stay
// the same through on, off and on again.
TEST(WindowOnTopTest, ChangesOnlyTheStackingOfAShownWindow)
{
    QWidget window;
    auto *child = new QLabel(QStringLiteral("inside"), &window);
    (new QVBoxLayout(&window))->addWidget(child);
    window.setGeometry(40, 50, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HideCounter counter;
    window.installEventFilter(&counter);
    QWindow *handle = window.windowHandle();
    const WId id = window.winId();
    const QRect geometry = window.geometry();

    for (bool onTop : {true, false, true}) {
        SCOPED_TRACE(onTop);
        SetWindowTopMost(child, onTop); // a control stands for its window
        EXPECT_EQ(window.windowHandle(), handle);
        EXPECT_EQ(window.winId(), id);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), geometry);
        EXPECT_EQ(handle->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }
    EXPECT_EQ(counter.hides, 0);
    window.removeEventFilter(&counter);
}

TEST(WindowOnTopTest, AWindowNotYetShownTakesTheFlagWhenShown)
{
    QWidget window;
    // Before the window is shown only the widget flag changes; the native window takes it on show.
    SetWindowTopMost(&window, true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // A null widget is allowed and changes nothing.
    SetWindowTopMost(nullptr, true); // nothing to do
}

TEST(WindowOnTopTest, MessageBoxesStayAboveAShownWindowOnTop)
{
    // A message box takes the stays-on-top flag only while a shown window is on top; a top-most
    // window not yet shown does not count, and clearing the flag stops it again.
    const vxp::MsgBoxRequest request {QStringLiteral("Photo removed."), vxp::vbOKOnly,
                                      QStringLiteral("The Vexora Compendra")};
    QWidget playList;
    SetWindowTopMost(&playList, true);
    // Not shown yet: nothing to stay above.
    EXPECT_FALSE(vxp::createMessageBox(request)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    playList.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&playList));
    EXPECT_TRUE(vxp::createMessageBox(request)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    SetWindowTopMost(&playList, false);
    EXPECT_FALSE(vxp::createMessageBox(request)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// --- Clipboard --------------------------------------------------------------------------

TEST(ClipboardTest, HoldsExactlyTheLastTextOrPicture)
{
    QImage picture(16, 8, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    // One pixel of another colour makes a round trip that lost or moved pixels fail the
    // comparison.
    picture.setPixelColor(3, 2, QColor(250, 0, 5));

    setClipboardText(QStringLiteral("Vexora 1967 \u00e9"));
    EXPECT_EQ(clipboardText(), QStringLiteral("Vexora 1967 \u00e9"));
    // Setting text drops any picture, and setting a picture drops the text.
    EXPECT_TRUE(clipboardImage().isNull());

    setClipboardImage(picture);
    const QImage back = clipboardImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back, picture);
    EXPECT_TRUE(clipboardText().isEmpty());

    // Even empty text replaces a picture.
    setClipboardText(QString());
    EXPECT_TRUE(clipboardImage().isNull());

    setClipboardImage(picture);
    clearClipboard();
    EXPECT_TRUE(clipboardImage().isNull());
    EXPECT_TRUE(clipboardText().isEmpty());

    setClipboardText(QStringLiteral("kept"));
    setClipboardImage(QImage()); // no picture: the clipboard is emptied
    EXPECT_TRUE(clipboardText().isEmpty());
}

// --- Shell ------------------------------------------------------------------------------

class ShellTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Empty hooks make later tests start real programs and browsers again.
        setWebOpener({});
        setProgramStarter({});
        setProgramRunner({});
    }
};

TEST_F(ShellTest, OpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    // The hook stands in for the browser and records each address it is given.
    setWebOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const struct
    {
        const char *address;
        bool accepted;
    } cases[] = {
        {"http://www.example.com/", true},
        {"https://www.example.com/register.htm", true},
        {"  HTTPS://Example.com/a?b=c  ", true},
        {"www.example.com", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        // Only http and https addresses with a host are opened; surrounding spaces are trimmed and
        // the scheme matches in any case, so the hook receives the trimmed address.
        EXPECT_EQ(openWebAddress(QString::fromUtf8(c.address)), c.accepted);
        ASSERT_EQ(opened.size(), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(opened.front(), QUrl(QString::fromUtf8(c.address).trimmed()));
        }
    }
    // The browser's answer is passed back: a refusing opener makes the call fail.
    setWebOpener([](const QUrl &) { return false; });
    EXPECT_FALSE(openWebAddress(QStringLiteral("https://example.com")));
}

TEST_F(ShellTest, HooksSeeProgramsInsteadOfStartingThem)
{
    QStringList seen;
    setProgramStarter([&](const QString &program, const QStringList &arguments) {
        seen << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
        return true;
    });
    setProgramRunner([&](const QString &program, const QStringList &arguments) {
        seen << program + QLatin1Char('>') + arguments.join(QLatin1Char('|'));
        return std::optional<int>(7);
    });
    qint64 pid = -1;
    EXPECT_TRUE(startProgram(QStringLiteral("/opt/tools/msinfo"), {}, &pid));
    // With a hook installed no process exists, so the pid comes back 0 instead of staying -1.
    EXPECT_EQ(pid, 0);
    const QString installer = QStringLiteral("/d/IndeoVideo/iv5play.exe");
    // The runner hook's answer is the exit code; "a b" reaches it as one argument.
    EXPECT_EQ(RunProgramAndWait(installer, {QStringLiteral("a b")}), 7);
    EXPECT_EQ(seen,
              QStringList({QStringLiteral("/opt/tools/msinfo|"),
                           QStringLiteral("/d/IndeoVideo/iv5play.exe>a b")}));
    // An empty program name is refused.
    EXPECT_FALSE(startProgram(QString()));
}

TEST_F(ShellTest, StartsProgramsWithArgumentsAsTheyStand)
{
    QTemporaryDir dir;
    // The name contains a space and a shell command; if arguments passed through a shell, a file
    // named "injected" would appear.
    const QString target = dir.filePath(QStringLiteral("a b; touch injected"));
    qint64 pid = 0;
    ASSERT_TRUE(startProgram(QStringLiteral("touch"), {target}, &pid));
    EXPECT_GT(pid, 0);
    // The process runs on its own, so the test waits up to 10 s for the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(target); }, 10000));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("injected"))));
    // A program that does not exist fails to start.
    EXPECT_FALSE(startProgram(dir.filePath(QStringLiteral("no-such-program"))));
}

TEST_F(ShellTest, RunAndWaitKeepsTheEventLoopGoingAndGivesTheExitCode)
{
    bool timerFired = false;
    QTimer::singleShot(20, [&] { timerFired = true; });
    // The 20 ms timer fires during the 0.3 s wait, showing that events are processed while
    // waiting.
    EXPECT_EQ(RunProgramAndWait(QStringLiteral("sleep"), {QStringLiteral("0.3")}), 0);
    EXPECT_TRUE(timerFired);

    EXPECT_EQ(
        RunProgramAndWait(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}),
        3);
    // A process killed by a signal gives -1.
    EXPECT_EQ(RunProgramAndWait(QStringLiteral("sh"),
                                {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}),
              -1);

    QTemporaryDir dir;
    QString error;
    // A program that does not exist reports failure and fills the error text.
    EXPECT_FALSE(RunProgramAndWait(dir.filePath(QStringLiteral("iv5play.exe")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// --- Help engine ------------------------------------------------------------------------

class HelpEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A real file, because the engine refuses missing files.
        m_help = m_dir.filePath(QStringLiteral("Vexora2001.HLP"));
        ASSERT_TRUE(writeFile(m_help, "help"));
        // Records every address the engine opens and answers with m_accept.
        HelpEngine::setOpener([this](const QUrl &url) {
            m_opened.append(url);
            return m_accept;
        });
    }
    void TearDown() override
    {
        HelpEngine::setOpener({});
        // Quitting every remembered file keeps one test's open help out of the next.
        for (const OpenedHelp &help : HelpEngine::openedFiles())
            HelpEngine::quit(help.owner, help.file);
        HelpEngine::setApplicationHelpFile(QString());
    }

    QTemporaryDir m_dir;
    QString m_help;
    QList<QUrl> m_opened;
    bool m_accept = true;
};

TEST_F(HelpEngineTest, OpensTheContentsAndForgetsThemOnQuit)
{
    // The program names its help file with a backslash and in its own letter case.
    const QString named = m_dir.path() + QStringLiteral("\\vexora2001.hlp");
    HelpEngine::setApplicationHelpFile(named);
    EXPECT_EQ(HelpEngine::applicationHelpFile(), named);

    // The name with a backslash and another letter case still resolves to the file on disk, which
    // is opened and remembered under owner 5.
    EXPECT_TRUE(winHelp(5, named, HELP_CONTENTS));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.front(), QUrl::fromLocalFile(m_help));
    ASSERT_EQ(HelpEngine::openedFiles().size(), 1);
    EXPECT_EQ(HelpEngine::openedFiles().front().file, m_help);
    EXPECT_EQ(HelpEngine::openedFiles().front().owner, 5u);

    EXPECT_FALSE(winHelp(6, named, HELP_QUIT)); // another owner opened nothing
    EXPECT_EQ(HelpEngine::openedFiles().size(), 1);
    // Only the owner's quit forgets the file, and a second quit finds nothing.
    EXPECT_TRUE(winHelp(5, named, HELP_QUIT));
    EXPECT_TRUE(HelpEngine::openedFiles().isEmpty());
    EXPECT_FALSE(winHelp(5, named, HELP_QUIT));
    // The browser was called just once throughout: quits and unknown commands open nothing.
    EXPECT_FALSE(winHelp(5, named, 0x0101)); // a command the engine does not know
    EXPECT_EQ(m_opened.size(), 1);
}

TEST_F(HelpEngineTest, AMissingOrRefusedFileIsNotRemembered)
{
    // A missing file, a folder and an empty name fail before the opener is called.
    EXPECT_FALSE(winHelp(1, m_dir.filePath(QStringLiteral("Other.HLP")), HELP_CONTENTS));
    EXPECT_FALSE(winHelp(1, m_dir.path(), HELP_CONTENTS)); // a folder
    EXPECT_FALSE(winHelp(1, QString(), HELP_CONTENTS));
    EXPECT_TRUE(m_opened.isEmpty());

    m_accept = false;
    // A refused open calls the opener but the file is not remembered as open.
    EXPECT_FALSE(winHelp(1, m_help, HELP_CONTENTS));
    EXPECT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(HelpEngine::openedFiles().isEmpty());
}
