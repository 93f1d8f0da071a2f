// The main window: construction, life cycle and window state.
#include "main/form1.h"

#include "content/app.h"
#include "content/content_buttons.h"
#include "content/screen_resolution.h"
#include "content/windows.h"
#include "content/year_loader.h"
#include "main/form2.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/taskbar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

const QString SettingsSection = QStringLiteral("Settings");

// A stored window value, read as a number; anything else counts as missing. found is set
// when the value is there.
int storedTwips(const QString &key, int defaultValue, bool *found)
{
    const QString text = vxp::getSetting(AppTitle, SettingsSection, key);
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1.0e7f)
        return defaultValue;
    *found = true;
    return qRound(value);
}

// A usable place (twips: left, top, client width and height): a sane size, and a part on a
// screen large enough to see and take hold of the window.
bool isUsablePlace(const QRect &twips)
{
    constexpr int SmallestSide = 100;
    constexpr QSize SmallestVisiblePart(100, 50);
    const QRect pixels = vxp::pixelsOfTwips(twips);
    if (pixels.width() < SmallestSide || pixels.height() < SmallestSide)
        return false;
    const QList<QRect> areas = vxp::availableScreenAreas();
    QRect desktop;
    for (const QRect &area : areas)
        desktop |= area;
    if (pixels.width() > 2 * desktop.width() || pixels.height() > 2 * desktop.height())
        return false;
    for (const QRect &area : areas) {
        const QRect seen = area & pixels;
        if (seen.width() >= SmallestVisiblePart.width()
            && seen.height() >= SmallestVisiblePart.height())
            return true;
    }
    return false;
}

// The stored place in twips, with the defaults of the missing values; none when nothing is
// stored or the place is not usable.
std::optional<QRect> storedPlace()
{
    bool found = false;
    const QRect place(storedTwips(QStringLiteral("MainLeft"), 0, &found),
                      storedTwips(QStringLiteral("MainTop"), 0, &found),
                      storedTwips(QStringLiteral("MainWidth"), vxp::screenWidthTwips(), &found),
                      storedTwips(QStringLiteral("MainHeight"), vxp::screenHeightTwips(), &found));
    if (!found || !isUsablePlace(place))
        return std::nullopt;
    return place;
}

// A number as text with a leading blank standing for its sign.
QString numberWithSign(double value)
{
    const QString digits = QString::number(std::abs(value), 'g', 7);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

} // namespace

QString EscapeAmpersands(const QString &text)
{
    QString result;
    QString rest = text;
    qsizetype at;
    while ((at = rest.indexOf(QLatin1Char('&'))) >= 0) {
        result += rest.left(at + 1) + QLatin1Char('&');
        rest = rest.mid(at + 1);
    }
    return result + rest;
}

