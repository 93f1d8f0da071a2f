/*
 * Runs the video codec installer from the disc and waits for it to end, with an error type for
 * programs that end badly. RunCodecInstaller disables the main window and calls RunAndWait on
 * CodecInstallerPath. It then tells a program that could not start, reported as ER003 through the
 * error catalogue, from one that ran and failed, reported with its exit code.
 * AskVideoSoftwareQuestion also keeps its answer in the shared MsgAnswer.
 */
#include "content/outside_programs.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QWidget>

ProgramFailed::ProgramFailed(const QString &cmd, int exitCode)
    : RuntimeError(exitCode < 0 ? QStringLiteral("%1 crashed.").arg(cmd)
                                : QStringLiteral("%1 ended with code %2.").arg(cmd).arg(exitCode))
    , m_exitCode(exitCode)
{
}

void RunAndWait(const QString &cmd)
{
    const QString program = vxp::localPath(cmd);
    // A path that does not resolve, or that names a folder, fails here before any start is tried,
    // so RunCodecInstaller reports it as ER003.
    if (program.isEmpty() || !QFileInfo(program).isFile())
        throw RuntimeError(QStringLiteral("File not found: ") + cmd);
    QString error;
    const std::optional<int> exitCode = vxp::RunProgramAndWait(program, {}, &error);
    if (!exitCode)
        throw RuntimeError(error);
    // A program that ends with a failure code (or crashes) did not do its work.
    if (*exitCode != 0)
        throw ProgramFailed(cmd, *exitCode);
}

int AskVideoSoftwareQuestion()
{
    SharedState &s = S();
    s.MsgAnswer = vxp::msgBox(
        QStringLiteral("If you are experiencing difficulties running the Vexora movies,") + CRLF
            + QStringLiteral("you may need to install the Intel Indeo Video Software.") + CRLF
            + CRLF + QStringLiteral("Would you like to install this software now?"),
        vxp::vbYesNo | vxp::vbQuestion, AppTitle);
    return s.MsgAnswer;
}

QString CodecInstallerPath()
{
    return S().DiscRoot + QStringLiteral("\\IndeoVideo\\iv5play.exe");
}

bool RunCodecInstaller()
{
    // ProgramFailed is caught first because it derives from RuntimeError, and the later handler
    // would otherwise report it as ER003.
    try {
        Main().form()->setEnabled(false);
        RunAndWait(CodecInstallerPath());
        Main().form()->setEnabled(true);
        return true;
    } catch (const ProgramFailed &failure) {
        // It ran: the disc is not at fault, the installer is.
        ShowFailureMessage(
            QStringLiteral("The Intel Video software was not installed."),
            failure.exitCode() < 0
                ? QStringLiteral("Its installer ended abnormally before it had finished.")
                : QStringLiteral("Its installer ended with the failure code %1.")
                      .arg(failure.exitCode()));
        return false;
    } catch (const RuntimeError &) {
        S().ErrorCode = QStringLiteral("ER003");
        // The catalogue enables the main window again.
        ShowErrorMessage(ErrorPending::Yes);
        return false;
    }
}
