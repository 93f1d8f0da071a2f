#pragma once

#include "platform/twips.h"

#include <QString>
#include <QWidget>

#include <array>

namespace vxp {
class MMControl;
class PictureBox;
class SSCommand;
class SSOption;
class SSPanel;
} // namespace vxp

// The movie player: five movies, chosen with option buttons, shown in PicMovie through the
// multimedia control's "AVIVideo" device, with the control's button bar, a Help button
// that offers the video codec installer, and Exit. Shown modally from the Movies menu with
// the main window disabled; the movies come from MovieDir.
class frmMovie : public QWidget, public vxp::TwipsWindow<frmMovie>
{
    Q_OBJECT
public:
    frmMovie();
    ~frmMovie() override;

    struct MovieChoice
    {
        const char *file;
        const char *caption;
    };
    // The movie of each option button, and the window caption while it is chosen.
    static const MovieChoice MovieChoices[5];

    void Form_Load();
    void Form_Unload();
    void optMovie_Click(int Index, int Value);
    void MMControl1_BackClick(short &Cancel);
    void MMControl1_NextClick(short &Cancel);
    void MMControl1_PlayClick(short &Cancel);
    void MMControl1_StopClick(short &Cancel);
    void SSCommand1_Click();
    void SSCommand2_Click();

    // Called by the window registry when the window is unloaded.
    void prepareUnload() { Form_Unload(); }

    vxp::PictureBox *PicMovie = nullptr;
    vxp::SSPanel *SSPanel1 = nullptr;
    vxp::MMControl *MMControl1 = nullptr;
    std::array<vxp::SSOption *, 5> optMovie {};
    vxp::SSCommand *SSCommand2 = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class HandlerScope;

    void movieErrorStep(bool pendingError);
    // Unloads the window. While one of its handlers waits (for a movie to load, for the codec
    // installer), the window closes at once and is unloaded when that handler returns.
    void unloadPlayer();

    int m_handlersRunning = 0;
    bool m_unloadPending = false;
    bool m_unloaded = false;
    bool m_exitClicked = false;
    // Options chosen so far: a load that a later choice replaced reports nothing.
    quint64 m_choices = 0;
};

// Shows the movie player modally over the main window; returns once it has closed.
void ShowMoviePlayer();
