// The main window: construction, life cycle and window state.
#include "main/form1.h"

#include "content/app.h"
#include "content/content_buttons.h"
#include "content/screen_resolution.h"
#include "content/year_loader.h"
#include "main/form2.h"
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

namespace {

constexpr int Twips = vxp::TwipsPerPixel;
const QString SettingsSection = QStringLiteral("Settings");
const QString CRLF = QStringLiteral("\r\n");

// A stored window value, read as a number; anything else counts as missing.
int storedTwips(const QString &key, int defaultValue)
{
    const QString text = vxp::GetSetting(AppTitle, SettingsSection, key);
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1.0e7f)
        return defaultValue;
    return qRound(value);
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
    createPanels();
    createMenus();
    connectHandlers();
    // The design client area: 12,060 by 8,385 twips.
    resize(12060 / Twips, 8385 / Twips);
}

Form1::~Form1() = default;

void Form1::connectHandlers()
{
    m_client->installEventFilter(this);
    for (int i = 1; i <= 35; ++i) {
        connect(cmdYR[i], &vxp::SSCommand::Click, this, [this, i] { cmdYR_Click(i); });
        connect(cmdYR[i], &vxp::SSCommand::KeyDown, this,
                [this, i](int keyCode, int shift) { cmdYR_KeyDown(i, keyCode, shift); });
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
}

// The position is the window's outer corner; the size is that of its client area, so
// that a stored place comes back the same whatever the window frame measures.
int Form1::Left() const
{
    return pos().x() * Twips;
}

int Form1::Top() const
{
    return pos().y() * Twips;
}

int Form1::Width() const
{
    return width() * Twips;
}

int Form1::Height() const
{
    return height() * Twips;
}

void Form1::setLeft(int twips)
{
    move(twips / Twips, pos().y());
}

void Form1::setTop(int twips)
{
    move(pos().x(), twips / Twips);
}

void Form1::setWidth(int twips)
{
    resize(qMax(1, twips / Twips), height());
}

void Form1::setHeight(int twips)
{
    resize(width(), qMax(1, twips / Twips));
}

void Form1::Form_Load()
{
    SharedState &s = S();
    mnuMag[1]->setText(EscapeAmpersands(mnuMag[1]->text()));
    s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\desc.rtf");
    vxp::SetBusyPointer(false);
    App::instance().unloadForm2();
    Frame1->raise();
    setWidth(vxp::ScreenWidthTwips());
    setHeight(vxp::ScreenHeightTwips());
    const int left = storedTwips(QStringLiteral("MainLeft"), 0);
    const int top = storedTwips(QStringLiteral("MainTop"), 0);
    const int width = storedTwips(QStringLiteral("MainWidth"), vxp::ScreenWidthTwips());
    const int height = storedTwips(QStringLiteral("MainHeight"), vxp::ScreenHeightTwips());
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
    show();
}

void Form1::Form_Click()
{
    SharedState &s = S();
    if (!s.FirstClickPending)
        return;
    s.FirstClickPending = false;
    vxp::SetBusyPointer(true);
    Image4->clearPicture();
    s.NextYearButton = 1;
    cmdYR[2]->setEnabled(true);
    cmdYR[2]->setFocus();
    panYear->setCaption(QStringLiteral("1967"));
    ShowYearPhoto();
    cmdYR[1]->setEnabled(false);
    cmdYR[2]->setFocus();
    ResetPhotoCursor();
    vxp::SetBusyPointer(false);
    s.CurrentYearButton = s.NextYearButton;
}

void Form1::Form_LostFocus()
{
    SharedState &s = S();
    if (!s.SlideResyncPending)
        return;
    if (panYear->Caption() != QLatin1String("panYear"))
        Image4->show();
    UpdateContentButtons();
}

void Form1::Form_Resize()
{
    if (QDateTime::currentMSecsSinceEpoch() < m_ownResizeUntil)
        return;
    if (mnuHideStatus->text() != QLatin1String("HideStatusBar")) {
        S().TrayResult = vxp::ShowTaskbarWindow(S().TrayHwnd, true);
        mnuHideStatus->setText(QStringLiteral("HideStatusBar"));
    }
}

void Form1::mnuHideStatus_Click()
{
    SharedState &s = S();
    s.TrayClass = QStringLiteral("Shell_TrayWnd");
    s.TrayHwnd = vxp::FindTaskbarWindow();
    if (mnuHideStatus->text() == QLatin1String("HideStatusBar")) {
        s.TrayResult = vxp::ShowTaskbarWindow(s.TrayHwnd, false);
        // The new size reaches us as resize events after this handler has returned;
        // they are ours, not the user's, and must leave the taskbar hidden.
        m_ownResizeUntil = QDateTime::currentMSecsSinceEpoch() + 750;
        setWindowState(Qt::WindowNoState);
        setHeight(vxp::ScreenHeightTwips());
        setWidth(vxp::ScreenWidthTwips());
        setTop(0);
        setLeft(0);
        mnuHideStatus->setText(QStringLiteral("ShowStatusBar"));
    } else {
        s.TrayResult = vxp::ShowTaskbarWindow(s.TrayHwnd, true);
        mnuHideStatus->setText(QStringLiteral("HideStatusBar"));
    }
}

void Form1::Form_QueryUnload()
{
    SharedState &s = S();
    m_closingStepsRan = true;
    MMControl1->setCommand(QStringLiteral("close"));
    vxp::ShowTaskbarWindow(s.TrayHwnd, true);
    if (!(windowState() & Qt::WindowMinimized)) {
        const auto save = [](const char *key, int value) {
            vxp::SaveSetting(AppTitle, SettingsSection, QLatin1String(key),
                             QString::number(static_cast<float>(value)));
        };
        save("MainLeft", Left());
        save("MainTop", Top());
        save("MainWidth", Width());
        save("MainHeight", Height());
    }
    App::instance().unloadForm1();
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
        vxp::MsgBox(QStringLiteral("Your current screen resolution is set at 800x600.") + CRLF
                        + CRLF
                        + QStringLiteral("This is the optimum setting for the Vexora Compendra!"),
                    vxp::vbOKOnly, AppTitle);
        return;
    }
    const double w = vxp::ScreenWidthTwips() / 15.0;
    const double h = vxp::ScreenHeightTwips() / 15.0;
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
    vxp::MsgBox(text, vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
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
