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
#include <QLineEdit>

namespace {

// Asks whether to remove the program folder's copies of what (photos or movies) and, on
// Yes, deletes them with the busy pointer on window, then the folder when it is empty.
// False when nothing was to be done: the answer was No, a job is running, or the folder
// may not be emptied (a link, or a folder of the content disc). *failure is empty when
// every file went, else it says how many stayed and why the first did.
bool removeCopies(QWidget *window, const QString &what, const QString &folder,
                  const QString &pattern, QString *failure)
{
    SharedState &s = S();
    s.MsgAnswer = vxp::msgBox(QStringLiteral("Would you like to remove all Vexora Compendra ")
                                  + what + QStringLiteral(" from your hard drive?"),
                              vxp::vbYesNo | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbYes || CopyJobRunning())
        return false;
    window->setCursor(Qt::WaitCursor);
    const QString dir = vxp::programFolder() + folder;
    s.TargetFile = dir + pattern;
    const vxp::DeleteReport report = RemoveProgramCopies(dir, pattern);
    if (report.refused != vxp::FolderRefusal::None) {
        window->unsetCursor();
        vxp::msgBox(RefusalMessage(report.refused, dir, what, false),
                    vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
        return false;
    }
    vxp::removeFolder(dir);
    failure->clear();
    if (report.failed > 0) {
        *failure = QStringLiteral("%1 of %2 %3 could not be removed.")
                       .arg(report.failed)
                       .arg(report.matched)
                       .arg(what)
            + CRLF + CRLF + QStringLiteral("The first was ") + report.firstFailure;
    }
    return true;
}

} // namespace

void Form1::connectCopyHandlers()
{
    copyPanel = pnlProgress;
    // The panel holds a close of the window back while a job runs.
    installEventFilter(pnlProgress);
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
    if (!removeCopies(this, QStringLiteral("photos"), PhotoFolder, QStringLiteral("*.jpg"),
                      &failure))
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
    if (!removeCopies(this, QStringLiteral("movies"), MovieFolder, QStringLiteral("*.avi"),
                      &failure))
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
