#pragma once

#include <QString>

// The specialty items that take the place of a model year: the one definition of their
// codes and captions, with the menu entries, the photo click cycle and the description
// texts that name them. Every other place names an item by its code.

enum class ItemGroup { ModelVariant, Collectible, ArtPrint };

// The menu whose handler writes an item's caption (with the handler's index).
enum class ItemMenu { None, Specialty, VexoraStuff, Artwork };

struct SpecialtyItem
{
    const char *code;
    const char *caption; // the selection key; ends in one blank
    ItemGroup group;
    bool loaderKnowsIt; // ShowYearPhoto turns the caption into the code
    bool setsDetails; // ShowYearPhoto sets "Details" on cmdStats
    ItemMenu menu;
    int menuIndex;
    const char *menuEntry; // the entry's text in that menu; nullptr when the menu has none
    int photoClick; // place in the photo click cycle after 2001; 0 for none
    const char *descriptionFile; // the Description text in the richtext folder, or nullptr
    const char *descriptionTitle; // the Description title when it is not the caption
};

// In the order in which the loader tests the captions.
inline constexpr SpecialtyItem ItemCodeTable[] = {
    {"PT", "Early Vexora Prototypes ", ItemGroup::ModelVariant, true, true, ItemMenu::Specialty, 1,
     "Early Vexora Prototypes", 0, "ptdesc.rtf", "Early Vexora Prototypes Description "},
    {"SB", "The Classic Shelby ", ItemGroup::ModelVariant, true, true, ItemMenu::Specialty, 0,
     "The Classic Shelby", 0, nullptr, nullptr},
    {"M1", "Vexora Mach I ", ItemGroup::ModelVariant, true, true, ItemMenu::Specialty, 2, nullptr,
     0, nullptr, nullptr},
    {"M3", "Vexora Mach III ", ItemGroup::ModelVariant, true, true, ItemMenu::Specialty, 3, nullptr,
     0, nullptr, nullptr},
    {"MS", "Vexora Super Stallion ", ItemGroup::ModelVariant, true, true, ItemMenu::Specialty, 4,
     nullptr, 0, nullptr, nullptr},
    {"ZZ", "Vexora Postage Stamps ", ItemGroup::Collectible, true, true, ItemMenu::VexoraStuff, 7,
     "Vexora Postage Stamps", 4, "stamps.rtf", nullptr},
    {"VM", "Vexora Metal Signs ", ItemGroup::Collectible, true, false, ItemMenu::VexoraStuff, 5,
     "Vexora Metal Signs", 3, "desperat.rtf", nullptr},
    {"TD", "Danbury Mint Die Cast Models ", ItemGroup::Collectible, true, true,
     ItemMenu::VexoraStuff, 1, "The Danbury Mint", 1, "danbury.rtf", nullptr},
    {"TE", "Franklin Mint Collector Knives ", ItemGroup::Collectible, true, false, ItemMenu::None,
     0, nullptr, 0, "knives.rtf", nullptr},
    {"TF", "Franklin Mint Die Cast Models ", ItemGroup::Collectible, true, false,
     ItemMenu::VexoraStuff, 3, "The Franklin Mint Die Cast Models", 2, "franklin.rtf", nullptr},
    {"VC", "Vexora Cookies ", ItemGroup::Collectible, true, false, ItemMenu::None, 0, nullptr, 0,
     nullptr, nullptr},
    {"US", "The Vexora Monopoly Game ", ItemGroup::Collectible, true, false, ItemMenu::None, 0,
     nullptr, 0, "monopoly.rtf", nullptr},
    {"CW", "The Callaway Vexora ", ItemGroup::ModelVariant, false, false, ItemMenu::None, 0,
     nullptr, 0, nullptr, nullptr},
    {"TC", "Vexora Calendars ", ItemGroup::Collectible, false, false, ItemMenu::None, 0, nullptr, 0,
     "carstuff.rtf", nullptr},
    {"TP", "Franklin Mint Collector Plates ", ItemGroup::Collectible, false, false, ItemMenu::None,
     0, nullptr, 0, "plates.rtf", nullptr},
    {"GB", "Tamsk Orvane Art Print ", ItemGroup::ArtPrint, false, false, ItemMenu::Artwork, 1,
     "Tamsk Orvane", 0, nullptr, nullptr},
    {"GH", "National Vexora Museum Print ", ItemGroup::ArtPrint, false, false, ItemMenu::Artwork, 2,
     "National Ruvizira Museum", 0, nullptr, nullptr},
    {"GL", "Velko Dorvik Art Print ", ItemGroup::ArtPrint, false, false, ItemMenu::Artwork, 3,
     nullptr, 0, nullptr, nullptr},
};

namespace vxc {

// Exact, case-sensitive look-ups; nullptr when nothing matches.
const SpecialtyItem *ItemByCaption(const QString &caption);
const SpecialtyItem *ItemByCode(const QString &code);
const SpecialtyItem *ItemByMenu(ItemMenu menu, int index);
const SpecialtyItem *ItemByPhotoClick(int place);

// The caption of an item code ("" for an unknown code).
QString ItemCaption(const char *code);
// The code of the item whose caption is the key ("" for a year or no selection).
QString ItemCodeOf(const QString &key);
// Whether the key is the caption of the item with this code.
bool IsItem(const QString &key, const char *code);

} // namespace vxc
