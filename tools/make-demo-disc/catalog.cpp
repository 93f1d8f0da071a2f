/*
 * Builds the fixed catalogue that make-demo-disc writes: the model years 1967 to 2001 with their
 * file codes and photo counts, the specialty items, the sounds and the movies, plus the rules that
 * turn a code and a number into a file name. Every list is computed from constants alone, so each
 * call returns the same entries in the same order, and other files pair entries by position.
 */
#include "catalog.h"

namespace demo {

QList<ModelYear> modelYears()
{
    QList<ModelYear> years;
    // Years up to 1999 use their two digits for both photo and text codes; 2000 and 2001 get
    // "A0"/"A1" for photos and "a0"/"a1" for texts, while digits still becomes "00"/"01".
    for (int year = 1967; year <= 2001; ++year) {
        ModelYear y;
        y.year = year;
        // year % 100 padded to two places with zeros: 1967 gives "67", 2001 gives "01".
        y.digits = QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        if (year < 2000) {
            y.photoCode = y.digits;
            y.textCode = y.digits;
        } else {
            y.photoCode = QStringLiteral("A%1").arg(year - 2000);
            y.textCode = QStringLiteral("a%1").arg(year - 2000);
        }
        // (year * 7) % 4 is 0 to 3. For example, 1967 * 7 = 13769, and 13769 % 4 = 1, so 1967 has
        // 4 photos; 1968 * 7 = 13776, and 13776 % 4 = 0, so 1968 has 3.
        y.photoCount = 3 + (year * 7) % 4; // 3 to 6, varying from year to year
        years.append(y);
    }
    return years;
}

QList<SpecialtyItem> specialtyItems()
{
    using G = ItemGroup;
    // Items photographed at the standard 776 x 470 share this size; the others give their own.
    const QSize wide(PhotoWidth, PhotoHeight);
    // code, caption, group, photos, size, details prefixes, description
    return {
        {"PT", "Early Vexora Prototypes", G::ModelVariant, 6, wide, "pt00", "pt0", "ptdesc.rtf"},
        {"SB", "The Classic Shelby", G::ModelVariant, 4, QSize(1024, 620), "", "", ""},
        {"M1", "Vexora Mach I", G::ModelVariant, 5, wide, "m100", "m10", ""},
        {"M3", "Vexora Mach III", G::ModelVariant, 3, wide, "", "", ""},
        {"MS", "Vexora Super Stallion", G::ModelVariant, 4, wide, "", "", ""},
        {"ZZ", "Vexora Postage Stamps", G::Collectible, 6, QSize(400, 470), "", "", "stamps.rtf"},
        {"VM", "Vexora Metal Signs", G::Collectible, 6, QSize(640, 470), "vms0", "vms0",
         "desperat.rtf"},
        {"TD", "Danbury Mint Die Cast Models", G::Collectible, 5, wide, "tdm00", "tdm0",
         "danbury.rtf"},
        {"TE", "Franklin Mint Collector Knives", G::Collectible, 3, QSize(776, 300), "", "",
         "knives.rtf"},
        {"TF", "Franklin Mint Die Cast Models", G::Collectible, 6, wide, "tfm00", "tfm0",
         "franklin.rtf"},
        {"VC", "Vexora Cookies", G::Collectible, 3, QSize(470, 470), "", "", ""},
        {"US", "The Vexora Monopoly Game", G::Collectible, 4, QSize(600, 470), "", "",
         "monopoly.rtf"},
        {"CW", "The Callaway Vexora", G::ModelVariant, 3, wide, "", "", ""},
        {"TC", "Vexora Calendars", G::Collectible, 4, QSize(400, 470), "", "", "carstuff.rtf"},
        {"TP", "Franklin Mint Collector Plates", G::Collectible, 3, QSize(470, 470), "", "",
         "plates.rtf"},
        {"GB", "Tamsk Orvane Art Print", G::ArtPrint, 3, QSize(560, 470), "", "", ""},
        {"GH", "National Vexora Museum Print", G::ArtPrint, 3, wide, "", "", ""},
        {"GL", "Velko Dorvik Art Print", G::ArtPrint, 4, QSize(400, 470), "glvd0", "glvd0", ""},
    };
}

QList<SoundEffect> soundEffects()
{
    // writeSounds in media.cpp pairs entry i with Recipes[i] and uses i as the synthesis seed, so
    // reordering or inserting here changes which sound each file gets.
    return {
        {"Backfiring", "backfrng.wav"},
        {"Car Door", "car_door.wav"},
        {"Car Horns", "carhorns.wav"},
        {"Traffic", "horns.wav"},
        {"Police Car", "cop-car.wav"},
        {"Taxi Horns", "taxi.wav"},
        {"Sport Car", "sportcar.wav"},
        {"18 Wheeler", "18wheelr.wav"},
        {"Race Car Takeoff", "peel-out.wav"},
        {"At the Track", "Track2.wav"},
        {"Race Car Passby", "nascar.wav"},
        {"Race Car 1", "racecar.wav"},
        {"Race Car 2", "indy-car.wav"},
        {"Motorcycle", "mcycle.wav"},
        {"Batmobile", "batmoble.wav"},
        {"Mustang", "62rezod.wav"},
        {"Vexora", "63rezod.wav"},
        {"Cars Starting", "vetstart.wav"},
        {"Passby", "passby.wav"},
        {"Ruvizira C5", "ruvizira.wav"},
        {"ZR-1 Starting", "zr1start.wav"},
        {"Motorcycle 2", "motorcyc2.wav"},
        {"Hot Rod", "hot_rod.wav"},
        {"Red Light", "red_lght.wav"},
        {"Mustang Mach I", "porche.wav"},
        {"Ford Cobra", "stealth.wav"},
        {"Stuck on Ice", "stuck.wav"},
        {"Rev n' Run", "revnrun.wav"},
        {"Going By", "goingby.wav"},
    };
}

QList<Movie> movies()
{
    return {
        {"Vexora67.avi", "The 1967 Vexora"},        {"Vexora69.avi", "The 1969 Vexora"},
        {"TheSuperHugger.avi", "The Super Hugger"}, {"Z28.avi", "Z28"},
        {"RocknRoll.avi", "Rock and Roll"},
    };
}

bool hasWideAdvertisement(int year)
{
    // A linear search over ten years; any year not listed, 2001 included, gives false.
    static const int wide[] = {1979, 1980, 1986, 1987, 1990, 1992, 1993, 1994, 1995, 1996};
    for (int y : wide) {
        if (y == year)
            return true;
    }
    return false;
}

QString photoFileName(const QString &code, int number)
{
    // The number is zero-padded to three places: code "67" and number 1 give "67VXR001.JPG", and a
    // number above 999 simply gets more digits.
    return QStringLiteral("%1VXR%2.JPG").arg(code).arg(number, 3, 10, QLatin1Char('0'));
}

QString detailsFileName(const SpecialtyItem &item, int number)
{
    // Only detailsLow is checked: an item without it has no details for any number, whatever
    // detailsHigh holds.
    if (item.detailsLow.isEmpty())
        return {};
    // Numbers below 5 take detailsLow and the file number is doubled. For item PT, photo 2 gives
    // "pt00" + "4" = "pt004.rtf", and photo 5 gives "pt0" + "10" = "pt010.rtf", so the total name
    // length stays the same.
    const QString &prefix = number < 5 ? item.detailsLow : item.detailsHigh;
    return prefix + QString::number(2 * number) + QStringLiteral(".rtf");
}

} // namespace demo
