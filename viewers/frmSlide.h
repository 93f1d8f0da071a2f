#pragma once

#include "platform/twips.h"

#include <QDateTime>
#include <QHash>
#include <QRect>
#include <QWidget>

#include <functional>
#include <limits>

class QFrame;

namespace vxp {
class ImageBox;
class MMControl;
class SpinButton;
class SSCommand;
class SSPanel;
class Timer;
} // namespace vxp

// The slide show: every photo of the photo list in list order, with its title, its
// position in the list, a clock, manual steps and timed playback. Its controls are
// placed in twips; the window's own position and size are in twips as well.
class frmSlide : public QWidget, public vxp::TwipsWindow<frmSlide>
{
    Q_OBJECT
public:
    frmSlide();
    ~frmSlide() override;

    // A new selection closes the slide show.
    static constexpr bool ClosesOnSelection = true;

    // A control's rectangle (Left, Top, Width, Height) in twips.
    QRect twipsRect(const QWidget *control) const;
    void setTwipsRect(QWidget *control, const QRect &twips);
    // The title panel widens to show its whole caption, into the free room on its right.
    void fitTitlePanel();

    // Life cycle.
    void Form_Load();
    void Form_Paint();
    // True cancels the close.
    bool Form_QueryUnload();
    void Form_Unload();

    // The manual steps that the bar and the comma and period keys share.
    void ShowNextSlide();
    void ShowPreviousSlide();

    // Handlers.
    void mmSlide_PrevClick();
    void mmSlide_NextClick();
    void mmSlide_PlayClick();
    void mmSlide_PauseClick();
    void mmSlide_BackClick();
    void mmSlide_StepClick();
    void mmSlide_StopClick();
    void SSCommand1_Click();
    void SSCommand1_KeyDown(int KeyCode, int Shift);
    void SSCommand2_Click();
    void SpinInterval_SpinDown();
    void SpinInterval_SpinUp();
    void Timer1_Timer();
    void Timer3_Timer();
    void cmdExit_Click();
    void Image1_Click();
    void panYear_Click();
    void PnlCoStar_Click();
    void StatusDay_Click();
    void StatusDate_Click();
    void StatusTime_Click();

    // The clock's time source; tests stand in a fixed time (an empty function restores
    // the system clock).
    using ClockSource = std::function<QDateTime()>;
    static void setClockSource(ClockSource source);

    vxp::ImageBox *Image1 = nullptr;
    vxp::SSPanel *panYear = nullptr;
    vxp::MMControl *mmSlide = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;
    vxp::SSCommand *SSCommand2 = nullptr;
    vxp::SSPanel *pnlPhotoNumber = nullptr;
    vxp::SSPanel *panInterval = nullptr;
    vxp::SpinButton *SpinInterval = nullptr;
    vxp::SSPanel *PnlCoStar = nullptr;
    vxp::SSPanel *StatusDay = nullptr;
    vxp::SSPanel *StatusDate = nullptr;
    vxp::SSPanel *StatusTime = nullptr;
    vxp::SSCommand *cmdExit = nullptr;
    vxp::Timer *Timer1 = nullptr;
    vxp::Timer *Timer3 = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void applyGeometry(QWidget *control);

    // Steps the operations share.
    void setPhotoDirPosFromFirstEntry();
    void showPositionCaption();
    void loadSlide();
    void focusBeginning();
    void reportFailure(const char *code);
    void setPlaying(bool playing);
    void showDelay();

    // Whether the window registry still holds this window (it may be waiting for its deferred
    // deletion).
    bool isLoadedInstance() const;
    void unloadWindow();
    void runUnloadSteps();

    QFrame *m_imageBorder = nullptr;
    QHash<const QWidget *, QRect> m_twips;
    bool m_unloaded = false;
    bool m_messageOpen = false;
    // The second (since the epoch) that the clock shows.
    qint64 m_clockSecond = std::numeric_limits<qint64>::min();
};

// Writes the title of the slide at PhotoIndex (by its photo code) into frmSlide.panYear.
void ShowSlideTitle();

// The title of a slide with the given photo code.
QString SlideTitleForCode(const QString &code);
