#include "main/form2.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/photo_list.h"
#include "content/screen_resolution.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace {

QString &commandLineStore()
{
    static QString commandLine;
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        const QStringList arguments = QCoreApplication::arguments();
        commandLine = arguments.mid(1).join(QLatin1Char(' '));
    }
    return commandLine;
}

} // namespace

Form2::Form2()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(AppTitle);
    // Client area 9,600 by 7,095 twips.
    resize(9600 / vxp::TwipsPerPixel, 7095 / vxp::TwipsPerPixel);
    SSPanel1 = new vxp::SSPanel(QString(), this);
    SSPanel1->setGeometry(rect());
    Picture3 = new vxp::PictureBox(SSPanel1);
    Picture3->setPicture(QImage(QStringLiteral(":/banner.png")));
    Picture3->move((width() - 606) / 2, 16);
    Image1 = new vxp::ImageBox(SSPanel1);
    Image1->setPicture(QImage(QStringLiteral(":/splash.png")));
    Image1->setGeometry((width() - 576) / 2, 100, 576, 348);
    MMControl1 = new vxp::MMControl(this);
    MMControl1->hide();
    Timer1 = new vxp::Timer(this);
    Timer1->setInterval(7000);
    connect(Timer1, &vxp::Timer::Tick, this, &Form2::Timer1_Timer);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

Form2::~Form2() = default;

void Form2::setCommandLine(const QString &commandLine)
{
    commandLineStore() = commandLine;
}

QString Form2::commandLine()
{
    return commandLineStore();
}

void Form2::prepareUnload()
{
    Timer1->setInterval(0);
}

void Form2::Form_Load()
{
    SharedState &s = S();
    show();
    // The start-up steps run without returning to the event loop: paint the splash now.
    QCoreApplication::processEvents();
    if (App::instance().anotherCopyIsRunning()) {
        vxp::MsgBox(QStringLiteral("The Vexora Compendra is already running!"),
                    vxp::vbOKOnly | vxp::vbCritical | vxp::vbSystemModal, AppTitle);
        vxp::EndProgram(0);
    }
    vxp::SetBusyPointer(true);
    if (commandLine() == QLatin1String("QZW")) {
        s.PhotoRoot = vxp::programFolder();
        s.DiscRoot = vxp::programFolder();
    } else {
        searchContentRoot();
    }
    startIntroSound();
    Timer1->setInterval(5000);
    s.FirstClickPending = true;
    BuildPhotoList();
}

void Form2::searchContentRoot()
{
    SharedState &s = S();
    for (;;) {
        s.ErrorCode = QStringLiteral("ER001");
        // A listing that fails counts as one that found nothing.
        if (!vxp::listFiles(vxp::programFolder() + QStringLiteral("\\Vexoras\\*.jpg")).isEmpty())
            s.PhotoRoot = vxp::programFolder();
        bool found = false;
        for (s.LoopIndex = 1; s.LoopIndex <= 23; ++s.LoopIndex) {
            const QString drive = s.DriveLetters.mid(s.LoopIndex - 1, 1) + QLatin1Char(':');
            bool ok = false;
            const QStringList names
                = vxp::listFiles(drive + QStringLiteral("\\Vexoras\\*.jpg"), &ok);
            if (ok && !names.isEmpty()) {
                s.DiscRoot = drive;
                found = true;
                break;
            }
        }
        if (found)
            break;
        Timer1->setInterval(0);
        hide();
        ShowErrorMessage(ErrorPending::Yes);
        // Retry: search again; the splash comes back once the disc is found.
        show();
    }
    if (s.PhotoRoot.isEmpty())
        s.PhotoRoot = s.DiscRoot;
}

void Form2::startIntroSound()
{
    SharedState &s = S();
    s.SoundFile = vxp::programFolder() + QStringLiteral("\\passby.wav");
    if (vxp::listFiles(s.SoundFile).isEmpty()) {
        s.ErrorCode = QStringLiteral("ER055");
        return;
    }
    MMControl1->setCommand(QStringLiteral("close"));
    MMControl1->setDeviceType(QStringLiteral("WaveAudio"));
    MMControl1->setFileName(s.SoundFile);
    MMControl1->setCommand(QStringLiteral("open"));
    MMControl1->setCommand(QStringLiteral("play"));
}

void Form2::Timer1_Timer()
{
    App &app = App::instance();
    if (!IsScreenResolution(800, 600)) {
        Form1 &form = app.form1();
        form.mnuHideStatus->setEnabled(false);
        form.setWidth(11994);
        form.setHeight(9100);
        form.Frame1->move(form.Frame1->x(), form.Image4->y() + form.Image4->height() + 10);
    }
    Form1 &form = app.form1();
    for (int i = 0; i <= 34; ++i) {
        const QString year = i <= 32 ? QStringLiteral("19") + QString::number(i + 67)
                                     : QStringLiteral("200") + QString::number(i - 33);
        form.List1[0]->addItem(year);
        form.List1[1]->addItem(year);
    }
}
