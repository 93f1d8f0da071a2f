// The main window's browsing controls: year buttons, keys, photo clicks, the photo
// number, the spin button and the file-name display.
#include "main/form1.h"

#include "content/app.h"
#include "content/item_table.h"
#include "content/model_years.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/saver_list.h"
#include "content/year_loader.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"
#include "viewers/frmSSPhoto.h"

#include <QAction>
#include <QLineEdit>

namespace {

// "1967" to "2001" for the buttons 1 to 35.
QString yearText(int index)
{
    return QString::number(vxc::yearOfButton(index));
}

} // namespace

// A selection made from year button Index: the year key given, the focus on the next
// button.
void Form1::selectFromYearButton(int Index, const QString &key)
{
    SharedState &s = S();
    s.YearShown = true;
    vxp::setBusyPointer(true);
    rtbDetails->hide();
    Image4->clearPicture();
    panYear->setCaption(key);
    ShowYearPhoto();
    cmdYR[Index == vxc::ModelYearCount ? 1 : Index + 1]->setFocus();
    vxc::ResetPhotoCursor();
    vxp::setBusyPointer(false);
    s.CurrentYearButton = static_cast<int16_t>(Index);
}

void Form1::cmdYR_Click(int Index)
{
    selectFromYearButton(Index, yearText(Index));
}

void Form1::cmdYR_KeyDown(int Index, int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    SharedState &s = S();
    switch (KeyCode) {
    case vxp::vbKeyComma:
        ShowPreviousPhoto();
        break;
    case vxp::vbKeyPeriod:
        ShowNextPhoto();
        break;
    case vxp::vbKeySpace:
        if (s.YearShown)
            break;
        // The first selection: 1967, whichever year button has the focus.
        selectFromYearButton(Index, QStringLiteral("1967"));
        break;
    default:
        break;
    }
}

void Form1::Image4_MouseDown(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    SharedState &s = S();
    if (Button == 2) {
        // Errors are ignored here, the one for an existing folder included.
        vxp::makeFolder(vxc::SaverListFolder());
        SaverPhotoList().show();
        return;
    }

    s.YearShown = true;
    vxp::setBusyPointer(true);
    rtbDetails->hide();
    s.NextYearButton = static_cast<int16_t>(
        s.CurrentYearButton == vxc::ModelYearCount ? 1 : s.CurrentYearButton + 1);

    // After 2001 the clicks run through the items of the photo click cycle, in their
    // places, and back to 1967. Each step leaves from the selection of its place (0 for 2001).
    struct CycleStep
    {
        int nextYearButton;
        bool itemEntry; // the next selection goes through PrepareSpecialtyView
    };
    static const CycleStep Cycle[] = {{vxc::ModelYearCount, false},
                                      {vxc::ModelYearCount, true},
                                      {vxc::ModelYearCount, true},
                                      {1, false},
                                      {1, false}};
    const QString key = panYear->Caption();
    const SpecialtyItem *item = vxc::ItemByCaption(key);
    const int place = key == QLatin1String("2001") ? 0
        : item && item->photoClick > 0             ? item->photoClick
                                                   : -1;
    if (place >= 0) {
        const SpecialtyItem *next = vxc::ItemByPhotoClick(place + 1);
        panYear->setCaption(next ? QLatin1String(next->caption) : QStringLiteral("1967 "));
        s.NextYearButton = static_cast<int16_t>(Cycle[place].nextYearButton);
        if (Cycle[place].itemEntry)
            PrepareSpecialtyView();
        else
            ShowYearPhoto();
    } else {
        panYear->setCaption(yearText(s.NextYearButton));
        ShowYearPhoto();
    }

    cmdYR[s.NextYearButton == vxc::ModelYearCount ? 1 : s.NextYearButton + 1]->setFocus();
    vxc::ResetPhotoCursor();
    vxp::setBusyPointer(false);
    s.CurrentYearButton = s.NextYearButton;
}

void Form1::panPhoto_DblClick()
{
    BuildPhotoList();
    ShowNextPhoto();
}

void Form1::SpinButton1_SpinDown()
{
    ShowPreviousPhoto();
}

void Form1::SpinButton1_SpinUp()
{
    ShowNextPhoto();
}

void Form1::mnuNames_Click()
{
    SharedState &s = S();
    if (vxc::NothingShown())
        return;
    if (!s.ShowFileNames) {
        s.ShowFileNames = true;
        mnuNames->setText(QStringLiteral("Hide File &Names"));
        if (s.PhotoIndex == 0)
            s.PhotoDirPos = vxc::PhotoDirPosIn(s.CurrentPhotoPath);
        txtFile->setText(s.CurrentPhotoPath.mid(s.PhotoDirPos + 8));
        txtFile->show();
        txtFile->raise();
    } else {
        mnuNames->setText(QStringLiteral("Show File &Names"));
        s.ShowFileNames = false;
        txtFile->hide();
    }
}

void Form1::txtFile_DblClick()
{
    mnuNames->setText(QStringLiteral("Show File &Names"));
    S().ShowFileNames = false;
    txtFile->hide();
}
