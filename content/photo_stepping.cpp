#include "content/photo_stepping.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/photo_details.h"
#include "content/photo_list.h"
#include "content/saver_list.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"

#include <QLineEdit>

namespace {

// "00" and "01", which other buttons leave behind, name the 2000 and 2001 photos "A0"
// and "A1".
void convertYearCode(SharedState &s)
{
    if (s.YearCode.startsWith(QLatin1Char('0')))
        s.YearCode = QLatin1Char('A') + s.YearCode.mid(1);
}

bool anyPhotoCarriesCode(const SharedState &s)
{
    const int dirPos = PhotoDirPosIn(s.PhotoFiles.value(1));
    // While stepping, the photo on screen or the one at the cursor usually carries it.
    for (const int i : {int(s.ShownPhotoIndex), int(s.PhotoIndex)}) {
        if (i >= 1 && i <= s.PhotoCount && PhotoCodeOf(s.PhotoFiles.at(i), dirPos) == s.YearCode)
            return true;
    }
    for (int i = 1; i <= s.PhotoCount; ++i) {
        if (PhotoCodeOf(s.PhotoFiles.at(i), dirPos) == s.YearCode)
            return true;
    }
    return false;
}

// The focus after a step: the year button after the year shown, the first for an item.
void focusAfterStep(const SharedState &s, MainView &f)
{
    if (s.YearCode == QLatin1String("A0")) {
        f.cmdYR[35]->setEnabled(true);
        f.cmdYR[35]->setFocus();
    } else if (s.YearCode == QLatin1String("A1")) {
        f.cmdYR[1]->setEnabled(true);
        f.cmdYR[1]->setFocus();
    } else if (s.YearCode.compare(QLatin1String("99")) > 0) {
        f.cmdYR[1]->setFocus();
    } else {
        const int button = s.YearCode.toInt() - 65;
        if (button >= 1 && button <= 35)
            f.cmdYR[button]->setFocus();
    }
}

// Shows photo i of the list; throws when it cannot be loaded.
void showListedPhoto(SharedState &s, MainView &f, int i)
{
    const QString &entry = s.PhotoFiles.at(i);
    QImage picture;
    QString error;
    if (!vxp::loadPicture(entry, &picture, &error))
        throw RuntimeError(error);
    f.Image4->setPicture(picture);
    f.panPhoto->setCaption(s.PhotoNumbers.at(i));
    if (s.ShowFileNames)
        f.txtFile->setText(PhotoFileNameOf(entry, s.PhotoDirPos));
    s.CurrentPhotoPath = entry;
}

} // namespace

void FocusNextYearButton()
{
    const SharedState &s = S();
    MainView &f = Main();
    const int next = s.CurrentYearButton == 35 ? 1 : s.CurrentYearButton + 1;
    if (next >= 1 && next <= 35)
        f.cmdYR[next]->setFocus();
}

void ShowNextPhoto()
{
    SharedState &s = S();
    MainView &f = Main();
    if (NothingShown()) {
        f.cmdYR[1]->setEnabled(true);
        f.cmdYR[1]->setFocus();
        return;
    }
    if (s.LastStepBack) {
        s.LastStepBack = false;
        ++s.PhotoIndex;
    }
    s.LastStepForward = true;
    convertYearCode(s);
    if (!anyPhotoCarriesCode(s))
        return;

    s.ErrorCode = QStringLiteral("ER012");
    try {
        s.PhotoDirPos = PhotoDirPosIn(s.PhotoFiles.value(1));
        const int count = s.PhotoCount;
        int cursor = s.PhotoIndex;
        // At most two passes: the skipped first photo may be the only one of its code.
        for (int examined = 0; examined <= 2 * count + 2; ++examined) {
            ++cursor;
            if (cursor > count) {
                cursor = 0;
                continue;
            }
            if (PhotoCodeOf(s.PhotoFiles.at(cursor), s.PhotoDirPos) != s.YearCode)
                continue;
            if (s.SkipFirstMatch) {
                s.SkipFirstMatch = false;
                continue;
            }
            break;
        }
        s.PhotoIndex = static_cast<int16_t>(cursor);
        showListedPhoto(s, f, cursor);
        s.ShownPhotoIndex = s.PhotoIndex;
        focusAfterStep(s, f);
        // An open details box follows the photo; a text that cannot be loaded ends the
        // step here.
        if (!f.rtbDetails->isHidden())
            LoadPhotoDetails();
        UpdateSaverPhotoButtons();
    } catch (const RuntimeError &) {
        ShowErrorMessage(ErrorPending::Yes);
    }
}

void ShowPreviousPhoto()
{
    SharedState &s = S();
    MainView &f = Main();
    s.SkipFirstMatch = false;
    if (s.LastStepForward)
        --s.PhotoIndex;
    s.LastStepBack = true;
    if (s.PhotoIndex < 1)
        s.PhotoIndex = s.PhotoCount;
    convertYearCode(s);
    if (!anyPhotoCarriesCode(s))
        return;

    s.ErrorCode = QStringLiteral("ER011");
    try {
        s.PhotoDirPos = PhotoDirPosIn(s.PhotoFiles.value(1));
        const int count = s.PhotoCount;
        int cursor = s.PhotoIndex;
        for (int examined = 0; examined <= 2 * count + 2; ++examined) {
            if (cursor < 1) {
                cursor = count;
                continue;
            }
            if (cursor <= count
                && PhotoCodeOf(s.PhotoFiles.at(cursor), s.PhotoDirPos) == s.YearCode)
                break;
            --cursor;
        }
        s.PhotoIndex = static_cast<int16_t>(cursor);
        showListedPhoto(s, f, cursor);
        s.PhotoIndex = static_cast<int16_t>(cursor - 1);
        s.ShownPhotoIndex = static_cast<int16_t>(s.PhotoIndex + 1);
        if (s.LastStepForward)
            s.LastStepForward = false;
        focusAfterStep(s, f);
        if (!f.rtbDetails->isHidden())
            LoadPhotoDetailsAfterStepBack();
        UpdateSaverPhotoButtons();
    } catch (const RuntimeError &) {
        ShowErrorMessage(ErrorPending::Yes);
    }
}
