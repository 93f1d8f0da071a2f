/*
 * Runs the topmost window that edits the screen saver photo list: add the main window's current
 * photo, remove it, remove all photos, copy it to the clipboard, show help, exit. Form_Load
 * refreshes the buttons, makes the window topmost and places it where it hides none of the main
 * window's menus and buttons. showEvent repeats that placement once, when the real frame is known.
 * The list handlers record their files in the shared state S(), call the vxc list functions,
 * report in message boxes, then refresh the buttons through SetSaverButtonsFor and, after
 * removals, reset the gauge. Exit and a window-manager close unload the window through the
 * registry entry SaverPhotoView.
 */
#include "viewers/frmSSPhoto.h"

#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/main_view.h"
#include "content/windows.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/window_on_top.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>

namespace {

// The frame of a window before the window system has drawn it: a title bar and borders.
const QMargins AssumedFrame(4, 28, 4, 4);
// The distance kept from the edges of the main window's photo.
constexpr int Gap = 8;

// Every button is 375 twips high; only position and width vary.
vxp::SSCommand *button(const QString &caption, QWidget *parent, int left, int top, int width)
{
    auto *command = new vxp::SSCommand(caption, parent);
    vxp::placeTwips(command, left, top, width, 375);
    return command;
}

// An OK-only exclamation box titled with AppTitle, used for success messages.
void notice(const QString &text)
{
    vxp::msgBox(text, vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
}

} // namespace

// The registry holds this window under SaverPhotoView; the entry is returned as a frmSSPhoto.
frmSSPhoto &SaverPhotoList()
{
    return static_cast<frmSSPhoto &>(Windows::get<SaverPhotoView>());
}

// A parentless top-level window, so it can be placed anywhere on screen, including outside the
// main window.
frmSSPhoto::frmSSPhoto()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmSSPhoto"));
    setWindowTitle(AppTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setFixedSize(vxp::sizeOfTwips(4065, 5100));

    Text4 = new QLineEdit(QStringLiteral("Screen Saver Photo Selection"), this);
    Text4->setReadOnly(true);
    Text4->setAlignment(Qt::AlignCenter);
    QFont font = Text4->font();
    font.setBold(true);
    font.setPointSize(12);
    Text4->setFont(font);
    vxp::placeTwips(Text4, 240, 120, 3615, 375);
    Picture1 = new vxp::PictureBox(this);
    Picture1->setAutoSize(false);
    Picture1->setScaledContents(true);
    Picture1->setPicture(QImage(QStringLiteral(":/banner.png")));
    vxp::placeTwips(Picture1, 240, 600, 3615, 1935);
    // In gauge mode it shows the copy progress that AddToSaverList reports, and is reset to 0
    // after removals.
    ProgressGuage = new vxp::SSPanel(QString(), this);
    ProgressGuage->setGauge(true);
    vxp::placeTwips(ProgressGuage, 240, 2640, 3615, 375);
    SSCommand7 = button(QStringLiteral("Add this photo to list"), this, 240, 3120, 3615);
    SSCommand8 = button(QStringLiteral("Remove this photo from list"), this, 240, 3480, 3615);
    SSCommand2 = button(QStringLiteral("Remove all photos from the list"), this, 240, 3840, 3615);
    SSCommand3 = button(QStringLiteral("Copy this photo to Clipboard"), this, 240, 4200, 3615);
    SSCommand1 = button(QStringLiteral("Help"), this, 240, 4560, 1815);
    SSCommand9 = button(QStringLiteral("Exit"), this, 2040, 4560, 1815);

    connect(SSCommand7, &vxp::SSCommand::Click, this, &frmSSPhoto::SSCommand7_Click);
    connect(SSCommand8, &vxp::SSCommand::Click, this, &frmSSPhoto::SSCommand8_Click);
    connect(SSCommand2, &vxp::SSCommand::Click, this, &frmSSPhoto::SSCommand2_Click);
    connect(SSCommand3, &vxp::SSCommand::Click, this, &frmSSPhoto::SSCommand3_Click);
    connect(SSCommand1, &vxp::SSCommand::Click, this, &frmSSPhoto::SSCommand1_Click);
    connect(SSCommand9, &vxp::SSCommand::Click, this, &frmSSPhoto::SSCommand9_Click);
    vxp::fitCaptionFonts(this);
}

void frmSSPhoto::Form_Load()
{
    // The buttons are refreshed first, then the window is made topmost and placed clear of the
    // main window's controls.
    UpdateSaverPhotoButtons();
    vxp::SetWindowTopMost(this, true);
    placeClearOfMainControls();
}

void frmSSPhoto::placeClearOfMainControls()
{
    // With no main window there is nothing to avoid, and the window keeps its position.
    if (!vxc::IsMainLoaded())
        return;
    QWidget *main = Main().form();
    // Outer size includes the frame; until the window system has drawn one, AssumedFrame is used,
    // so a 271 by 340 client counts as 279 by 372.
    const QSize outer = size().grownBy(vxp::frameMarginsOf(this, AssumedFrame));

    // The main window's menus and buttons, on the screen.
    QList<QRect> covered;
    // findChildren searches all descendants; only menu bars and buttons visible within the main
    // window are kept, as screen rectangles.
    const QList<QWidget *> controls = main->findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        if ((qobject_cast<const QMenuBar *>(control)
             || qobject_cast<const QAbstractButton *>(control))
            && control->isVisibleTo(main))
            covered.append(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    }
    // The usable screen area containing the main window; every candidate position is clamped into
    // it.
    const QRect area = vxp::availableAreaHolding(main->frameGeometry());
    // Screen rectangle of the main window's photo.
    const QRect photo(Main().Image4->mapToGlobal(QPoint(0, 0)), Main().Image4->size());

    // Over the photo's corners first, then in the corners of the screen.
    const QList<QPoint> corners = {
        photo.topRight() + QPoint(-Gap - outer.width() + 1, Gap),
        photo.topLeft() + QPoint(Gap, Gap),
        photo.bottomRight() - QPoint(Gap + outer.width() - 1, Gap + outer.height() - 1),
        photo.bottomLeft() + QPoint(Gap, -Gap - outer.height() + 1),
        area.topRight() - QPoint(outer.width() - 1, 0),
        area.bottomRight() - QPoint(outer.width() - 1, outer.height() - 1),
        area.bottomLeft() - QPoint(0, outer.height() - 1),
        area.topLeft(),
    };
    // Clamps a top-left corner so that the whole window lies in the area: right() is inclusive, so
    // with the area's right at 1919 and a width of 279 the largest left is 1641, putting the
    // window's right edge on 1919.
    const auto inArea = [&](QPoint corner) {
        return QPoint(qBound(area.left(), corner.x(), area.right() + 1 - outer.width()),
                      qBound(area.top(), corner.y(), area.bottom() + 1 - outer.height()));
    };
    // If every candidate covers some control, the first one, clamped, is used.
    QPoint chosen = inArea(corners.first());
    // The candidates are tried in order; the first one that overlaps no kept control wins. The -1
    // terms in the corners are needed because right() and bottom() are inclusive, so at the
    // photo's top-right corner the window's right edge lands exactly Gap pixels inside the photo.
    for (const QPoint &corner : corners) {
        const QRect place(inArea(corner), outer);
        const bool hidesNothing = std::none_of(covered.begin(), covered.end(),
                                               [&](const QRect &r) { return r.intersects(place); });
        if (hidesNothing) {
            chosen = place.topLeft();
            break;
        }
    }
    // The position of a window is that of its frame.
    move(chosen);
}

void frmSSPhoto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed again once, with the frame the window system gives the window.
    if (!m_placedWithFrame) {
        // The flag is set first, so that later shows do not schedule the placement again.
        m_placedWithFrame = true;
        vxp::whenFramed(this, [this] { placeClearOfMainControls(); });
    }
}

