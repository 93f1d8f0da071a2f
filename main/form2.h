#pragma once

#include <QWidget>

namespace vxp {
class ImageBox;
class MMControl;
class PictureBox;
class SSPanel;
class Timer;
} // namespace vxp

// The start-up splash: refuses a second copy, finds the content, plays the intro sound,
// builds the photo list and opens the main window five seconds later.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    Form2();
    ~Form2() override;

    void Form_Load();
    void Timer1_Timer();

    // Stops the timer and the sound device before the window goes away.
    void prepareUnload();

    vxp::SSPanel *SSPanel1 = nullptr;
    vxp::PictureBox *Picture3 = nullptr;
    vxp::ImageBox *Image1 = nullptr;
    vxp::MMControl *MMControl1 = nullptr;
    vxp::Timer *Timer1 = nullptr;

    // The command line, taken whole (tests set it).
    static void setCommandLine(const QString &commandLine);
    static QString commandLine();

private:
    void searchContentRoot();
    void startIntroSound();
};
