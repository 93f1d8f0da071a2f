// The year text buttons and the text menus.
#include "main/form1.h"
#include "main/text_titles.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/item_table.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "viewers/txtForm.h"

#include <QAction>

#include <array>

namespace {

// Looks a document up with a directory listing: the name as the listing returns it, empty
// when there is no such file. A drive that cannot be read is a run-time error.
QString lookUp(const QString &path)
{
    bool ok = true;
    const QString name = vxp::DirListing().first(path, &ok);
    if (!ok)
        throw RuntimeError(QStringLiteral("Device unavailable: %1").arg(path));
    return name;
}

// The text menus: one fixed document each. The title goes over to the viewer in the
// entry's own way: through TextTitle, or as the viewer's caption before or after the
// document is loaded.
enum class TitleHandOff { TextTitle, CaptionBefore, CaptionAfter };
enum class TitlePrefix { Long, Short, None };

struct MenuText
{
    const char *file; // after DiscRoot
    TitlePrefix prefix;
    const char *title; // after the prefix
    const char *errorCode;
    TitleHandOff handOff;
};

using enum TitleHandOff;
using enum TitlePrefix;

constexpr MenuText BooksText {"\\RichText\\books.rtf", Long, "Books", "ER004", TextTitle};
constexpr MenuText CatalogsText {"\\richtext\\catalogs.rtf", Long, "Catalogs", "ER005", TextTitle};
constexpr std::array<MenuText, 5> MagazineTexts {{
    {"\\richtext\\magmi.rtf", Long, "Magazines", "ER008", TextTitle},
    {"\\richtext\\magmm.rtf", Long, "Magazines", "ER008", TextTitle},
    {"\\richtext\\magmmff.rtf", Long, "Magazines", "ER008", TextTitle},
    {"\\richtext\\mag4.rtf", Long, "Magazines", "ER008", TextTitle},
    {"\\richtext\\mag5.rtf", Long, "Magazines", "ER008", TextTitle},
}};
constexpr MenuText AdsListText {"\\RichText\\VexoraAdsList.rtf", Short,
                                "Vexora Advertising Checklist ", "ER004", CaptionBefore};
constexpr std::array<MenuText, 3> PressReleaseTexts {{
    {"\\richtext\\PRIntro.rtf", Long, "1964 Press Release", "ER030", TextTitle},
    {"\\richtext\\PRMarket.rtf", Long, "1964 Press Release", "ER030", TextTitle},
    {"\\richtext\\PROptions.rtf", Long, "1964 Press Release", "ER030", TextTitle},
}};
constexpr std::array<MenuText, 4> MiscellaneousTexts {{
    {"\\richtext\\stats.rtf", Long, "Statistics", "ER009", TextTitle},
    {"\\richtext\\glossary.rtf", Long, "Glossary", "ER009", TextTitle},
    {"\\richtext\\idVexora.rtf", Long, "Identification Guide", "ER009", TextTitle},
    {"\\richtext\\timeline.rtf", Long, "Timeline", "ER009", TextTitle},
}};
constexpr MenuText RegisterText {"\\RichText\\Register.rtf", None,
                                 "Zentrel Software Registration Form", "ER008", CaptionBefore};
constexpr MenuText WhatsNewText {"\\richtext\\whatsnew.rtf", Long, "What's New", "ER056",
                                 TextTitle};
constexpr MenuText IntroText {"\\RichText\\introduction.rtf", Long, "Introduction", "ER007",
                              CaptionAfter};
constexpr MenuText NoticeText {"\\richtext\\notice.rtf", Long, "Notice", "ER025", CaptionAfter};
constexpr MenuText CreditsText {"\\richtext\\credits.rtf", Long, "Credits", "ER010", CaptionBefore};
constexpr MenuText ContribText {"\\richtext\\contrib.rtf", Long, "Contributions", "ER053",
                                CaptionBefore};

// The row of a 1-based index, or nullptr outside the array.
template<std::size_t N> const MenuText *menuRow(const std::array<MenuText, N> &rows, int Index)
{
    if (Index < 1 || Index > int(N))
        return nullptr;
    return &rows[std::size_t(Index - 1)];
}

// The error branch of the openers: the viewer is not shown, the failure is reported.
void reportFailure(ErrorPending pending)
{
    DropUnshownTextViewer();
    ShowErrorMessage(pending);
}

void reportFailure(const QString &code)
{
    S().ErrorCode = code;
    reportFailure(ErrorPending::Yes);
}

// Opens a text menu's document in the viewer; a document that cannot be loaded is
// reported with the row's code.
void openMenuText(const MenuText *row)
{
    if (!row)
        return;
    SharedState &s = S();
    const QString prefix = row->prefix == Long ? LongTitlePrefix
        : row->prefix == Short                 ? ShortTitlePrefix
                                               : QString();
    const QString title = prefix + QLatin1String(row->title);
    try {
        s.TextFile = s.DiscRoot + QLatin1String(row->file);
        if (row->handOff == TextTitle)
            s.TextTitle = title;
        else if (row->handOff == CaptionBefore)
            Windows::get<txtForm>().setCaption(title);
        LoadTextViewer(s.TextFile);
        if (row->handOff == CaptionAfter)
            Windows::get<txtForm>().setCaption(title);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QLatin1String(row->errorCode));
    }
}

