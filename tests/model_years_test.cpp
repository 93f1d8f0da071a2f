/*
 * Checks the mapping between year buttons, model years and two-character file codes: buttons 1 to
 * ModelYearCount give the years 1967 to 2001, and 2000 and 2001 take the codes "A0" and "A1"
 * instead of digits. Every button goes through a full round trip, codes outside the range or of
 * the wrong shape give 0, and fileCodeOfYearDigits turns "00" and "01" into their letter codes
 * while leaving "67" and "PT" unchanged.
 */
#include "content/model_years.h"

#include <gtest/gtest.h>

namespace {

// Buttons, years and file codes map onto each other for all 35 years; the codes of items
// and anything else name no year.
TEST(ModelYearsTest, ButtonsYearsAndFileCodesMapOntoEachOther)
{
    struct Case
    {
        int button;
        int year;
        const char *code;
    };
    // The rows are chosen around the edges: the first two buttons, the last two-digit year, and
    // the step from "99" at button 33 to "A0" at button 34.
    const Case cases[] = {
        {1, 1967, "67"},  {2, 1968, "68"},  {24, 1990, "90"},
        {33, 1999, "99"}, {34, 2000, "A0"}, {35, 2001, "A1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vxc::yearOfButton(c.button), c.year);
        EXPECT_EQ(vxc::buttonOfYear(c.year), c.button);
        EXPECT_EQ(vxc::fileCodeOfYear(c.year), QLatin1String(c.code));
        EXPECT_EQ(vxc::yearOfFileCode(QLatin1String(c.code)), c.year);
    }
    for (int button = 1; button <= vxc::ModelYearCount; ++button) {
        const int year = vxc::yearOfButton(button);
        EXPECT_EQ(vxc::yearOfFileCode(vxc::fileCodeOfYear(year)), year);
    }
    // "66" lies before 1967, "A2" lies after 2001, and "00" is not the code of 2000 even though
    // the year digits match.
    for (const char *code : {"66", "00", "A2", "PT", "CL", "9", "678", ""})
        EXPECT_EQ(vxc::yearOfFileCode(QLatin1String(code)), 0) << code;
    EXPECT_EQ(vxc::fileCodeOfYearDigits(QStringLiteral("00")), QStringLiteral("A0"));
    EXPECT_EQ(vxc::fileCodeOfYearDigits(QStringLiteral("01")), QStringLiteral("A1"));
    EXPECT_EQ(vxc::fileCodeOfYearDigits(QStringLiteral("67")), QStringLiteral("67"));
    EXPECT_EQ(vxc::fileCodeOfYearDigits(QStringLiteral("PT")), QStringLiteral("PT"));
}

} // namespace
