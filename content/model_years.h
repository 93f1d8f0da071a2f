#pragma once

#include <QString>

// The 35 model years. Year button Index 1 to 35 stands for the years 1967 to 2001, and the
// photos and texts of a year carry its file code: the year's last two digits, "67" to
// "99", then "A0" and "A1" for 2000 and 2001.
namespace vxc {

constexpr int FirstModelYear = 1967;
constexpr int ModelYearCount = 35;
constexpr int LastModelYear = FirstModelYear + ModelYearCount - 1;

constexpr int yearOfButton(int index)
{
    return FirstModelYear - 1 + index;
}

constexpr int buttonOfYear(int year)
{
    return year - FirstModelYear + 1;
}

// The file code of a model year ("67", "A0").
QString fileCodeOfYear(int year);

// The file code for a year's last two digits as a selection key spells them: "00" and "01"
// become "A0" and "A1"; any other text stays as it is.
QString fileCodeOfYearDigits(const QString &digits);

// The model year of a file code; 0 for a code that names no model year (an item's).
int yearOfFileCode(const QString &code);

} // namespace vxc
