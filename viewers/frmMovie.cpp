#include "viewers/frmMovie.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/outside_programs.h"
#include "content/photo_stepping.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPointer>

namespace {

// The designed client area, in twips.
constexpr int ClientWidth = 4935;
constexpr int ClientHeight = 6285;
constexpr int PictureHeight = 3255;

// "True" as the option buttons report it.
constexpr int OptionOn = -1;

// The codec installer is running (started from a player's Help button).
bool installerRunning = false;

// What PicMovie shows until a movie frame is drawn.
QImage greyPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    return picture;
}

} // namespace

// Counts a handler of the window as running while it lives; the last one to return carries
// out an unload requested meanwhile.
class frmMovie::HandlerScope
{
public:
    explicit HandlerScope(frmMovie *window)
        : m_window(window)
    {
        ++window->m_handlersRunning;
    }
    ~HandlerScope()
    {
        if (!m_window || --m_window->m_handlersRunning > 0 || !m_window->m_unloadPending)
            return;
        if (Windows::ifLoaded<frmMovie>() == m_window)
            Windows::unload<frmMovie>();
    }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    QPointer<frmMovie> m_window;
};

const frmMovie::MovieChoice frmMovie::MovieChoices[5] = {
    {"Vexora67.avi", "Vexora Movies - The 1967 Vexora"},
    {"Vexora69.avi", "Vexora Movies - The 1969 Vexora"},
    {"TheSuperHugger.avi", "Vexora Movies - The Super Hugger"},
    {"Z28.avi", "Vexora Movies - Z28"},
    {"RocknRoll.avi", "Vexora Movies - Rock and Roll"},
};

frmMovie::frmMovie()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("frmMovie"));
    setWindowTitle(QStringLiteral("Vexora Movies"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setFixedSize(vxp::sizeOfTwips(ClientWidth, ClientHeight));

    PicMovie = new vxp::PictureBox(this);
    PicMovie->setAutoSize(false);
    vxp::placeTwips(PicMovie, 120, 120, 4695, PictureHeight);
    PicMovie->setPicture(greyPicture(PicMovie->size()));
    PicMovie->hide();

    SSPanel1 = new vxp::SSPanel(QString(), this);
    vxp::placeTwips(SSPanel1, 120, 3480, 4695, 2655);
    MMControl1 = new vxp::MMControl(SSPanel1);
    vxp::placeTwips(MMControl1, 240, 240, 4185, 375);

    struct OptionDesign
    {
        int index;
        const char *caption;
        QRect twips;
    };
    const OptionDesign options[] = {
        {0, "1967 \"Volcano\"", QRect(240, 840, 2175, 255)},
        {3, "Z28 \"Shadows\"", QRect(2520, 840, 1815, 270)},
        {1, "1969 Vexora", QRect(240, 1200, 2175, 270)},
        {4, "Rock and Roll", QRect(2520, 1200, 2055, 255)},
        {2, "The Super Hugger", QRect(240, 1560, 1935, 255)},
    };
    for (const OptionDesign &design : options) {
        auto *option = new vxp::SSOption(QString::fromUtf8(design.caption), SSPanel1);
        vxp::placeTwips(option, design.twips);
        optMovie[design.index] = option;
    }
    SSCommand2 = new vxp::SSCommand(QStringLiteral("Help"), SSPanel1);
    vxp::placeTwips(SSCommand2, 240, 2040, 2055, 375);
    SSCommand1 = new vxp::SSCommand(QStringLiteral("Exit"), SSPanel1);
    vxp::placeTwips(SSCommand1, 2400, 2040, 2055, 375);

    // An option raises its click when it is chosen, by the user or by the program.
    for (int i = 0; i < 5; ++i) {
        connect(optMovie[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMovie_Click(i, OptionOn);
        });
    }
    connect(MMControl1, &vxp::MMControl::BackClick, this, &frmMovie::MMControl1_BackClick);
    connect(MMControl1, &vxp::MMControl::NextClick, this, &frmMovie::MMControl1_NextClick);
    connect(MMControl1, &vxp::MMControl::PlayClick, this, &frmMovie::MMControl1_PlayClick);
    connect(MMControl1, &vxp::MMControl::StopClick, this, &frmMovie::MMControl1_StopClick);
    connect(SSCommand1, &vxp::SSCommand::Click, this, &frmMovie::SSCommand1_Click);
    connect(SSCommand2, &vxp::SSCommand::Click, this, &frmMovie::SSCommand2_Click);
}

frmMovie::~frmMovie() = default;

void frmMovie::Form_Load()
{
    setLeft(int((vxp::screenWidthTwips() - Width()) * 0.5));
    setTop(int((vxp::screenHeightTwips() - Height()) * 0.5));
    Main().form()->setEnabled(false);
    MMControl1->hide();
    PicMovie->show();
    optMovie[0]->setChecked(true);
    MMControl1->setHWndDisplay(PicMovie);
}

void frmMovie::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // While the codec installer runs the main window stays disabled (one installer at a
    // time); its end enables it.
    if (!installerRunning)
        Main().form()->setEnabled(true);
    // The device and the movie open in it are released with the window.
    MMControl1->setCommand(QStringLiteral("close"));
    MMControl1->setHWndDisplay(nullptr);
}

