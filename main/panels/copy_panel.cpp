#include "main/panels/copy_panel.h"

#include "content/app.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "main/form1.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The panel's heading and copy button for photos, as designed and for a photo job.
const QString PhotoHeading = QStringLiteral("Copy photos from CD-ROM to hard drive");
const QString PhotoButton = QStringLiteral("Copy Photos");

} // namespace

CopyPanel::CopyPanel(QWidget *parent)
    : vxp::SSPanel(QString(), parent)
{
    setObjectName(QStringLiteral("pnlProgress"));
    vxp::placeTwips(this, 720, 1920, 7215, 4935);
    Label2 = new QLabel(PhotoHeading, this);
    vxp::placeTwips(Label2, 1560, 240, 4695, 375);
    Label1 = new QLabel(QStringLiteral("Copying file:"), this);
    vxp::placeTwips(Label1, 240, 600, 1215, 255);
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    vxp::placeTwips(Text1, 1440, 600, 5415, 255);
    ProgressGuage = new vxp::SSPanel(QString(), this);
    ProgressGuage->setGauge(true);
    vxp::placeTwips(ProgressGuage, 360, 960, 6495, 375);
    Image1 = new vxp::ImageBox(this);
    Image1->setPicture(QImage(QStringLiteral(":/welcome.png")));
    vxp::placeTwips(Image1, 720, 1800, 5700, 1800);
    ProgressGuage2 = new vxp::SSPanel(QString(), this);
    ProgressGuage2->setGauge(true);
    vxp::placeTwips(ProgressGuage2, 360, 3840, 6495, 375);
    cmdCopy = new vxp::SSCommand(PhotoButton, this);
    vxp::placeTwips(cmdCopy, 360, 4320, 3255, 375);
    cmdCancel = new vxp::SSCommand(QStringLiteral("Cancel"), this);
    vxp::placeTwips(cmdCancel, 3600, 4320, 3255, 375);
    hide();

    connect(cmdCopy, &vxp::SSCommand::Click, this, &CopyPanel::cmdCopy_Click);
    connect(cmdCancel, &vxp::SSCommand::Click, this, &CopyPanel::cmdCancel_Click);
    connect(&CopyJobEvents::instance(), &CopyJobEvents::prepared, this, &CopyPanel::prepared);
    connect(&CopyJobEvents::instance(), &CopyJobEvents::refused, this, &CopyPanel::refused);
}

void CopyPanel::prepared(bool photos)
{
    if (photos) {
        Label2->setText(PhotoHeading);
        cmdCopy->setCaption(PhotoButton);
    } else {
        Label2->setText(QStringLiteral("Copy Movies from CD-ROM to hard drive"));
        cmdCopy->setCaption(QStringLiteral("Copy Movies"));
    }
    // Centred over the span from the window's left edge to the Exit button's right edge,
    // just below the content buttons.
    const MainView &f = Main();
    const QPoint descTop = f.cmdDesc->mapTo(parentWidget(), QPoint(0, 0));
    const int exitRight = f.cmdExit->x() + f.cmdExit->width();
    move(qRound((exitRight - width()) / 2.0), descTop.y() + 60);
    m_ready = true;
    show();
    raise();
    cmdCopy->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdCancel->setFocus();
}

void CopyPanel::refused()
{
    // A panel that was open for another job closes: its Copy would skip the check.
    m_ready = false;
    cmdCopy->setEnabled(false);
    hide();
}

bool CopyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && CopyJobRunning()) {
        // The job stops after its chunk in hand, leaving no partial file, and the window
        // closes as soon as the job has ended.
        event->ignore();
        m_closeAfterJob = true;
        StopCopyJob();
        return true;
    }
    return vxp::SSPanel::eventFilter(watched, event);
}

void CopyPanel::cmdCopy_Click()
{
    SharedState &s = S();
    // A job runs to its end before another can start, and only after a space check.
    if (CopyJobRunning() || !m_ready)
        return;
    const QString folder = vxp::programFolder() + (s.CopyPhotos ? PhotoFolder : MovieFolder);
    cmdCopy->setEnabled(false);
    cmdCancel->setEnabled(false);
    show();
    s.CopyDeclined = false;
    CreateCopyFolder(folder);
    if (!s.CopyDeclined) {
        if (s.CopyPhotos) {
            // Browsing moves to the hard-disk copies only when every photo arrived.
            if (CopyPhotosToDisk() == 0) {
                s.PhotoRoot = vxp::programFolder();
                BuildPhotoList();
            }
        } else {
            CopyMoviesToDisk();
        }
        hide();
        EndCopyJob();
        if (m_closeAfterJob) {
            m_closeAfterJob = false;
            Form1::instance().Form_QueryUnload();
        }
    } else {
        cmdCopy->setEnabled(true);
        cmdCancel->setEnabled(true);
        hide();
        EndCopyJob();
    }
}

void CopyPanel::cmdCancel_Click()
{
    hide();
    EndCopyJob();
}
