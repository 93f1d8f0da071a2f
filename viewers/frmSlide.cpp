#include "viewers/frmSlide.h"

#include "content/app.h"
#include "content/content_buttons.h"
#include "content/error_catalogue.h"
#include "content/item_table.h"
#include "content/main_view.h"
#include "content/model_years.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/saver_list.h"
#include "content/system_info.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/screen.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace {

// The photo box lies inside a thin border.
constexpr int ImageBorder = 2;

frmSlide::ClockSource &clockSource()
{
    static frmSlide::ClockSource source;
    return source;
}

// The current time in milliseconds since the epoch: no time-zone look-up.
qint64 currentMSecs()
{
    return clockSource() ? clockSource()().toMSecsSinceEpoch()
                         : QDateTime::currentMSecsSinceEpoch();
}

// The clock wakes this long after each new second begins.
constexpr int ClockLagMs = 1;

// The item codes whose slides carry the item's caption as their title; A0 and A1 are
// titled "2000" and "2001"; every other code "19", the code and a blank.
constexpr const char *TitledItemCodes[]
    = {"CW", "VC", "ZZ", "PT", "M1", "M3", "MS", "SB", "TD", "TE", "TF", "VM"};

// What leaving the slide show on an item's slide does to the main window.
struct HandBackItem
{
    const char *code;
    bool descriptionOn;
};

constexpr HandBackItem HandBackItems[] = {
    {"ZZ", false}, {"VM", false}, {"M1", false}, {"PT", false}, {"VC", false},
    {"M3", true},  {"MS", true},  {"TD", true},  {"TF", true},  {"TE", true},
};

// The leading number of a text, blanks ignored; 0 when it starts with no digit.
int leadingNumber(const QString &text)
{
    int number = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t'))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        number = number * 10 + (ch.unicode() - '0');
        if (number > 100000)
            break;
    }
    return number;
}

// Half of n, an exact half going to the even neighbour.
int middleOf(int n)
{
    int half = n / 2;
    if (n % 2 != 0 && half % 2 != 0)
        ++half;
    return half;
}

// The picture the photo box shows until the first slide is loaded.
QImage designPicture()
{
    QImage image(776, 470, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(20, 24, 40));
    gradient.setColorAt(1, QColor(70, 78, 110));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(44);
    painter.setFont(font);
    painter.drawText(QRect(0, 150, 776, 70), Qt::AlignCenter, CatalogueTitle);
    font.setPixelSize(26);
    painter.setFont(font);
    painter.drawText(QRect(0, 230, 776, 50), Qt::AlignCenter, QStringLiteral("Slide Show"));
    return image;
}

} // namespace

QString SlideTitleForCode(const QString &code)
{
    for (const char *itemCode : TitledItemCodes) {
        if (code == QLatin1String(itemCode))
            return vxc::ItemCaption(itemCode);
    }
    if (const int year = vxc::yearOfFileCode(code); year >= 2000)
        return QString::number(year);
    return QStringLiteral("19") + code + QLatin1Char(' ');
}

void ShowSlideTitle()
{
    const SharedState &s = S();
    const QString code
        = vxc::PhotoCodeOf(s.PhotoFiles.view(s.PhotoIndex), s.PhotoDirPos).toString();
    frmSlide &slides = Windows::get<frmSlide>();
    slides.panYear->setCaption(SlideTitleForCode(code));
    slides.fitTitlePanel();
}

