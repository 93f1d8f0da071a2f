/*
 * Loads the clip-art, script-logo and emblem pictures from the disc and lays them over the main
 * window's photo Image4. Each loader sets the shared ErrorCode to its own code before anything can
 * fail. Any failure is reported through the error catalogue, so a missing picture never escapes as
 * an exception. Script and emblem files are chosen from the panYear caption, and clip art from
 * YearCode.
 */
#include "content/overlay_loaders.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/item_table.h"
#include "content/main_view.h"
#include "platform/controls.h"

namespace {

// Turns loadPicture's failure into a RuntimeError carrying its message, so the callers' catch
// blocks report it.
QImage loadOverlay(const QString &path)
{
    QImage picture;
    QString error;
    if (!vxp::loadPicture(path, &picture, &error))
        throw RuntimeError(error);
    return picture;
}

} // namespace

void LoadClipArt()
{
    SharedState &s = S();
    MainView &f = Main();
    try {
        s.ErrorCode = QStringLiteral("ER024");
        f.picClipArt->setPicture(loadOverlay(s.DiscRoot + QStringLiteral("\\ClipArt\\") + s.YearCode
                                             + QStringLiteral("clip.jpg")));
        // The pane's x is Image4's width minus the pane's width plus 6. For example, Image4 600
        // wide and a pane 200 wide give x = 406.
        f.picClipArt->move(f.Image4->width() - f.picClipArt->width() + 6, f.Image4->y());
    } catch (const RuntimeError &) {
        ShowErrorMessage(ErrorPending::Yes);
    }
}

void LoadScript()
{
    SharedState &s = S();
    MainView &f = Main();
    s.ErrorCode = QStringLiteral("ER021");
    try {
        // The logo is hidden first, so a failed load leaves no stale logo on screen.
        f.picScript->hide();
        const QString key = f.panYear->Caption();
        QString file;
        // SB and PT items have fixed files. Any other key takes the file name from its third and
        // fourth characters, for example "scri" + key.mid(2, 2) + ".jpg".
        if (vxc::IsItem(key, "SB"))
            file = s.DiscRoot + QStringLiteral("\\SCRIPTS\\SCRISB.jpg");
        else if (vxc::IsItem(key, "PT"))
            file = s.DiscRoot + QStringLiteral("\\SCRIPTS\\SCRIpt.jpg");
        else
            file = s.DiscRoot + QStringLiteral("\\scripts\\scri") + key.mid(2, 2)
                + QStringLiteral(".jpg");
        f.picScript->setPicture(loadOverlay(file));
        f.picScript->move(f.Image4->x() + 1, f.Image4->y() + 25);
        f.picScript->raise();
        f.picScript->show();
    } catch (const RuntimeError &) {
        ShowErrorMessage(ErrorPending::Yes);
    }
}

void LoadEmblem()
{
    SharedState &s = S();
    MainView &f = Main();
    try {
        f.picEmblem->hide();
        s.ErrorCode = QStringLiteral("ER022");
        const QString key = f.panYear->Caption();
        QString file;
        if (vxc::IsItem(key, "SB"))
            file = s.DiscRoot + QStringLiteral("\\emblems\\embsb.jpg");
        else if (vxc::IsItem(key, "PT"))
            file = s.DiscRoot + QStringLiteral("\\emblems\\EMBpt.jpg");
        else
            file = s.DiscRoot + QStringLiteral("\\emblems\\emb") + key.mid(2, 2)
                + QStringLiteral(".jpg");
        f.picEmblem->setPicture(loadOverlay(file));
        // The emblem's bottom edge sits 1 pixel above Frame1's top.
        f.picEmblem->move(f.Image4->width() - f.picEmblem->width() + 9,
                          f.Frame1->y() - f.picEmblem->height() - 1);
        f.picEmblem->raise();
        f.picEmblem->show();
    } catch (const RuntimeError &) {
        ShowErrorMessage(ErrorPending::Yes);
    }
}
