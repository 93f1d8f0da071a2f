#pragma once

#include "platform/twips.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vxp {
class ImageBox;
class PictureBox;
class ScrollBar;
class SSCommand;
} // namespace vxp

// The advertisement viewer: one picture over the whole screen, either at full size in a
// viewport with two scroll bars, or stretched to the screen's height. A double click on
// the full-size picture fits it, a click on the fitted picture goes back; a right click,
// "X" or Esc closes the viewer. The main window is disabled while the viewer is loaded.
// Controls are placed in pixels; the window's own position and size are in twips.
class frmScroll : public QWidget, public vxp::TwipsWindow<frmScroll>
{
    Q_OBJECT
public:
    frmScroll();
    ~frmScroll() override;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Life cycle.
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void prepareUnload() { Form_Unload(); }

    // Handlers.
    void HScroll1_Change();
    void VScroll1_Change();
    void picChild_DblClick();
    void Image1_Click();
    void picChild_MouseDown(int Button, int Shift, int X, int Y);
    void Image1_MouseDown(int Button, int Shift, int X, int Y);
    void SSCommand1_Click();

    // The selection keys whose fitted picture takes the whole screen width, and whether a
    // key is one of them (same characters, same case).
    static const QStringList WideAdYears;
    static bool isWideAdYear(const QString &key);

    vxp::ImageBox *Image1 = nullptr;
    vxp::PictureBox *picParent = nullptr;
    vxp::PictureBox *picChild = nullptr;
    vxp::ScrollBar *HScroll1 = nullptr;
    vxp::ScrollBar *VScroll1 = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Sizes the client area so that the whole window, frame included, covers the
    // available area of its screen: bars and "X" stay in sight.
    void keepFrameOnScreen();

    bool m_closing = false;
};

// The screen that the viewer covers: the one the main window is on, in pixels.
QRect AdvertisementScreen();
// The part of that screen that windows may cover (the desktop's panels left out).
QRect AdvertisementArea();