frmSlide::frmSlide()
{
    setWindowTitle(QStringLiteral("The Vexora Compendra Slide Show"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    createControls();
    connectHandlers();
    // The design client area holds every control with a margin of 120 twips.
    resize(vxp::sizeOfTwips(12060, 9000));
    // The launch gives the window the main window's place and size; the whole window,
    // frame included, stays in the available area all the same.
    new vxp::FrameKeeper(this);
    Timer1->setInterval(0);
    Timer3->setPrecise(true);
    Timer3->setInterval(10);
    SSCommand1->setFocus();
}

// App destroys a loaded window only when the program state goes; nothing here may refer
// to the shared state.
frmSlide::~frmSlide() = default;

void frmSlide::createControls()
{
    m_imageBorder = new QFrame(this);
    m_imageBorder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_imageBorder->setLineWidth(ImageBorder);
    Image1 = new vxp::ImageBox(this);
    Image1->setPicture(designPicture());
    setTwipsRect(Image1, QRect(120, 120, 11700, 7110));

    // The controls are created in their tab order.
    panYear = new vxp::SSPanel(QStringLiteral("panYear"), this);
    setTwipsRect(panYear, QRect(120, 7680, 810, 375));
    panYear->hide();

    mmSlide = new vxp::MMControl(this);
    setTwipsRect(mmSlide, QRect(3600, 7800, 4560, 330));
    mmSlide->setPauseEnabled(false);
    mmSlide->setToolTip(
        QStringLiteral("[Bkwd] [Fwd] [Play] [Pause] [Jump Bkwd] [Jump Fwd] [Exit]"));

    SpinInterval = new vxp::SpinButton(this);
    setTwipsRect(SpinInterval, QRect(11040, 7680, 735, 375));
    SpinInterval->setToolTip(QStringLiteral("Set Slide Show Delay"));
    panInterval = new vxp::SSPanel(QStringLiteral("SSPanel1"), this);
    setTwipsRect(panInterval, QRect(9720, 7680, 1290, 375));

    PnlCoStar = new vxp::SSPanel(QStringLiteral("The Vexora Compendra   2001"), this);
    setTwipsRect(PnlCoStar, QRect(120, 8220, 4335, 375));
    StatusDay = new vxp::SSPanel(QStringLiteral("StatusDay"), this);
    setTwipsRect(StatusDay, QRect(4440, 8220, 1935, 375));
    StatusDate = new vxp::SSPanel(QStringLiteral("StatusDate"), this);
    setTwipsRect(StatusDate, QRect(6360, 8220, 1935, 375));
    StatusTime = new vxp::SSPanel(QStringLiteral("StatusTime"), this);
    setTwipsRect(StatusTime, QRect(8280, 8220, 1935, 375));

    cmdExit = new vxp::SSCommand(QStringLiteral("Exit"), this);
    setTwipsRect(cmdExit, QRect(10200, 8220, 1695, 375));
    cmdExit->setTabStop(false);

    SSCommand1 = new vxp::SSCommand(QStringLiteral("Beginning"), this);
    setTwipsRect(SSCommand1, QRect(3600, 7560, 2295, 255));
    SSCommand1->setToolTip(QStringLiteral("Jump to Slide 1"));
    SSCommand2 = new vxp::SSCommand(QStringLiteral("Middle"), this);
    setTwipsRect(SSCommand2, QRect(5880, 7560, 2295, 255));
    SSCommand2->setToolTip(QStringLiteral("Jump to Middle"));

    pnlPhotoNumber = new vxp::SSPanel(QString(), this);
    setTwipsRect(pnlPhotoNumber, QRect(8280, 7680, 1335, 375));
    pnlPhotoNumber->hide();

    Timer1 = new vxp::Timer(this);
    Timer3 = new vxp::Timer(this);
}

void frmSlide::connectHandlers()
{
    connect(mmSlide, &vxp::MMControl::PrevClick, this, &frmSlide::mmSlide_PrevClick);
    connect(mmSlide, &vxp::MMControl::NextClick, this, &frmSlide::mmSlide_NextClick);
    connect(mmSlide, &vxp::MMControl::PlayClick, this, &frmSlide::mmSlide_PlayClick);
    connect(mmSlide, &vxp::MMControl::PauseClick, this, &frmSlide::mmSlide_PauseClick);
    connect(mmSlide, &vxp::MMControl::BackClick, this, &frmSlide::mmSlide_BackClick);
    connect(mmSlide, &vxp::MMControl::StepClick, this, &frmSlide::mmSlide_StepClick);
    connect(mmSlide, &vxp::MMControl::StopClick, this, &frmSlide::mmSlide_StopClick);
    connect(SSCommand1, &vxp::SSCommand::Click, this, &frmSlide::SSCommand1_Click);
    connect(SSCommand1, &vxp::SSCommand::KeyDown, this, &frmSlide::SSCommand1_KeyDown);
    connect(SSCommand2, &vxp::SSCommand::Click, this, &frmSlide::SSCommand2_Click);
    connect(SpinInterval, &vxp::SpinButton::SpinDown, this, &frmSlide::SpinInterval_SpinDown);
    connect(SpinInterval, &vxp::SpinButton::SpinUp, this, &frmSlide::SpinInterval_SpinUp);
    connect(Timer1, &vxp::Timer::Tick, this, &frmSlide::Timer1_Timer);
    connect(Timer3, &vxp::Timer::Tick, this, &frmSlide::Timer3_Timer);
    connect(cmdExit, &vxp::SSCommand::Click, this, &frmSlide::cmdExit_Click);
    connect(Image1, &vxp::ImageBox::Click, this, &frmSlide::Image1_Click);
    connect(panYear, &vxp::SSPanel::Click, this, &frmSlide::panYear_Click);
    connect(PnlCoStar, &vxp::SSPanel::Click, this, &frmSlide::PnlCoStar_Click);
    connect(StatusDay, &vxp::SSPanel::Click, this, &frmSlide::StatusDay_Click);
    connect(StatusDate, &vxp::SSPanel::Click, this, &frmSlide::StatusDate_Click);
    connect(StatusTime, &vxp::SSPanel::Click, this, &frmSlide::StatusTime_Click);
}

// --- Geometry ---------------------------------------------------------------------------

QRect frmSlide::twipsRect(const QWidget *control) const
{
    return m_twips.value(control);
}

void frmSlide::setTwipsRect(QWidget *control, const QRect &twips)
{
    m_twips.insert(control, twips);
    applyGeometry(control);
}

// Controls that sit side by side in twips also sit side by side in pixels: both edges
// are rounded, not the width.
void frmSlide::applyGeometry(QWidget *control)
{
    const QRect pixels = vxp::pixelsOfTwips(m_twips.value(control));
    if (control == Image1) {
        m_imageBorder->setGeometry(pixels);
        Image1->setGeometry(pixels.adjusted(ImageBorder, ImageBorder, -ImageBorder, -ImageBorder));
    } else {
        control->setGeometry(pixels);
    }
    if (control == panYear || control == SSCommand1 || control == mmSlide)
        fitTitlePanel();
}

void frmSlide::fitTitlePanel()
{
    if (!panYear || !SSCommand1 || !mmSlide)
        return;
    const QRect t = m_twips.value(panYear);
    const QRect designed = panYear->geometry();
    const int room
        = qMin(SSCommand1->geometry().left(), mmSlide->geometry().left()) - designed.left() - 4;
    const int needed = QFontMetrics(panYear->font()).horizontalAdvance(panYear->Caption()) + 12;
    const int designedWidth = vxp::pixelsOfTwips(t).width();
    panYear->resize(qMax(designedWidth, qMin(needed, room)), designed.height());
}

// --- Life cycle -------------------------------------------------------------------------

void frmSlide::Form_Load()
{
    UpdateSaverPhotoButtons();
    InitHelp(static_cast<uint32_t>(winId()));
}

void frmSlide::Form_Paint()
{
    if (!S().SlidePlayStarted)
        SSCommand1->setFocus();
}

bool frmSlide::Form_QueryUnload()
{
    SharedState &s = S();
    if (s.SlideFromMain)
        return false;
    m_messageOpen = true;
    QPointer<frmSlide> self(this);
    s.MsgAnswer = vxp::msgBox(QStringLiteral("Exit The Vexora Compendra?"),
                              vxp::vbOKCancel | vxp::vbQuestion, AppTitle);
    if (self)
        m_messageOpen = false;
    return s.MsgAnswer != vxp::vbOK;
}

void frmSlide::Form_Unload()
{
    CloseHelp();
}

bool frmSlide::isLoadedInstance() const
{
    return Windows::ifLoaded<frmSlide>() == this;
}

void frmSlide::unloadWindow()
{
    if (m_unloaded || Form_QueryUnload())
        return;
    runUnloadSteps();
    if (isLoadedInstance())
        Windows::unload<frmSlide>();
}

// Unloading stops both timers and closes the help; it runs once, however the window goes.
void frmSlide::runUnloadSteps()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->setInterval(0);
    Timer3->setInterval(0);
    Form_Unload();
}

bool frmSlide::event(QEvent *event)
{
    // Unloaded while hidden: the unload steps run before the window goes.
    if (event->type() == QEvent::DeferredDelete)
        runUnloadSteps();
    return QWidget::event(event);
}

// The window's own repaint is its exposure on the screen (shown, uncovered, enlarged);
// repaints of its controls, which Qt also passes through the window, do not count.
void frmSlide::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *window = windowHandle()) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
}