// The end of a look-up opener: a document the listing did not find is reported; else the
// name the listing returned is loaded from folder and the viewer is shown.
void openLookedUp(const QString &path, const QString &folder)
{
    SharedState &s = S();
    s.TextFile = lookUp(path);
    if (s.TextFile.isEmpty()) {
        reportFailure(ErrorPending::No);
        return;
    }
    s.TextFile = s.DiscRoot + folder + s.TextFile;
    LoadTextViewer(s.TextFile);
    ShowTextViewer();
}

// The options and colours texts of a year or of the Shelby: looked up, then shown.
struct YearText
{
    const char *errorCode;
    const char *shelbyFile; // the Shelby's file in the RichText folder
    const char *file2000; // after "a" and the year's last digit, in the RichText folder
    const char *folder1900; // the folder for the years of the 1900s
    const char *file1900; // after the year's last two digits
    const char *word; // ends the title
};

void openYearText(const QString &key, const YearText &text)
{
    SharedState &s = S();
    if (vxc::NothingShown(key))
        return;
    try {
        s.ErrorCode = QLatin1String(text.errorCode);
        const QString yy = key.mid(2, 2);
        const QString word = QLatin1String(text.word);
        QString path;
        if (vxc::IsItem(key, "SB")) {
            path = s.DiscRoot + QStringLiteral("\\RichText\\") + QLatin1String(text.shelbyFile);
            s.TextTitle = LongTitlePrefix + key + word;
        } else if (key.left(2) == QLatin1String("20")) {
            path = s.DiscRoot + QStringLiteral("\\RichText\\a") + key.mid(3, 1)
                + QLatin1String(text.file2000);
            s.TextTitle = ShortTitlePrefix + QStringLiteral("20") + yy + word;
        } else {
            path = s.DiscRoot + QLatin1String(text.folder1900) + yy + QLatin1String(text.file1900);
            s.TextTitle = LongTitlePrefix + QStringLiteral("19") + yy + word;
        }
        openLookedUp(path, QStringLiteral("\\RichText\\"));
    } catch (const RuntimeError &) {
        reportFailure(ErrorPending::Yes);
    }
}

} // namespace

