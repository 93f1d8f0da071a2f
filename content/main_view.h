#pragma once

#include "content/model_years.h"

#include <QString>

#include <array>

class CopyPanelView;
class QAction;
class QFrame;
class QLineEdit;
class QWidget;

namespace vxp {
class ImageBox;
class PictureBox;
class RichTextBox;
class SpinButton;
class SSCommand;
class SSPanel;
} // namespace vxp

// The main window's controls that the content library and the viewer windows work on.
// The main window implements this view; nothing else of it is known outside main/.
class MainView
{
public:
    // Asked for from the window registry by this interface only (content/windows.h).
    using WindowInterface = MainView;

    virtual ~MainView() = default;

    // The window itself (enabled and disabled by the viewers and the copy jobs).
    virtual QWidget *form() = 0;
    // The load step, run when the window is first referred to.
    virtual void Form_Load() = 0;

    // The selection and the photo on screen: the selection key, the photo number, the
    // photo, the spin button and the photo's file name.
    vxp::SSPanel *panYear = nullptr;
    vxp::SSPanel *panPhoto = nullptr;
    vxp::ImageBox *Image4 = nullptr;
    vxp::SpinButton *SpinButton1 = nullptr;
    QLineEdit *txtFile = nullptr;
    QAction *mnuNames = nullptr;

    // The year buttons (1 to ModelYearCount; entry 0 unused) and the frame that holds them.
    QFrame *Frame1 = nullptr;
    std::array<vxp::SSCommand *, vxc::ModelYearCount + 1> cmdYR {};

    // The content buttons.
    vxp::SSCommand *cmdDesc = nullptr;
    vxp::SSCommand *cmdOptions = nullptr;
    vxp::SSCommand *cmdStats = nullptr;
    vxp::SSCommand *cmdColors = nullptr;
    vxp::SSCommand *cmdScript = nullptr;
    vxp::SSCommand *cmdEmblem = nullptr;
    vxp::SSCommand *cmdClipArt = nullptr;
    vxp::SSCommand *cmdAd = nullptr;
    vxp::SSCommand *cmdNostalgia = nullptr;

    // The overlay panes laid over the photo.
    vxp::PictureBox *picClipArt = nullptr;
    vxp::PictureBox *picScript = nullptr;
    vxp::PictureBox *picEmblem = nullptr;

    // The details box of the photo on screen.
    vxp::RichTextBox *rtbDetails = nullptr;

    // The Exit button in Frame1 (the panels over the photo are centred up to its right
    // edge) and the copy panel pnlProgress, which the copy jobs drive.
    vxp::SSCommand *cmdExit = nullptr;
    CopyPanelView *copyPanel = nullptr;
};

// The main window, loaded on first reference.
MainView &Main();

namespace vxc {

// Whether the main window is loaded (never loads it).
bool IsMainLoaded();

// The caption of the selection panel panYear before anything is selected: the selection
// key of no selection.
inline const QString NothingSelectedCaption = QStringLiteral("panYear");
// Whether nothing is selected yet: the main window's panYear still shows its first caption.
bool NothingShown();
// Whether a selection key (a caption that panYear showed) is the one of no selection.
bool NothingShown(const QString &selectionKey);

} // namespace vxc
