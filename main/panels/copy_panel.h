#pragma once

#include "content/copy_to_disk.h"
#include "platform/controls.h"

class QLabel;
class QLineEdit;

// The copy panel of the main window: the job title, the file being copied, a gauge for
// the file and one for the whole job, and the Copy and Cancel buttons. Controls are placed
// in twips inside the panel; those the copy jobs drive come from CopyPanelView. The panel
// hears from the content library when a job is prepared or refused and sets its own
// captions and place.
class CopyPanel : public vxp::SSPanel, public CopyPanelView
{
    Q_OBJECT
public:
    explicit CopyPanel(QWidget *parent);

    QWidget *panel() override { return this; }

    void cmdCopy_Click();
    void cmdCancel_Click();

    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    vxp::ImageBox *Image1 = nullptr;
    vxp::SSCommand *cmdCopy = nullptr;
    vxp::SSCommand *cmdCancel = nullptr;

protected:
    // A close of the main window while a job runs stops the job first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepared(bool photos);
    void refused();

    // Whether the last space check passed: only then may Copy start a job.
    bool m_ready = false;
    // The main window was asked to close while a job ran: it closes when the job ends.
    bool m_closeAfterJob = false;
};
