#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// The help engine: the program's help file is opened with the desktop's handler for its
// kind of file. A viewer started that way cannot be closed by the program, so closing the
// help only forgets what was opened.
namespace vxp {

constexpr quint32 HELP_QUIT = 0x0002;
constexpr quint32 HELP_CONTENTS = 0x0003;

struct OpenedHelp
{
    quint32 owner = 0;
    QString file; // the local path that was opened
};

class HelpEngine
{
public:
    // The application's help file, in the program's path form (backslashes allowed).
    static QString applicationHelpFile();
    static void setApplicationHelpFile(const QString &helpFile);

    // Opens the help file's contents; false when the file does not exist or the desktop
    // could not open it. Opening a file that is already open opens it again.
    static bool showContents(quint32 owner, const QString &helpFile);
    // Forgets the help file opened for the owner; closes nothing else. False when it was
    // not open for that owner.
    static bool quit(quint32 owner, const QString &helpFile);

    // The help files opened and not yet closed, oldest first.
    static QList<OpenedHelp> openedFiles();

    // While an opener is installed (tests), it is asked instead of the desktop.
    using Opener = std::function<bool(const QUrl &url)>;
    static void setOpener(Opener opener);
};

// The classic entry point: HELP_CONTENTS opens the contents, HELP_QUIT forgets the file;
// other commands do nothing and give false.
bool winHelp(quint32 owner, const QString &helpFile, quint32 command, quintptr data = 0);

} // namespace vxp
