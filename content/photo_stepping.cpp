#include "content/photo_stepping.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/model_years.h"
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
    s.YearCode = vxc::fileCodeOfYearDigits(s.YearCode);
}

// The first and the last entry that carry YearCode; both 0 when none does.
struct CodeRun
{
    int first = 0;
    int last = 0;
};

CodeRun photosOfYearCode(const SharedState &s)
{
    const int dirPos = vxc::PhotoDirPosIn(s.PhotoFiles.view(1));
    return {vxc::FirstPhotoOfCode(s.YearCode, dirPos), vxc::LastPhotoOfCode(s.YearCode, dirPos)};
}

// The focus after a step: the year button after the year shown, the first for an item.
void focusAfterStep(const SharedState &s, MainView &f)
{
    if (s.YearCode == QLatin1String("A0")) {
        f.cmdYR[vxc::ModelYearCount]->setEnabled(true);
        f.cmdYR[vxc::ModelYearCount]->setFocus();
    } else if (s.YearCode == QLatin1String("A1")) {
        f.cmdYR[1]->setEnabled(true);
        f.cmdYR[1]->setFocus();
    } else if (s.YearCode.compare(QLatin1String("99")) > 0) {
        f.cmdYR[1]->setFocus();
    } else if (const int year = vxc::yearOfFileCode(s.YearCode)) {
        // The button after the year's own.
        f.cmdYR[vxc::buttonOfYear(year) + 1]->setFocus();
    }
}

} // namespace

void FocusNextYearButton()
{
    const SharedState &s = S();
    MainView &f = Main();
    const int next = s.CurrentYearButton == vxc::ModelYearCount ? 1 : s.CurrentYearButton + 1;
    if (next >= 1 && next <= vxc::ModelYearCount)
        f.cmdYR[next]->setFocus();
}

void ShowNextPhoto()
{
    SharedState &s = S();
    MainView &f = Main();
    if (vxc::NothingShown()) {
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
    const CodeRun run = photosOfYearCode(s);
    if (run.first == 0)
        return;

    s.ErrorCode = QStringLiteral("ER012");
    try {
        s.PhotoDirPos = vxc::PhotoDirPosIn(s.PhotoFiles.view(1));
        // The entry after the cursor within the code's photos, else (past the end of the
        // list, or before the code's photos) its first photo. A pending skip passes over
        // one, which may take the search round to the same photo when it is the only one.
        const auto nextOfCode = [&run](int cursor) {
            return cursor >= run.first && cursor < run.last ? cursor + 1 : run.first;
        };
        int cursor = nextOfCode(s.PhotoIndex);
        if (s.SkipFirstMatch) {
            s.SkipFirstMatch = false;
            cursor = nextOfCode(cursor);
        }
        s.PhotoIndex = static_cast<int16_t>(cursor);
        ShowListedPhoto(cursor);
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
    const CodeRun run = photosOfYearCode(s);
    if (run.first == 0)
        return;

    s.ErrorCode = QStringLiteral("ER011");
    try {
        s.PhotoDirPos = vxc::PhotoDirPosIn(s.PhotoFiles.view(1));
        // The cursor's own entry when it carries the code, else the code's last photo: the
        // search down from a cursor after the code's photos, or round from the end of the
        // list, meets that one first.
        const int cursor
            = s.PhotoIndex >= run.first && s.PhotoIndex <= run.last ? s.PhotoIndex : run.last;
        s.PhotoIndex = static_cast<int16_t>(cursor);
        ShowListedPhoto(cursor);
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

QImage ReadListedPicture(int i)
{
    QImage picture;
    QString error;
    if (!vxp::loadPicture(S().PhotoFiles.value(i), &picture, &error))
        throw RuntimeError(error);
    return picture;
}

void ShowListedPhoto(int i, ListedPhotoShow how)
{
    SharedState &s = S();
    MainView &f = Main();
    const QString entry = s.PhotoFiles.value(i);
    const auto makeCurrent = [&] {
        if (s.ShowFileNames || how.fileNameAlways)
            f.txtFile->setText(vxc::PhotoFileNameOf(entry, s.PhotoDirPos));
        s.CurrentPhotoPath = entry;
    };
    QImage picture;
    try {
        picture = ReadListedPicture(i);
    } catch (const RuntimeError &) {
        if (how.nameUnreadable)
            makeCurrent();
        throw;
    }
    f.Image4->setPicture(picture);
    if (how.number)
        f.panPhoto->setCaption(s.PhotoNumbers.value(i));
    makeCurrent();
    if (how.showImage)
        f.Image4->show();
}