void frmMovie::unloadPlayer()
{
    if (m_handlersRunning == 0) {
        if (Windows::ifLoaded<frmMovie>() == this)
            Windows::unload<frmMovie>();
        return;
    }
    m_unloadPending = true;
    // Closing the device ends the wait for a movie that is loading.
    Form_Unload();
    hide();
}

void frmMovie::optMovie_Click(int Index, int Value)
{
    Q_UNUSED(Value);
    HandlerScope scope(this);
    const quint64 choice = ++m_choices;
    SharedState &s = S();
    try {
        vxp::setBusyPointer(true);
        QString path = s.MovieDir;
        PicMovie->show();
        path += QLatin1String(MovieChoices[Index].file);
        setWindowTitle(QLatin1String(MovieChoices[Index].caption));
        if (vxp::DirListing().first(path).isEmpty()) {
            // What plays must match the caption: the movie chosen before goes.
            MMControl1->setCommand(QStringLiteral("close"));
            movieErrorStep(false);
            return;
        }
        vxp::placeTwips(PicMovie, 120, 120, 4695, PictureHeight);
        MMControl1->setNotify(false);
        MMControl1->setWait(true);
        MMControl1->setShareable(false);
        MMControl1->setVisible(true);
        MMControl1->setCommand(QStringLiteral("close"));
        MMControl1->setDeviceType(QStringLiteral("AVIVideo"));
        MMControl1->setFileName(path);
        MMControl1->setCommand(QStringLiteral("open"));
        // The user may close the window or choose another movie while this one loads: then
        // what became of this one is no longer of interest.
        if (m_unloadPending || choice != m_choices) {
            if (m_unloadPending)
                vxp::setBusyPointer(false);
            return;
        }
        // A movie that cannot be opened (damaged, or in a format that cannot be decoded)
        // fails here.
        if (MMControl1->lastError() != vxp::MMControl::Error::None)
            throw RuntimeError(MMControl1->lastErrorString());
        vxp::setBusyPointer(false);
    } catch (const RuntimeError &) {
        movieErrorStep(true);
    }
}

void frmMovie::movieErrorStep(bool pendingError)
{
    S().ErrorCode = QStringLiteral("ER045");
    ShowErrorMessage(pendingError ? ErrorPending::Yes : ErrorPending::No);
    vxp::setBusyPointer(false);
}

void frmMovie::MMControl1_BackClick(short &Cancel)
{
    Q_UNUSED(Cancel);
    MMControl1->setCommand(QStringLiteral("back"));
}

void frmMovie::MMControl1_NextClick(short &Cancel)
{
    Q_UNUSED(Cancel);
    MMControl1->setCommand(QStringLiteral("next"));
}

void frmMovie::MMControl1_PlayClick(short &Cancel)
{
    Q_UNUSED(Cancel);
    MMControl1->setCommand(QStringLiteral("play"));
}

void frmMovie::MMControl1_StopClick(short &Cancel)
{
    Q_UNUSED(Cancel);
    MMControl1->setCommand(QStringLiteral("stop"));
    MMControl1->setCommand(QStringLiteral("prev"));
}

void frmMovie::SSCommand1_Click()
{
    m_exitClicked = true;
    unloadPlayer();
    // While the codec installer runs, its end enables the main window.
    if (installerRunning)
        return;
    Main().form()->setEnabled(true);
    FocusNextYearButton();
}

void frmMovie::SSCommand2_Click()
{
    // One installer at a time.
    if (installerRunning)
        return;
    HandlerScope scope(this);
    if (AskVideoSoftwareQuestion() != vxp::vbYes)
        return;
    installerRunning = true;
    const bool installed = RunCodecInstaller();
    installerRunning = false;
    if (m_unloadPending) {
        // The player was closed while the installer ran: no fresh one.
        Main().form()->setEnabled(true);
        if (m_exitClicked)
            FocusNextYearButton();
        return;
    }
    if (!installed)
        return;
    // A fresh player takes the place of this one and opens the first movie again.
    Windows::unload<frmMovie>();
    ShowMoviePlayer();
}

void frmMovie::closeEvent(QCloseEvent *event)
{
    // Closed from its title bar: unloaded.
    event->accept();
    if (Windows::ifLoaded<frmMovie>() == this)
        unloadPlayer();
}

void ShowMoviePlayer()
{
    vxp::showModal(&Windows::get<frmMovie>(), Main().form());
}
