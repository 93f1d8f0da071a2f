#pragma once

#include <QWidget>

#include <memory>

class Form1;
class QEventLoop;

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
    // Gives up the single-instance lock that this run took (tests).
    static void releaseInstanceLock();

    // The main window that the splash built, hidden, while it waited; it goes to the first
    // who takes it. Null when none was built (or it was taken).
    Form1 *takePreparedMain();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the splash and returns once the window system has exposed it and it is drawn.
    void showPainted();
    void searchContentRoot();
    void startIntroSound();
    // Builds the main window, hidden, while the splash waits: its pictures, controls and
    // fonts are ready when the timer opens it.
    void prepareMain();

    static constexpr int FirstPaintWaitMs = 2000;
    static constexpr int TickWakeAheadMs = 50;
    bool m_exposed = false;
    QEventLoop *m_exposeLoop = nullptr;
    std::unique_ptr<Form1> m_preparedMain;
};