bool frmSlide::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && isVisible())
        Form_Paint();
    return QWidget::eventFilter(watched, event);
}

void frmSlide::closeEvent(QCloseEvent *event)
{
    // The window goes through its own unload (question, help, timers); App hides it.
    event->ignore();
    unloadWindow();
}

void frmSlide::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_unloaded && !isLoadedInstance())
        runUnloadSteps();
}

void frmSlide::keyPressEvent(QKeyEvent *event)
{
    // Exit is the window's cancel button.
    if (event->key() == Qt::Key_Escape) {
        cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSlide::cmdExit_Click()
{
    unloadWindow();
}

// --- Steps shared by the operations -----------------------------------------------------

void frmSlide::setPhotoDirPosFromFirstEntry()
{
    SharedState &s = S();
    s.PhotoDirPos = vxc::PhotoDirPosIn(s.PhotoFiles.view(1));
}

void frmSlide::showPositionCaption()
{
    const SharedState &s = S();
    pnlPhotoNumber->setCaption(QString::number(s.PhotoIndex) + QStringLiteral(" of ")
                               + QString::number(s.PhotoCount));
}

// Loads the slide at PhotoIndex into Image1; throws when it cannot be loaded.
void frmSlide::loadSlide()
{
    Image1->setPicture(ReadListedPicture(S().PhotoIndex));
}

void frmSlide::focusBeginning()
{
    SSCommand1->setFocus();
}

// Shows the catalogue message of a trapped failure. Playback ticks wait while it is open.
void frmSlide::reportFailure(const char *code)
{
    S().ErrorCode = QLatin1String(code);
    m_messageOpen = true;
    QPointer<frmSlide> self(this);
    ShowErrorMessage(ErrorPending::Yes);
    if (self)
        m_messageOpen = false;
}

void frmSlide::setPlaying(bool playing)
{
    SpinInterval->setEnabled(!playing);
    mmSlide->setPauseEnabled(playing);
    mmSlide->setPrevEnabled(!playing);
    mmSlide->setNextEnabled(!playing);
    mmSlide->setBackEnabled(!playing);
    mmSlide->setStepEnabled(!playing);
    SSCommand1->setEnabled(!playing);
    SSCommand2->setEnabled(!playing);
}

// The delay in seconds, as the spin leaves it.
void frmSlide::showDelay()
{
    const QString seconds = QString::number(S().SlideInterval / 1000.0);
    panInterval->setCaption(seconds + QStringLiteral(" seconds"));
}

// --- Manual steps -----------------------------------------------------------------------

void frmSlide::ShowPreviousSlide()
{
    SharedState &s = S();
    const int i = s.PhotoIndex;
    s.SlideResyncPending = false;
    pnlPhotoNumber->show();
    setPhotoDirPosFromFirstEntry();
    s.PhotoIndex = static_cast<int16_t>(i < 2 ? s.PhotoCount : i - 1);
    s.ErrorCode = QStringLiteral("ER015");
    try {
        loadSlide();
        ShowSlideTitle();
        panYear->show();
    } catch (const RuntimeError &) {
        reportFailure("ER015");
    }
    focusBeginning();
    showPositionCaption();
}

void frmSlide::ShowNextSlide()
{
    SharedState &s = S();
    const int i = s.PhotoIndex;
    pnlPhotoNumber->show();
    s.SlideResyncPending = false;
    s.PhotoIndex = static_cast<int16_t>(i == s.PhotoCount ? 1 : i + 1);
    showPositionCaption();
    setPhotoDirPosFromFirstEntry();
    s.ErrorCode = QStringLiteral("ER014");
    try {
        loadSlide();
        ShowSlideTitle();
        panYear->show();
    } catch (const RuntimeError &) {
        reportFailure("ER014");
    }
    focusBeginning();
}

void frmSlide::mmSlide_PrevClick()
{
    ShowPreviousSlide();
}

void frmSlide::mmSlide_NextClick()
{
    ShowNextSlide();
}

// Jump back ten slides; below the first it wraps to the last.
void frmSlide::mmSlide_BackClick()
{
    SharedState &s = S();
    const int target = s.PhotoIndex - 10;
    pnlPhotoNumber->show();
    s.SlideResyncPending = false;
    s.PhotoIndex = static_cast<int16_t>(target < 1 ? s.PhotoCount : target);
    setPhotoDirPosFromFirstEntry();
    s.ErrorCode = QStringLiteral("ER013");
    try {
        loadSlide();
        ShowSlideTitle();
        panYear->show();
        showPositionCaption();
    } catch (const RuntimeError &) {
        reportFailure("ER013");
    }
    focusBeginning();
}

// Jump forward ten slides; past the last it wraps to the first.
void frmSlide::mmSlide_StepClick()
{
    SharedState &s = S();
    const int target = s.PhotoIndex + 10;
    s.SlideResyncPending = false;
    s.PhotoIndex = static_cast<int16_t>(target > s.PhotoCount ? 1 : target);
    setPhotoDirPosFromFirstEntry();
    s.ErrorCode = QStringLiteral("ER018");
    try {
        loadSlide();
        ShowSlideTitle();
        panYear->show();
    } catch (const RuntimeError &) {
        reportFailure("ER018");
    }
    focusBeginning();
    pnlPhotoNumber->show();
    showPositionCaption();
}

// Beginning: slide 1, always titled 1967.
void frmSlide::SSCommand1_Click()
{
    SharedState &s = S();
    pnlPhotoNumber->setCaption(QStringLiteral("1 of ") + QString::number(s.PhotoCount));
    pnlPhotoNumber->show();
    Image1->show();
    panYear->setCaption(QStringLiteral("1967"));
    fitTitlePanel();
    panYear->show();
    s.PhotoIndex = 1;
    // These two have no code of their own: they report under the catalogue's remaining
    // slide-show code.
    try {
        loadSlide();
    } catch (const RuntimeError &) {
        reportFailure("ER039");
    }
}

void frmSlide::SSCommand1_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == vxp::vbKeyComma)
        ShowPreviousSlide();
    else if (KeyCode == vxp::vbKeyPeriod)
        ShowNextSlide();
}

