/*
 * Builds and runs the About box, a fixed-size, frameless grey dialog. The constructor lays out
 * every control in twips: an upper panel with the splash image, and a lower panel with the caption
 * panels, the small picture with its version panel, the maker panel holding the web button, and
 * the OK button. Form_Load centres the box, fills the maker address, rights notice and web button
 * captions, and fits the caption fonts to them. OK, Esc and a window-manager close all unload the
 * box through the Windows registry. The web button shows the taskbar window and opens the address
 * shown on it.
 */
#include "viewers/frmAbout.h"

#include "content/app.h"
#include "content/main_view.h"
#include "content/maker_details.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/taskbar.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Pixels-to-twips factor, so that Form_Load can compare the main window's pixel size with this
// window's Height() and Width(), which are in twips.
constexpr int Twips = vxp::TwipsPerPixel;

// The designed size of the box, in twips.
constexpr int BoxWidth = 9600;
constexpr int BoxHeight = 7215;

// Creates a panel and places it in twips relative to its parent, so child panels of panAbout or
// Picture2 are positioned inside that control.
vxp::SSPanel *panel(const QString &caption, QWidget *parent, int left, int top, int width,
                    int height)
{
    auto *p = new vxp::SSPanel(caption, parent);
    vxp::placeTwips(p, left, top, width, height);
    return p;
}

// An empty family keeps the control's current family; size, bold and italic are always
// overwritten.
void setCaptionFont(QWidget *control, const QString &family, qreal points, bool bold, bool italic)
{
    QFont font = control->font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    control->setFont(font);
}

// The small picture: the program's icon on white.
QImage smallPicture(QSize size)
{
    // The icon is drawn square at (16, 8) with side height minus 16, leaving 8 pixels above and
    // below; a height of 86 gives a 70 by 70 icon. If the icon resource does not load, the picture
    // stays plain white.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage icon(QStringLiteral(":/icon.png"));
    if (!icon.isNull()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const int side = size.height() - 16;
        painter.drawImage(QRect(16, 8, side, side), icon);
    }
    return picture;
}

} // namespace

frmAbout::frmAbout()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(vxp::sizeOfTwips(BoxWidth, BoxHeight));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    grey.setColor(QPalette::Button, QColor(192, 192, 192));
    setPalette(grey);
    // Set on the form, so child controls inherit this 8.25-point bold font unless they set their
    // own, as SSPanel1 and SSPanel6 do.
    setCaptionFont(this, QString(), 8.25, true, false);

    SSPanel3 = panel(QString(), this, 0, 0, 9615, 4935);
    Image1 = new vxp::ImageBox(SSPanel3);
    vxp::placeTwips(Image1, 240, 240, 9210, 4455);
    Image1->setPicture(QImage(QStringLiteral(":/splash.png")));

    panAbout = panel(QString(), this, 0, 4920, 9615, 2295);
    SSPanel5 = panel(QStringLiteral("The"), panAbout, 1320, 240, 615, 240);
    SSPanel1 = panel(QStringLiteral("Vexora Compendra   "), panAbout, 360, 480, 2895, 360);
    setCaptionFont(SSPanel1, QString(), 13.5, true, true);
    SSPanel4 = panel(QStringLiteral("2001"), panAbout, 1320, 840, 615, 240);
    SSPanel2 = panel(QString(), panAbout, 480, 1200, 2655, 360);

    Picture2 = new vxp::PictureBox(panAbout);
    Picture2->setAutoSize(false);
    vxp::placeTwips(Picture2, 3360, 240, 3135, 1290);
    Picture2->setAutoFillBackground(true);
    QPalette white = Picture2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(white);
    // Must follow the placeTwips call above: the picture is built at the size the box has just
    // been given.
    Picture2->setPicture(smallPicture(Picture2->size()));
    // A child of Picture2, so its twips are relative to the picture's corner.
    SSPanel6 = panel(QStringLiteral("2001.03"), Picture2, 2400, 960, 615, 240);
    setCaptionFont(SSPanel6, QStringLiteral("Arial"), 6, false, false);

    // Its caption, the maker's address block, is only set in Form_Load; SSCommand2 sits 720 twips
    // down inside it.
    panZentrel = panel(QString(), panAbout, 6600, 360, 2775, 1095);
    SSCommand2 = new vxp::SSCommand(QString(), panZentrel);
    vxp::placeTwips(SSCommand2, 0, 720, 2700, 375);

    SSCommand1 = new vxp::SSCommand(QStringLiteral("OK"), panAbout);
    vxp::placeTwips(SSCommand1, 240, 1560, 9120, 495);

    connect(SSCommand1, &vxp::SSCommand::Click, this, &frmAbout::SSCommand1_Click);
    connect(SSCommand2, &vxp::SSCommand::Click, this, &frmAbout::SSCommand2_Click);
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load()
{
    // Centred on the main window's size, counted from the screen's corner: the main
    // window's own place is not added.
    const QWidget *main = Main().form();
    setTop((main->height() * Twips - Height()) / 2);
    setLeft((main->width() * Twips - Width()) / 2);
    // Lines are joined with CRLF: name, street, town line, an empty line, then "WEB: " and the
    // address.
    panZentrel->setCaption(vxc::MakerName() + CRLF + vxc::MakerStreet() + CRLF
                           + vxc::MakerTownLine() + CRLF + CRLF + QStringLiteral("WEB: ")
                           + WebSiteAddress());
    SSPanel2->setCaption(QStringLiteral("\u00A9 ") + vxc::MakerRightsNotice());
    // The caption doubles as the address that SSCommand2_Click opens.
    SSCommand2->setCaption(WebSiteAddress());
    // Run after all captions are set, so fonts are fitted to the final texts.
    vxp::fitCaptionFonts(this);
}

void frmAbout::SSCommand1_Click()
{
    Windows::unload<frmAbout>();
}

void frmAbout::SSCommand2_Click()
{
    SharedState &s = S();
    // The result of showing the taskbar window is kept in the shared state before the page is
    // opened.
    s.TrayResult = vxp::showTaskbarWindow(s.TrayHwnd, true);
    vxc::OpenWebPage(SSCommand2->Caption());
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // "OK" is the cancel button: Esc presses it.
    if (!vxp::pressCancelButton(event, SSCommand1))
        QWidget::keyPressEvent(event);
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager (Alt+F4): unloaded like "OK".
    event->accept();
    // Only the instance the registry holds as loaded is unloaded; any other close just accepts the
    // event.
    if (Windows::ifLoaded<frmAbout>() == this)
        Windows::unload<frmAbout>();
}
