/*
 * Opens help files through the desktop's handler for their kind of file, or through an installed
 * test opener, and keeps one process-wide list of the help files opened for each owner.
 * showContents turns the help path into an existing local file, opens it, and records the owner
 * and local path once. quit drops that record by the same local path, and winHelp passes its two
 * commands to these. All of this state lives in the single static that state() returns.
 */
#include "platform/help_engine.h"

#include "platform/paths.h"
#include "platform/test_hooks.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace vxp {

namespace {

struct HelpState
{
    QString applicationHelpFile;
    QList<OpenedHelp> opened;
    Hook<HelpEngine::Opener> opener;
};

HelpState &state()
{
    static HelpState s;
    return s;
}

// The local file behind a help file path; empty when there is none.
QString existingFile(const QString &helpFile)
{
    const QString local = localPath(helpFile);
    return !local.isEmpty() && QFileInfo(local).isFile() ? local : QString();
}

} // namespace

QString HelpEngine::applicationHelpFile()
{
    return state().applicationHelpFile;
}

void HelpEngine::setApplicationHelpFile(const QString &helpFile)
{
    state().applicationHelpFile = helpFile;
}

bool HelpEngine::showContents(quint32 owner, const QString &helpFile)
{
    const QString local = existingFile(helpFile);
    if (local.isEmpty())
        return false;
    const QUrl url = QUrl::fromLocalFile(local);
    // When no test opener is set, the desktop handler opens the file.
    const bool opened
        = state().opener.get() ? state().opener.get()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        return false;
    // The file is opened again each time, but an owner and file pair is recorded only once, so a
    // single quit forgets it however often it was opened.
    for (const OpenedHelp &help : std::as_const(state().opened)) {
        if (help.owner == owner && help.file == local)
            return true;
    }
    state().opened.append(OpenedHelp {owner, local});
    return true;
}

bool HelpEngine::quit(quint32 owner, const QString &helpFile)
{
    // The file's existence is not checked here, so a help file deleted after it was opened can
    // still be forgotten; the match uses the same local path that showContents stored.
    const QString local = localPath(helpFile);
    if (local.isEmpty())
        return false;
    return state().opened.removeIf([&](const OpenedHelp &help) {
        return help.owner == owner && help.file == local;
    }) > 0;
}

QList<OpenedHelp> HelpEngine::openedFiles()
{
    return state().opened;
}

void HelpEngine::setOpener(Opener opener)
{
    state().opener.set(std::move(opener));
}

bool winHelp(quint32 owner, const QString &helpFile, quint32 command, quintptr data)
{
    Q_UNUSED(data);
    switch (command) {
    case HELP_CONTENTS:
        return HelpEngine::showContents(owner, helpFile);
    case HELP_QUIT:
        return HelpEngine::quit(owner, helpFile);
    default:
        return false;
    }
}

} // namespace vxp