// Middle: the slide halfway through the list, titled from its code without the table.
void frmSlide::SSCommand2_Click()
{
    SharedState &s = S();
    Image1->show();
    panYear->show();
    s.PhotoIndex = static_cast<int16_t>(middleOf(s.PhotoCount));
    showPositionCaption();
    pnlPhotoNumber->show();
    try {
        loadSlide();
    } catch (const RuntimeError &) {
        reportFailure("ER039");
    }
    const QString path = s.PhotoFiles.value(s.PhotoIndex);
    s.PhotoDirPos = vxc::PhotoDirPosIn(path);
    panYear->setCaption(QStringLiteral("19") + vxc::PhotoCodeOf(path, s.PhotoDirPos).toString());
    fitTitlePanel();
    focusBeginning();
}

// --- Playback ---------------------------------------------------------------------------

void frmSlide::mmSlide_PlayClick()
{
    SharedState &s = S();
    SpinInterval->setEnabled(false);
    s.SlidePlayStarted = true;
    s.PhotoIndex = static_cast<int16_t>(s.PhotoIndex + 1);
    s.SlideResyncPending = false;
    setPlaying(true);
    s.SlideResyncPending = true;
    Timer1->setInterval(s.SlideInterval);
    pnlPhotoNumber->show();
}

void frmSlide::mmSlide_PauseClick()
{
    SharedState &s = S();
    SpinInterval->setEnabled(true);
    s.SlideResyncPending = false;
    Timer1->setInterval(0);
    setPlaying(false);
    s.PhotoIndex = static_cast<int16_t>(s.PhotoIndex == 0 ? s.PhotoCount : s.PhotoIndex - 1);
    focusBeginning();
}