void frmSSPhoto::Form_Unload()
{
    // While a copy job runs the main window stays disabled until the job ends.
    if (vxc::IsMainLoaded() && !CopyJobRunning())
        Main().form()->setEnabled(true);
}

void frmSSPhoto::SSCommand7_Click()
{
    SharedState &s = S();
    setCursor(Qt::WaitCursor);
    // The current entry supplies both the source photo and the list path; both are kept in the
    // shared state.
    const SaverEntry entry = vxc::CurrentSaverEntry();
    s.SourceFile = entry.source;
    s.TargetFile = entry.path;
    const bool copied = vxc::AddToSaverList(entry, ProgressGuage);
    unsetCursor();
    // A failure has been reported with its reason; the buttons say what the list holds.
    if (copied)
        notice(QStringLiteral("Photo Successfully Copied!"));
    vxc::SetSaverButtonsFor(entry.path);
}

void frmSSPhoto::SSCommand8_Click()
{
    SharedState &s = S();
    setCursor(Qt::WaitCursor);
    s.TargetFile = vxc::CurrentSaverEntry().path;
    // A file that is already gone is no failure; one that stays is. The entry's name is one
    // name, whatever characters it holds.
    QString failure;
    // Everything after the last backslash; with no backslash, lastIndexOf gives -1 and the whole
    // path is the name. An empty name skips removal and leaves failure empty.
    const QString name = s.TargetFile.mid(s.TargetFile.lastIndexOf(QLatin1Char('\\')) + 1);
    if (!name.isEmpty()) {
        const vxp::DeleteReport report = vxc::RemoveSaverEntry(name);
        // A refusal of the folder is reported in place of any count of failed files.
        if (report.refused != vxp::FolderRefusal::None)
            failure = RefusalMessage(report.refused, vxc::SaverListFolder(),
                                     QStringLiteral("photos"), false);
        else if (report.failed > 0)
            failure = QStringLiteral("This photo could not be removed from the list.") + CRLF + CRLF
                + report.firstFailure;
    }
    unsetCursor();
    // Failures go in a plain OK box without the exclamation icon.
    if (failure.isEmpty())
        notice(QStringLiteral("Photo Successfully Removed!"));
    else
        vxp::msgBox(failure, vxp::vbOKOnly, AppTitle);
    // Buttons follow the entry's path whether or not the removal worked.
    vxc::SetSaverButtonsFor(s.TargetFile);
    ProgressGuage->setFloodPercent(0);
}

