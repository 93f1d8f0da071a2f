#include "main/panels/saver_panel.h"

#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/saver_list.h"
#include "main/text_titles.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "platform/windows_folder.h"
#include "viewers/txtForm.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A title label: red, bold, 12 points. On the panel's button-coloured background a label
// would draw in the button text colour, so its text colour is named explicitly.
QLabel *titleLabel(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

const QString SaverApp = QStringLiteral("SCRNSAVE: ") + AppTitle;

bool anyFile(const QString &pattern)
{
    return !vxp::DirListing().first(pattern).isEmpty();
}

// The delay ladder of the spin buttons: 1 to 5 seconds by one, then to 60 by five,
// wrapping round at both ends.
int32_t delayAfterSpin(int32_t delay, bool up)
{
    if (up) {
        if (delay == 60000)
            return 1000;
        return delay < 5000 ? delay + 1000 : delay + 5000;
    }
    if (delay == 1000)
        return 60000;
    return delay <= 5000 ? delay - 1000 : delay - 5000;
}

// A folder as this system names it: the folder that really exists under the content path,
// with native separators and a separator at the end, so that any program can open it.
QString localFolder(const QString &contentFolder)
{
    const QString local = vxp::localPath(vxp::withoutTrailingSeparators(contentFolder));
    if (local.isEmpty())
        throw RuntimeError(QStringLiteral("Path not found: ") + contentFolder);
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(local).absoluteFilePath()))
        + QDir::separator();
}

// The screen saver cannot be installed: its file cannot be read, or the Windows folder
// cannot be written; which, and why, is in the text.
struct InstallFailure
{
    QString why;
};

// Why a file cannot be read to its end: the platform's reason; empty when it can.
QString whyUnreadable(const QString &contentPath)
{
    // Opened without waiting: a pipe put in the file's place is never waited on.
    const int fd = ::open(QFile::encodeName(vxp::localPath(contentPath)).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    char buffer[16384];
    for (;;) {
        const qint64 read = file.read(buffer, sizeof buffer);
        if (read < 0)
            return file.errorString();
        if (read == 0)
            return QString();
    }
}

// A reason as the end of a sentence.
QString asSentenceEnd(QString reason)
{
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason + QLatin1Char('.');
}

} // namespace

SaverPanel::SaverPanel(QWidget *parent)
    : vxp::SSPanel(QString(), parent)
{
    setObjectName(QStringLiteral("pnlSSaver"));
    vxp::placeTwips(this, 960, 480, 6255, 5175);
    Label7 = titleLabel(QStringLiteral("The Vexora Compendra"), this);
    vxp::placeTwips(Label7, 1800, 240, 3495, 375);
    Label8 = titleLabel(QStringLiteral("Install Screen Saver"), this);
    vxp::placeTwips(Label8, 2040, 600, 2535, 375);
    Image2 = new vxp::ImageBox(this);
    Image2->setPicture(QImage(QStringLiteral(":/banner.png")));
    vxp::placeTwips(Image2, 480, 1440, 5265, 1575);
    Option1[0] = new vxp::SSOption(QStringLiteral("All Photos"), this);
    vxp::placeTwips(Option1[0], 1200, 3480, 1815, 375);
    Option1[0]->setValue(true);
    Option1[1] = new vxp::SSOption(QStringLiteral("Selected Photos"), this);
    vxp::placeTwips(Option1[1], 3120, 3480, 2055, 375);
    Label9 = new QLabel(QStringLiteral("Select the photo delay:"), this);
    vxp::placeTwips(Label9, 600, 4080, 2415, 375);
    SpinInterval = new vxp::SpinButton(this);
    SpinInterval->setToolTip(QStringLiteral("Set Slide Show Delay"));
    vxp::placeTwips(SpinInterval, 3120, 4080, 975, 255);
    panInterval = new vxp::SSPanel(QStringLiteral("1 Second"), this);
    vxp::placeTwips(panInterval, 4080, 4080, 1410, 255);
    SSCommand4 = new vxp::SSCommand(QStringLiteral("Install"), this);
    vxp::placeTwips(SSCommand4, 360, 4560, 1815, 375);
    SSCommand6 = new vxp::SSCommand(QStringLiteral("Cancel"), this);
    vxp::placeTwips(SSCommand6, 2160, 4560, 1815, 375);
    SSCommand5 = new vxp::SSCommand(QStringLiteral("Help"), this);
    vxp::placeTwips(SSCommand5, 3960, 4560, 1815, 375);
    hide();

    connect(SpinInterval, &vxp::SpinButton::SpinDown, this, &SaverPanel::SpinInterval_SpinDown);
    connect(SpinInterval, &vxp::SpinButton::SpinUp, this, &SaverPanel::SpinInterval_SpinUp);
    connect(SSCommand4, &vxp::SSCommand::Click, this, &SaverPanel::SSCommand4_Click);
    connect(SSCommand5, &vxp::SSCommand::Click, this, &SaverPanel::SSCommand5_Click);
    connect(SSCommand6, &vxp::SSCommand::Click, this, &SaverPanel::SSCommand6_Click);
}

void SaverPanel::open()
{
    MainView &f = Main();
    const int exitRight = f.cmdExit->x() + f.cmdExit->width();
    move(qRound((exitRight - width()) / 2.0), f.Image4->y() + 5);
    raise();
    Option1[1]->setEnabled(anyFile(vxc::SaverListFolder() + QStringLiteral("*.jpg")));
    show();
    SSCommand6->setFocus();
    SSCommand6->setCaption(QStringLiteral("Cancel"));
    // Every opening starts again at one second, and the caption says so.
    m_delay = 1000;
    S().SlideInterval = m_delay;
    panInterval->setCaption(QStringLiteral("1 Second"));
}