// Shows the next slide; after the last one it waits one more delay and starts again.
void frmSlide::Timer1_Timer()
{
    if (Timer1->Interval() == 0 || m_messageOpen)
        return;
    if (!isLoadedInstance()) {
        runUnloadSteps();
        return;
    }
    SharedState &s = S();
    if (s.PhotoIndex == 0)
        s.PhotoIndex = 1;
    s.ErrorCode = QStringLiteral("ER016");
    try {
        if (s.PhotoIndex <= s.PhotoCount) {
            setPhotoDirPosFromFirstEntry();
            loadSlide();
            ShowSlideTitle();
            showPositionCaption();
            s.PhotoIndex = static_cast<int16_t>(s.PhotoIndex + 1);
        } else {
            s.PhotoIndex = 1;
        }
        panYear->show();
    } catch (const RuntimeError &) {
        // The show pauses before the box, so that the box is the last thing that happens;
        // Play tries the same slide again.
        mmSlide_PauseClick();
        reportFailure("ER016");
    }
}

// The delay ladder: 1 to 5 seconds in steps of one, then up to 60 in steps of five,
// wrapping at both ends.
void frmSlide::SpinInterval_SpinDown()
{
    SharedState &s = S();
    const int32_t delay = s.SlideInterval;
    if (delay <= 1000)
        s.SlideInterval = 60000;
    else if (delay <= 5000)
        s.SlideInterval = delay - 1000;
    else
        s.SlideInterval = delay - 5000;
    showDelay();
    focusBeginning();
}

