/*
 * Sets the main window's content buttons for the item named in the year panel's caption. When
 * something is shown, every button is enabled first. If a ButtonRules row matches the item's code,
 * only that row's buttons stay enabled and the three overlays are hidden. Otherwise the SB item
 * loses four buttons and its clip art, and each overlay that is still visible is loaded. The
 * viewers are closed in every case.
 */
#include "content/content_buttons.h"

#include "content/app.h"
#include "content/item_table.h"
#include "content/main_view.h"
#include "content/overlay_loaders.h"
#include "content/windows.h"
#include "platform/controls.h"

#include <QWidget>

namespace {

// The order matches the buttons array in UpdateContentButtons, since each value is used as an
// index into it.
enum Button { Desc, Options, Stats, Colors, Script, Emblem, ClipArt, Ad, Nostalgia };

// The buttons each specialty item keeps; a key in no row keeps all nine.
struct ItemButtons
{
    const char *code;
    QList<Button> enabled;
};

// An empty list, as for VC, disables all nine buttons.
const ItemButtons ButtonRules[] = {
    {"PT", {Stats}},       {"M1", {Stats}},       {"VC", {}},
    {"VM", {Desc, Stats}}, {"MS", {Desc, Stats}}, {"M3", {Desc, Stats}},
    {"TF", {Desc, Stats}}, {"TD", {Desc, Stats}}, {"ZZ", {Desc}},
    {"US", {Desc}},        {"TE", {Desc}},
};

} // namespace

void UpdateContentButtons()
{
    SharedState &s = S();
    MainView &f = Main();
    vxp::SSCommand *const buttons[]
        = {f.cmdDesc,   f.cmdOptions, f.cmdStats, f.cmdColors,   f.cmdScript,
           f.cmdEmblem, f.cmdClipArt, f.cmdAd,    f.cmdNostalgia};

    s.SlideResyncPending = false;
    f.form()->setEnabled(true);
    f.cmdDesc->setEnabled(true);

    const QString key = f.panYear->Caption();
    if (!vxc::NothingShown(key)) {
        f.SpinButton1->show();
        f.panPhoto->show();
        f.panYear->show();
        for (vxp::SSCommand *button : buttons)
            button->setEnabled(true);

        // An item with a row of its own keeps only some buttons and loses its overlays.
        const SpecialtyItem *item = vxc::ItemByCaption(key);
        bool hidesOverlays = false;
        for (const ItemButtons &rule : ButtonRules) {
            // A null item matches no row, so it keeps every button and its overlays.
            if (!item || qstrcmp(item->code, rule.code) != 0)
                continue;
            for (int b = Desc; b <= Nostalgia; ++b)
                buttons[b]->setEnabled(rule.enabled.contains(static_cast<Button>(b)));
            hidesOverlays = true;
        }

        // YearCode is the two characters after the first two; a key shorter than four characters
        // gives a shorter or empty code.
        s.YearCode = key.mid(2, 2);

        if (hidesOverlays) {
            f.picClipArt->hide();
            f.picEmblem->hide();
            f.picScript->hide();
        } else {
            if (vxc::IsItem(key, "SB")) {
                f.picClipArt->hide();
                f.cmdStats->setEnabled(false);
                f.cmdDesc->setEnabled(false);
                f.cmdClipArt->setEnabled(false);
                f.cmdNostalgia->setEnabled(false);
            }
            if (!f.picClipArt->isHidden())
                LoadClipArt();
            if (!f.picScript->isHidden())
                LoadScript();
            if (!f.picEmblem->isHidden())
                LoadEmblem();
        }

        for (int i = 1; i <= 35; ++i)
            f.cmdYR[i]->setEnabled(true);
    }

    Windows::closeViewers();
}
