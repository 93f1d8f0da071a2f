#pragma once

#include "content/main_view.h"
#include "platform/twips.h"

#include <QMainWindow>

#include <array>

class BookletPanel;
class CopyPanel;
class QAction;
class QMenu;
class SaverPanel;
class SoundPanel;

namespace vxp {
class FrameKeeper;
class MMControl;
class PictureBox;
class SSCommand;
} // namespace vxp

// The main window: the year buttons, the photo with its overlays and details box, the
// content buttons, the menus and the panels that open over the photo. Controls placed on
// the window are measured in pixels; those inside Frame1 in twips. The controls that the
// content library and the viewers work on are those of MainView.
class Form1 : public QMainWindow, public MainView, public vxp::TwipsWindow<Form1>
{
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // The main window, loaded on first reference.
    static Form1 &instance();
    QWidget *form() override { return this; }

    // Life cycle and window state.
    void Form_Load() override;
    void Form_Click();
    void Form_LostFocus();
    void Form_Resize();
    void Form_QueryUnload();
    void cmdExit_Click();
    void mnuExit_Click();
    void mnuHideStatus_Click();
    void mnuCheckResolution_Click();

    // Year buttons and photo browsing.
    void cmdYR_Click(int Index);
    void cmdYR_KeyDown(int Index, int KeyCode, int Shift);
    void Image4_MouseDown(int Button, int Shift, int X, int Y);
    void panPhoto_DblClick();
    void SpinButton1_SpinDown();
    void SpinButton1_SpinUp();
    void mnuNames_Click();
    void txtFile_DblClick();

    // Specialty item menus.
    void mnuStuff_Click(int Index);
    void mnuSpecialty_Click(int Index);
    void mnuArt_Click(int Index);

    // Overlay buttons and picture panes.
    void cmdClipArt_Click();
    void cmdScript_Click();
    void cmdEmblem_Click();
    void picClipArt_MouseDown(int Button, int Shift, int X, int Y);
    void picScript_MouseDown(int Button, int Shift, int X, int Y);
    void picEmblem_MouseDown(int Button, int Shift, int X, int Y);
    void picClipArt_DblClick();
    void picScript_DblClick();
    void picEmblem_DblClick();
    void rtbDetails_Click();

    // Details and statistics.
    void cmdStats_Click();

    // Year text buttons and text menus.
    void cmdDesc_Click();
    void cmdOptions_Click();
    void cmdColors_Click();
    void cmdNostalgia_Click();
    void mnuBooks_Click();
    void mnuCatalogs_Click();
    void mnuMag_Click(int Index);
    void mnuAdsList_Click();
    void mnuPR_Click(int Index);
    void mnuMisc_Click(int Index);
    void mnuRegister_Click();
    void mnuWhatsNew_Click();
    void mnuIntro_Click();
    void mnuNotice_Click();
    void mnuCredits_Click();
    void mnuContrib_Click();

    // Slide show launch.
    void cmdSlide_Click();

    // Booklet and photo printing, print setup, and the advertisement.
    void mnuPrnt_Click();
    void mnuPrint_Click();
    void mnuPrintPhoto_Click();
    void cmdAd_Click();

    // Copy and remove commands, and the screen-saver installer.
    void mnuCopy_Click();
    void mnuCopyMovies_Click();
    void mnuRemove_Click();
    void mnuRemoveMovies_Click();
    void mnuSaver_Click();

    // Sound effects, movies, the video software, the web pages, help and About.
    void mnuSound_Click();
    void mnuMovies_Click();
    void mnuVideo_Click();
    void mnuZLSoftware_Click();
    void mnuRegisterOL_Click();
    void mnuSysInfo_Click();
    void mnuAbout_Click();
    void mnuContents_Click();

    // The overlay panes that only the overlay handlers use.
    vxp::PictureBox *picEmbSide = nullptr;
    vxp::PictureBox *picEmbRear = nullptr;

    vxp::SSCommand *cmdSlide = nullptr;
    vxp::MMControl *MMControl1 = nullptr;

    // The panels that open over the photo.
    SoundPanel *pnlSound = nullptr;
    CopyPanel *pnlProgress = nullptr;
    BookletPanel *pnlPrint = nullptr;
    SaverPanel *pnlSSaver = nullptr;

    // Menus.
    QMenu *mnuFile = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuRemove = nullptr;
    QAction *mnuCopyMovies = nullptr;
    QAction *mnuRemoveMovies = nullptr;
    QAction *mnuSaver = nullptr;
    QAction *mnuVideo = nullptr;
    QAction *mnuPrintPhoto = nullptr;
    QAction *mnuPrnt = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuCheckResolution = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuSound = nullptr;
    QAction *mnuMovies = nullptr;
    QMenu *mnuLiterature = nullptr;
    QAction *mnuBooks = nullptr;
    QAction *mnuCatalogs = nullptr;
    QMenu *mnuMagazines = nullptr;
    std::array<QAction *, 6> mnuMag {};
    QMenu *mnuMiscellaneous = nullptr;
    QAction *mnuAdsList = nullptr;
    QMenu *mnuMisc0 = nullptr;
    std::array<QAction *, 4> mnuPR {};
    std::array<QAction *, 5> mnuMisc {};
    QMenu *mnuArtWork = nullptr;
    std::array<QAction *, 3> mnuArt {};
    QMenu *mnuVexoraStuff = nullptr;
    std::array<QAction *, 8> mnuStuff {};
    QMenu *mnuSpecial = nullptr;
    std::array<QAction *, 2> mnuSpecialty {};
    QAction *mnuHideStatus = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuZLSoftware = nullptr;
    QAction *mnuRegisterOL = nullptr;
    QAction *mnuRegister = nullptr;
    QAction *mnuWhatsNew = nullptr;
    QAction *mnuIntro = nullptr;
    QAction *mnuNotice = nullptr;
    QAction *mnuCredits = nullptr;
    QAction *mnuSysInfo = nullptr;
    QAction *mnuContrib = nullptr;
    QAction *mnuAbout = nullptr;

    // The window's own client area, where the pixel-placed controls live.
    QWidget *client() const { return m_client; }
    // Whether the window has been closed through its closing steps.
    bool closingStepsRan() const { return m_closingStepsRan; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void connectHandlers();
    // Each area of the window wires its own controls.
    void connectOverlayHandlers();
    void connectDetailsHandlers();
    void connectTextHandlers();
    void connectSlideHandlers();
    void connectPrintAndAdHandlers();
    void connectCopyHandlers();
    void connectUtilityHandlers();
    void selectFromYearButton(int Index, const QString &key);

    QWidget *m_client = nullptr;
    bool m_closingStepsRan = false;
    bool m_wasActive = false;
    qint64 m_ownResizeUntil = 0;
    // Keeps the whole window, frame included, in the available area.
    vxp::FrameKeeper *m_frameKeeper = nullptr;
};

// Returns text with every "&" doubled.
QString EscapeAmpersands(const QString &text);
