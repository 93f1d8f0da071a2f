// The year text buttons and the text menus.
#include "main/form1.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "viewers/txtForm.h"

#include <QAction>

#include <array>

namespace {

// The starts of the viewer's titles: seven blanks after the name, or five.
const QString LongPrefix = QStringLiteral("The Vexora Compendra       ");
const QString ShortPrefix = QStringLiteral("The Vexora Compendra     ");

// Description texts of the specialty items that have one of their own.
struct ItemDescription
{
    const char *key;
    const char *file;
    const char *title; // nullptr: the key itself
};

constexpr std::array<ItemDescription, 9> ItemDescriptions {{
    {"Vexora Postage Stamps ", "stamps.rtf", nullptr},
    {"Vexora Calendars ", "carstuff.rtf", nullptr},
    {"Franklin Mint Collector Knives ", "knives.rtf", nullptr},
    {"Franklin Mint Collector Plates ", "plates.rtf", nullptr},
    {"Franklin Mint Die Cast Models ", "franklin.rtf", nullptr},
    {"Danbury Mint Die Cast Models ", "danbury.rtf", nullptr},
    {"The Vexora Monopoly Game ", "monopoly.rtf", nullptr},
    {"Vexora Metal Signs ", "desperat.rtf", nullptr},
    {"Early Vexora Prototypes ", "ptdesc.rtf", "Early Vexora Prototypes Description "},
}};

const ItemDescription *itemDescription(const QString &key)
{
    for (const ItemDescription &item : ItemDescriptions) {
        if (key == QLatin1String(item.key))
            return &item;
    }
    return nullptr;
}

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

// The rows of the menu arrays: file after DiscRoot, title.
struct MenuText
{
    const char *file;
    const char *title;
};

constexpr std::array<MenuText, 5> MagazineTexts {{
    {"\\richtext\\magmi.rtf", "Magazines"},
    {"\\richtext\\magmm.rtf", "Magazines"},
    {"\\richtext\\magmmff.rtf", "Magazines"},
    {"\\richtext\\mag4.rtf", "Magazines"},
    {"\\richtext\\mag5.rtf", "Magazines"},
}};

constexpr std::array<MenuText, 3> PressReleaseTexts {{
    {"\\richtext\\PRIntro.rtf", "1964 Press Release"},
    {"\\richtext\\PRMarket.rtf", "1964 Press Release"},
    {"\\richtext\\PROptions.rtf", "1964 Press Release"},
}};

constexpr std::array<MenuText, 4> MiscellaneousTexts {{
    {"\\richtext\\stats.rtf", "Statistics"},
    {"\\richtext\\glossary.rtf", "Glossary"},
    {"\\richtext\\idVexora.rtf", "Identification Guide"},
    {"\\richtext\\timeline.rtf", "Timeline"},
}};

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
    if (key == QLatin1String("panYear"))
        return;
    try {
        s.ErrorCode = QLatin1String(text.errorCode);
        const QString yy = key.mid(2, 2);
        const QString word = QLatin1String(text.word);
        QString path;
        if (key == QLatin1String("The Classic Shelby ")) {
            path = s.DiscRoot + QStringLiteral("\\RichText\\") + QLatin1String(text.shelbyFile);
            s.TextTitle = LongPrefix + key + word;
        } else if (key.left(2) == QLatin1String("20")) {
            path = s.DiscRoot + QStringLiteral("\\RichText\\a") + key.mid(3, 1)
                + QLatin1String(text.file2000);
            s.TextTitle = ShortPrefix + QStringLiteral("20") + yy + word;
        } else {
            path = s.DiscRoot + QLatin1String(text.folder1900) + yy + QLatin1String(text.file1900);
            s.TextTitle = LongPrefix + QStringLiteral("19") + yy + word;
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
        if (key == QLatin1String("panYear")) {
            path = s.DiscRoot + QStringLiteral("\\richtext\\Introduction.rtf");
            s.TextTitle = LongPrefix + QStringLiteral("Introduction");
        } else if (const ItemDescription *item = itemDescription(key)) {
            path = s.DiscRoot + QStringLiteral("\\richtext\\") + QLatin1String(item->file);
            caption = LongPrefix + (item->title ? QLatin1String(item->title) : key);
        } else if (key.left(2) == QLatin1String("20")) {
            path = s.DiscRoot + QStringLiteral("\\RichText\\") + QStringLiteral("a") + d
                + QStringLiteral("desc.rtf");
            s.TextTitle = ShortPrefix + QStringLiteral("20") + yy + QStringLiteral(" Description");
        } else {
            path = s.DiscRoot + QStringLiteral("\\richtext\\") + yy + QStringLiteral("desc.rtf");
            caption = LongPrefix + QStringLiteral("19") + yy + QStringLiteral(" Description");
        }
        s.TextFile = lookUp(path);
        if (!caption.isEmpty())
            App::instance().txtform().setCaption(caption);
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
        if (key == QLatin1String("panYear"))
            return;
        const QString yy = key.mid(2, 2);
        s.YearCode = yy;
        s.TextFile
            = s.DiscRoot + QStringLiteral("\\richtext\\nostalgia") + yy + QStringLiteral(".rtf");
        App::instance().txtform().setCaption(ShortPrefix + QStringLiteral("Nostalgia ")
                                             + key.left(4));
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER005"));
        vxp::SetBusyPointer(false);
    }
}

// The text menus: each opens one fixed document, loading it straight away.

void Form1::mnuBooks_Click()
{
    SharedState &s = S();
    try {
        s.TextFile = s.DiscRoot + QStringLiteral("\\RichText\\books.rtf");
        s.TextTitle = LongPrefix + QStringLiteral("Books");
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER004"));
    }
}

void Form1::mnuCatalogs_Click()
{
    SharedState &s = S();
    try {
        s.TextTitle = LongPrefix + QStringLiteral("Catalogs");
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\catalogs.rtf");
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER005"));
    }
}

void Form1::mnuMag_Click(int Index)
{
    SharedState &s = S();
    const MenuText *row = menuRow(MagazineTexts, Index);
    if (!row)
        return;
    try {
        s.TextFile = s.DiscRoot + QLatin1String(row->file);
        s.TextTitle = LongPrefix + QLatin1String(row->title);
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER008"));
    }
}

void Form1::mnuAdsList_Click()
{
    SharedState &s = S();
    try {
        s.TextFile = s.DiscRoot + QStringLiteral("\\RichText\\VexoraAdsList.rtf");
        App::instance().txtform().setCaption(ShortPrefix
                                             + QStringLiteral("Vexora Advertising Checklist "));
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER004"));
    }
}

void Form1::mnuPR_Click(int Index)
{
    SharedState &s = S();
    const MenuText *row = menuRow(PressReleaseTexts, Index);
    if (!row)
        return;
    try {
        s.TextFile = s.DiscRoot + QLatin1String(row->file);
        s.TextTitle = LongPrefix + QLatin1String(row->title);
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER030"));
    }
}

void Form1::mnuMisc_Click(int Index)
{
    SharedState &s = S();
    const MenuText *row = menuRow(MiscellaneousTexts, Index);
    if (!row)
        return;
    try {
        s.TextTitle = LongPrefix + QLatin1String(row->title);
        s.TextFile = s.DiscRoot + QLatin1String(row->file);
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER009"));
    }
}

void Form1::mnuRegister_Click()
{
    SharedState &s = S();
    try {
        s.TextFile = s.DiscRoot + QStringLiteral("\\RichText\\Register.rtf");
        App::instance().txtform().setCaption(QStringLiteral("Zentrel Software Registration Form"));
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER008"));
    }
}

void Form1::mnuWhatsNew_Click()
{
    SharedState &s = S();
    try {
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\whatsnew.rtf");
        s.TextTitle = LongPrefix + QStringLiteral("What's New");
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER056"));
    }
}

void Form1::mnuIntro_Click()
{
    SharedState &s = S();
    try {
        s.TextFile = s.DiscRoot + QStringLiteral("\\RichText\\introduction.rtf");
        LoadTextViewer(s.TextFile);
        App::instance().txtform().setCaption(LongPrefix + QStringLiteral("Introduction"));
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER007"));
    }
}

void Form1::mnuNotice_Click()
{
    SharedState &s = S();
    try {
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\notice.rtf");
        LoadTextViewer(s.TextFile);
        App::instance().txtform().setCaption(LongPrefix + QStringLiteral("Notice"));
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER025"));
    }
}

void Form1::mnuCredits_Click()
{
    SharedState &s = S();
    try {
        App::instance().txtform().setCaption(LongPrefix + QStringLiteral("Credits"));
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\credits.rtf");
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER010"));
    }
}

void Form1::mnuContrib_Click()
{
    SharedState &s = S();
    try {
        App::instance().txtform().setCaption(LongPrefix + QStringLiteral("Contributions"));
        s.TextFile = s.DiscRoot + QStringLiteral("\\richtext\\contrib.rtf");
        LoadTextViewer(s.TextFile);
        ShowTextViewer();
    } catch (const RuntimeError &) {
        reportFailure(QStringLiteral("ER053"));
    }
}
