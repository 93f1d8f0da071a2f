// The advertisement of the year or item on show, opened over the whole screen.
#include "main/form1.h"

#include "content/app.h"
#include "content/saver_list.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/scroll_bar.h"
#include "viewers/frmScroll.h"

#include <initializer_list>

namespace {

// Screen rectangles come in pixels, but the viewer's geometry setters take twips.
constexpr int Twips = vxp::TwipsPerPixel;

// Each control is flipped from its current state: a hidden one is shown and a shown one is hidden.
void invertVisibility(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls)
        control->setVisible(control->isHidden());
}

} // namespace

void Form1::cmdAd_Click()
{
    SharedState &s = S();
    const QString key = panYear->Caption();
    vxc::CloseSaverPhotoList();

    // This stays null if getting the viewer throws. The code after the catch runs only when the
    // whole block has finished.
    frmScroll *viewer = nullptr;
    try {
        frmScroll &ad = Windows::get<frmScroll>();
        viewer = &ad;
        const QRect screen = AdvertisementScreen();
        ad.setWidth(screen.width() * Twips);
        ad.setHeight(screen.height() * Twips);
        ad.setTop(screen.top() * Twips);
        ad.setLeft(screen.left() * Twips);
        ad.picChild->setFrameShape(QFrame::NoFrame);
        ad.picParent->setFrameShape(QFrame::NoFrame);
        ad.picParent->hide();
        ad.picChild->hide();
        ad.picChild->move(0, 0);
        // The file comes from the key's two middle digits: "1967" gives ads\67gmvx00.jpg under the
        // disc root.
        s.TextFile
            = s.DiscRoot + QStringLiteral("\\ads\\") + key.mid(2, 2) + QStringLiteral("gmvx00.jpg");
        ad.HScroll1->hide();
        ad.VScroll1->hide();
        QImage picture;
        QString error;
        // A picture that cannot be loaded goes to the same catch as a viewer that cannot be
        // opened.
        if (!vxp::loadPicture(s.TextFile, &picture, &error))
            throw RuntimeError(error);
        ad.picChild->setPicture(picture);
        ad.Image1->setPicture(picture);
        ad.Image1->setGeometry(ad.picChild->x(), ad.picChild->y(), 620, ad.picParent->height());
    } catch (const RuntimeError &) {
        // The same notice for every advertisement that cannot be shown.
        s.MessageText = QStringLiteral("Sorry!") + CRLF + CRLF
            + QStringLiteral("The Year 2001 ad has not yet been released by Chevrolet.") + CRLF;
        s.MessageResult = QString::number(
            vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbExclamation, CatalogueTitle));
        // The main window is enabled again before returning, whatever state the failed load left
        // it in.
        setEnabled(true);
        return;
    }

    viewer->setCaption(QStringLiteral("The Vexora Compendra    ") + key
                       + QStringLiteral(" Advertisement"));
    // The scroll bars and both panes were hidden while loading, so the inversion shows them all.
    invertVisibility({viewer->HScroll1, viewer->VScroll1, viewer->picParent, viewer->picChild});
    vxp::showModal(viewer, this);
}