Form1::Form1()
{
    setWindowTitle(QStringLiteral("The Vexora Compendra    2001"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    createControls();
    createMenus();
    connectHandlers();
    // The design client area: 12,060 by 8,385 twips.
    resize(vxp::sizeOfTwips(12060, 8385));
    vxp::fitCaptionFonts(this);
    m_frameKeeper = new vxp::FrameKeeper(this);
}

Form1::~Form1() = default;

void Form1::connectHandlers()
{
    m_client->installEventFilter(this);
    for (int i = 1; i <= 35; ++i) {
        connect(cmdYR[i], &vxp::SSCommand::Click, this, [this, i] { cmdYR_Click(i); });
        connect(cmdYR[i], &vxp::SSCommand::KeyDown, this,
                [this, i](int keyCode, int shift) { cmdYR_KeyDown(i, keyCode, shift); });
        cmdYR[i]->setOwnerHandlesKeys(true);
    }
    connect(cmdExit, &vxp::SSCommand::Click, this, &Form1::cmdExit_Click);
    connect(mnuExit, &QAction::triggered, this, &Form1::mnuExit_Click);
    connect(mnuHideStatus, &QAction::triggered, this, &Form1::mnuHideStatus_Click);
    connect(mnuCheckResolution, &QAction::triggered, this, &Form1::mnuCheckResolution_Click);

    connect(Image4, &vxp::ImageBox::MouseDown, this, &Form1::Image4_MouseDown);
    connect(panPhoto, &vxp::SSPanel::DblClick, this, &Form1::panPhoto_DblClick);
    connect(SpinButton1, &vxp::SpinButton::SpinDown, this, &Form1::SpinButton1_SpinDown);
    connect(SpinButton1, &vxp::SpinButton::SpinUp, this, &Form1::SpinButton1_SpinUp);
    connect(mnuNames, &QAction::triggered, this, &Form1::mnuNames_Click);
    txtFile->installEventFilter(this);

    for (int i : {1, 3, 5, 7})
        connect(mnuStuff[i], &QAction::triggered, this, [this, i] { mnuStuff_Click(i); });
    for (int i : {0, 1})
        connect(mnuSpecialty[i], &QAction::triggered, this, [this, i] { mnuSpecialty_Click(i); });
    for (int i : {1, 2})
        connect(mnuArt[i], &QAction::triggered, this, [this, i] { mnuArt_Click(i); });

    connectOverlayHandlers();
    connectDetailsHandlers();
    connectTextHandlers();
    connectSlideHandlers();
    connectPrintAndAdHandlers();
    connectCopyHandlers();
    connectUtilityHandlers();
}

Form1 &Form1::instance()
{
    return static_cast<Form1 &>(Main());
}

void Form1::Form_Load()
{
    SharedState &s = S();
    mnuMag[1]->setText(EscapeAmpersands(mnuMag[1]->text()));
    s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\desc.rtf");
    vxp::setBusyPointer(false);
    Windows::unload<Form2>();
    Frame1->raise();
    setWidth(vxp::screenWidthTwips());
    setHeight(vxp::screenHeightTwips());
    if (const std::optional<QRect> place = storedPlace()) {
        setLeft(place->x());
        setTop(place->y());
        setWidth(place->width());
        setHeight(place->height());
    } else {
        // The available area of the primary screen; the frame takes its room in it once
        // the window system has drawn it.
        setGeometry(vxp::availableScreenAreas().value(0));
    }
    show();
}

void Form1::Form_Click()
{
    SharedState &s = S();
    if (!s.FirstClickPending)
        return;
    s.FirstClickPending = false;
    // Only the very first selection may come from a click on the empty window.
    if (!vxc::NothingShown())
        return;
    vxp::setBusyPointer(true);
    Image4->clearPicture();
    s.NextYearButton = 1;
    cmdYR[2]->setEnabled(true);
    cmdYR[2]->setFocus();
    panYear->setCaption(QStringLiteral("1967"));
    ShowYearPhoto();
    cmdYR[1]->setEnabled(false);
    cmdYR[2]->setFocus();
    vxc::ResetPhotoCursor();
    vxp::setBusyPointer(false);
    s.CurrentYearButton = s.NextYearButton;
}

void Form1::Form_LostFocus()
{
    SharedState &s = S();
    if (!s.SlideResyncPending)
        return;
    if (!vxc::NothingShown())
        Image4->show();
    // The buttons follow the selection; the code that the photo steps search for stays.
    const QString yearCode = s.YearCode;
    UpdateContentButtons();
    s.YearCode = yearCode;
}

void Form1::Form_Resize()
{
    if (vxp::tickCount() < m_ownResizeUntil)
        return;
    if (mnuHideStatus->text() != QLatin1String("HideStatusBar")) {
        S().TrayResult = vxp::showTaskbarWindow(S().TrayHwnd, true);
        mnuHideStatus->setText(QStringLiteral("HideStatusBar"));
    }
}

void Form1::mnuHideStatus_Click()
{
    SharedState &s = S();
    s.TrayClass = QStringLiteral("Shell_TrayWnd");
    s.TrayHwnd = vxp::findTaskbarWindow();
    if (mnuHideStatus->text() == QLatin1String("HideStatusBar")) {
        s.TrayResult = vxp::showTaskbarWindow(s.TrayHwnd, false);
        // The new size reaches us as resize events after this handler has returned;
        // they are ours, not the user's, and must leave the taskbar hidden.
        m_ownResizeUntil = vxp::tickCount() + 750;
        setWindowState(Qt::WindowNoState);
        setHeight(vxp::screenHeightTwips());
        setWidth(vxp::screenWidthTwips());
        setTop(0);
        setLeft(0);
        // The whole window, frame included, covers the screen: the taskbar's place is free
        // now. Where no taskbar could be hidden, the desktop's panels stay uncovered.
        const QRect screen = vxp::screenArea();
        const QRect area = s.TrayResult ? screen : vxp::availableAreaHolding(screen) & screen;
        m_frameKeeper->fitWhole(area);
        mnuHideStatus->setText(QStringLiteral("ShowStatusBar"));
    } else {
        s.TrayResult = vxp::showTaskbarWindow(s.TrayHwnd, true);
        mnuHideStatus->setText(QStringLiteral("HideStatusBar"));
    }
}

void Form1::Form_QueryUnload()
{
    SharedState &s = S();
    m_closingStepsRan = true;
    MMControl1->setCommand(QStringLiteral("close"));
    vxp::showTaskbarWindow(s.TrayHwnd, true);
    // A minimised window, or one in a place where it could not be used, keeps the stored
    // place as it was.
    if (!(windowState() & Qt::WindowMinimized)
        && isUsablePlace(QRect(Left(), Top(), Width(), Height()))) {
        const auto save = [](const char *key, int value) {
            vxp::saveSetting(AppTitle, SettingsSection, QLatin1String(key),
                             QString::number(static_cast<float>(value)));
        };
        save("MainLeft", Left());
        save("MainTop", Top());
        save("MainWidth", Width());
        save("MainHeight", Height());
    }
    Windows::unload<MainView>();
    vxp::EndProgram(0);
}

void Form1::cmdExit_Click()
{
    Form_QueryUnload();
}

void Form1::mnuExit_Click()
{
    Form_QueryUnload();
}

void Form1::mnuCheckResolution_Click()
{
    if (IsScreenResolution(800, 600)) {
        vxp::msgBox(QStringLiteral("Your current screen resolution is set at 800x600.") + CRLF
                        + CRLF
                        + QStringLiteral("This is the optimum setting for the Vexora Compendra!"),
                    vxp::vbOKOnly, AppTitle);
        return;
    }
    const double w = vxp::screenWidthTwips() / double(vxp::TwipsPerPixel);
    const double h = vxp::screenHeightTwips() / double(vxp::TwipsPerPixel);
    const QString text = QStringLiteral("Your current screen resolution is set at ")
        + numberWithSign(w) + QStringLiteral(" by") + numberWithSign(h) + QStringLiteral(" pixles.")
        + CRLF + CRLF
        + QStringLiteral("The optimum setting for the Vexora Compendra is 800 by 600 pixels.")
        + CRLF + CRLF
        + QStringLiteral("Also, The Vexora Compendra requires that the Small Fonts display "
                         "setting is selected.")
        + CRLF + CRLF
        + QStringLiteral("To change your resolution and font size settings perform the "
                         "following steps:")
        + CRLF
        + QStringLiteral("    1)  Click the right mouse button while the cursor is on the "
                         "Windows desktop.")
        + CRLF
        + QStringLiteral("    2)  Select the Properties option from the window that will be "
                         "displayed.")
        + CRLF + QStringLiteral("    3)  Select the Settings tab.") + CRLF
        + QStringLiteral("    4)  Adjust the Screen area Slide control to 800x600.") + CRLF
        + QStringLiteral("    5)  You may also want to set the Colors to the highest level "
                         "allowed by your")
        + CRLF + QStringLiteral("         graphics card.") + CRLF
        + QStringLiteral("    6)  To change the font size setting:") + CRLF
        + QStringLiteral("          Click the Advanced button on the bottom right of the above "
                         "window.")
        + CRLF
        + QStringLiteral("          Select Small Fonts from the font size drop-down list box.")
        + CRLF + CRLF
        + QStringLiteral("You may now have to re-start your computer for the new settings to "
                         "take affect.")
        + CRLF;
    vxp::msgBox(text, vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_closingStepsRan)
        Form_QueryUnload();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        Form_Resize();
    } else if (event->type() == QEvent::ActivationChange) {
        // The window loses the focus when it goes to another program; a window of our
        // own that opens over it (a message, a viewer) does not count.
        if (m_wasActive && !isActiveWindow()) {
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activeWindow())
                    Form_LostFocus();
            });
        }
        m_wasActive = isActiveWindow();
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::MouseButtonRelease) {
        // Only a click on an empty part of the window is the window's own click.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_client->childAt(mouse->position().toPoint()))
            Form_Click();
    } else if (watched == txtFile && event->type() == QEvent::MouseButtonDblClick) {
        txtFile_DblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
