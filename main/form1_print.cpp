// Printing from the main window: the booklet panel, print setup and the photo on screen.
#include "main/form1.h"

#include "content/app.h"
#include "main/panels/booklet_panel.h"
#include "main/panels/copy_panel.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/printer.h"

#include <QAction>
#include <QShortcut>

#include <algorithm>

namespace {

const QString Indent = QStringLiteral("            "); // twelve blanks

// Esc in the window presses button, while the button is on screen and enabled.
// The viewers each have one cancel button from the start and take Esc in their own key
// handler (vxp::pressCancelButton). The main window gets its cancel button only when the
// booklet panel opens, and the button belongs to another panel (the copy panel): Esc has
// to reach it from whichever of the window's many controls has the focus, including those
// that take keys of their own, so a window shortcut carries it rather than a key handler.
void makeCancelButton(QWidget *window, vxp::SSCommand *button)
{
    const QString name = QStringLiteral("cancelButton");
    if (window->findChild<QShortcut *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(name);
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

} // namespace

void Form1::connectPrintAndAdHandlers()
{
    connect(mnuPrnt, &QAction::triggered, this, &Form1::mnuPrnt_Click);
    connect(mnuPrint, &QAction::triggered, this, &Form1::mnuPrint_Click);
    connect(mnuPrintPhoto, &QAction::triggered, this, &Form1::mnuPrintPhoto_Click);
    connect(cmdAd, &vxp::SSCommand::Click, this, &Form1::cmdAd_Click);
}

void Form1::mnuPrnt_Click()
{
    // Five pixels below the photo's top, centred between the window's left edge and the
    // right edge of the Exit button (whose frame measures in twips).
    pnlPrint->move(((cmdExit->x() + cmdExit->width()) - pnlPrint->width()) / 2, Image4->y() + 5);
    pnlPrint->raise();
    pnlPrint->resetChoices();
    pnlPrint->show();
    makeCancelButton(this, pnlProgress->cmdCancel);
    pnlPrint->cmdOK->setFocus();
}

void Form1::mnuPrint_Click()
{
    vxp::printer().PrintSetup(this);
}

void Form1::mnuPrintPhoto_Click()
{
    SharedState &s = S();
    s.MsgAnswer = vxp::msgBox(QStringLiteral("Would you like to print this photograph?"),
                              vxp::vbOKCancel | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbOK)
        return;
    const QImage photo = Image4->Picture();
    if (Image4->isHidden() || photo.isNull()) {
        vxp::msgBox(QStringLiteral("There is no photo on screen to print."),
                    vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
        return;
    }

    vxp::Printer &printer = vxp::printer();
    // The photo stands at 1460, 3000 twips at its natural size; on a sheet whose printable
    // area ends before the photo does, it is scaled down, in proportion, to end there.
    const QPointF photoCorner(1460, 3000);
    const QSizeF natural = QSizeF(photo.size()) * vxp::TwipsPerPixel;
    const double scale = std::min({1.0, (printer.ScaleWidth() - photoCorner.x()) / natural.width(),
                                   (printer.ScaleHeight() - photoCorner.y()) / natural.height()});
    const QSizeF printedSize = natural * std::max(scale, 0.0);
    bool printed = true;
    for (s.LoopIndex = 1; s.LoopIndex <= 8; ++s.LoopIndex)
        printed = printed && printer.Print(QStringLiteral(" "));
    printed = printed && printer.Print(Indent + AppTitle) && printer.Print(QStringLiteral(" "))
        && printer.Print(Indent + panYear->Caption()) && printer.Print(QStringLiteral(" "))
        && printer.PaintPicture(photo, photoCorner.x(), photoCorner.y(), printedSize.width(),
                                printedSize.height())
        && printer.EndDoc();
    if (!printed) {
        const QString reason = printer.errorString();
        printer.KillDoc();
        vxp::msgBox(QStringLiteral("The photo could not be printed.") + CRLF + CRLF + reason,
                    vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
    }
}
