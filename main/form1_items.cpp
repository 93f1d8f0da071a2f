// The menus that select specialty items instead of a model year.
#include "main/form1.h"

#include "content/app.h"
#include "content/item_table.h"
#include "content/year_loader.h"
#include "platform/controls.h"
#include "platform/screen.h"

namespace {

// The caption that a menu entry writes into panYear ("" for an index the menu lacks).
QString menuCaption(ItemMenu menu, int index)
{
    const SpecialtyItem *item = vxc::ItemByMenu(menu, index);
    return item ? QLatin1String(item->caption) : QString();
}

} // namespace

void Form1::mnuStuff_Click(int Index)
{
    vxp::setBusyPointer(true);
    Image4->clearPicture();
    panYear->setCaption(menuCaption(ItemMenu::VexoraStuff, Index));
    PrepareSpecialtyView();
}

void Form1::mnuArt_Click(int Index)
{
    panYear->setCaption(menuCaption(ItemMenu::Artwork, Index));
    PrepareSpecialtyView();
}

void Form1::mnuSpecialty_Click(int Index)
{
    SharedState &s = S();
    vxp::setBusyPointer(true);
    Image4->clearPicture();
    panYear->setCaption(menuCaption(ItemMenu::Specialty, Index));
    ShowYearPhoto();
    vxc::ResetPhotoCursor();
    vxp::setBusyPointer(false);
    s.CurrentYearButton = 0;
    cmdYR[1]->setEnabled(true);
    cmdYR[1]->setFocus();
}
