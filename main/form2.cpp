#include "main/form2.h"

#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/error_catalogue.h"
#include "content/photo_list.h"
#include "content/screen_resolution.h"
#include "main/form1.h"
#include "main/panels/booklet_panel.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/single_instance.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <future>
#include <memory>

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

// The lock that this copy of the program holds for the whole run.
std::unique_ptr<vxp::SingleInstance> &instanceLock()
{
    static std::unique_ptr<vxp::SingleInstance> lock;
    return lock;
}

// The lock being taken on a thread of its own: taking it writes the lock file through to
// the disk, which can take a while.
std::future<std::unique_ptr<vxp::SingleInstance>> &pendingInstanceLock()
{
    static std::future<std::unique_ptr<vxp::SingleInstance>> pending;
    return pending;
}

void startTakingInstanceLock()
{
    if (!instanceLock() && !pendingInstanceLock().valid())
        pendingInstanceLock() = std::async(std::launch::async,
                                           [] { return std::make_unique<vxp::SingleInstance>(); });
}

// Takes the single-instance lock for this run; true when another copy holds it.
bool anotherCopyIsRunning()
{
    if (!instanceLock()) {
        if (pendingInstanceLock().valid())
            instanceLock() = pendingInstanceLock().get();
        else
            instanceLock() = std::make_unique<vxp::SingleInstance>();
    }
    return instanceLock()->anotherIsRunning();
}

// A picture of the resources, decoded on a thread of its own in the form that the window's
// surface draws without converting.
std::future<QImage> decodePicture(const QString &path)
{
    return std::async(std::launch::async, [path] {
        return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    });
}

// Draws the captions of a window's controls that are not hidden, each in its control's
// font, and the titles of its menu bar on a scratch picture of the window surface's depth:
// the fonts are opened, the texts shaped and the glyphs drawn and kept before the window
// first paints.
void drawCaptionsOnce(QWidget *window)
{
    QImage scratch(256, 64, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        QString text;
        QRect room;
        int flags = 0;
        if (control->isHidden() || !vxp::captionRoom(control, &text, &room, &flags))
            continue;
        painter.setFont(control->font());
        painter.drawText(QRect(QPoint(0, 0), room.size()), flags, text);
    }
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        painter.setFont(bar->font());
        const QList<QAction *> titles = bar->actions();
        for (const QAction *title : titles)
            painter.drawText(scratch.rect(), Qt::TextShowMnemonic, title->text());
    }
}

} // namespace

void Form2::releaseInstanceLock()
{
    if (pendingInstanceLock().valid())
        pendingInstanceLock().get();
    instanceLock().reset();
}

