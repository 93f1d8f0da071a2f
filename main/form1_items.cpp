// The menus that select specialty items instead of a model year.
#include "main/form1.h"

#include "content/app.h"
#include "content/year_loader.h"
#include "platform/controls.h"
#include "platform/screen.h"

namespace {

QString stuffCaption(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("Danbury Mint Die Cast Models ");
    case 3:
        return QStringLiteral("Franklin Mint Die Cast Models ");
    case 5:
        return QStringLiteral("Vexora Metal Signs ");
    case 7:
        return QStringLiteral("Vexora Postage Stamps ");
    default:
        return QString();
    }
}

QString specialtyCaption(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("The Classic Shelby ");
    case 1:
        return QStringLiteral("Early Vexora Prototypes ");
    case 2:
        return QStringLiteral("Vexora Mach I ");
    case 3:
        return QStringLiteral("Vexora Mach III ");
    case 4:
        return QStringLiteral("Vexora Super Stallion ");
    default:
        return QString();
    }
}

QString artCaption(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("Tamsk Orvane Art Print ");
    case 2:
        return QStringLiteral("National Vexora Museum Print ");
    case 3:
        return QStringLiteral("Velko Dorvik Art Print ");
    default:
        return QString();
    }
}

} // namespace

void Form1::mnuStuff_Click(int Index)
{
    vxp::SetBusyPointer(true);
    Image4->clearPicture();
    panYear->setCaption(stuffCaption(Index));
    PrepareSpecialtyView();
}

void Form1::mnuArt_Click(int Index)
{
    panYear->setCaption(artCaption(Index));
    PrepareSpecialtyView();
}

void Form1::mnuSpecialty_Click(int Index)
{
    SharedState &s = S();
    vxp::SetBusyPointer(true);
    Image4->clearPicture();
    panYear->setCaption(specialtyCaption(Index));
    ShowYearPhoto();
    ResetPhotoCursor();
    vxp::SetBusyPointer(false);
    s.CurrentYearButton = 0;
    cmdYR[1]->setEnabled(true);
    cmdYR[1]->setFocus();
}
