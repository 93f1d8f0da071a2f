#include "viewers/frmScroll.h"

#include "content/app.h"
#include "content/main_view.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/scroll_bar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMargins>
#include <QScreen>

#include <functional>
#include <initializer_list>

namespace {

constexpr int Twips = vxp::TwipsPerPixel;
constexpr int RightButton = 2;

const QString PictureTip = QStringLiteral(
    "Click the left mouse button to view zoom out. Click the Right mouse button to close.");
const QString FittedTip = QStringLiteral(
    "Click the left mouse button to zoom in. Click the Right mouse button to close.");

// The frame of a tool window before the window system has drawn it: a slim title bar and
// thin borders.
const QMargins AssumedToolFrame(4, 24, 4, 4);

// A step of the layout that cannot be done (a size below zero, a value the control
// refuses, a division by zero) is left out; the next step runs all the same.
struct StepFailed
{
};

void require(bool done)
{
    if (!done)
        throw StepFailed {};
}

void runEach(std::initializer_list<std::function<void()>> steps)
{
    for (const auto &step : steps) {
        try {
            step();
        } catch (const StepFailed &) {
        }
    }
}

int divided(int dividend, int divisor)
{
    require(divisor != 0);
    return dividend / divisor;
}

void setSize(QWidget *control, int left, int top, int width, int height)
{
    require(width >= 0 && height >= 0);
    control->setGeometry(left, top, width, height);
}

} // namespace

QRect AdvertisementScreen()
{
    const QScreen *screen = vxc::IsMainLoaded() ? Main().form()->screen() : nullptr;
    if (!screen || screen == QGuiApplication::primaryScreen())
        return vxp::pixelsOfTwips(QRect(0, 0, vxp::screenWidthTwips(), vxp::screenHeightTwips()));
    return screen->geometry();
}

QRect AdvertisementArea()
{
    return vxp::availableAreaHolding(AdvertisementScreen()) & AdvertisementScreen();
}

frmScroll::frmScroll()
{
    // A fixed tool window: a slim title bar, no sizing border, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("frmScroll"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

    Image1 = new vxp::ImageBox(this);
    Image1->setGeometry(0, 0, 620, 400);
    Image1->setToolTip(FittedTip);

    picParent = new vxp::PictureBox(this);
    picParent->setAutoSize(false);
    picParent->setAutoFillBackground(true);
    picParent->setGeometry(0, 0, 600, 400);
    picParent->setToolTip(PictureTip);
    picParent->setFocusPolicy(Qt::StrongFocus);

    picChild = new vxp::PictureBox(picParent);
    picChild->setAutoFillBackground(true);
    picChild->setToolTip(PictureTip);
    picChild->setFocusPolicy(Qt::StrongFocus);
    picChild->hide();

    VScroll1 = new vxp::ScrollBar(Qt::Vertical, this);
    VScroll1->setGeometry(600, 0, 17, 400);
    VScroll1->setMax(100);
    VScroll1->setSmallChange(10);
    VScroll1->setLargeChange(40);

    HScroll1 = new vxp::ScrollBar(Qt::Horizontal, this);
    HScroll1->setGeometry(0, 400, 600, 17);
    HScroll1->setMax(100);
    HScroll1->setSmallChange(10);
    HScroll1->setLargeChange(100);

    SSCommand1 = new vxp::SSCommand(QStringLiteral("X"), this);
    SSCommand1->setGeometry(600, 400, 17, 17);

    setTabOrder(picParent, picChild);
    setTabOrder(picChild, VScroll1);
    setTabOrder(VScroll1, HScroll1);
    setTabOrder(HScroll1, SSCommand1);

    connect(HScroll1, &vxp::ScrollBar::Change, this, &frmScroll::HScroll1_Change);
    connect(VScroll1, &vxp::ScrollBar::Change, this, &frmScroll::VScroll1_Change);
    connect(picChild, &vxp::PictureBox::DblClick, this, &frmScroll::picChild_DblClick);
    connect(picChild, &vxp::PictureBox::MouseDown, this, &frmScroll::picChild_MouseDown);
    connect(Image1, &vxp::ImageBox::Click, this, &frmScroll::Image1_Click);
    connect(Image1, &vxp::ImageBox::MouseDown, this, &frmScroll::Image1_MouseDown);
    connect(SSCommand1, &vxp::SSCommand::Click, this, &frmScroll::SSCommand1_Click);
}

frmScroll::~frmScroll() = default;

const QStringList frmScroll::WideAdYears
    = {"1979", "1980", "1986", "1987", "1990", "1992", "1993", "1994", "1995", "1996"};

bool frmScroll::isWideAdYear(const QString &key)
{
    return WideAdYears.contains(key, Qt::CaseSensitive);
}

void frmScroll::Form_Load()
{
    MainView &f = Main();
    f.form()->setEnabled(false);
    setTop(f.form()->pos().y() * Twips);
    setLeft(f.form()->pos().x() * Twips);
    picChild->setFrameShape(QFrame::NoFrame);
    picParent->setFrameShape(QFrame::NoFrame);
    picParent->hide();
    picChild->hide();
    picChild->move(0, 0);
    picChild->show();
    picParent->show();
}