Form2::Form2()
{
    // The pictures decode and the single-instance lock is taken while the window is built;
    // the start-up asks for the lock only once the splash is on screen.
    std::future<QImage> banner = decodePicture(QStringLiteral(":/banner.png"));
    std::future<QImage> splash = decodePicture(QStringLiteral(":/splash.png"));
    startTakingInstanceLock();
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(AppTitle);
    // Client area 9,600 by 7,095 twips.
    resize(vxp::sizeOfTwips(9600, 7095));
    SSPanel1 = new vxp::SSPanel(QString(), this);
    SSPanel1->setGeometry(rect());
    Picture3 = new vxp::PictureBox(SSPanel1);
    Picture3->move((width() - 606) / 2, 16);
    Image1 = new vxp::ImageBox(SSPanel1);
    Image1->setGeometry((width() - 576) / 2, 100, 576, 348);
    MMControl1 = new vxp::MMControl(this);
    MMControl1->hide();
    Timer1 = new vxp::Timer(this);
    // The five seconds of the splash are kept to the millisecond.
    Timer1->setPrecise(true);
    Timer1->setInterval(7000);
    connect(Timer1, &vxp::Timer::Tick, this, &Form2::Timer1_Timer);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Picture3->setPicture(banner.get());
    Image1->setPicture(splash.get());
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
    showPainted();
    if (anotherCopyIsRunning()) {
        // Nothing else of this copy may run while the box is open: not even the timer.
        Timer1->setInterval(0);
        vxp::msgBox(QStringLiteral("The Vexora Compendra is already running!"),
                    vxp::vbOKOnly | vxp::vbCritical | vxp::vbSystemModal, AppTitle);
        vxp::EndProgram(0);
    }
    vxp::setBusyPointer(true);
    if (commandLine() == QLatin1String("QZW")) {
        s.PhotoRoot = vxp::programFolder();
        s.DiscRoot = vxp::programFolder();
        // The program folder is the disc: its content keeps to it as a disc's does.
        vxp::DriveMap::setContentFolder(vxp::programFolder());
    } else {
        searchContentRoot();
    }
    startIntroSound();
    Timer1->setInterval(5000);
    // The system lets a long wait of the event loop end late by a thousandth of its length;
    // a wake shortly before the tick leaves only a short wait before it.
    QTimer::singleShot(5000 - TickWakeAheadMs, Qt::PreciseTimer, this, [] {});
    s.FirstClickPending = true;
    BuildPhotoList();
    // The splash is on screen and nothing waits on its idle seconds.
    QTimer::singleShot(0, this, &Form2::prepareMain);
}

void Form2::prepareMain()
{
    if (m_preparedMain || vxc::IsMainLoaded() || !Timer1->isRunning())
        return;
    m_preparedMain = std::make_unique<Form1>();
    m_preparedMain->ensurePolished();
    drawCaptionsOnce(m_preparedMain.get());
}

Form1 *Form2::takePreparedMain()
{
    return m_preparedMain.release();
}

void Form2::searchContentRoot()
{
    SharedState &s = S();
    for (;;) {
        s.ErrorCode = QStringLiteral("ER001");
        // A listing that fails counts as one that found nothing.
        // A copy that a job or a removal left unfinished does not count.
        if (HardDiskCopyComplete(true))
            s.PhotoRoot = vxp::programFolder();
        bool found = false;
        for (s.LoopIndex = 1; s.LoopIndex <= 23; ++s.LoopIndex) {
            const QString drive = s.DriveLetters.mid(s.LoopIndex - 1, 1) + QLatin1Char(':');
            bool ok = false;
            const QString photo
                = vxp::firstFileName(drive + PhotoFolder + QStringLiteral("*.jpg"), &ok);
            if (ok && !photo.isEmpty()) {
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
        // Retry: search again; the splash comes back only once the disc is found.
    }
    if (isHidden())
        showPainted();
    if (s.PhotoRoot.isEmpty())
        s.PhotoRoot = s.DiscRoot;
}

void Form2::showPainted()
{
    m_exposed = false;
    if (!windowHandle())
        create();
    windowHandle()->removeEventFilter(this);
    windowHandle()->installEventFilter(this);
    show();
    if (m_exposed)
        return;
    // The window system exposes the window a little later; until then it would stay blank
    // through the slow steps that follow (the media framework's first start scans its
    // plug-ins). A window that is never exposed (covered) is not waited for long.
    QEventLoop loop;
    m_exposeLoop = &loop;
    QTimer::singleShot(FirstPaintWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_exposeLoop = nullptr;
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    // The widget paints while this event is handled, before the waiting loop returns.
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible()) {
        m_exposed = true;
        if (m_exposeLoop)
            m_exposeLoop->quit();
    }
    return QWidget::eventFilter(watched, event);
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
    if (!IsScreenResolution(800, 600)) {
        Form1 &form = Form1::instance();
        form.mnuHideStatus->setEnabled(false);
        form.setWidth(11994);
        form.setHeight(9100);
        form.Frame1->move(form.Frame1->x(), form.Image4->y() + form.Image4->height() + 10);
    }
    Form1::instance().pnlPrint->fillYearLists();
}
