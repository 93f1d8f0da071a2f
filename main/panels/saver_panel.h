#pragma once

#include "platform/controls.h"

#include <array>

class QLabel;

// The screen-saver installer panel of the main window: all photos or the play list, the
// photo delay, and the Install, Cancel and Help buttons. Controls are placed in twips
// inside the panel.
class SaverPanel : public vxp::SSPanel
{
    Q_OBJECT
public:
    explicit SaverPanel(QWidget *parent);

    // Places and shows the panel over the photo, with the delay back at one second.
    void open();

    void SpinInterval_SpinDown();
    void SpinInterval_SpinUp();
    void SSCommand4_Click();
    void SSCommand5_Click();
    void SSCommand6_Click();

    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    vxp::ImageBox *Image2 = nullptr;
    std::array<vxp::SSOption *, 2> Option1 {};
    QLabel *Label9 = nullptr;
    vxp::SpinButton *SpinInterval = nullptr;
    vxp::SSPanel *panInterval = nullptr;
    vxp::SSCommand *SSCommand4 = nullptr;
    vxp::SSCommand *SSCommand6 = nullptr;
    vxp::SSCommand *SSCommand5 = nullptr;

private:
    // The photo folder for the screen saver, as a local path ending in a separator; may
    // offer to copy the photos first and wait for that copy. Throws RuntimeError when the
    // offer cannot be handled or the folder's drive is not there.
    QString photoFolder();
    // Steps the delay one rung up or down the ladder and shows it.
    void spin(bool up);

    // The delay shown, and the one Install writes. The slide show changes the shared
    // delay on its own, so the panel keeps what it shows.
    int32_t m_delay = 1000;
    bool m_installing = false;
};
