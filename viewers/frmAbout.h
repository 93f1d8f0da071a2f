#pragma once

#include "platform/twips.h"

#include <QWidget>

namespace vxp {
class ImageBox;
class PictureBox;
class SSCommand;
class SSPanel;
} // namespace vxp

// The About box: the product's name, year and version, two pictures, the maker's name and
// addresses and the rights notice, with an OK button (also Esc) and a button that opens
// the maker's web site. A frameless window on light grey; everything is placed in twips,
// each control relative to the one that holds it.
class frmAbout : public QWidget, public vxp::TwipsWindow<frmAbout>
{
    Q_OBJECT
public:
    frmAbout();
    ~frmAbout() override;

    void Form_Load();
    void SSCommand1_Click();
    void SSCommand2_Click();

    vxp::SSPanel *SSPanel3 = nullptr;
    vxp::ImageBox *Image1 = nullptr;
    vxp::SSPanel *panAbout = nullptr;
    vxp::SSPanel *SSPanel5 = nullptr;
    vxp::SSPanel *SSPanel1 = nullptr;
    vxp::SSPanel *SSPanel4 = nullptr;
    vxp::SSPanel *SSPanel2 = nullptr;
    vxp::PictureBox *Picture2 = nullptr;
    vxp::SSPanel *SSPanel6 = nullptr;
    vxp::SSPanel *panZentrel = nullptr;
    vxp::SSCommand *SSCommand2 = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