void frmSSPhoto::SSCommand2_Click()
{
    SharedState &s = S();
    // The answer is kept in the shared MsgAnswer; any answer but Yes leaves the list untouched.
    s.MsgAnswer = vxp::msgBox(QStringLiteral("Would you like to remove all photos from the Vexora")
                                  + QStringLiteral(" Compendra Screen Saver list?"),
                              vxp::vbYesNo | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbYes)
        return;
    setCursor(Qt::WaitCursor);
    // TargetFile records the whole folder pattern rather than a single photo.
    s.TargetFile = vxc::SaverListFolder() + QStringLiteral("*.jpg");
    const vxp::DeleteReport tally = vxc::RemoveFromSaverList(QStringLiteral("*.jpg"));
    unsetCursor();
    if (tally.refused != vxp::FolderRefusal::None) {
        s.MessageText = RefusalMessage(tally.refused, vxc::SaverListFolder(),
                                       QStringLiteral("photos"), false);
    } else if (tally.failed == 0) {
        s.MessageText = QStringLiteral("All Photos Successfully Removed!") + CRLF + CRLF
            + QStringLiteral("You must re-install The Vexora Compendra Screen Saver ") + CRLF
            + QStringLiteral("if you have previously installed it to play Selected Photos.");
    } else {
        // For example, "2 of 10 photos could not be removed from the list", followed by the name
        // of the first failure.
        s.MessageText = QStringLiteral("%1 of %2 photos could not be removed from the list.")
                            .arg(tally.failed)
                            .arg(tally.matched)
            + CRLF + CRLF + QStringLiteral("The first was ") + tally.firstFailure;
    }
    vxp::msgBox(s.MessageText, vxp::vbOKOnly, AppTitle);
    // After the buttons are refreshed, Remove all is disabled whatever the outcome.
    vxc::SetSaverButtonsFor(vxc::CurrentSaverEntry().path);
    SSCommand2->setEnabled(false);
    ProgressGuage->setFloodPercent(0);
}

void frmSSPhoto::SSCommand3_Click()
{
    // The clipboard is emptied before the main window's photo is put on it.
    vxp::clearClipboard();
    vxp::setClipboardImage(Main().Image4->Picture());
}

void frmSSPhoto::SSCommand1_Click()
{
    // The help text passes through the shared MessageText before it is shown.
    S().MessageText = QStringLiteral("Use this form to add or remove Vexora photos from the") + CRLF
        + QStringLiteral("Vexora Compendra Screen Saver play list. Pick and choose") + CRLF
        + QStringLiteral("whatever photos that you would like to include.") + CRLF + CRLF
        + QStringLiteral("Select the Install Screen Saver option under the File menu") + CRLF
        + QStringLiteral("to configure the Screen Saver to recognize selected photos.") + CRLF
        + CRLF + QStringLiteral("If you remove all photos, remember to re-install the ") + CRLF
        + QStringLiteral("Screen Saver and choose the Select All Photos option.");
    vxp::msgBox(S().MessageText, vxp::vbOKOnly, AppTitle);
}

void frmSSPhoto::SSCommand9_Click()
{
    // Topmost is switched off before the window is unloaded.
    vxp::SetWindowTopMost(this, false);
    Windows::unload<SaverPhotoView>();
}

void frmSSPhoto::keyPressEvent(QKeyEvent *event)
{
    // "Exit" is the cancel button: Esc presses it.
    if (!vxp::pressCancelButton(event, SSCommand9))
        QWidget::keyPressEvent(event);
}

void frmSSPhoto::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager: unloaded as by Exit.
    event->accept();
    // Only the loaded instance takes the Exit path; a close of any other instance is just
    // accepted.
    if (Windows::ifLoaded<SaverPhotoView>() == this)
        SSCommand9_Click();
}
