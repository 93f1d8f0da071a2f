#pragma once

#include "platform/controls.h"

#include <array>

class QLabel;

// The sound-effects panel of the main window: 29 sound buttons with their labels in three
// columns, a Stop and a Close button. Controls are placed in twips inside the panel.
// The sounds play through the main window's multimedia control.
class SoundPanel : public vxp::SSPanel
{
    Q_OBJECT
public:
    explicit SoundPanel(QWidget *parent);

    // The label captions of the sounds, by index, and their files in the disc's "wav"
    // folder (several file names do not match their labels).
    static const char *const SoundCaptions[29];
    static const char *const SoundFiles[29];

    // Plays the sound of a button through the main window's multimedia control.
    void SSCommand2_Click(int Index);
    // Stop: closes the sound device; the "play" after it finds no device open.
    void SSCommand3_Click();
    // Close: enables the main window and hides the panel; the sound plays on.
    void SSCommand1_Click();

    QLabel *Label10 = nullptr;
    std::array<vxp::SSCommand *, 29> SSCommand2 {};
    std::array<QLabel *, 29> lblSound {};
    vxp::SSCommand *SSCommand3 = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;
    vxp::PictureBox *Picture5 = nullptr;
};
