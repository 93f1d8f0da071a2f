/*
 * Shows the first photo of the code picked by the selection key (panYear's caption), or error
 * ER023 if there is none or it cannot be loaded. ShowYearPhoto does the work and leaves the shared
 * photo index, year code and saver buttons set for what it shows. PrepareSpecialtyView wraps it
 * for specialty items: busy pointer, overlay and text buttons off, focus on year button 1. Callers
 * then run ResetPhotoCursor to put the photo number back at 1.
 */
#include "content/year_loader.h"

#include "content/app.h"
#include "content/content_buttons.h"
#include "content/error_catalogue.h"
#include "content/item_table.h"
#include "content/main_view.h"
#include "content/model_years.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/saver_list.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"

#include <QAction>
#include <QLineEdit>

void ShowYearPhoto()
{
    SharedState &s = S();
    MainView &f = Main();

    f.mnuNames->setEnabled(true);
    f.rtbDetails->hide();
    s.SkipFirstMatch = true;
    const QString key = f.panYear->Caption();
    // UpdateContentButtons reads the year code, so it is set first: "1967" gives "67".
    s.YearCode = key.mid(2, 2);
    UpdateContentButtons();

    // The loader knows the first twelve items of the table by their captions.
    s.YearCode = key.mid(2, 2);
    const QString currentKey = f.panYear->Caption();
    // The first item that the loader knows and whose caption equals the key wins; any other key
    // keeps the two digits.
    for (const SpecialtyItem &item : ItemCodeTable) {
        if (!item.loaderKnowsIt || currentKey != QLatin1String(item.caption))
            continue;
        if (item.setsDetails)
            f.cmdStats->setCaption(QStringLiteral("Details"));
        s.YearCode = QLatin1String(item.code);
        break;
    }
    s.YearCode = vxc::fileCodeOfYearDigits(s.YearCode);

    s.PhotoDirPos = vxc::PhotoDirPosIn(s.PhotoFiles.view(1));
    // The code's first photo, which is its photo number 1.
    const int first = vxc::FirstPhotoOfCode(s.YearCode, s.PhotoDirPos);
    const bool found = first != 0;
    // With no photo, the index goes one past the last photo (PhotoCount + 1).
    s.PhotoIndex = static_cast<int16_t>(found ? first : s.PhotoCount + 1);

    ErrorPending pending = ErrorPending::No;
    bool loaded = false;
    // Both a missing photo and a load that throws lead to ER023; pending tells ShowErrorMessage
    // whether a runtime error happened.
    if (found) {
        try {
            ShowListedPhoto(first, {.number = false, .showImage = true, .nameUnreadable = true});
            loaded = true;
        } catch (const RuntimeError &) {
            pending = ErrorPending::Yes;
        }
    }
    if (!loaded) {
        s.ErrorCode = QStringLiteral("ER023");
        ShowErrorMessage(pending);
        f.Image4->hide();
    }
    s.ShownPhotoIndex = s.PhotoIndex;
    UpdateSaverPhotoButtons();
}

void PrepareSpecialtyView()
{
    SharedState &s = S();
    MainView &f = Main();
    vxp::setBusyPointer(true);
    f.Image4->clearPicture();
    ShowYearPhoto();
    // This runs after the photo is shown, so the number panel reads "1" whatever ShowYearPhoto
    // left.
    vxc::ResetPhotoCursor();
    vxp::setBusyPointer(false);
    f.cmdStats->setCaption(QStringLiteral("Details"));
    for (vxp::SSCommand *button :
         {f.cmdOptions, f.cmdColors, f.cmdScript, f.cmdEmblem, f.cmdAd, f.cmdNostalgia})
        button->setEnabled(false);
    f.rtbDetails->hide();
    // 0 matches no year button; button 1 is the one enabled and focused for the next selection.
    s.CurrentYearButton = 0;
    f.cmdYR[1]->setEnabled(true);
    f.cmdYR[1]->setFocus();
}

void vxc::ResetPhotoCursor()
{
    SharedState &s = S();
    s.PhotoIndex = 0;
    Main().panPhoto->setCaption(QStringLiteral("1"));
    s.LastStepForward = false;
    s.LastStepBack = false;
}