void SaverPanel::spin(bool up)
{
    m_delay = delayAfterSpin(m_delay, up);
    S().SlideInterval = m_delay;
    panInterval->setCaption(QString::number(m_delay / 1000) + QStringLiteral(" Seconds"));
}

void SaverPanel::SpinInterval_SpinDown()
{
    spin(false);
}

void SaverPanel::SpinInterval_SpinUp()
{
    spin(true);
}

QString SaverPanel::photoFolder()
{
    SharedState &s = S();
    const QString program = vxp::programFolder();
    if (Option1[1]->Value())
        return localFolder(program + SaverFolder);
    if (HardDiskCopyComplete(true))
        return localFolder(program + PhotoFolder);
    s.MsgAnswer = vxp::msgBox(
        QStringLiteral("To improve performance, the Vexora photos may be copied from") + CRLF
            + QStringLiteral("the Vexora Compendra CDROM to your hard drive before you install")
            + CRLF + QStringLiteral("the Vexora Compendra Screen Saver.") + CRLF + CRLF
            + QStringLiteral("Would you like to copy the photos now?"),
        vxp::vbYesNo | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbYes)
        return localFolder(s.DiscRoot + PhotoFolder);
    s.CopyBusy = true;
    s.CopyPhotos = true;
    PrepareCopyPanel();
    if (s.CopyBusy) {
        // The user works the copy panel meanwhile; the job's end ends the wait.
        QEventLoop wait;
        connect(&CopyJobEvents::instance(), &CopyJobEvents::ended, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // A copy that was cancelled, refused or incomplete leaves the disc's photos in use.
    if (HardDiskCopyComplete(true))
        return localFolder(program + PhotoFolder);
    return localFolder(s.DiscRoot + PhotoFolder);
}

void SaverPanel::SSCommand4_Click()
{
    SharedState &s = S();
    // One install at a time: a second click while this one waits for its copy does nothing.
    if (m_installing)
        return;
    m_installing = true;
    try {
        const QString windowsFolder = vxp::windowsFolder();
        const QString folder = photoFolder();
        vxp::saveSetting(SaverApp, QStringLiteral("Settings"), QStringLiteral("Interval"),
                         QString::number(m_delay / 1000));
        vxp::saveSetting(SaverApp, QStringLiteral("Settings"), QStringLiteral("VexorasDir"),
                         folder);
        s.SourceFile = vxp::programFolder() + QStringLiteral("\\Vexora2001.scr");
        s.TargetFile = windowsFolder + QStringLiteral("\\Vexora2001.scr");
        if (!QFileInfo(vxp::localPath(s.SourceFile)).isFile())
            throw RuntimeError(QStringLiteral("File not found: ") + s.SourceFile);
        QString error;
        if (!CopyWholeFile(s.SourceFile, s.TargetFile, &error)) {
            // The copy's error does not say which side failed: a source that cannot be
            // read is the cause whenever it is so.
            const QString unreadable = whyUnreadable(s.SourceFile);
            if (!unreadable.isEmpty()) {
                throw InstallFailure {
                    QStringLiteral("The screen saver \"%1\" cannot be read: ")
                        .arg(QDir::toNativeSeparators(vxp::localPath(s.SourceFile)))
                    + asSentenceEnd(unreadable)};
            }
            throw InstallFailure {QStringLiteral("The Windows folder \"%1\" cannot be written: ")
                                      .arg(QDir::toNativeSeparators(windowsFolder))
                                  + asSentenceEnd(error)};
        }
        vxp::msgBox(
            QStringLiteral("The Vexora Compendra Screen Saver has been installed!") + CRLF + CRLF
                + QStringLiteral("If you have not already done so, you must now activate ") + CRLF
                + QStringLiteral("the Vexora Compendra Screen Saver.") + CRLF + CRLF
                + QStringLiteral("To do this follow these steps:") + CRLF
                + QStringLiteral("    1) Click the Start button on the Windows desktop ") + CRLF
                + QStringLiteral("    2) Click the Settings button                    ") + CRLF
                + QStringLiteral("    3) Click on Control Panel                       ") + CRLF
                + QStringLiteral("    4) Double click on the Display icon             ") + CRLF
                + QStringLiteral("    5) Select the Screen Saver tab                  ") + CRLF
                + QStringLiteral(
                    "    6) Click the dropdown arrow to the left of the Settings button")
                + CRLF + QStringLiteral("    7) Select Vexora2001                           ")
                + CRLF + QStringLiteral("    8) Click OK                            "),
            vxp::vbOKOnly, AppTitle);
        SSCommand6->setCaption(QStringLiteral("Exit"));
    } catch (const InstallFailure &failure) {
        ShowFailureMessage(QStringLiteral("The screen saver could not be installed."), failure.why);
    } catch (const RuntimeError &) {
        s.ErrorCode = QStringLiteral("ER049");
        ShowErrorMessage(ErrorPending::Yes);
    }
    m_installing = false;
}

void SaverPanel::SSCommand5_Click()
{
    SharedState &s = S();
    s.ErrorCode = QStringLiteral("ER052");
    try {
        s.TextTitle = LongTitlePrefix + QStringLiteral("Install Screen Saver Help");
        bool ok = true;
        const QString name
            = vxp::DirListing().first(s.DiscRoot + QStringLiteral("\\richtext\\sshelp.rtf"), &ok);
        if (!ok)
            throw RuntimeError(QStringLiteral("Device unavailable"));
        if (name.isEmpty()) {
            ShowErrorMessage(ErrorPending::No);
            return;
        }
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\") + name;
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        DropUnshownTextViewer();
        ShowErrorMessage(ErrorPending::Yes);
    }
}

void SaverPanel::SSCommand6_Click()
{
    hide();
}