void frmScroll::Form_Resize()
{
    const int W = width();
    const int H = height();
    int horizontalRatio = 0;
    int verticalRatio = 0;
    runEach({
        [&] { setSize(picParent, 0, 0, W - VScroll1->width(), H - HScroll1->height()); },
        [&] { setSize(HScroll1, 0, picParent->height(), picParent->width(), HScroll1->height()); },
        [&] { require(HScroll1->setMax(qint64(picChild->width()) - picParent->width())); },
    });
    if (picParent->width() < picChild->width()) {
        runEach({
            [&] { HScroll1->setEnabled(true); },
            [&] { horizontalRatio = divided(picChild->width(), picParent->width()); },
            [&] {
                require(HScroll1->setLargeChange(divided(HScroll1->Max(), horizontalRatio) / 6));
            },
        });
    } else {
        HScroll1->setEnabled(false);
    }
    runEach({
        [&] { HScroll1->repaint(); },
        [&] { setSize(VScroll1, picParent->width(), 0, VScroll1->width(), picParent->height()); },
        [&] { require(VScroll1->setMax(qint64(picChild->height()) - picParent->height())); },
    });
    if (picParent->height() < picChild->height()) {
        runEach({
            [&] { VScroll1->setEnabled(true); },
            [&] { verticalRatio = divided(picChild->height(), picParent->height()); },
            [&] { require(VScroll1->setLargeChange(divided(VScroll1->Max(), verticalRatio) / 6)); },
        });
    } else {
        VScroll1->setEnabled(false);
    }
    runEach({
        [&] { VScroll1->repaint(); },
        [&] {
            // A window that is not on screen yet cannot take the focus.
            require(isVisible());
            SSCommand1->setFocus();
        },
        [&] {
            setSize(SSCommand1, HScroll1->width(), VScroll1->height(), VScroll1->width(),
                    HScroll1->height());
            SSCommand1->repaint();
        },
    });
}

void frmScroll::Form_Unload()
{
    if (vxc::IsMainLoaded())
        Main().form()->setEnabled(true);
}

void frmScroll::HScroll1_Change()
{
    picChild->move(-HScroll1->Value(), picChild->y());
}

void frmScroll::VScroll1_Change()
{
    picChild->move(picChild->x(), -VScroll1->Value());
}

void frmScroll::picChild_DblClick()
{
    for (QWidget *control : {static_cast<QWidget *>(HScroll1), static_cast<QWidget *>(VScroll1),
                             static_cast<QWidget *>(picParent), static_cast<QWidget *>(picChild)})
        control->setVisible(control->isHidden());
    const QRect screen = AdvertisementScreen();
    const int fittedHeight = screen.height();
    const int fittedWidth
        = isWideAdYear(Main().panYear->Caption()) ? screen.width() : qRound(fittedHeight * 0.77);
    const int left = qRound((screen.width() - fittedWidth) / 2.0);
    Image1->setGeometry(left, Image1->y(), fittedWidth, fittedHeight);
}

void frmScroll::Image1_Click()
{
    for (QWidget *control : {static_cast<QWidget *>(HScroll1), static_cast<QWidget *>(VScroll1),
                             static_cast<QWidget *>(picParent), static_cast<QWidget *>(picChild)})
        control->setVisible(true);
}

void frmScroll::picChild_MouseDown(int Button, int, int, int)
{
    if (Button == RightButton)
        SSCommand1_Click();
}

void frmScroll::Image1_MouseDown(int Button, int, int, int)
{
    if (Button == RightButton)
        SSCommand1_Click();
}

void frmScroll::SSCommand1_Click()
{
    m_closing = true;
    // Unloading runs Form_Unload, hides the window now and destroys it once this handler
    // has returned.
    Windows::unload<frmScroll>();
}

void frmScroll::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
    // A size that the window system gives the window may leave no room for its frame.
    QMetaObject::invokeMethod(this, &frmScroll::keepFrameOnScreen, Qt::QueuedConnection);
}

void frmScroll::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepFrameOnScreen();
    vxp::whenFramed(this, [this] { keepFrameOnScreen(); });
}

void frmScroll::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The window system frames the window some time after it is shown, and may then put
    // the client area where the launch asked for the whole window. Fitted once the window
    // system's change has been taken in whole (so also on a new size).
    QMetaObject::invokeMethod(this, &frmScroll::keepFrameOnScreen, Qt::QueuedConnection);
}

void frmScroll::keepFrameOnScreen()
{
    if (!isVisible() || m_closing)
        return;
    // Until the window is framed, a slim tool window's frame is assumed.
    const QRect fitted
        = AdvertisementArea().marginsRemoved(vxp::frameMarginsOf(this, AssumedToolFrame));
    if (fitted != geometry() && fitted.width() > 0 && fitted.height() > 0)
        setGeometry(fitted);
}

void frmScroll::keyPressEvent(QKeyEvent *event)
{
    // "X" is the cancel button: Esc presses it, whichever control has the focus.
    if (!vxp::pressCancelButton(event, SSCommand1))
        QWidget::keyPressEvent(event);
}

void frmScroll::closeEvent(QCloseEvent *event)
{
    // The close box of the title bar closes the viewer like "X".
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    SSCommand1_Click();
}
