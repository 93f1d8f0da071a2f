/*
 * Builds invented model-year facts for a fictional car and turns them into prose and made-up
 * names. factsFor seeds a Dice with the year and draws the generation, dimensions, plant,
 * production, prices, an engine mix, and paint, interior and option lists from it in a fixed order
 * of rolls. A Storyteller holds one YearFacts and its own Dice. Its paragraph method walks a
 * per-topic cursor through one of the sentence banks, and fill swaps the brace placeholders for
 * values from the facts. personName, bookTitle and songTitle build strings from word lists with a
 * caller's Dice, and grouped and dollars format numbers in US English style.
 */
#include "prose.h"

#include <QLocale>

#include <iterator>

namespace demo {

namespace {

// Exactly 40 names; factsFor steps through them by 7, which shares no factor with 40, so the at
// most 14 paints of one year never repeat a name.
const QStringList PaintNames = {
    "Ermine White",   "Tuxedo Black",     "Marina Blue",        "Bolero Red",
    "Granada Gold",   "Butternut Yellow", "Mountain Green",     "Nantucket Blue",
    "Madeira Maroon", "Sierra Fawn",      "Royal Plum",         "Citrus Green",
    "Hugger Orange",  "Cortez Silver",    "Frost Green",        "Daytona Yellow",
    "Fathom Green",   "Glacier Blue",     "Rally Green",        "Olympic Gold",
    "Desert Sand",    "Cranberry Red",    "Medium Saddle",      "Bright Blue Metallic",
    "Dark Claret",    "Light Sapphire",   "Gunmetal Grey",      "Arctic White",
    "Midnight Black", "Victory Red",      "Polo Green",         "Teal Blue",
    "Purple Pearl",   "Sebring Silver",   "Navy Blue Metallic", "Hot Pink Pearl",
    "Light Pewter",   "Bright Aqua",      "Dark Copper",        "Sunset Orange",
};

// Thirteen trims; factsFor steps through them by 5, which shares no factor with 13, so the at most
// 7 interiors of a year are all different.
const QStringList InteriorNames = {
    "Black vinyl",     "Bright Blue vinyl", "Red vinyl",         "Gold vinyl",
    "Parchment vinyl", "Saddle cloth",      "Medium Grey cloth", "Charcoal leather",
    "Neutral leather", "Houndstooth cloth", "Ebony leather",     "Dark Red cloth",
    "Camel leather",
};

// factsFor picks a plant by (year / 3) % 5, so the plant changes every three years and does not
// use the Dice.
const QStringList Plants
    = {"Harlow Bay", "Pine Ridge", "Stanmere", "Coldwater Flats", "Saint Orvel"};

// Drawn once per year by factsFor and reached in prose only through the {slogan} placeholder.
const QStringList Slogans = {
    "The road was made for this car.", "Built to be driven.", "Nothing else feels like it.",
    "The hugger that holds the road.", "A legend, renewed.",  "Made for the long way home.",
    "Feel it before you see it.",      "The shape of speed.",
};

// Fixed catalogue entry that factsFor copies into a year's option list, adding a price adjusted
// for the year.
struct OptionTemplate
{
    const char *code;
    const char *description;
    // Base price in whole dollars; factsFor raises it by one twelfth per year after 1967 and adds
    // random cents.
    int price;
};

// 34 entries; factsFor steps through them by 5, which shares no factor with 34, so the 12 to 20
// options of a year are all distinct.
const OptionTemplate OptionBank[] = {
    {"A01", "Tinted glass, all windows", 30},
    {"A31", "Power windows", 100},
    {"A39", "Custom deluxe front and rear seat belts", 6},
    {"C06", "Power convertible top", 52},
    {"C08", "Vinyl roof cover", 73},
    {"C60", "Four-season air conditioning", 356},
    {"D55", "Console with compartment box", 47},
    {"D80", "Front and rear spoilers", 32},
    {"D90", "Sport striping", 25},
    {"G80", "Limited-slip rear axle", 42},
    {"J50", "Power brakes", 42},
    {"J52", "Front disc brakes", 79},
    {"K02", "Temperature-controlled fan", 16},
    {"L48", "350 cu. in. four-barrel V8", 210},
    {"L78", "396 cu. in. high-output V8", 500},
    {"M20", "Four-speed wide-range transmission", 184},
    {"M21", "Four-speed close-ratio transmission", 184},
    {"M40", "Three-speed automatic transmission", 195},
    {"N40", "Power steering", 84},
    {"N44", "Quick-ratio steering", 16},
    {"N65", "Space-saver spare tyre", 19},
    {"PL3", "Wide-oval whitewall tyres", 52},
    {"U14", "Special instrumentation", 84},
    {"U35", "Electric clock", 16},
    {"U63", "AM push-button radio", 61},
    {"U69", "AM/FM radio", 133},
    {"U80", "Rear seat speaker", 13},
    {"V01", "Heavy-duty radiator", 14},
    {"Z21", "Style trim group", 40},
    {"Z22", "Rally Sport package", 105},
    {"Z27", "Super Sport package", 211},
    {"Z28", "Special performance package", 400},
    {"ZJ7", "Rally wheels", 21},
    {"ZL1", "Aluminium big-block engine", 4160},
};

// Sentence banks by topic. Placeholders in braces are filled from the year's facts.
const QStringList IntroductionBank = {
    "The {year} Vexora arrived in dealer showrooms with the confidence of a car that knew "
    "exactly what it was.",
    "For {year}, the Vexora remained the heart of the {gen}, offered as a {styles}.",
    "Advertising for {year} summed the car up in one line: __{slogan}__",
    "Dealers reported that the {year} model sold itself, and waiting lists were common in "
    "the spring.",
    "The car was built at the {plant} assembly plant, where {prod} examples left the line "
    "that year.",
    "Compared with the {prev} model, the {year} Vexora was more refined without losing any "
    "of its edge.",
    "With a base price of {price}, the {year} Vexora was within reach of young buyers who "
    "wanted real performance.",
    "Magazine testers of the day praised the {year} car for its balance and its honest "
    "road manners.",
    "Few cars of the period managed to please both the weekend racer and the daily "
    "commuter, yet the {year} Vexora did.",
    "The {year} car kept the formula simple: a light body, a strong engine and a price that made "
    "sense.",
    "Sales brochures for {year} showed the car on open roads, far from the city, where it "
    "belonged.",
    "The {year} Vexora was the car that many buyers had been saving for since school.",
    "Even the rivals' engineers bought a {year} Vexora to take apart and study.",
};

// Storyteller reads each bank in order from a random start and wraps around, so neighbouring
// sentences here tend to end up in the same paragraph, and reordering them changes the prose.
const QStringList StylingBank = {
    "The long hood and short rear deck gave the {year} car its unmistakable stance.",
    "A new grille with a fine egg-crate pattern set the {year} model apart from the {prev}.",
    "Hidden headlamps, part of the Rally Sport package, gave the front end a clean, "
    "purposeful look.",
    "Inside, the instrument panel was reshaped around the driver, with the gauges grouped "
    "in deep round pods.",
    "Buyers could choose from {paints} exterior colours, with {colour} and {colour2} among "
    "the most popular.",
    "The body sides carried a gentle hip line over the rear wheels, a detail the designers "
    "called the \"wasp waist\".",
    "Bright rocker mouldings and new wheel covers completed the exterior changes for {year}.",
    "The interior offered {interiors} trims, and the bucket seats were as comfortable on a "
    "long trip as they were supportive in a hard corner.",
    "Stripes wrapped around the nose of the Super Sport, a styling cue that owners still "
    "look for today.",
    "The rear view was dominated by wide taillamps set into a clean, flat panel.",
    "A wheelbase of {wb} inches and an overall length of {length} inches gave the car "
    "compact, athletic proportions.",
    "The door handles were recessed into the body to keep the sides smooth.",
    "A new steering wheel with three brushed spokes appeared for {year}.",
    "The fuel filler hid behind the rear licence plate, keeping the flanks clean.",
    "Seen from above, the car's tapering waist made it look longer than it was.",
};

// {base} and {top} are the first and last engines of the year's list, and {topcount} is how many
// cars the last one went into.
const QStringList EngineBank = {
    "The standard engine was the {base}, a smooth and dependable unit.",
    "At the top of the range sat the {top}, rated at {tophp} horsepower.",
    "Engine choices for {year} ran from the {base} to the {top}, {engines} in all.",
    "The big engines breathed through a large four-barrel carburettor and dual exhausts.",
    "A close-ratio four-speed gearbox with a short-throw shifter made the most of the "
    "engine's power.",
    "Many buyers ordered the three-speed automatic, which suited the torque of the larger "
    "engines well.",
    "With {tophp} horsepower on tap, the quickest {year} cars ran the quarter mile in the "
    "low fourteen-second range.",
    "Engineers revised the cylinder heads for {year}, improving both power and economy.",
    "The {top} was installed in only {topcount} cars, which makes it the rarest engine of "
    "the year.",
    "Emission rules shaped the engine line-up, and the ratings were now given as net "
    "figures.",
    "A heavy-duty radiator and a temperature-controlled fan kept the engine cool in summer "
    "traffic.",
    "The ignition system was improved for {year} to give easier cold starts.",
    "A chrome air cleaner lid and painted valve covers dressed up the engine bay.",
    "Fuel economy on the highway was better than most owners expected.",
    "The exhaust note of the {top} became part of the car's legend.",
};

const QStringList RoadBank = {
    "On the road the {year} Vexora felt planted, with little body roll in fast curves.",
    "Front disc brakes, ordered on most cars, gave short and fade-free stops.",
    "The ride was firm but never harsh, a compromise that suited the car's character.",
    "Quick-ratio steering made the car feel smaller and lighter than its {weight} pounds.",
    "At highway speeds the cabin was quiet enough for easy conversation.",
    "Testers noted that the car tracked straight and true even over rough pavement.",
    "Wide tyres on rally wheels gave the car excellent grip on dry roads.",
    "A multi-leaf rear suspension kept the rear axle in check under hard acceleration.",
    "Owners liked to say that the car was happiest on a winding two-lane road.",
    "The optional special performance package sharpened the handling further with stiffer "
    "springs and a rear stabiliser bar.",
    "The seating position was low, with the pedals well placed for heel-and-toe shifts.",
    "Visibility to the front was good, though the thick rear pillars hid the blind spot.",
    "In the wet the car demanded respect, especially with the larger engines.",
    "Long trips were easy thanks to the supportive seats and the relaxed gearing of the "
    "automatic.",
};

// Any brace word that fill does not know stays in the text as typed, so a new placeholder must
// also be added to fill.
const QStringList ProductionBank = {
    "Total production for {year} reached {prod} cars.",
    "The {plant} plant ran two shifts for most of the model year.",
    "Of the {prod} cars built, roughly one in five carried the Super Sport package.",
    "Convertibles made up a small share of production, and are much sought after today.",
    "A short strike in the autumn slowed production for several weeks.",
    "Each car carried a trim tag on the cowl that records its paint and interior codes.",
    "The last {year} cars were built in late summer, before the changeover to the {next} "
    "model.",
    "Dealer orders for the special performance package were filled in small batches.",
    "Cars built for export carried different lamps and a metric speedometer.",
    "Fleet orders were rare, since most cars were bought by private owners.",
    "A few pilot cars were built early in the year and used for press photos.",
    "Quality checks at the end of the line included a short drive on a test loop.",
    "Body shells were painted on site, and each colour ran in batches of a few hundred.",
};

const QStringList CollectorBank = {
    "Today the {year} Vexora is a favourite among collectors, and well-kept cars command "
    "strong prices.",
    "Original paperwork, such as the window sticker and the build sheet, adds greatly to a "
    "car's value.",
    "When inspecting a {year} car, check the trim tag and the engine stamping against each "
    "other.",
    "Restorers prize original {colour} cars, which are rarer than the production figures "
    "suggest.",
    "Clubs in many countries hold meets where {year} cars gather every summer.",
    "Reproduction parts are easy to find, but original trim pieces are becoming scarce.",
    "A car with its original engine and gearbox is worth far more than one that has been "
    "re-powered.",
    "Many owners keep their cars close to stock, with only period-correct dealer options "
    "added.",
    "Rust is the main enemy: look closely at the floors, the trunk pan and the lower quarters.",
    "Original tyres and spare wheels are now prized items at swap meets.",
    "Concours judges look for correct hose clamps, decals and paint marks under the hood.",
    "Many {year} cars were raced when new, so a documented history is worth a great deal.",
    "Insurance for a well-kept {year} car costs less than many owners expect.",
};

const QStringList NostalgiaBank = {
    "In {year}, a new Vexora cost {price}, and a tank of gasoline could be filled for "
    "about the price of a movie ticket today.",
    "Drive-in theatres were still full on summer nights, and the Vexora was the car to be "
    "seen in.",
    "Teenagers cruised the main street on Saturday evenings with the windows down and the "
    "radio up.",
    "The corner service station still checked the oil and cleaned the windshield with every "
    "fill-up.",
    "Families planned summer road trips with folded paper maps and a cooler on the back "
    "seat.",
    "The local dealer held an open house when the new models arrived, with coffee and "
    "doughnuts for everyone.",
    "Car magazines crowded the newsstand, each promising the real story of the new "
    "models.",
    "A Saturday at the drag strip cost a dollar, and anyone could race their own car.",
    "Rock and roll poured out of every car radio, and the Vexora's optional rear speaker "
    "made it sound even better.",
};

// Maps a topic to its sentence bank; the returned reference points to a static list and stays
// valid for the whole run.
const QStringList &bankFor(Topic topic)
{
    switch (topic) {
    case Topic::Introduction:
        return IntroductionBank;
    case Topic::Styling:
        return StylingBank;
    case Topic::Engine:
        return EngineBank;
    case Topic::Road:
        return RoadBank;
    case Topic::Production:
        return ProductionBank;
    case Topic::Collector:
        return CollectorBank;
    case Topic::Nostalgia:
        return NostalgiaBank;
    }
    // Reached only for a Topic value outside the listed cases, such as a cast integer; the
    // Introduction sentences serve as the fallback.
    return IntroductionBank;
}

// 24 first and 24 last names, joined by personName.
const QStringList FirstNames
    = {"Alden", "Bettina",  "Corwin",   "Delia",  "Emmet", "Fiona",   "Garrick", "Helena",
       "Ivo",   "Jolene",   "Kasimir",  "Lorna",  "Milo",  "Nerissa", "Oswin",   "Prudence",
       "Quill", "Rosalind", "Sterling", "Tamsin", "Ulric", "Verity",  "Wendell", "Yvette"};
const QStringList LastNames
    = {"Ashgrove",  "Bellweather", "Carraway",  "Dunmore",   "Ellery",   "Fairbanks",
       "Greaves",   "Hollis",      "Inglewood", "Janssen",   "Kestrel",  "Lindqvist",
       "Marchetti", "Northcott",   "Oakhurst",  "Pemberton", "Quimby",   "Rowntree",
       "Stroud",    "Thackeray",   "Underhill", "Vance",     "Whitlock", "Yardley"};
const QStringList TitleStarts
    = {"The Complete", "The Illustrated",  "Restoring the", "Buyer's Guide to the",
       "Inside the",   "The Story of the", "Racing the",    "Collecting the"};
// Joined after a TitleStarts entry, e.g. "Restoring the" with "Vexora Convertible".
const QStringList TitleEnds = {"Vexora",
                               "Vexora Super Sport",
                               "Vexora Z Cars",
                               "First-Generation Vexora",
                               "Vexora Convertible",
                               "Vexora Pace Cars",
                               "Vexora Engines"};
// songTitle joins two of these and never returns the same word twice.
const QStringList SongWords
    = {"Highway", "Summer",  "Midnight", "Heart", "Rain",      "Wheels",    "Moonlight", "River",
       "Dancing", "Diamond", "Thunder",  "Honey", "Satellite", "Boulevard", "Velvet",    "Lonely"};

} // namespace

// Uses the English United States locale so thousands get commas whatever the system locale is:
// 77512 becomes "77,512".
QString grouped(int value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

// Whole dollars with a sign and grouping and no cents: 3890 becomes "$3,890".
QString dollars(int value)
{
    return QStringLiteral("$") + grouped(value);
}

// The same year always starts the Dice from the same seed, and all later draws depend on the order
// of the rolls below.
YearFacts factsFor(int year)
{
    // Every roll below comes from this one Dice in turn, so adding, removing or moving a roll
    // changes every value drawn after it for the same year.
    Dice dice {quint32(year)};
    YearFacts f;
    f.year = year;
    // The year ranges pick a generation: up to 1969, 1970 to 1981, 1982 to 1992, and anything
    // later; there is no lower bound.
    if (year <= 1969) {
        f.generation = QStringLiteral("first generation");
        f.bodyStyles = QStringLiteral("Sport Coupe and Convertible");
        f.wheelbase = 108.1;
        f.length = 184.7;
    } else if (year <= 1981) {
        f.generation = QStringLiteral("second generation");
        f.bodyStyles = QStringLiteral("Sport Coupe");
        f.wheelbase = 108.0;
        // The length grows by 0.6 inch a year within the second generation, e.g. 1975 gives 188.0
        // + 5 × 0.6 = 191.0.
        f.length = 188.0 + (year - 1970) * 0.6;
    } else if (year <= 1992) {
        f.generation = QStringLiteral("third generation");
        f.bodyStyles = year >= 1987 ? QStringLiteral("Coupe and Convertible")
                                    : QStringLiteral("Sport Coupe");
        f.wheelbase = 101.0;
        f.length = 187.8;
    } else {
        f.generation = QStringLiteral("fourth generation");
        f.bodyStyles
            = year >= 1994 ? QStringLiteral("Coupe and Convertible") : QStringLiteral("Coupe");
        f.wheelbase = 101.1;
        f.length = 193.2;
    }
    // Example: 1969 / 3 = 656 and 656 % 5 = 1, which gives "Pine Ridge".
    f.plant = Plants[(year / 3) % Plants.size()];
    // With rolls of 37 and 512 this gives 40000 + 37000 + 512 = 77512 cars.
    f.production = 40000 + dice.below(220) * 1000 + dice.below(1000);
    // Grows 480 a year from 1967, e.g. 1970 gives 2450 + 1440 = 3890 plus a roll under 300; years
    // before 1967 go below 2450.
    f.basePrice = 2450 + (year - 1967) * 480 + dice.below(300);
    f.curbWeight = 3050 + dice.below(500);
    f.slogan = dice.pick(Slogans);

    // Engines: a base six or small V8, then larger ones; numbers drift with the years.
    const int era = year - 1967;
    // From 1972 the horsepower figures in the pool drop by part or all of 60.
    const int smog = year >= 1972 ? 60 : 0;
    const QList<EngineFact> pool = {
        {"250 cu. in. six", 250, 155 - smog / 2, 235, 0},
        {"305 cu. in. V8", 305, 170 - smog / 3 + era, 245, 0},
        {"327 cu. in. V8", 327, 210 - smog / 2, 320, 0},
        {"350 cu. in. V8", 350, 295 - smog, 380, 0},
        {"350 cu. in. high-output V8", 350, 330 - smog + (year >= 1992 ? 20 : 0), 340, 0},
        {"396 cu. in. V8", 396, 350 - smog, 415, 0},
    };
    // Three to five engines are taken from the six in the pool, in pool order, so the list begins
    // with the smaller units and the last entry is what fill calls {top}.
    const int count = 3 + dice.below(3);
    // From 1982 on the six is always included; earlier years may start at the 305 instead.
    const int start = year >= 1982 ? 0 : dice.below(2);
    int remaining = f.production;
    // With start at most 1 and count at most 5 the index stays under 6, so the pool bound only
    // guards a larger count.
    for (int i = 0; i < count && start + i < pool.size(); ++i) {
        EngineFact e = pool[start + i];
        // Each engine but the last takes 40%, 32%, 24% and then 16% of what remains, and the last
        // takes the rest. Example with 77512 cars and three engines: 31004, then 14882, then
        // 31626.
        const int share = i + 1 == count ? remaining : remaining * (40 - i * 8) / 100;
        // Small shares are raised to a floor of 200 plus a roll, so a rare engine still shows a
        // plausible count and the totals may exceed production.
        e.installations = qMax(share, 200 + dice.below(800));
        remaining = qMax(0, remaining - share);
        f.engines.append(e);
    }

    // Eight to fourteen paints, starting at a random offset into PaintNames.
    const int paintCount = 8 + dice.below(7);
    int offset = dice.below(int(PaintNames.size()));
    for (int i = 0; i < paintCount; ++i) {
        // Codes step by 3 modulo 89 and are offset by 10, so they run from "10" to "98" and do not
        // repeat within a year. Example: offset 5, i = 2 gives code 21 with name index 19,
        // "Olympic Gold".
        const QString code = QString::number(10 + (offset + i * 3) % 89);
        f.paints.append(
            {code, PaintNames[(offset + i * 7) % PaintNames.size()], 1000 + dice.below(30000)});
    }
    // The offset moves on by one so the interior walk does not begin at the same index as the
    // paint walk.
    ++offset;
    const int interiorCount = 4 + dice.below(4);
    for (int i = 0; i < interiorCount; ++i)
        f.interiors.append(InteriorNames[(offset + i * 5) % InteriorNames.size()]);

    // 12 to 20 options from a random first entry, stepping by 5 modulo 34.
    const int optionCount = 12 + dice.below(9);
    const int bankSize = int(std::size(OptionBank));
    const int first = dice.below(bankSize);
    for (int i = 0; i < optionCount; ++i) {
        const OptionTemplate &o = OptionBank[(first + i * 5) % bankSize];
        // Integer division rounds down: A39 at 6 dollars in 1972 (era 5) gives 6 + 30 / 12 = 8.
        const int price = o.price + o.price * era / 12;
        // The cents are a roll padded to two digits with no thousands grouping, e.g. "$8320.07".
        f.options.append(
            {QString::fromLatin1(o.code), QString::fromLatin1(o.description),
             QStringLiteral("$%1.%2").arg(price).arg(dice.below(100), 2, 10, QLatin1Char('0'))});
    }
    return f;
}

// Uses its own seed, so the prose for one set of facts can vary with the seed while the facts stay
// fixed.
Storyteller::Storyteller(const YearFacts &facts, quint32 seed)
    : m_facts(facts)
    , m_dice(seed)
{
    // Gives each topic a random starting sentence. Topics must be numbered 0 to TopicCount − 1
    // with no gaps for this cast and for indexing m_cursor.
    for (int t = 0; t < TopicCount; ++t)
        m_cursor[t] = m_dice.below(bankSize(Topic(t)));
}

int Storyteller::bankSize(Topic topic)
{
    return int(bankFor(topic).size());
}

// Takes the next consecutive sentences of the bank and leaves the cursor after them, so repeated
// calls on one topic continue instead of repeating. A sentence comes back only after the whole
// bank has been used; zero sentences yields an empty string.
QString Storyteller::paragraph(Topic topic, int sentences)
{
    const QStringList &bank = bankFor(topic);
    int &cursor = m_cursor[int(topic)];
    QStringList chosen;
    // The modulo wraps the cursor around the bank, e.g. with 13 sentences a cursor of 14 reads the
    // second one.
    for (int i = 0; i < sentences; ++i)
        chosen.append(fill(bank[cursor++ % bank.size()]));
    return chosen.join(QLatin1Char(' '));
}

// Replaces every placeholder it knows with text from the facts, so several placeholders in one
// sentence are all filled. The facts need at least one engine and one paint, which factsFor always
// gives.
QString Storyteller::fill(QString s)
{
    const YearFacts &f = m_facts;
    // The first and last engines stand for the base and top of the range; with one engine both are
    // the same.
    const EngineFact &base = f.engines.first();
    const EngineFact &top = f.engines.last();
    s.replace(QLatin1String("{year}"), QString::number(f.year));
    s.replace(QLatin1String("{prev}"), QString::number(f.year - 1));
    s.replace(QLatin1String("{next}"), QString::number(f.year + 1));
    s.replace(QLatin1String("{gen}"), f.generation);
    s.replace(QLatin1String("{styles}"), f.bodyStyles);
    s.replace(QLatin1String("{plant}"), f.plant);
    s.replace(QLatin1String("{prod}"), grouped(f.production));
    s.replace(QLatin1String("{price}"), dollars(f.basePrice));
    s.replace(QLatin1String("{slogan}"), f.slogan);
    s.replace(QLatin1String("{base}"), base.name);
    s.replace(QLatin1String("{top}"), top.name);
    s.replace(QLatin1String("{tophp}"), QString::number(top.horsepower));
    s.replace(QLatin1String("{topcount}"), grouped(top.installations));
    s.replace(QLatin1String("{engines}"), QString::number(f.engines.size()));
    s.replace(QLatin1String("{paints}"), QString::number(f.paints.size()));
    s.replace(QLatin1String("{interiors}"), QString::number(f.interiors.size()));
    // One roll per call, even when the sentence has no {colour}, so the number of fill calls moves
    // the Dice; all {colour} marks in one sentence get the same name. "{colour}" cannot match
    // inside "{colour2}" because of the closing brace.
    s.replace(QLatin1String("{colour}"), f.paints[m_dice.below(int(f.paints.size()))].name);
    // Always the year's last paint, so {colour2} does not use the Dice.
    s.replace(QLatin1String("{colour2}"), f.paints.last().name);
    // One decimal place, e.g. 108.1 and 191.0.
    s.replace(QLatin1String("{wb}"), QString::number(f.wheelbase, 'f', 1));
    s.replace(QLatin1String("{length}"), QString::number(f.length, 'f', 1));
    s.replace(QLatin1String("{weight}"), grouped(f.curbWeight));
    return s;
}

// Two picks from 24 names each, so names can repeat across calls.
QString personName(Dice &dice)
{
    return dice.pick(FirstNames) + QLatin1Char(' ') + dice.pick(LastNames);
}

QString bookTitle(Dice &dice)
{
    return dice.pick(TitleStarts) + QLatin1Char(' ') + dice.pick(TitleEnds);
}

// Always uses two rolls from the caller's Dice, whatever they return.
QString songTitle(Dice &dice)
{
    const QString a = dice.pick(SongWords);
    QString b = dice.pick(SongWords);
    // A repeated word such as "Rain Rain" becomes "Rain Blues".
    if (b == a)
        b = QStringLiteral("Blues");
    return a + QLatin1Char(' ') + b;
}

} // namespace demo
