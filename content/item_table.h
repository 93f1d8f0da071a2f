#pragma once

#include <QString>

// The specialty items that take the place of a model year: their codes and captions.

enum class ItemGroup { ModelVariant, Collectible, ArtPrint };

struct SpecialtyItem
{
    const char *code;
    const char *caption; // the selection key; ends in one blank
    ItemGroup group;
    bool loaderKnowsIt; // ShowYearPhoto turns the caption into the code
    bool setsDetails; // ShowYearPhoto sets "Details" on cmdStats
};

// In the order in which the loader tests the captions.
inline constexpr SpecialtyItem ItemCodeTable[] = {
    {"PT", "Early Vexora Prototypes ", ItemGroup::ModelVariant, true, true},
    {"SB", "The Classic Shelby ", ItemGroup::ModelVariant, true, true},
    {"M1", "Vexora Mach I ", ItemGroup::ModelVariant, true, true},
    {"M3", "Vexora Mach III ", ItemGroup::ModelVariant, true, true},
    {"MS", "Vexora Super Stallion ", ItemGroup::ModelVariant, true, true},
    {"ZZ", "Vexora Postage Stamps ", ItemGroup::Collectible, true, true},
    {"VM", "Vexora Metal Signs ", ItemGroup::Collectible, true, false},
    {"TD", "Danbury Mint Die Cast Models ", ItemGroup::Collectible, true, true},
    {"TE", "Franklin Mint Collector Knives ", ItemGroup::Collectible, true, false},
    {"TF", "Franklin Mint Die Cast Models ", ItemGroup::Collectible, true, false},
    {"VC", "Vexora Cookies ", ItemGroup::Collectible, true, false},
    {"US", "The Vexora Monopoly Game ", ItemGroup::Collectible, true, false},
    {"CW", "The Callaway Vexora ", ItemGroup::ModelVariant, false, false},
    {"TC", "Vexora Calendars ", ItemGroup::Collectible, false, false},
    {"TP", "Franklin Mint Collector Plates ", ItemGroup::Collectible, false, false},
    {"GB", "Tamsk Orvane Art Print ", ItemGroup::ArtPrint, false, false},
    {"GH", "National Vexora Museum Print ", ItemGroup::ArtPrint, false, false},
    {"GL", "Velko Dorvik Art Print ", ItemGroup::ArtPrint, false, false},
};

// Exact, case-sensitive look-ups; nullptr when nothing matches.
const SpecialtyItem *ItemByCaption(const QString &caption);
const SpecialtyItem *ItemByCode(const QString &code);

// The caption of an item code ("" for an unknown code).
QString ItemCaption(const char *code);