void frmSlide::SpinInterval_SpinUp()
{
    SharedState &s = S();
    const int32_t delay = s.SlideInterval;
    if (delay >= 60000)
        s.SlideInterval = 1000;
    else if (delay < 5000)
        s.SlideInterval = delay + 1000;
    else
        s.SlideInterval = delay + 5000;
    showDelay();
    focusBeginning();
}

// The clock's text changes only with the second: the timer sleeps until just after the
// next second begins, and a tick within the second already shown changes nothing and looks
// nothing up.
void frmSlide::Timer3_Timer()
{
    if (m_unloaded)
        return;
    const qint64 ms = currentMSecs();
    const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (second != m_clockSecond) {
        m_clockSecond = second;
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(second * 1000);
        const QLocale c = QLocale::c();
        const QString time = c.toString(now.time(), QStringLiteral("hh:mm:ss ap"));
        const QString date = c.toString(now.date(), QStringLiteral("MM/dd/yy"));
        const QString day = QLocale::system().toString(now.date(), QStringLiteral("dddd"));
        // Repaint only what changed.
        if (StatusTime->Caption() != time)
            StatusTime->setCaption(time);
        if (StatusDate->Caption() != date)
            StatusDate->setCaption(date);
        if (StatusDay->Caption() != day)
            StatusDay->setCaption(day);
    }
    Timer3->setInterval(int(1000 - (ms - second * 1000)) + ClockLagMs);
}

