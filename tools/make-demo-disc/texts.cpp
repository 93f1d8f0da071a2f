/*
 * Writes the disc's RTF texts under RichText/. Each model year gets a description, colour, option,
 * statistics and nostalgia document; each specialty item gets a description and per-photo detail
 * texts; a few special models get spec, colour and option sheets. Each document function builds an
 * RtfDocument from a YearFacts or SpecialtyItem. It takes its variations from a Dice or
 * Storyteller seeded by the year, photo number or item code, so every run writes the same texts.
 * The draws within one document share one sequence, so adding, removing or reordering any draw
 * changes every later choice in that document.
 */
#include "texts.h"

#include "catalog.h"
#include "output.h"
#include "prose.h"
#include "rtf.h"

#include <QLocale>

namespace demo {

namespace {

const QString Folder = QStringLiteral("RichText/");

void save(OutputTree &disc, const QString &name, const RtfDocument &doc)
{
    disc.writeFile(Folder + name, doc.toRtf());
}

// Some years get a long description (three pages or more), the others one to two pages.
bool hasLongDescription(int year)
{
    // 1968 and 1971 get the long form, 1969 and 1970 the short one, and 1967 is named explicitly.
    return year % 3 == 0 || year == 1967 || year == 2001;
}

// {year} and {next} are replaced with the model year and the following year before use.
const QStringList MonthEvents = {
    "The first {year} cars reach the dealers, and showroom traffic is the best in years.",
    "The press preview at the test track draws more than two hundred writers.",
    "A {year} Vexora wins its class at the first road race of the season.",
    "The plant adds a second shift to keep up with orders.",
    "A new paint colour is added to the order guide in the middle of the year.",
    "Dealers receive the first cars with the special performance package.",
    "A {year} convertible is chosen as the official car of a summer festival.",
    "Production passes the halfway mark, a month ahead of plan.",
    "A short parts shortage holds up the line for a week.",
    "Magazine road tests appear on the newsstands, nearly all of them favourable.",
    "The last {year} cars are built and the line is retooled for {next}.",
    "The {next} models are shown to the dealers at a meeting in the autumn.",
    "A club of early owners holds its first meeting with forty cars.",
    "A price increase of fifty dollars takes effect on all models.",
};

const QStringList PressQuotes = {
    "It goes, it stops and it turns, and it looks good doing all three.",
    "The best-balanced car of its kind that we have driven this year.",
    "A car for people who still think driving is fun.",
    "We handed the keys back with regret.",
    "Quick, quiet when it needs to be, and loud when you want it to be.",
    "The interior is finally as good as the engine.",
};

RtfDocument description(const ModelYear &y, const YearFacts &f)
{
    // The seed for 1969 is 1969 * 31 + 1 = 61040. The dice belong to the storyteller, so
    // paragraphs and direct dice draws share one sequence.
    Storyteller story(f, quint32(y.year) * 31u + 1u);
    Dice &dice = story.dice();
    const bool longText = hasLongDescription(y.year);
    RtfDocument doc(RtfDocument::Times, 11);
    doc.title(QStringLiteral("%1 Vexora").arg(y.year));
    doc.subtitle(QStringLiteral("The %1 %2").arg(f.generation, f.bodyStyles));
    doc.paragraph(QStringLiteral("{c4:__%1__}").arg(f.slogan), RtfDocument::Centre);

    const struct
    {
        const char *heading;
        Topic topic;
    } sections[] = {
        {"Introduction", Topic::Introduction}, {"Styling", Topic::Styling},
        {"Under the Hood", Topic::Engine},     {"On the Road", Topic::Road},
        {"Production", Topic::Production},     {"For the Collector", Topic::Collector},
    };
    for (const auto &section : sections) {
        doc.heading(QString::fromLatin1(section.heading));
        const int bank = Storyteller::bankSize(section.topic);
        // The long form asks for exactly bankSize sentences across two paragraphs; a bank of 9
        // splits into 5 and 4.
        if (longText) {
            doc.paragraph(story.paragraph(section.topic, (bank + 1) / 2), RtfDocument::Justify);
            doc.paragraph(story.paragraph(section.topic, bank / 2), RtfDocument::Justify);
        } else {
            for (int p = 0; p < 2; ++p) {
                // The short form writes two paragraphs of dice.between(4, 5) sentences each,
                // capped at half the bank, with one draw per paragraph.
                doc.paragraph(story.paragraph(section.topic, qMin(bank / 2, dice.between(4, 5))),
                              RtfDocument::Justify);
            }
        }
        // Only the engine section adds a bullet list, with one line per entry in f.engines.
        if (section.topic == Topic::Engine) {
            QStringList engines;
            for (const EngineFact &e : f.engines) {
                engines.append(QStringLiteral("**%1**: %2 horsepower, %3 lb-ft of torque")
                                   .arg(e.name)
                                   .arg(e.horsepower)
                                   .arg(e.torque));
            }
            doc.bullets(engines);
        }
    }
    if (longText) {
        doc.heading(QStringLiteral("The Year in Review"));
        // Starts at a random event and takes twelve in a row, wrapping at the end; with fourteen
        // events no event appears twice in the year.
        int event = dice.below(int(MonthEvents.size()));
        for (int m = 0; m < 12; ++m) {
            QString text = MonthEvents[event++ % MonthEvents.size()];
            text.replace(QLatin1String("{year}"), QString::number(y.year));
            text.replace(QLatin1String("{next}"), QString::number(y.year + 1));
            // Month names are always English, whatever the system locale.
            doc.indented(QStringLiteral("{c2:**%1.**} %2")
                             .arg(QLocale(QLocale::English).standaloneMonthName(m + 1), text));
        }
        doc.heading(QStringLiteral("What the Press Said"));
        // Picks three consecutive quotes from a random start, wrapping. Each quote also draws a
        // made-up writer's name.
        int quote = dice.below(int(PressQuotes.size()));
        for (int q = 0; q < 3; ++q) {
            const QString &words = PressQuotes[quote++ % PressQuotes.size()];
            doc.indented(QStringLiteral("__\"%1\"__").arg(words), 1080);
            doc.paragraph(QStringLiteral("{c4:%1, __Road Monthly__}").arg(personName(dice)),
                          RtfDocument::Right);
        }
    }
    // A ruled line separates the sections from the closing summary of price, production and plant.
    doc.rule();
    doc.paragraph(QStringLiteral("{c4:Base price %1.  Production %2.  Built at %3.}")
                      .arg(dollars(f.basePrice), grouped(f.production), f.plant),
                  RtfDocument::Centre);
    return doc;
}

RtfDocument colours(const QString &name, const YearFacts &f)
{
    // Uses its own seed, 1969 * 37 + 2 for 1969, so the trim codes do not depend on the
    // description's draws.
    Dice dice(quint32(f.year) * 37u + 2u);
    RtfDocument doc;
    doc.title(name + QStringLiteral(" Colors"));
    doc.paragraph(QStringLiteral("The %1 was offered in **%2 exterior colours**. "
                                 "The paint code is stamped on the trim tag on the cowl.")
                      .arg(name)
                      .arg(f.paints.size()));
    // A header row followed by one row per paint, with grouped adding thousands separators to the
    // counts.
    QList<QStringList> rows {{"Code", "Exterior colour", "Cars painted"}};
    for (const PaintFact &p : f.paints)
        rows.append({p.code, p.name, grouped(p.production)});
    doc.table(rows, {1100, 3600, 1800});
    doc.heading(QStringLiteral("Interior trims"));
    QList<QStringList> trims {{"Trim", "Seats", "Available with"}};
    for (const QString &interior : f.interiors) {
        // Each trim makes two draws, its code and then its availability.
        trims.append({QString::number(700 + dice.below(99)), interior,
                      dice.below(2) ? QStringLiteral("All models")
                                    : QStringLiteral("Custom interior only")});
    }
    doc.table(trims, {1100, 3000, 2400});
    // f.paints must not be empty, because the note names its first paint.
    doc.paragraph(QStringLiteral("{c1:__Note:__} two-tone combinations with a %1 roof were "
                                 "available on special order.")
                      .arg(f.paints.first().name));
    return doc;
}

RtfDocument options(const QString &name, const YearFacts &f)
{
    RtfDocument doc;
    doc.title(name + QStringLiteral(" Options"));
    doc.paragraph(QStringLiteral("Regular production options for the %1, with the retail "
                                 "prices of the day. The base car listed at **%2**.")
                      .arg(name, dollars(f.basePrice)));
    // Makes no draws, so the sheet depends only on f.
    QList<QStringList> rows {{"RPO", "Description", "Price"}};
    for (const OptionFact &o : f.options)
        rows.append({o.code, o.description, o.price});
    doc.table(rows, {900, 4600, 1300});
    doc.paragraph(QStringLiteral("__Options marked in the order guide as \"mandatory with\" "
                                 "another option were not sold on their own.__"));
    return doc;
}

RtfDocument statistics(const ModelYear &y, const YearFacts &f)
{
    Dice dice(quint32(y.year) * 41u + 3u);
    RtfDocument doc;
    doc.title(QStringLiteral("%1 Vexora Statistics").arg(y.year));
    doc.heading(QStringLiteral("Specifications"));
    // The standard engine is the first entry of f.engines, which must not be empty; the fuel tank
    // is the document's only dice draw.
    const QList<QStringList> specs {
        {"Item", "Value"},
        {"Body styles", f.bodyStyles},
        {"Assembly plant", f.plant},
        {"Wheelbase", QStringLiteral("%1 in.").arg(f.wheelbase, 0, 'f', 1)},
        {"Overall length", QStringLiteral("%1 in.").arg(f.length, 0, 'f', 1)},
        {"Curb weight", QStringLiteral("%1 lb.").arg(grouped(f.curbWeight))},
        {"Base price", dollars(f.basePrice)},
        {"Standard engine", f.engines.first().name},
        {"Fuel tank", QStringLiteral("%1 gal.").arg(15 + dice.below(5))},
        {"Tyres", QStringLiteral("E70-14")},
        {"Total production", grouped(f.production)},
    };
    doc.table(specs, {2800, 3600});
    doc.heading(QStringLiteral("Engines"));
    QList<QStringList> engines {{"Engine", "Cu. in.", "HP", "Torque", "Installed"}};
    for (const EngineFact &e : f.engines) {
        engines.append({e.name, QString::number(e.displacement), QString::number(e.horsepower),
                        QString::number(e.torque), grouped(e.installations)});
    }
    doc.table(engines, {2900, 900, 800, 900, 1300});
    doc.paragraph(QStringLiteral("Figures are {c2:manufacturer's ratings}; production counts "
                                 "include cars built for export."));
    return doc;
}

RtfDocument nostalgia(const ModelYear &y, const YearFacts &f)
{
    Storyteller story(f, quint32(y.year) * 43u + 4u);
    Dice &dice = story.dice();
    RtfDocument doc(RtfDocument::Georgia, 11);
    doc.title(QStringLiteral("Nostalgia %1").arg(y.year), RtfDocument::DarkGreen);
    doc.paragraph(story.paragraph(Topic::Nostalgia, 4), RtfDocument::Justify);
    doc.heading(QStringLiteral("What things cost"), RtfDocument::DarkGreen);
    // Prices grow by 9% of the 1967 figure for each year after 1967. In 1977 the scale is 1.9, so
    // 33 becomes 63 cents and 125 becomes $2.38; years before 1967 scale below 1.
    const double scale = 1.0 + (y.year - 1967) * 0.09;
    auto cents = [scale](double base) {
        const int c = int(base * scale + 0.5);
        // Rounds half up, then writes amounts under 100 as cents and the rest as dollars with two
        // digits of cents, so 238 becomes $2.38.
        return c < 100
            ? QStringLiteral("%1 cents").arg(c)
            : QStringLiteral("$%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
    };
    const QList<QStringList> prices {
        {"Item", "Price"},
        {"A gallon of gasoline", cents(33)},
        {"A loaf of bread", cents(22)},
        {"A postage stamp", cents(5)},
        {"A movie ticket", cents(125)},
        {"A new Vexora", dollars(f.basePrice)},
    };
    doc.table(prices, {3600, 2000});
    doc.heading(QStringLiteral("On the radio"), RtfDocument::DarkGreen);
    QStringList songs;
    for (int i = 0; i < 5; ++i)
        songs.append(QStringLiteral("\"%1\" by %2").arg(songTitle(dice), personName(dice)));
    doc.numbered(songs);
    doc.paragraph(story.paragraph(Topic::Nostalgia, 3), RtfDocument::Justify);
    return doc;
}

// What the photos of each item show, one line per photo (wrapping round).
QStringList piecesOf(const QString &code)
{
    // Codes not listed fall back to a single generic piece, which every photo of that item then
    // shares.
    if (code == QLatin1String("PT"))
        return {"VX-1 clay styling study", "VX-2 fibreglass mock-up", "VX-3 running prototype",
                "Wind-tunnel model",       "Convertible study",       "Fastback study"};
    if (code == QLatin1String("M1"))
        return {"Mach I pilot car", "Mach I engine bay", "Mach I interior",
                "Mach I at the "
                "proving ground",
                "Mach I show car"};
    if (code == QLatin1String("GL"))
        return {"Dawn Run", "Crossroads", "Harbour Lights", "Red Coupe at Rest"};
    if (code == QLatin1String("VM"))
        return {"Service and Parts", "Authorised Dealer", "Genuine Parts",
                "Vexora Country",    "Sport Coupe",       "Drive-In"};
    if (code == QLatin1String("TF"))
        return {"1967 Convertible", "1969 Pace Car", "1970 Sport Coupe",
                "1978 Z Coupe",     "1982 Coupe",    "1997 Anniversary Edition"};
    if (code == QLatin1String("TD"))
        return {"1968 Sport Coupe", "1969 Convertible", "1973 Coupe", "1985 Sport Coupe",
                "1993 Pace Car"};
    return {"Collector's piece"};
}

RtfDocument details(const SpecialtyItem &item, int number)
{
    const QStringList pieces = piecesOf(item.code);
    // number is 1-based, and the list wraps, so photo 7 of a six-piece list shows the first piece.
    const QString piece = pieces[(number - 1) % pieces.size()];
    // The seed mixes the photo number with the code's first character, so item.code must not be
    // empty.
    Dice dice(quint32(number) * 97u + quint32(item.code.at(0).unicode()));
    RtfDocument doc(RtfDocument::Arial, 9);
    // Written raw to get a bold 10-point caption in colour 1 above a 9-point body.
    doc.raw("\\pard\\sa40\\plain\\f0\\fs20\\b\\cf1 ");
    doc.raw(RtfDocument::escape(QStringLiteral("%1, photo %2").arg(item.caption).arg(number)));
    doc.raw("\\par\r\n");
    // Collectibles draw an edition size and an issue year; other items draw only a year.
    doc.paragraph(QStringLiteral("**%1**. %2")
                      .arg(piece,
                           item.group == ItemGroup::Collectible
                               ? QStringLiteral("Edition of %1 pieces, issued %2.")
                                     .arg(grouped(2500 + dice.below(9000)))
                                     .arg(1980 + dice.below(20))
                               : QStringLiteral("Shown in %1.").arg(1963 + dice.below(8))));
    doc.paragraph(QStringLiteral("{c4:__Click the box to close it.__}"));
    return doc;
}

RtfDocument itemDescription(const SpecialtyItem &item)
{
    // The seed uses the first two characters of item.code, so the code needs at least two.
    Dice dice(quint32(item.code.at(0).unicode()) * 131u + quint32(item.code.at(1).unicode()));
    RtfDocument doc(RtfDocument::Times, 11);
    doc.title(item.caption);
    const QString kind = item.group == ItemGroup::Collectible
        ? QStringLiteral("collectible")
        : QStringLiteral("chapter of the Vexora story");
    doc.paragraph(QStringLiteral("The %1 are a %2 that many owners know well. This section "
                                 "shows the pieces in the Compendra collection, one photo "
                                 "each; use the arrow keys to step through them.")
                      .arg(item.caption, kind),
                  RtfDocument::Justify);
    const QStringList pieces = piecesOf(item.code);
    QList<QStringList> rows {{"Photo", "Piece", "Year", "Edition"}};
    // One row per photo. Pieces wrap as in details, and each row draws a year and then an edition
    // size.
    for (int n = 1; n <= item.photoCount; ++n) {
        rows.append({QString::number(n), pieces[(n - 1) % pieces.size()],
                     QString::number(1978 + dice.below(23)), grouped(1000 + dice.below(20000))});
    }
    doc.table(rows, {800, 3600, 900, 1200});
    // The closing paragraphs borrow the facts of a randomly drawn model year, and a further draw
    // seeds the storyteller.
    Storyteller story(factsFor(1967 + dice.below(35)), dice.next());
    doc.heading(QStringLiteral("About the collection"));
    doc.paragraph(story.paragraph(Topic::Collector, 5), RtfDocument::Justify);
    doc.paragraph(story.paragraph(Topic::Nostalgia, 3), RtfDocument::Justify);
    return doc;
}

RtfDocument specifications(const QString &caption, int year, int horsepower)
{
    const YearFacts f = factsFor(year);
    RtfDocument doc;
    doc.title(caption + QStringLiteral(" Specifications"));
    doc.paragraph(QStringLiteral("A limited-production model built on the %1 Vexora, "
                                 "prepared by the factory's special vehicles group.")
                      .arg(year));
    // The engine is the last entry of f.engines. The price adds 9800 to the base car, and "Built"
    // is 100 plus year % 150, so 1996 gives 146.
    const QList<QStringList> rows {
        {"Item", "Value"},
        {"Base car", QStringLiteral("%1 Vexora %2").arg(year).arg(f.bodyStyles)},
        {"Engine", f.engines.last().name},
        {"Horsepower", QString::number(horsepower)},
        {"Transmission", QStringLiteral("Six-speed manual")},
        {"Suspension", QStringLiteral("Lowered 1.2 in., stiffer springs and dampers")},
        {"Wheels", QStringLiteral("17 x 9.5 in. polished alloy")},
        {"Price", dollars(f.basePrice + 9800)},
        {"Built", QString::number(100 + year % 150)},
    };
    doc.table(rows, {2600, 4200});
    return doc;
}

} // namespace

void writeYearTexts(OutputTree &disc)
{
    // factsFor runs once per year, and its result is shared by all five documents.
    for (const ModelYear &y : modelYears()) {
        const YearFacts f = factsFor(y.year);
        save(disc, y.textCode + QStringLiteral("desc.rtf"), description(y, f));
        const QString name = QStringLiteral("%1 Vexora").arg(y.year);
        save(disc, y.textCode + QStringLiteral("colors.rtf"), colours(name, f));
        // Years before 2000 name the options file from y.digits; later years use y.textCode with
        // an upper-case OPTS.
        save(disc,
             y.year < 2000 ? y.digits + QStringLiteral("opts.rtf")
                           : y.textCode + QStringLiteral("OPTS.rtf"),
             options(name, f));
        save(disc, y.textCode + QStringLiteral("stats.rtf"), statistics(y, f));
        save(disc, QStringLiteral("nostalgia") + y.digits + QStringLiteral(".rtf"),
             nostalgia(y, f));
    }
}

void writeItemTexts(OutputTree &disc)
{
    for (const SpecialtyItem &item : specialtyItems()) {
        if (!item.descriptionFile.isEmpty())
            save(disc, item.descriptionFile, itemDescription(item));
        // Items without detailsLow get no per-photo texts.
        if (item.detailsLow.isEmpty())
            continue;
        // The details button names the text after the photo number, stepping with the box
        // open names it after the photo file: both carry the same text.
        for (int n = 1; n <= item.photoCount; ++n) {
            const RtfDocument doc = details(item, n);
            save(disc, detailsFileName(item, n), doc);
            QString photo = photoFileName(item.code, n);
            // Drops the last four characters of the photo's file name, and ".rtf" is appended in
            // their place.
            photo.chop(4);
            save(disc, photo + QStringLiteral(".rtf"), doc);
        }
    }
    save(disc, QStringLiteral("m3stats.rtf"),
         specifications(QStringLiteral("Vexora Mach III"), 1996, 345));
    save(disc, QStringLiteral("msstats.rtf"),
         specifications(QStringLiteral("Vexora Super Stallion"), 1999, 375));

    // The Shelby's colours and options.
    const QString shelby = QStringLiteral("Classic Shelby");
    // The Shelby sheets reuse the 1969 facts with four paints of their own, so the Shelby options
    // table is the 1969 one.
    YearFacts f = factsFor(1969);
    f.paints = {{"SB1", "Racing White", 640},
                {"SB2", "Harbour Blue", 310},
                {"SB3", "Signal Red", 280},
                {"SB4", "Sunburst Orange", 190}};
    save(disc, QStringLiteral("sbcolors.rtf"), colours(shelby, f));
    save(disc, QStringLiteral("sbopts.rtf"), options(shelby, f));
}

} // namespace demo
