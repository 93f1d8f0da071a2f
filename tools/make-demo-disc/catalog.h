#pragma once

#include <QList>
#include <QSize>
#include <QString>

// What the demo disc holds: the model years, the specialty items, the sounds and the
// movies, with the file names the program looks for.
namespace demo {

struct ModelYear
{
    int year = 0;
    QString photoCode; // "67".."99", "A0", "A1": first two characters of the photo names
    QString digits; // "67".."99", "00", "01": overlays, advertisement, nostalgia
    QString textCode; // "67".."99", "a0", "a1": description, colours, options, statistics
    int photoCount = 0;
};

enum class ItemGroup { ModelVariant, Collectible, ArtPrint };

struct SpecialtyItem
{
    QString code;
    QString caption; // as the program shows it, without the trailing blank
    ItemGroup group = ItemGroup::ModelVariant;
    int photoCount = 0;
    QSize photoSize;
    QString detailsLow; // prefix of the details texts of photos 1-4 (empty: none)
    QString detailsHigh; // prefix from photo 5 on
    QString descriptionFile; // the item's description text (empty: none)
};

struct SoundEffect
{
    QString label;
    QString file;
};

struct Movie
{
    QString file;
    QString title;
};

QList<ModelYear> modelYears();
QList<SpecialtyItem> specialtyItems();
QList<SoundEffect> soundEffects();
QList<Movie> movies();

// Years whose advertisement is a wide (landscape) page.
bool hasWideAdvertisement(int year);
// The year whose advertisement the disc does not carry yet.
constexpr int UnreleasedAdvertisementYear = 2001;

// Photo file name: code, six characters, ".JPG" ("67VXR001.JPG").
QString photoFileName(const QString &code, int number);
// Details text of photo number k of an item ("pt002.rtf"), empty when it has none.
QString detailsFileName(const SpecialtyItem &item, int number);

constexpr int PhotoWidth = 776;
constexpr int PhotoHeight = 470;

} // namespace demo