void frmSlide::setClockSource(ClockSource source)
{
    clockSource() = std::move(source);
}

// --- Focus rule -------------------------------------------------------------------------

void frmSlide::Image1_Click()
{
    Form_Paint();
}

void frmSlide::panYear_Click()
{
    Form_Paint();
}

void frmSlide::PnlCoStar_Click()
{
    Form_Paint();
}

void frmSlide::StatusDay_Click()
{
    Form_Paint();
}

void frmSlide::StatusDate_Click()
{
    Form_Paint();
}

void frmSlide::StatusTime_Click()
{
    Form_Paint();
}

// --- Leaving with the slide on screen ---------------------------------------------------

// Stop: the main window takes over the slide on screen with its title as the selection.
void frmSlide::mmSlide_StopClick()
{
    SharedState &s = S();
    MainView &f = Main();
    s.SlideResyncPending = false;
    if (vxc::NothingShown()) {
        UpdateContentButtons();
        return;
    }
    // While playing the cursor is one past the slide on screen.
    const int onScreen = mmSlide->pauseEnabled() ? s.PhotoIndex - 1 : s.PhotoIndex;
    s.PhotoIndex = static_cast<int16_t>(qMax(1, onScreen));

    s.ErrorCode = QStringLiteral("ER017");
    try {
        ShowListedPhoto(s.PhotoIndex, {.fileNameAlways = true, .showImage = true});
        const QString title = panYear->Caption();
        f.panYear->setCaption(title);
        f.panYear->show();
        s.ShownPhotoIndex = s.PhotoIndex;
        UpdateSaverPhotoButtons();

        // This closes the slide show; from here on only the main window is touched.
        UpdateContentButtons();

        f.cmdStats->setCaption(QStringLiteral("Engines"));
        s.CurrentYearButton = 0;
        const HandBackItem *item = nullptr;
        for (const HandBackItem &row : HandBackItems) {
            if (title == vxc::ItemCaption(row.code))
                item = &row;
        }
        if (item) {
            f.cmdStats->setCaption(QStringLiteral("Details"));
            for (vxp::SSCommand *button :
                 {f.cmdOptions, f.cmdColors, f.cmdScript, f.cmdEmblem, f.cmdAd, f.cmdNostalgia})
                button->setEnabled(false);
            if (item->descriptionOn)
                f.cmdDesc->setEnabled(true);
            f.cmdYR[1]->setFocus();
            s.CurrentYearButton = 0;
            s.YearCode = QLatin1String(item->code);
        } else if (vxc::IsItem(title, "SB")) {
            f.cmdYR[1]->setFocus();
            s.CurrentYearButton = 0;
            s.YearCode = QStringLiteral("SB");
        } else if (title == QLatin1String("2000")) {
            f.cmdYR[vxc::buttonOfYear(2000) + 1]->setFocus();
            s.CurrentYearButton = vxc::buttonOfYear(2000);
        } else if (title == QLatin1String("2001")) {
            f.cmdYR[1]->setFocus();
            s.CurrentYearButton = 0;
        } else {
            // A year of the 1900s: the focus goes to the button after its own. A title
            // whose third and fourth characters are no such year has no button.
            const int own = vxc::buttonOfYear(1900 + leadingNumber(title.mid(2, 2)));
            if (own < 0 || own + 1 > vxc::ModelYearCount)
                throw RuntimeError(QStringLiteral("Subscript out of range"));
            f.cmdYR[own + 1]->setFocus();
            s.CurrentYearButton = static_cast<int16_t>(own);
        }
        s.SlideFromMain = false;
        // The cursor and the step flags as after a forward step onto the photo handed
        // back, so that the next step either way moves on from it.
        s.SkipFirstMatch = false;
        s.LastStepForward = true;
        s.LastStepBack = false;
    } catch (const RuntimeError &) {
        reportFailure("ER017");
    }
}
