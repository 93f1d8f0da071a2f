#pragma once

#include "content/copy_to_disk.h"
#include "platform/controls.h"

class QLabel;
class QLineEdit;

// The copy panel of the main window: the job title, the file being copied, a gauge for
// the file and one for the whole job, and the Copy and Cancel buttons. Controls are placed
// in twips inside the panel; those the copy jobs drive come from CopyPanelView.
class CopyPanel : public vxp::SSPanel, public CopyPanelView
{
    Q_OBJECT
public:
    explicit CopyPanel(QWidget *parent);

    QWidget *panel() override { return this; }

    void cmdCopy_Click();
    void cmdCancel_Click();

    QLabel *Label1 = nullptr;
    vxp::ImageBox *Image1 = nullptr;
};
