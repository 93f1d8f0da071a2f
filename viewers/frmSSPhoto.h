#pragma once

#include "content/saver_list.h"

#include <QWidget>

class QLineEdit;

namespace vxp {
class PictureBox;
} // namespace vxp

// The screen-saver photo list: a small modeless window that stays on top and adds the
// photo shown in the main window to the play list or takes it out, empties the list,
// copies the photo to the clipboard and shows a help note. Controls are placed in twips.
class frmSSPhoto : public QWidget, public SaverPhotoView
{
    Q_OBJECT
public:
    frmSSPhoto();

    QWidget *form() override { return this; }
    void Form_Load() override;
    void prepareUnload() override { Form_Unload(); }
    void Form_Unload();

    void SSCommand7_Click();
    void SSCommand8_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();
    void SSCommand1_Click();
    void SSCommand9_Click();

    QLineEdit *Text4 = nullptr;
    vxp::PictureBox *Picture1 = nullptr;
    vxp::SSCommand *SSCommand3 = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;
    vxp::SSCommand *SSCommand9 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Puts the window on the main window's screen where it hides none of the main
    // window's menus and buttons: over the photo when there is room.
    void placeClearOfMainControls();
    bool m_placedWithFrame = false;
};

// The play-list window, loaded (hidden) on first reference.
frmSSPhoto &SaverPhotoList();
