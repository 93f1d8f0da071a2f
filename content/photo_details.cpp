#include "content/photo_details.h"

#include "content/app.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"

namespace {

// The details text of a photo: its file name, cut before the first ".", in the RichText
// folder of the content root. Only the name after the photo folder is cut, so a root
// whose path holds a "." keeps it.
QString detailsFileOf(const QString &photoPath, const QString &discRoot)
{
    const int dirPos = vxc::PhotoDirPosIn(photoPath);
    QString name = dirPos > 0 ? photoPath.mid(dirPos + 8) : QString();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return discRoot + QStringLiteral("\\RichText\\") + name + QStringLiteral(".rtf");
}

void loadDetailsOfEntry(int entry)
{
    SharedState &s = S();
    MainView &f = Main();
    s.TextFile = detailsFileOf(s.PhotoFiles.value(entry), s.DiscRoot);
    QString error;
    if (!f.rtbDetails->setFileName(s.TextFile, &error))
        throw RuntimeError(error);
    vxc::PlaceDetailsBox();
}

} // namespace

void LoadPhotoDetails()
{
    loadDetailsOfEntry(S().PhotoIndex);
}

void LoadPhotoDetailsAfterStepBack()
{
    loadDetailsOfEntry(S().PhotoIndex + 1);
}

void vxc::PlaceDetailsBox()
{
    MainView &f = Main();
    f.rtbDetails->move(f.cmdAd->x() + f.cmdAd->width() - f.rtbDetails->width() - 10,
                       f.Image4->y() + 9);
}
