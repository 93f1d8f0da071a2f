/*
 * Each service checks its hook first: when a hook is set, the request and its result go through
 * the hook instead of the real service. Web addresses are filtered by webAddress before any opener
 * sees them. RunProgramAndWait runs a local event loop until the child program ends or fails to
 * start.
 */
#include "platform/shell.h"

#include "platform/test_hooks.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>

namespace vxp {

namespace {

struct ShellHooks
{
    Hook<WebOpener> webOpener;
    Hook<ProgramStarter> starter;
    Hook<ProgramRunner> runner;
};

ShellHooks &hooks()
{
    static ShellHooks h;
    return h;
}

} // namespace

QUrl webAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

bool openWebAddress(const QString &address)
{
    const QUrl url = webAddress(address);
    if (!url.isValid())
        return false;
    if (hooks().webOpener.get())
        return hooks().webOpener.get()(url);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString &program, const QStringList &arguments, qint64 *pid)
{
    // The pid is cleared first, so a failed start or a hooked one leaves 0.
    if (pid)
        *pid = 0;
    if (program.isEmpty())
        return false;
    if (hooks().starter.get())
        return hooks().starter.get()(program, arguments);
    return QProcess::startDetached(program, arguments, QString(), pid);
}

std::optional<int> RunProgramAndWait(const QString &program, const QStringList &arguments,
                                     QString *error)
{
    if (hooks().runner.get())
        return hooks().runner.get()(program, arguments);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program talks to the terminal we were started from, if any; nothing piles up in
    // pipes that nobody reads.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only a failure to start ends the loop here; a crash still ends it through finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop,
                     [&loop](QProcess::ProcessError processError) {
                         if (processError == QProcess::FailedToStart)
                             loop.quit();
                     });
    process.start();
    // When the start fails at once, the process is already NotRunning and the loop is never
    // entered, so the wait cannot hang on a signal that has already been sent.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // The loop also ends when the application quits; the program is still waited for.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);

    // Only a failure to start gives no result; a crash counts as a run and gives −1.
    if (process.error() == QProcess::FailedToStart) {
        if (error)
            *error = process.errorString();
        return std::nullopt;
    }
    if (error)
        error->clear();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void setWebOpener(WebOpener opener)
{
    hooks().webOpener.set(std::move(opener));
}

void setProgramStarter(ProgramStarter starter)
{
    hooks().starter.set(std::move(starter));
}

void setProgramRunner(ProgramRunner runner)
{
    hooks().runner.set(std::move(runner));
}

} // namespace vxp
