/*
 * Builds the fixed rich-text documents that the disc's menus open and writes each one under the
 * RichText folder of the disc tree. Each local builder assembles an RtfDocument in reading order
 * through its title, paragraph, heading, list and table calls. save then turns the document into
 * RTF bytes and hands them to OutputTree::writeFile. Generated cells such as catalogue rows,
 * names, headlines and events come from Dice objects with fixed seeds, together with factsFor and
 * Storyteller. writeMenuTexts is the only entry point, and it fixes every file name and every
 * seed.
 */
#include "texts.h"

#include "catalog.h"
#include "output.h"
#include "prose.h"
#include "rtf.h"

// The fixed documents of the menus: introduction, literature lists, advertising checklist,
// press releases, engines, glossary, identification guide, timeline, registration form,
// notices, credits and the screen-saver help.
namespace demo {

namespace {

// The trailing slash lets save append the file name directly, and OutputTree creates the folder on
// the first write.
const QString Folder = QStringLiteral("RichText/");
// Each call site indexes this list with dice.below(12), which yields 0 to 11, so the list must
// keep exactly twelve entries.
const QStringList Months = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// The result of writeFile is dropped here, so a failed write shows only as the tree's first
// recorded error; check disc.ok() after writeMenuTexts returns.
void save(OutputTree &disc, const QString &name, const RtfDocument &doc)
{
    disc.writeFile(Folder + name, doc.toRtf());
}

RtfDocument introduction()
{
    // The constructor arguments set the base font family and size for the body text; the title's
    // colour and size are passed on their own.
    RtfDocument doc(RtfDocument::Times, 11);
    doc.title(QStringLiteral("The Vexora Compendra"), RtfDocument::DarkRed, 24);
    doc.subtitle(QStringLiteral("An illustrated reference to every Vexora, 1967 to 2001"));
    doc.heading(QStringLiteral("Welcome"));
    // Spans written as **x**, __x__ and {cN:x} are handed to RtfDocument unchanged, so the RTF
    // formatting depends on how it reads this inline markup.
    doc.paragraph(
        QStringLiteral("Welcome to **The Vexora Compendra**, the complete multimedia guide to one "
                       "of the best loved sporting cars ever built. Thirty-five model years are "
                       "here, each with its photos, its description, the colours and options it "
                       "was sold with, its statistics and a look back at the times in which it "
                       "was new."),
        RtfDocument::Justify);
    // This single Storyteller, built from the 1967 facts with seed 1967, also supplies the closing
    // collector paragraph near the end of this document.
    Storyteller story(factsFor(1967), 1967);
    doc.paragraph(story.paragraph(Topic::Introduction, 4), RtfDocument::Justify);
    doc.heading(QStringLiteral("Getting around"));
    doc.bullets({
        "Click a **year button** along the bottom of the window to show that year's first "
        "photo. Press the {c2:Space} bar to go on to the next year.",
        "Use the **arrow keys** or the spin button to step through the photos of a year.",
        "The buttons above the photo open the {c1:Description}, {c1:Options}, "
        "{c1:Statistics}, {c1:Colors} and {c1:Nostalgia} texts, and lay the script logo, "
        "the emblem and the clip art over the photo.",
        "**Advertisement** shows the year's magazine advertisement over the whole screen; "
        "double-click it to see the whole page.",
        "Click the photo itself to step through the years and the collectibles.",
        "Right-click the photo to choose photos for the screen saver.",
    });
    doc.heading(QStringLiteral("The menus"));
    doc.paragraph(
        QStringLiteral("The __File__ menu copies the photos and movies to your hard drive, "
                       "installs the screen saver and prints a booklet of the years you choose. "
                       "__Vexora Stuff__ shows die-cast models, metal signs and postage stamps. "
                       "__Sound Effects__ plays twenty-nine car and traffic sounds, and "
                       "__Movies__ plays five short films."),
        RtfDocument::Justify);
    // The first row is the header, and the second argument gives one width per column in the units
    // RtfDocument uses.
    doc.table({{"Menu", "What you find there"},
               {"File", "Copy to hard drive, screen saver, printing, exit"},
               {"Vexora Stuff", "Collectibles: models, signs, stamps"},
               {"Miscellaneous", "Advertising checklist, timeline"},
               {"Sound Effects", "Twenty-nine sounds"},
               {"Movies", "Five short films"},
               {"Help", "Introduction, registration, notice, credits, about"}},
              {2200, 5000});
    doc.heading(QStringLiteral("Hints"));
    doc.numbered({
        "Copy the photos to your hard drive for the fastest browsing.",
        "The slide show shows every photo in turn; press Stop to go to the photo on screen.",
        "Any text can be printed from its window.",
        "If the movies do not play, install the video software from the File menu.",
    });
    doc.paragraph(story.paragraph(Topic::Collector, 5), RtfDocument::Justify);
    doc.paragraph(QStringLiteral("{c4:__Enjoy the ride!__}"), RtfDocument::Centre);
    return doc;
}

// Builds one of two table layouts, chosen by magazine. For a magazine list with count 18, the
// result is a header plus 18 rows with issue years 1967 to 1984 in order, a random month and a
// page number from 10 to 129. For a book list, the publication year is 1975 plus below(26), which
// gives 1975 to 2000, and the page count runs from 96 to 395.
RtfDocument literature(const QString &title, const QString &intro, quint32 seed, int count,
                       bool magazine)
{
    // Braced-list elements are evaluated left to right, so the dice draws happen in cell order.
    // Adding, removing or reordering a drawn cell changes every later value in the list.
    Dice dice(seed);
    RtfDocument doc;
    doc.title(title);
    doc.paragraph(intro, RtfDocument::Justify);
    QList<QStringList> rows;
    if (magazine) {
        rows.append({"Issue", "Article", "Page"});
        for (int i = 0; i < count; ++i) {
            // dice.below(2) gives 0 or 1, so about half of the articles are headed as road tests.
            rows.append({QStringLiteral("%1 %2").arg(Months[dice.below(12)]).arg(1967 + i),
                         QStringLiteral("%1 %2").arg(dice.below(2) ? "Road test:" : "Feature:",
                                                     bookTitle(dice)),
                         QString::number(10 + dice.below(120))});
        }
        doc.table(rows, {2000, 4200, 800});
    } else {
        rows.append({"Title", "Author", "Year", "Pages"});
        for (int i = 0; i < count; ++i) {
            rows.append({bookTitle(dice), personName(dice), QString::number(1975 + dice.below(26)),
                         QString::number(96 + dice.below(300))});
        }
        doc.table(rows, {3400, 2000, 800, 800});
    }
    return doc;
}

RtfDocument advertisingChecklist()
{
    // The fixed seed keeps the number of rows per year and their contents the same on every run.
    Dice dice(4242);
    RtfDocument doc;
    doc.title(QStringLiteral("Vexora Advertising Checklist"));
    doc.paragraph(QStringLiteral("Tick the advertisements in your collection. Each year's "
                                 "advertisement on this disc is marked with a "
                                 "{c5:**\u2022**}."));
    QList<QStringList> rows {{"Year", "Magazine", "Issue", "Headline", "Have"}};
    for (const ModelYear &y : modelYears()) {
        // Each model year gets one, two or three rows.
        const int ads = 1 + dice.below(3);
        for (int i = 0; i < ads; ++i) {
            // Only a year's first row can carry the on-disc mark, and UnreleasedAdvertisementYear
            // never does. writeAdvertisements skips that same year, so the checklist matches the
            // images that are actually written.
            const bool onDisc = i == 0 && y.year != UnreleasedAdvertisementYear;
            rows.append(
                {QString::number(y.year),
                 dice.below(2) ? QStringLiteral("Road Monthly") : QStringLiteral("Motor Digest"),
                 Months[dice.below(12)],
                 (onDisc ? QStringLiteral("{c5:**\u2022**} ") : QString())
                     + factsFor(y.year).slogan,
                 QStringLiteral("[  ]")});
        }
    }
    doc.table(rows, {700, 1500, 1200, 3600, 700});
    return doc;
}

// All three press releases share the dateline, the layout and the 1967 facts. Only the topic in
// the title and the seed that drives the four Storyteller paragraphs differ between them.
RtfDocument pressRelease(const QString &topic, quint32 seed)
{
    Storyteller story(factsFor(1967), seed);
    RtfDocument doc(RtfDocument::Courier, 10);
    doc.paragraph(QStringLiteral("**FOR IMMEDIATE RELEASE**"));
    doc.paragraph(QStringLiteral("Detroit, September 1964"));
    // The title comes after the release line and the dateline, so those two lines print above it.
    doc.title(QStringLiteral("1964 Press Release: ") + topic, RtfDocument::Default, 16);
    for (Topic t : {Topic::Introduction, Topic::Styling, Topic::Engine, Topic::Road})
        doc.paragraph(story.paragraph(t, 4));
    doc.paragraph(QStringLiteral("# # #"), RtfDocument::Centre);
    return doc;
}

// Writes one row for each engine of each model year, so a year with no engines adds no row and a
// year with three engines adds three.
RtfDocument engines()
{
    RtfDocument doc;
    doc.title(QStringLiteral("Vexora Engines"));
    QList<QStringList> rows {{"Year", "Engine", "Cu. in.", "HP", "Installed"}};
    for (const ModelYear &y : modelYears()) {
        for (const EngineFact &e : factsFor(y.year).engines) {
            rows.append({QString::number(y.year), e.name, QString::number(e.displacement),
                         QString::number(e.horsepower), grouped(e.installations)});
        }
    }
    doc.table(rows, {800, 3000, 900, 700, 1200});
    return doc;
}

RtfDocument glossary()
{
    // The entries appear in the order written here, and RtfDocument does no sorting.
    const QList<QStringList> terms = {
        {"Build sheet",
         "The factory's list of the options of one car, often found under the "
         "seat or behind a door panel."},
        {"Cowl tag", "A small plate on the cowl that records paint, trim and build date."},
        {"Hugger", "A nickname for the car, from its low stance and its grip on the road."},
        {"Net horsepower", "Power measured with all accessories and the exhaust in place."},
        {"Numbers matching", "A car whose engine and gearbox are the ones it was built with."},
        {"Pace car", "A car that leads the field at the start of a race; replicas were sold."},
        {"RPO", "Regular Production Option: an option code listed in the order guide."},
        {"Trim tag", "See __Cowl tag__."},
        {"VIN",
         "Vehicle Identification Number, stamped on a plate visible through the "
         "windshield."},
    };
    RtfDocument doc;
    doc.title(QStringLiteral("Vexora Glossary"));
    for (const QStringList &t : terms)
        doc.paragraph(QStringLiteral("{c2:**%1**}\t%2").arg(t[0], t[1]));
    return doc;
}

RtfDocument identificationGuide()
{
    RtfDocument doc;
    doc.title(QStringLiteral("Vexora Identification Guide"));
    doc.paragraph(QStringLiteral("The Vehicle Identification Number tells the model year, the "
                                 "assembly plant and the sequence number of each car."));
    // The Example column describes one VIN position by position.
    doc.table({{"Position", "Meaning", "Example"},
               {"1", "Division", "1"},
               {"2-3", "Series", "24"},
               {"4-5", "Body style", "37 (Sport Coupe)"},
               {"6", "Model year", "7 (1967)"},
               {"7", "Assembly plant", "H (Harlow Bay)"},
               {"8-13", "Sequence number", "100001"}},
              {1300, 2800, 2600});
    doc.heading(QStringLiteral("Telling the years apart"));
    doc.bullets({"**1967**: vent windows in the doors, no side marker lamps.",
                 "**1968**: side marker lamps added, vent windows gone.",
                 "**1969**: sharper body lines and a new grille.",
                 "**1970-1981**: the long second generation, with larger bumpers from 1974.",
                 "**1982-1992**: the third generation, with a glass hatch.",
                 "**1993-2001**: the fourth generation, with composite panels."});
    return doc;
}

RtfDocument timeline()
{
    // The seed only decides which years get the pace-car sentence.
    Dice dice(1964);
    RtfDocument doc;
    doc.title(QStringLiteral("Vexora Timeline"));
    QList<QStringList> rows {{"Year", "Event"}};
    // The three years before production are fixed rows placed ahead of the per-year loop.
    rows.append(QStringList {"1964", "The design studio begins work on a new sporting car."});
    rows.append(QStringList {"1965", "The name Vexora is chosen from a list of two thousand."});
    rows.append(QStringList {"1966", "The first Vexora is shown to the press."});
    for (const ModelYear &y : modelYears()) {
        const YearFacts f = factsFor(y.year);
        QString event = QStringLiteral("%1 cars built at %2.").arg(grouped(f.production), f.plant);
        // These years are where the second, third and fourth generations start, the same
        // boundaries used in the identification guide's bullets.
        if (y.year == 1970 || y.year == 1982 || y.year == 1993)
            event.prepend(QStringLiteral("**The %1 begins.** ").arg(f.generation));
        // below(3) is 0 for about one year in three.
        if (dice.below(3) == 0)
            event += QStringLiteral(" A Vexora paces the big race.");
        rows.append({QString::number(y.year), event});
    }
    doc.table(rows, {900, 6000});
    return doc;
}

RtfDocument registrationForm()
{
    RtfDocument doc;
    doc.title(QStringLiteral("Zentrel Software Registration Form"), RtfDocument::Navy, 18);
    doc.paragraph(QStringLiteral("Please print this form, fill it in and mail it to us. "
                                 "Registered users hear first about new editions."),
                  RtfDocument::Centre);
    // A run of 40 underscores serves as the blank line to write on, both after each field and
    // after the model-year question.
    const QString line = QString(40, QLatin1Char('_'));
    for (const char *field :
         {"Name", "Address", "City", "State / Province", "Postal code", "Country", "E-mail"}) {
        // The label is bold and followed by a tab, so the blanks line up at the document's tab
        // stop.
        doc.paragraph(QStringLiteral("**%1:**\t%2").arg(QLatin1String(field), line));
    }
    doc.heading(QStringLiteral("About you"));
    doc.table({{"Question", "Yes", "No"},
               {"Do you own a Vexora?", "[  ]", "[  ]"},
               {"Do you belong to a Vexora club?", "[  ]", "[  ]"},
               {"Would you like our catalogue?", "[  ]", "[  ]"}},
              {4600, 900, 900});
    doc.paragraph(QStringLiteral("Which model years do you own?  %1").arg(line));
    doc.rule();
    doc.paragraph(QStringLiteral("{c4:Zentrel Software, 410 Quarry Lane, Stanmere}"),
                  RtfDocument::Centre);
    return doc;
}

// Used only for the "What's New" page: a title, an introduction and one bullet per item.
RtfDocument simpleList(const QString &title, const QString &intro, const QStringList &items)
{
    RtfDocument doc;
    doc.title(title);
    doc.paragraph(intro, RtfDocument::Justify);
    doc.bullets(items);
    return doc;
}

RtfDocument notice()
{
    RtfDocument doc;
    doc.title(QStringLiteral("Notice"));
    doc.paragraph(
        QStringLiteral("The Vexora Compendra {c1:\u00a9} 2001 Zentrel Software. All rights "
                       "reserved. Vexora and the names of its models are used for reference "
                       "only; this product is not endorsed by the maker of the car."),
        RtfDocument::Justify);
    doc.paragraph(
        QStringLiteral("The photos, texts, sounds and movies on this disc may not be copied, "
                       "sold or published without written permission. Prices, production "
                       "figures and specifications are given as found in period sources and "
                       "may contain errors; corrections are welcome."),
        RtfDocument::Justify);
    doc.paragraph(QStringLiteral("__Caf\u00e9 racers, collectors and enthusiasts__ \u2014 "
                                 "thank you for your support."));
    return doc;
}

// Draws one random name for each role, in role order, from a fixed seed. The credits use seed 51
// and the contributions use seed 52, so the two lists differ.
RtfDocument people(const QString &title, const QString &intro, quint32 seed,
                   const QStringList &roles)
{
    Dice dice(seed);
    RtfDocument doc;
    doc.title(title);
    doc.paragraph(intro, RtfDocument::Centre);
    QList<QStringList> rows {{"Role", "Name"}};
    for (const QString &role : roles)
        rows.append({role, personName(dice)});
    doc.table(rows, {3000, 3400});
    return doc;
}

RtfDocument screenSaverHelp()
{
    RtfDocument doc;
    doc.title(QStringLiteral("Install Screen Saver Help"));
    doc.paragraph(QStringLiteral("The Vexora Compendra screen saver shows the Vexora photos "
                                 "one after the other while your computer is idle."));
    doc.numbered({"Choose **All Photos** to show every photo, or **Selected Photos** to show "
                  "only the photos you chose (right-click the photo in the main window to "
                  "choose them).",
                  "Set the delay between photos with the arrows.",
                  "Click **Install**. If the photos are not on your hard drive yet, you are "
                  "offered to copy them first.",
                  "Activate the screen saver in the Display settings of your computer."});
    doc.paragraph(QStringLiteral("{c1:Tip:} copying the photos to the hard drive makes the "
                                 "screen saver independent of the CD-ROM."));
    return doc;
}

} // namespace

void writeMenuTexts(OutputTree &disc)
{
    save(disc, QStringLiteral("introduction.rtf"), introduction());
    // The books use seed 11 and 24 rows. The catalogs use seed 12 and 35 magazine-style rows, so
    // their issue years run from 1967 to 2001.
    save(disc, QStringLiteral("books.rtf"),
         literature(QStringLiteral("Vexora Books"),
                    QStringLiteral("Books about the Vexora, its history and its restoration."), 11,
                    24, false));
    save(disc, QStringLiteral("catalogs.rtf"),
         literature(QStringLiteral("Vexora Catalogs"),
                    QStringLiteral("Dealer catalogs and brochures, year by year."), 12, 35, true));
    // Each pair holds the output file name and the magazine title. The title appears both as the
    // document title and, underlined, in the introduction.
    const QList<std::pair<const char *, const char *>> magazines = {
        {"magmi.rtf", "Vexora Illustrated"},
        {"magmm.rtf", "Vexora Monthly"},
        {"magmmff.rtf", "Muscle Vexora and Fast Fords"},
        {"mag4.rtf", "Vexora & Fords"},
        {"mag5.rtf", "5.0 Vexora"},
    };
    // The post-increment gives the five magazines seeds 20, 21, 22, 23 and 24 in list order. Each
    // has 18 rows, covering issues from 1967 to 1984.
    quint32 seed = 20;
    for (const auto &[file, name] : magazines) {
        save(disc, QLatin1String(file),
             literature(
                 QLatin1String(name),
                 QStringLiteral("Articles about the Vexora in __%1__.").arg(QLatin1String(name)),
                 seed++, 18, true));
    }
    save(disc, QStringLiteral("VexoraAdsList.rtf"), advertisingChecklist());
    // The seeds 31, 32 and 33 are what make the three releases' paragraphs differ.
    save(disc, QStringLiteral("PRIntro.rtf"), pressRelease(QStringLiteral("Introduction"), 31));
    save(disc, QStringLiteral("PRMarket.rtf"), pressRelease(QStringLiteral("Market"), 32));
    save(disc, QStringLiteral("PROptions.rtf"), pressRelease(QStringLiteral("Options"), 33));
    save(disc, QStringLiteral("stats.rtf"), engines());
    save(disc, QStringLiteral("glossary.rtf"), glossary());
    save(disc, QStringLiteral("idVexora.rtf"), identificationGuide());
    save(disc, QStringLiteral("timeline.rtf"), timeline());
    save(disc, QStringLiteral("Register.rtf"), registrationForm());
    save(disc, QStringLiteral("whatsnew.rtf"),
         simpleList(QStringLiteral("What's New"),
                    QStringLiteral("New in this edition of The Vexora Compendra:"),
                    {"Photos of the 2000 and 2001 models.",
                     "The Vexora Stuff menu with die-cast models, signs and stamps.",
                     "Twenty-nine sound effects.", "A screen saver with your own play list.",
                     "Booklet printing by year."}));
    save(disc, QStringLiteral("notice.rtf"), notice());
    save(disc, QStringLiteral("credits.rtf"),
         people(QStringLiteral("Credits"), QStringLiteral("The Vexora Compendra was made by:"), 51,
                {"Producer", "Programming", "Photography", "Research", "Text", "Sound", "Movies",
                 "Testing"}));
    save(disc, QStringLiteral("contrib.rtf"),
         people(QStringLiteral("Contributions"),
                QStringLiteral("Photos and material were kindly lent by these owners:"), 52,
                {"1967 Convertible", "1969 Pace Car", "1970 Sport Coupe", "1978 Z Coupe",
                 "1985 Sport Coupe", "1993 Anniversary Edition", "Metal signs", "Stamps"}));
    save(disc, QStringLiteral("sshelp.rtf"), screenSaverHelp());
}

} // namespace demo
