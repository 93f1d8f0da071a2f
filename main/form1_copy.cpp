// The copy and remove commands of the File menu and the opening of the screen-saver
// installer panel.
#include "main/form1.h"

#include "content/app.h"
#include "content/copy_to_disk.h"
#include "main/panels/copy_panel.h"
#include "main/panels/saver_panel.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Whether the program takes its content from its own folder: its copies there are then
// the only ones.
bool contentRootIsProgramFolder()
{
    const QString disc = QFileInfo(vxp::localPath(S().DiscRoot)).canonicalFilePath();
    return !disc.isEmpty() && disc == QFileInfo(vxp::programFolder()).canonicalFilePath();
}

// Asks whether to remove the program folder's copies of what (photos or movies) and, on
// Yes, deletes them with the busy pointer on window, then the folder when it is empty.
// False when nothing was to be done: the answer was No, a job is running, or the copies
// are the only ones. *failure is empty when every file went, else it says how many stayed
// and why the first did.
bool removeCopies(QWidget *window, const QString &what, const QString &folder,
                  const QString &pattern, QString *failure)
{
    SharedState &s = S();
    s.MsgAnswer = vxp::msgBox(QStringLiteral("Would you like to remove all Vexora Compendra ")
                                  + what + QStringLiteral(" from your hard drive?"),
                              vxp::vbYesNo | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbYes || CopyJobRunning())
        return false;
    if (contentRootIsProgramFolder()) {
        vxp::msgBox(QStringLiteral("The ") + what
                        + QStringLiteral(" in the program folder are the only copy: the "
                                         "program takes its content from its own folder.")
                        + CRLF + CRLF + QStringLiteral("Nothing has been removed."),
                    vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
        return false;
    }
    window->setCursor(Qt::WaitCursor);
    const QString dir = vxp::programFolder() + folder;
    s.TargetFile = dir + pattern;
    const DeleteTally tally = DeleteMatchingFiles(dir, pattern);
    vxp::removeFolder(dir);
    failure->clear();
    if (tally.failed > 0) {
        *failure = QStringLiteral("%1 of %2 %3 could not be removed.")
                       .arg(tally.failed)
                       .arg(tally.matched)
                       .arg(what)
            + CRLF + CRLF + QStringLiteral("The first was ") + tally.firstFailure;
    }
    return true;
}

} // namespace

void Form1::connectCopyHandlers()
{
    copyPanel = pnlProgress;
    connect(mnuCopy, &QAction::triggered, this, &Form1::mnuCopy_Click);
    connect(mnuRemove, &QAction::triggered, this, &Form1::mnuRemove_Click);
    connect(mnuCopyMovies, &QAction::triggered, this, &Form1::mnuCopyMovies_Click);
    connect(mnuRemoveMovies, &QAction::triggered, this, &Form1::mnuRemoveMovies_Click);
    connect(mnuSaver, &QAction::triggered, this, &Form1::mnuSaver_Click);
}

void Form1::mnuCopy_Click()
{
    if (CopyJobRunning())
        return;
    pnlProgress->Text1->setText(QStringLiteral(" "));
    S().CopyPhotos = true;
    PrepareCopyPanel();
}

void Form1::mnuCopyMovies_Click()
{
    if (CopyJobRunning())
        return;
    pnlProgress->Text1->setText(QStringLiteral(" "));
    S().CopyPhotos = false;
    PrepareCopyPanel();
}

void Form1::mnuRemove_Click()
{
    SharedState &s = S();
    QString failure;
    if (!removeCopies(this, QStringLiteral("photos"), QStringLiteral("\\Vexoras\\"),
                      QStringLiteral("*.jpg"), &failure))
        return;
    unsetCursor();
    s.PhotoRoot = s.DiscRoot;
    s.MessageText = failure;
    if (failure.isEmpty()) {
        s.MessageText = QStringLiteral("All Photos Successfully Removed!") + CRLF + CRLF
            + QStringLiteral("You must now exit and re-enter the Vexora Compendra to allow ") + CRLF
            + QStringLiteral("the software to find the photos on the cdrom drive.") + CRLF + CRLF
            + QStringLiteral("You must also re-install the Vexora Compendra Screen Saver ") + CRLF
            + QStringLiteral("if you have previously installed it.");
    }
    vxp::msgBox(s.MessageText, vxp::vbOKOnly, AppTitle);
    Form_QueryUnload();
}

void Form1::mnuRemoveMovies_Click()
{
    SharedState &s = S();
    QString failure;
    if (!removeCopies(this, QStringLiteral("movies"), QStringLiteral("\\movies\\"),
                      QStringLiteral("*.avi"), &failure))
        return;
    s.MessageText
        = failure.isEmpty() ? QStringLiteral("All movies successfully removed!") : failure;
    vxp::msgBox(s.MessageText, vxp::vbOKOnly, AppTitle);
    unsetCursor();
}

void Form1::mnuSaver_Click()
{
    pnlSSaver->open();
}
