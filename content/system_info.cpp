/*
 * Finds and starts the system information tool from two registry locations, and sets up and closes
 * the program's help file. LaunchSystemInfo first tries the tool's own PATH value. It then tries a
 * folder value with the program name appended, checked by a directory listing. Each failure on
 * that path throws a RuntimeError that the function itself catches and turns into one message box.
 * ReadRegistryValue opens, queries and closes the key on its own. InitHelp stores the owner window
 * in HelpHwnd, which CloseHelp later passes to the help engine.
 */
#include "content/system_info.h"

#include "content/app.h"
#include "platform/help_engine.h"
#include "platform/machine_registry.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/window_on_top.h"

#include <QByteArray>

#include <array>

namespace {

const QString SystemInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SystemInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString SystemInfoProgram = QStringLiteral("\\MSINFO32.EXE");
const QString HelpFileName = QStringLiteral("Vexora2001.HLP");

constexpr int RegistryBufferSize = 1024;

// A registry path names a program by its full path, possibly with backslashes and a drive
// letter; a bare name is left for the PATH look-up.
QString programPath(const QString &path)
{
    // Absolute means a leading slash or backslash, or a drive letter: "C:\Tools\x.exe" is mapped
    // to a local path, "tool.exe" is passed on as it stands.
    const bool absolute = path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))
        || (path.size() >= 2 && path.at(1) == QLatin1Char(':'));
    if (!absolute)
        return path;
    const QString local = vxp::localPath(path);
    // An absolute path with no local counterpart throws, and LaunchSystemInfo shows its message.
    if (local.isEmpty())
        throw RuntimeError(QStringLiteral("Path not found: ") + path);
    return local;
}

} // namespace

bool ReadRegistryValue(uint32_t root, const QString &keyName, const QString &valueName,
                       QString &value)
{
    vxp::RegistryHandle key = 0;
    bool opened = false;
    // The key is closed only once it was opened, and value is emptied on every failure.
    const auto fail = [&] {
        value.clear();
        if (opened)
            vxp::RegCloseKey(key);
        return false;
    };

    if (vxp::RegOpenKeyExA(root, keyName, vxp::KEY_ALL_ACCESS, &key) != vxp::ERROR_SUCCESS)
        return fail();
    opened = true;

    std::array<char, RegistryBufferSize> buffer {};
    // size goes in as the buffer's capacity and comes back as the number of bytes written.
    quint32 size = RegistryBufferSize;
    quint32 type = vxp::REG_NONE;
    if (vxp::RegQueryValueExA(key, valueName, &type, buffer.data(), &size) != vxp::ERROR_SUCCESS)
        return fail();

    if (type == vxp::REG_SZ) {
        // The length is capped at the buffer, and a stored closing NUL is dropped: "abc" with its
        // NUL (size 4) becomes "abc".
        QByteArray text(buffer.data(), qMin<qsizetype>(size, RegistryBufferSize));
        if (text.endsWith('\0'))
            text.chop(1);
        value = QString::fromUtf8(text);
    } else if (type == vxp::REG_DWORD) {
        // The four data bytes as an unsigned little-endian number.
        quint32 number = 0;
        // Built from the highest byte down: bytes 01 02 00 00 give 0x0201, that is "513".
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(buffer[i]);
        value = QString::number(number);
    }
    vxp::RegCloseKey(key);
    return true;
}

void LaunchSystemInfo()
{
    try {
        QString path;
        if (!ReadRegistryValue(vxp::HKEY_LOCAL_MACHINE, SystemInfoKey, QStringLiteral("PATH"),
                               path)) {
            QString folder;
            if (!ReadRegistryValue(vxp::HKEY_LOCAL_MACHINE, SystemInfoLocationKey,
                                   QStringLiteral("MSINFO"), folder))
                throw RuntimeError(QStringLiteral("No system information tool registered"));
            vxp::DirListing listing;
            bool ok = false;
            // An empty first match means no such file in the folder.
            if (listing.first(folder + SystemInfoProgram, &ok).isEmpty())
                throw RuntimeError(QStringLiteral("System information tool not found"));
            path = folder + SystemInfoProgram;
        }
        if (!vxp::startProgram(programPath(path)))
            throw RuntimeError(QStringLiteral("Unable to start ") + path);
        // Reaching here means the tool was started; the message box below runs only after a caught
        // failure.
        return;
    } catch (const RuntimeError &) {
    }
    vxp::msgBox(QStringLiteral("System Information Is Unavailable At This Time"), vxp::vbOKOnly,
                AppTitle);
}

void SetWindowTopMost(QWidget *frm, bool onTop)
{
    vxp::SetWindowTopMost(frm, onTop);
}

QString vxc::HelpFilePath()
{
    // A drive's root already ends in its separator.
    const QString folder = vxp::programFolder();
    const QString trimmed = folder.trimmed();
    // trimmed serves only this test, and the folder is appended untrimmed: "D:\" takes no extra
    // separator, "C:\Prog" takes one.
    const bool endsInSeparator
        = trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/'));
    const QString separator = endsInSeparator ? QString() : QStringLiteral("\\");
    return folder + separator + HelpFileName;
}

void InitHelp(uint32_t hWnd)
{
    S().HelpHwnd = hWnd;
    vxp::HelpEngine::setApplicationHelpFile(vxc::HelpFilePath());
}

void CloseHelp()
{
    // HelpHwnd is 0 when InitHelp has not run.
    vxp::winHelp(S().HelpHwnd, vxp::HelpEngine::applicationHelpFile(), vxp::HELP_QUIT);
}
