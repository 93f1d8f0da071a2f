// The main window's sound effects and utility menus: the sound-effects panel, the movie
// player, the video software installer, the maker's web pages, system information, the
// About box and the help contents.
#include "main/form1.h"

#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/maker_details.h"
#include "content/outside_programs.h"
#include "content/system_info.h"
#include "content/windows.h"
#include "main/panels/sound_panel.h"
#include "platform/controls.h"
#include "platform/help_engine.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/taskbar.h"
#include "viewers/frmAbout.h"
#include "viewers/frmMovie.h"

#include <QAction>

namespace {

// The maker's pages open with the taskbar shown again (when the taskbar switch hid it).
void openMakerPage(const QString &address)
{
    SharedState &s = S();
    s.TrayResult = vxp::showTaskbarWindow(s.TrayHwnd, true);
    vxc::OpenWebPage(address);
}

} // namespace

void Form1::connectUtilityHandlers()
{
    connect(mnuSound, &QAction::triggered, this, &Form1::mnuSound_Click);
    connect(mnuMovies, &QAction::triggered, this, &Form1::mnuMovies_Click);
    connect(mnuVideo, &QAction::triggered, this, &Form1::mnuVideo_Click);
    connect(mnuZLSoftware, &QAction::triggered, this, &Form1::mnuZLSoftware_Click);
    connect(mnuRegisterOL, &QAction::triggered, this, &Form1::mnuRegisterOL_Click);
    connect(mnuSysInfo, &QAction::triggered, this, &Form1::mnuSysInfo_Click);
    connect(mnuAbout, &QAction::triggered, this, &Form1::mnuAbout_Click);
    connect(mnuContents, &QAction::triggered, this, &Form1::mnuContents_Click);
}

void Form1::mnuSound_Click()
{
    // At the photo's height, centred between the window's left edge and the right edge
    // of the exit button (a control of Frame1, counted here in the window's pixels).
    pnlSound->move(((cmdExit->x() + cmdExit->width()) - pnlSound->width()) / 2, Image4->y());
    pnlSound->raise();
    pnlSound->show();
    pnlSound->SSCommand1->setFocus();
}

void Form1::mnuMovies_Click()
{
    SharedState &s = S();
    const QString programMovies = vxp::programFolder() + MovieFolder;
    // A whole copy on the hard disk takes precedence over the disc.
    s.MovieDir = HardDiskCopyComplete(false) ? programMovies : s.DiscRoot + MovieFolder;
    ShowMoviePlayer();
}

void Form1::mnuVideo_Click()
{
    if (AskVideoSoftwareQuestion() != vxp::vbYes)
        return;
    RunCodecInstaller();
}

void Form1::mnuZLSoftware_Click()
{
    openMakerPage(WebSiteAddress());
}

void Form1::mnuRegisterOL_Click()
{
    openMakerPage(RegistrationPageAddress());
}

void Form1::mnuSysInfo_Click()
{
    LaunchSystemInfo();
}

void Form1::mnuAbout_Click()
{
    vxp::showModal(&Windows::get<frmAbout>(), this);
}

void Form1::mnuContents_Click()
{
    // The help file in the program folder, opened at its contents; the help engine's
    // failures are not reported.
    vxp::winHelp(S().HelpHwnd, vxc::HelpFilePath(), vxp::HELP_CONTENTS);
}
