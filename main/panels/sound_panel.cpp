/*
 * Builds the hidden sound-effects panel and plays its sounds. The constructor places every control
 * in twips and connects each of the 29 sound buttons to SSCommand2_Click with its own index. That
 * index selects the file of the same index in SoundFiles, so SoundCaptions and SoundFiles must
 * stay in the same order. Playing and stopping go through the main window's multimedia control,
 * and error reports go through the SharedState from S().
 */
#include "main/panels/sound_panel.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "main/form1.h"
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QLabel>

const char *const SoundPanel::SoundCaptions[29]
    = {"Backfiring",      "Car Door",     "Car Horns",     "Traffic",          "Police Car",
       "Taxi Horns",      "Sport Car",    "18 Wheeler",    "Race Car Takeoff", "At the Track",
       "Race Car Passby", "Race Car 1",   "Race Car 2",    "Motorcycle",       "Batmobile",
       "Mustang",         "Vexora",       "Cars Starting", "Passby",           "Ruvizira C5",
       "ZR-1 Starting",   "Motorcycle 2", "Hot Rod",       "Red Light",        "Mustang Mach I",
       "Ford Cobra",      "Stuck on Ice", "Rev n' Run",    "Going By"};

const char *const SoundPanel::SoundFiles[29] = {
    "backfrng.wav", "car_door.wav", "carhorns.wav", "horns.wav",     "cop-car.wav", "taxi.wav",
    "sportcar.wav", "18wheelr.wav", "peel-out.wav", "Track2.wav",    "nascar.wav",  "racecar.wav",
    "indy-car.wav", "mcycle.wav",   "batmoble.wav", "62rezod.wav",   "63rezod.wav", "vetstart.wav",
    "passby.wav",   "ruvizira.wav", "zr1start.wav", "motorcyc2.wav", "hot_rod.wav", "red_lght.wav",
    "porche.wav",   "stealth.wav",  "stuck.wav",    "revnrun.wav",   "goingby.wav"};

SoundPanel::SoundPanel(QWidget *parent)
    : vxp::SSPanel(QString(), parent)
{
    setObjectName(QStringLiteral("pnlSound"));
    resize(vxp::pixelsOfTwips(QRect(0, 0, 7935, 5895)).size());
    Label10 = new QLabel(QStringLiteral("Automobile Sound Effects"), this);
    vxp::placeTwips(Label10, 2280, 120, 3600, 300);
    // Three columns, a row every 360 twips: buttons 0 to 12, 13 to 20 and 21 to 28.
    for (int i = 0; i < 29; ++i) {
        // Example: i = 15 is in the middle column at left 3240, row 2, so its button's top is 600
        // + 720 = 1320 twips and its label starts at 3600. i = 21 begins the third column at row
        // 0.
        int buttonLeft = 360, row = i;
        if (i >= 21) {
            buttonLeft = 5520;
            row = i - 21;
        } else if (i >= 13) {
            buttonLeft = 3240;
            row = i - 13;
        }
        // The buttons have no caption; the label placed 360 twips to the right names the sound.
        SSCommand2[i] = new vxp::SSCommand(QString(), this);
        vxp::placeTwips(SSCommand2[i], buttonLeft, 600 + 360 * row, 255, 255);
        lblSound[i] = new QLabel(QLatin1String(SoundCaptions[i]), this);
        vxp::placeTwips(lblSound[i], buttonLeft + 360, 600 + 360 * row, 1900, 255);
    }
    SSCommand3 = new vxp::SSCommand(QStringLiteral("Stop"), this);
    vxp::placeTwips(SSCommand3, 360, 5280, 1215, 375);
    SSCommand1 = new vxp::SSCommand(QStringLiteral("Close"), this);
    vxp::placeTwips(SSCommand1, 3960, 5280, 1215, 375);
    Picture5 = new vxp::PictureBox(this);
    // With AutoSize off, a picture set later does not resize the box, which keeps its 2100 by 1500
    // twips.
    Picture5->setAutoSize(false);
    vxp::placeTwips(Picture5, 5520, 3600, 2100, 1500);
    // The panel starts hidden until something shows it.
    hide();

    // Each lambda captures i by value, so each button passes its own index rather than the loop's
    // final value.
    for (int i = 0; i < 29; ++i)
        connect(SSCommand2[i], &vxp::SSCommand::Click, this, [this, i] { SSCommand2_Click(i); });
    connect(SSCommand3, &vxp::SSCommand::Click, this, &SoundPanel::SSCommand3_Click);
    connect(SSCommand1, &vxp::SSCommand::Click, this, &SoundPanel::SSCommand1_Click);
}

void SoundPanel::SSCommand2_Click(int Index)
{
    SharedState &s = S();
    vxp::MMControl *mm = Form1::instance().MMControl1;
    try {
        // The code is stored first, so it is the one in the shared state whichever of the two
        // error paths below calls ShowErrorMessage.
        s.ErrorCode = QStringLiteral("ER038");
        s.SoundFile = s.DiscRoot + QStringLiteral("\\wav\\") + QLatin1String(SoundFiles[Index]);
        // An empty listing counts as a missing file: the message is shown and the control is left
        // alone, so a sound already playing goes on.
        if (vxp::DirListing().first(s.SoundFile).isEmpty()) {
            ShowErrorMessage();
            return;
        }
        // Closing first releases any file an earlier click left open, before the device type and
        // file name are set for the new one.
        mm->setCommand(QStringLiteral("close"));
        mm->setDeviceType(QStringLiteral("WaveAudio"));
        mm->setFileName(s.SoundFile);
        mm->setCommand(QStringLiteral("open"));
        // A sound that cannot be played (damaged, or in no format the device knows) is
        // reported rather than passed over in silence.
        if (mm->lastError() != vxp::MMControl::Error::None)
            throw RuntimeError(mm->lastErrorString());
        mm->setCommand(QStringLiteral("play"));
    } catch (const RuntimeError &) {
        // Reached when the open reports an error; play is then never sent.
        ShowErrorMessage(ErrorPending::Yes);
    }
}

void SoundPanel::SSCommand3_Click()
{
    vxp::MMControl *mm = Form1::instance().MMControl1;
    mm->setCommand(QStringLiteral("close"));
    mm->setCommand(QStringLiteral("play"));
}

void SoundPanel::SSCommand1_Click()
{
    // The main window is enabled again before the panel hides.
    Form1::instance().setEnabled(true);
    hide();
}
