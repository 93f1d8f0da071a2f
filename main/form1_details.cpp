// The details and statistics button: the details box of an item's photo, or the year's
// statistics and the specifications sheets in the text viewer.
#include "main/form1.h"
#include "main/text_titles.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/item_table.h"
#include "content/photo_details.h"
#include "content/photo_stepping.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "viewers/txtForm.h"

#include <cmath>
#include <limits>

namespace {

// The items whose photos have a details text: prefix + 2 x photo number + ".rtf", with
// one prefix for the photos 1 to 4 and another from photo 5 on.
struct DetailsItem
{
    const char *code;
    const char *prefixBelowFive;
    const char *prefixFromFive;
};

const DetailsItem DetailsItems[] = {
    {"PT", "pt00", "pt0"},  {"M1", "m100", "m10"},   {"GL", "glvd0", "glvd0"},
    {"VM", "vms0", "vms0"}, {"TF", "tfm00", "tfm0"}, {"TD", "tdm00", "tdm0"},
};

const DetailsItem *detailsItemFor(const QString &key)
{
    for (const DetailsItem &item : DetailsItems) {
        if (vxc::IsItem(key, item.code))
            return &item;
    }
    return nullptr;
}

// The viewer text of a selection: the full path to look up and the viewer's title. Both
// stay empty for a selection that has none (an item outside the tables).
struct ViewerText
{
    QString lookUp;
    QString title;
};

bool startsWithYear(const QString &key)
{
    if (key.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!key.at(i).isDigit() || key.at(i).unicode() > '9')
            return false;
    }
    return true;
}

ViewerText viewerTextFor(const QString &key, const QString &discRoot)
{
    if (vxc::IsItem(key, "M3"))
        return {discRoot + QStringLiteral("\\richtext\\m3stats.rtf"),
                LongTitlePrefix + key + QStringLiteral(" Specifications")};
    if (vxc::IsItem(key, "MS"))
        return {discRoot + QStringLiteral("\\richtext\\msstats.rtf"),
                LongTitlePrefix + key + QStringLiteral(" Specifications")};
    // Items reached only from the slide show have no statistics: they count as not found.
    if (!startsWithYear(key))
        return {};
    if (key.startsWith(QLatin1String("20")))
        return {discRoot + QStringLiteral("\\RichText\\") + QLatin1Char('a') + key.at(3)
                    + QStringLiteral("stats.rtf"),
                ShortTitlePrefix + QStringLiteral("20") + key.mid(2, 2)
                    + QStringLiteral(" Statistics")};
    return {discRoot + QStringLiteral("\\richtext\\") + key.mid(2, 2) + QStringLiteral("stats.rtf"),
            LongTitlePrefix + QStringLiteral("19") + key.mid(2, 2) + QStringLiteral(" Statistics")};
}

// Twice the photo number shown in panPhoto; a caption that is not a number, or one too
// large, fails like any other run-time error.
int twicePhotoNumber(const QString &caption, double *photoNumber)
{
    bool isNumber = false;
    const double k = caption.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(k))
        throw RuntimeError(QStringLiteral("Type mismatch"));
    const double n = std::nearbyint(2 * k);
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        throw RuntimeError(QStringLiteral("Overflow"));
    *photoNumber = k;
    return static_cast<int>(n);
}

} // namespace

void Form1::connectDetailsHandlers()
{
    connect(cmdStats, &vxp::SSCommand::Click, this, &Form1::cmdStats_Click);
}

void Form1::cmdStats_Click()
{
    SharedState &s = S();
    const QString key = panYear->Caption();
    if (vxc::NothingShown(key))
        return;
    bool viewerTouched = false;
    try {
        s.ErrorCode = QStringLiteral("ER027");
        FocusNextYearButton();
        // A second press closes the box.
        if (!rtbDetails->isHidden()) {
            rtbDetails->hide();
            return;
        }
        rtbDetails->raise();
        rtbDetails->resize(329, 106);
        vxc::PlaceDetailsBox();

        double k = 0;
        const int n = twicePhotoNumber(panPhoto->Caption(), &k);

        if (const DetailsItem *item = detailsItemFor(key)) {
            const char *prefix = k < 5 ? item->prefixBelowFive : item->prefixFromFive;
            s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\") + QLatin1String(prefix)
                + QString::number(n) + QStringLiteral(".rtf");
            QString error;
            if (!rtbDetails->setFileName(s.TextFile, &error))
                throw RuntimeError(error);
            rtbDetails->show();
            return;
        }

        const ViewerText text = viewerTextFor(key, s.DiscRoot);
        s.TextFile.clear();
        if (!text.lookUp.isEmpty()) {
            bool listed = true;
            s.TextFile = vxp::DirListing().first(text.lookUp, &listed);
            if (!listed)
                throw RuntimeError(QStringLiteral("Device unavailable"));
            s.TextTitle = text.title;
        }
        if (s.TextFile.isEmpty()) {
            ShowErrorMessage();
            return;
        }
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\") + s.TextFile;

        viewerTouched = true;
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        if (viewerTouched)
            DropUnshownTextViewer();
        ShowErrorMessage(ErrorPending::Yes);
    }
}
