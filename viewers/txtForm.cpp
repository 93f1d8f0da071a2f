#include "viewers/txtForm.h"

#include "content/app.h"
#include "content/main_view.h"
#include "content/photo_stepping.h"
#include "content/print_rich_text.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int Twips = vxp::TwipsPerPixel;

// The designed client area and controls, in twips.
constexpr int ClientWidth = 7965;
constexpr int ClientHeight = 6840;
constexpr int TextLeft = 120;
constexpr int TextTop = 120;
constexpr int TextWidth = 7695;
constexpr int TextHeight = 6135;
constexpr int ButtonTop = 6360;
constexpr int ButtonHeight = 375;
constexpr int PrintLeft = 7440;
constexpr int PrintWidth = 375;

// Window states the viewer does not take.
constexpr Qt::WindowStates SizedStates
    = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// The print button's picture: a small desk printer with a sheet in it.
QPixmap printerPicture()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(40, 40, 40);
    // The sheet going in at the back.
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 7));
    // The body.
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(QColor(170, 170, 178));
    p.drawPath(body);
    // The printed sheet coming out at the front, with lines of text on it.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 12.5, 11, 6));
    p.setPen(QPen(QColor(60, 60, 140), 1));
    p.drawLine(QPointF(6.5, 14.5), QPointF(13.5, 14.5));
    p.drawLine(QPointF(6.5, 16.5), QPointF(11.5, 16.5));
    // The power light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QPointF(15.5, 10), 1, 1);
    return pixmap;
}

} // namespace

txtForm::txtForm()
{
    // A fixed tool window: a small title bar without buttons, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("txtForm"));
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setProperty("HelpContextID", 900);
    setFixedSize(vxp::sizeOfTwips(ClientWidth, ClientHeight));

    rtbText = new vxp::RichTextBox(this);
    vxp::placeTwips(rtbText, TextLeft, TextTop, TextWidth, TextHeight);
    rtbText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = rtbText->palette();
    palette.setColor(QPalette::Base, Qt::white);
    rtbText->setPalette(palette);

    SSCommand1 = new vxp::SSCommand(QStringLiteral("OK"), this);
    QFont bold = SSCommand1->font();
    bold.setBold(true);
    SSCommand1->setFont(bold);
    vxp::placeTwips(SSCommand1, TextLeft, ButtonTop, SSCommand1->width() * Twips, ButtonHeight);

    cmdPrint = new vxp::SSCommand(QString(), this);
    vxp::placeTwips(cmdPrint, PrintLeft, ButtonTop, PrintWidth, ButtonHeight);
    cmdPrint->setIcon(QIcon(printerPicture()));
    cmdPrint->setIconSize(QSize(20, 20));

    setTabOrder(rtbText, SSCommand1);
    setTabOrder(SSCommand1, cmdPrint);

    connect(SSCommand1, &vxp::SSCommand::Click, this, &txtForm::SSCommand1_Click);
    connect(rtbText, &vxp::RichTextBox::DblClick, this, &txtForm::rtbText_DblClick);
    connect(cmdPrint, &vxp::SSCommand::Click, this, &txtForm::cmdPrint_Click);
}

txtForm::~txtForm() = default;

void txtForm::Form_Load()
{
    // Centred on the screen, whatever the main window's place.
    setTop((vxp::screenHeightTwips() - Height()) / 2);
    setLeft((vxp::screenWidthTwips() - Width()) / 2);
    setCaption(S().TextTitle);
    SSCommand1->resize(rtbText->width() - cmdPrint->width() - 4, SSCommand1->height());
}

void txtForm::Form_Activate()
{
    SSCommand1->setFocus();
}

void txtForm::SSCommand1_Click()
{
    m_closing = true;
    // Unloading hides the window now and destroys it once this handler has returned.
    Windows::unload<txtForm>();
    Main().form()->setEnabled(true);
    FocusNextYearButton();
}

void txtForm::rtbText_DblClick()
{
    SSCommand1_Click();
}

void txtForm::cmdPrint_Click()
{
    SharedState &s = S();
    s.MessageText = QStringLiteral("Would you like to print the ") + CRLF + CRLF + Caption()
        + QStringLiteral("?");
    const int answer = vxp::msgBox(s.MessageText, vxp::vbYesNo | vxp::vbQuestion, CatalogueTitle);
    s.MessageResult = QString::number(answer);
    if (answer != vxp::vbYes)
        return;
    try {
        PrintRichText(rtbText, 1440, 1440, 1440, 1440);
    } catch (const RuntimeError &error) {
        // The viewer has no catalogue code of its own: the printer's own reason is shown.
        vxp::msgBox(QString::fromStdString(error.what()), vxp::vbOKOnly | vxp::vbCritical,
                    CatalogueTitle);
        return;
    }
    vxp::msgBox(QStringLiteral("Printing complete!"), vxp::vbOKOnly | vxp::vbExclamation,
                CatalogueTitle);
}

bool txtForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void txtForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window can be neither minimised nor maximised, but some window managers offer
    // both all the same. It comes back at once: a minimised modal viewer without a taskbar
    // entry would leave the main window blocked with nothing to click.
    if (event->type() == QEvent::WindowStateChange && (windowState() & SizedStates)) {
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & SizedStates) || isHidden())
                return;
            setWindowState(windowState() & ~SizedStates);
            show();
            activateWindow();
        });
    }
}

void txtForm::keyPressEvent(QKeyEvent *event)
{
    // "OK" is the cancel button: Esc presses it, whichever control has the focus.
    if (!vxp::pressCancelButton(event, SSCommand1))
        QWidget::keyPressEvent(event);
}

void txtForm::closeEvent(QCloseEvent *event)
{
    // The title bar has no close button, but the window manager may still close the
    // window (Alt+F4): that closes it like "OK".
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    SSCommand1_Click();
}

void LoadTextViewer(const QString &textFile)
{
    QString error;
    if (!Windows::get<txtForm>().rtbText->setFileName(textFile, &error))
        throw RuntimeError(error);
}

void ShowTextViewer()
{
    vxp::showModal(&Windows::get<txtForm>(), Main().form());
}

void DropUnshownTextViewer()
{
    txtForm *viewer = Windows::ifLoaded<txtForm>();
    if (viewer && viewer->isHidden())
        Windows::unload<txtForm>();
}