void Form1::connectTextHandlers()
{
    connect(cmdDesc, &vxp::SSCommand::Click, this, &Form1::cmdDesc_Click);
    connect(cmdOptions, &vxp::SSCommand::Click, this, &Form1::cmdOptions_Click);
    connect(cmdColors, &vxp::SSCommand::Click, this, &Form1::cmdColors_Click);
    connect(cmdNostalgia, &vxp::SSCommand::Click, this, &Form1::cmdNostalgia_Click);

    connect(mnuBooks, &QAction::triggered, this, &Form1::mnuBooks_Click);
    connect(mnuCatalogs, &QAction::triggered, this, &Form1::mnuCatalogs_Click);
    for (int i = 1; i <= 5; ++i)
        connect(mnuMag[i], &QAction::triggered, this, [this, i] { mnuMag_Click(i); });
    connect(mnuAdsList, &QAction::triggered, this, &Form1::mnuAdsList_Click);
    for (int i = 1; i <= 3; ++i)
        connect(mnuPR[i], &QAction::triggered, this, [this, i] { mnuPR_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(mnuMisc[i], &QAction::triggered, this, [this, i] { mnuMisc_Click(i); });
    connect(mnuRegister, &QAction::triggered, this, &Form1::mnuRegister_Click);
    connect(mnuWhatsNew, &QAction::triggered, this, &Form1::mnuWhatsNew_Click);
    connect(mnuIntro, &QAction::triggered, this, &Form1::mnuIntro_Click);
    connect(mnuNotice, &QAction::triggered, this, &Form1::mnuNotice_Click);
    connect(mnuCredits, &QAction::triggered, this, &Form1::mnuCredits_Click);
    connect(mnuContrib, &QAction::triggered, this, &Form1::mnuContrib_Click);
}

// The year text buttons. Description, Colors and Options look their document up first;
// Nostalgia loads it straight away.

void Form1::cmdDesc_Click()
{
    SharedState &s = S();
    try {
        s.ErrorCode = QStringLiteral("ER002");
        const QString key = panYear->Caption();
        const QString yy = key.mid(2, 2);
        const QString d = key.mid(3, 1);
        QString path;
        QString caption; // empty while the title goes over through TextTitle
        if (vxc::NothingShown(key)) {
            path = s.DiscRoot + QStringLiteral("\\richtext\\Introduction.rtf");
            s.TextTitle = LongTitlePrefix + QStringLiteral("Introduction");
        } else if (const SpecialtyItem *item = vxc::ItemByCaption(key);
                   item && item->descriptionFile) {
            path = s.DiscRoot + QStringLiteral("\\richtext\\")
                + QLatin1String(item->descriptionFile);
            caption = LongTitlePrefix
                + (item->descriptionTitle ? QLatin1String(item->descriptionTitle) : key);
        } else if (key.left(2) == QLatin1String("20")) {
            path = s.DiscRoot + QStringLiteral("\\RichText\\") + QStringLiteral("a") + d
                + QStringLiteral("desc.rtf");
            s.TextTitle
                = ShortTitlePrefix + QStringLiteral("20") + yy + QStringLiteral(" Description");
        } else {
            path = s.DiscRoot + QStringLiteral("\\richtext\\") + yy + QStringLiteral("desc.rtf");
            caption = LongTitlePrefix + QStringLiteral("19") + yy + QStringLiteral(" Description");
        }
        s.TextFile = lookUp(path);
        if (!caption.isEmpty())
            Windows::get<txtForm>().setCaption(caption);
        if (s.TextFile.isEmpty()) {
            reportFailure(ErrorPending::No);
            return;
        }
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\") + s.TextFile;
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(ErrorPending::Yes);
    }
}

void Form1::cmdOptions_Click()
{
    openYearText(panYear->Caption(),
                 {"ER026", "sbopts.rtf", "OPTS.rtf", "\\richtext\\", "opts.rtf", " Options"});
}

void Form1::cmdColors_Click()
{
    openYearText(panYear->Caption(),
                 {"ER029", "sbcolors.rtf", "colors.rtf", "\\RichText\\", "colors.rtf", " Colors"});
}

void Form1::cmdNostalgia_Click()
{
    SharedState &s = S();
    try {
        const QString key = panYear->Caption();
        if (vxc::NothingShown(key))
            return;
        const QString yy = key.mid(2, 2);
        s.YearCode = yy;
        s.TextFile
            = s.DiscRoot + QStringLiteral("\\richtext\\nostalgia") + yy + QStringLiteral(".rtf");
        Windows::get<txtForm>().setCaption(ShortTitlePrefix + QStringLiteral("Nostalgia ")
                                           + key.left(4));
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER005"));
        vxp::setBusyPointer(false);
    }
}

// The text menus: each opens one fixed document, loading it straight away.

void Form1::mnuBooks_Click()
{
    openMenuText(&BooksText);
}

void Form1::mnuCatalogs_Click()
{
    openMenuText(&CatalogsText);
}

void Form1::mnuMag_Click(int Index)
{
    openMenuText(menuRow(MagazineTexts, Index));
}

void Form1::mnuAdsList_Click()
{
    openMenuText(&AdsListText);
}

void Form1::mnuPR_Click(int Index)
{
    openMenuText(menuRow(PressReleaseTexts, Index));
}

void Form1::mnuMisc_Click(int Index)
{
    openMenuText(menuRow(MiscellaneousTexts, Index));
}

void Form1::mnuRegister_Click()
{
    openMenuText(&RegisterText);
}

void Form1::mnuWhatsNew_Click()
{
    openMenuText(&WhatsNewText);
}

void Form1::mnuIntro_Click()
{
    openMenuText(&IntroText);
}

void Form1::mnuNotice_Click()
{
    openMenuText(&NoticeText);
}

void Form1::mnuCredits_Click()
{
    openMenuText(&CreditsText);
}

void Form1::mnuContrib_Click()
{
    openMenuText(&ContribText);
}
