#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace vxp {
class ImageBox;
class MMControl;
class PictureBox;
class RichTextBox;
class SpinButton;
class SSCommand;
class SSOption;
class SSPanel;
} // namespace vxp

// The main window: the year buttons, the photo with its overlays and details box, the
// content buttons, the menus and the panels that open over the photo. Controls placed on
// the window are measured in pixels; those inside Frame1 in twips.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // Window position and size in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    // Life cycle and window state.
    void Form_Load();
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

    // The photo and its overlays.
    vxp::ImageBox *Image4 = nullptr;
    vxp::PictureBox *picClipArt = nullptr;
    vxp::PictureBox *picScript = nullptr;
    vxp::PictureBox *picEmblem = nullptr;
    vxp::PictureBox *picEmbSide = nullptr;
    vxp::PictureBox *picEmbRear = nullptr;
    vxp::RichTextBox *rtbDetails = nullptr;
    QLineEdit *txtFile = nullptr;

    // The year buttons (1 to 35) and the frame that holds them.
    QFrame *Frame1 = nullptr;
    std::array<vxp::SSCommand *, 36> cmdYR {};
    vxp::SSCommand *cmdExit = nullptr;
    vxp::SSCommand *cmdSlide = nullptr;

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

    vxp::SSPanel *panYear = nullptr;
    vxp::SSPanel *panPhoto = nullptr;
    vxp::SpinButton *SpinButton1 = nullptr;
    vxp::MMControl *MMControl1 = nullptr;

    // Sound effects panel.
    vxp::SSPanel *pnlSound = nullptr;
    QLabel *Label10 = nullptr;
    std::array<vxp::SSCommand *, 29> SSCommand2 {};
    std::array<QLabel *, 29> lblSound {};
    vxp::SSCommand *SSCommand3 = nullptr;
    vxp::SSCommand *SSCommand1 = nullptr;
    vxp::PictureBox *Picture5 = nullptr;

    // Copy panel.
    vxp::SSPanel *pnlProgress = nullptr;
    vxp::SSPanel *ProgressGuage = nullptr;
    vxp::SSPanel *ProgressGuage2 = nullptr;
    vxp::SSCommand *cmdCopy = nullptr;
    vxp::SSCommand *cmdCancel = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    vxp::ImageBox *Image1 = nullptr;

    // Booklet printing panel.
    vxp::SSPanel *pnlPrint = nullptr;
    std::array<QCheckBox *, 8> Check1 {};
    std::array<QListWidget *, 2> List1 {};
    vxp::SSCommand *cmdPrint = nullptr;
    vxp::SSCommand *cmdOK = nullptr;
    vxp::SSCommand *SSCommand7 = nullptr;
    QFrame *Frame2 = nullptr;
    vxp::PictureBox *Picture3 = nullptr;
    QLineEdit *Text2 = nullptr;
    vxp::ImageBox *Image3 = nullptr;
    vxp::RichTextBox *rtbText = nullptr;

    // Screen-saver installer panel.
    vxp::SSPanel *pnlSSaver = nullptr;
    std::array<vxp::SSOption *, 2> Option1 {};
    vxp::SSCommand *SSCommand4 = nullptr;
    vxp::SSCommand *SSCommand5 = nullptr;
    vxp::SSCommand *SSCommand6 = nullptr;
    vxp::SSPanel *panInterval = nullptr;
    vxp::SpinButton *SpinInterval = nullptr;
    vxp::ImageBox *Image2 = nullptr;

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
    QAction *mnuNames = nullptr;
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
    void createPanels();
    void connectHandlers();
    // Each area of the window wires its own controls.
    void connectOverlayHandlers();
    void connectDetailsHandlers();
    void connectTextHandlers();
    void connectSlideHandlers();
    void selectFromYearButton(int Index, const QString &key);

    QWidget *m_client = nullptr;
    bool m_closingStepsRan = false;
    bool m_wasActive = false;
    qint64 m_ownResizeUntil = 0;
};

// Returns text with every "&" doubled.
QString EscapeAmpersands(const QString &text);
