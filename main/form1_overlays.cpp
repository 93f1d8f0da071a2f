// The overlay buttons, the picture panes over the photo and the details box's click.
#include "main/form1.h"

#include "content/app.h"
#include "content/clipboard_copy.h"
#include "content/error_catalogue.h"
#include "content/overlay_loaders.h"
#include "content/photo_stepping.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"

namespace {

// A press on an overlay pane: the right button offers to copy the pane's picture, which
// the copy takes from the control holding the focus, so the pane takes it first.
void paneMouseDown(vxp::PictureBox *pane, int Button)
{
    if (Button == 2) {
        S().MouseButton = QStringLiteral("2");
        pane->setFocus(Qt::MouseFocusReason);
        CopyImageToClipboard();
    } else {
        S().MouseButton = QStringLiteral(" ");
    }
}

} // namespace

void Form1::connectOverlayHandlers()
{
    connect(cmdClipArt, &vxp::SSCommand::Click, this, &Form1::cmdClipArt_Click);
    connect(cmdScript, &vxp::SSCommand::Click, this, &Form1::cmdScript_Click);
    connect(cmdEmblem, &vxp::SSCommand::Click, this, &Form1::cmdEmblem_Click);
    connect(picClipArt, &vxp::PictureBox::MouseDown, this, &Form1::picClipArt_MouseDown);
    connect(picScript, &vxp::PictureBox::MouseDown, this, &Form1::picScript_MouseDown);
    connect(picEmblem, &vxp::PictureBox::MouseDown, this, &Form1::picEmblem_MouseDown);
    connect(picClipArt, &vxp::PictureBox::DblClick, this, &Form1::picClipArt_DblClick);
    connect(picScript, &vxp::PictureBox::DblClick, this, &Form1::picScript_DblClick);
    connect(picEmblem, &vxp::PictureBox::DblClick, this, &Form1::picEmblem_DblClick);
    connect(rtbDetails, &vxp::RichTextBox::Click, this, &Form1::rtbDetails_Click);
}

void Form1::cmdClipArt_Click()
{
    SharedState &s = S();
    // A second press only hides the pane; the focus stays on this button.
    if (!picClipArt->isHidden()) {
        picClipArt->hide();
        return;
    }
    const QString key = panYear->Caption();
    if (vxc::NothingShown(key))
        return;
    FocusNextYearButton();
    // 2000 and 2001 give "00" and "01"; photo stepping turns them back into "A0" and "A1".
    s.YearCode = key.mid(2, 2);
    try {
        s.ErrorCode = QStringLiteral("ER035");
        QImage picture;
        QString error;
        if (!vxp::loadPicture(s.DiscRoot + QStringLiteral("\\Clipart\\") + s.YearCode
                                  + QStringLiteral("clip.jpg"),
                              &picture, &error))
            throw RuntimeError(error);
        picClipArt->setPicture(picture);
        picClipArt->move(Image4->width() - picClipArt->width() + 6, Image4->y());
        picClipArt->raise();
        picClipArt->show();
    } catch (const RuntimeError &) {
        ShowErrorMessage(ErrorPending::Yes);
    }
}

void Form1::cmdScript_Click()
{
    if (vxc::NothingShown())
        return;
    if (picScript->isHidden())
        LoadScript();
    else
        picScript->hide();
    FocusNextYearButton();
}

void Form1::cmdEmblem_Click()
{
    if (vxc::NothingShown())
        return;
    if (picEmblem->isHidden())
        LoadEmblem();
    else
        picEmblem->hide();
    FocusNextYearButton();
}

void Form1::picClipArt_MouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    paneMouseDown(picClipArt, Button);
}

void Form1::picScript_MouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    paneMouseDown(picScript, Button);
}

void Form1::picEmblem_MouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    paneMouseDown(picEmblem, Button);
}

void Form1::picClipArt_DblClick()
{
    picClipArt->hide();
    FocusNextYearButton();
}

void Form1::picScript_DblClick()
{
    picScript->hide();
    FocusNextYearButton();
}

void Form1::picEmblem_DblClick()
{
    picEmblem->hide();
    FocusNextYearButton();
}

void Form1::rtbDetails_Click()
{
    rtbDetails->hide();
    FocusNextYearButton();
}
