/*
 * Converts between model years and the two-character file codes that name their photos and texts,
 * and rejects codes outside the model years.
 */
#include "content/model_years.h"

QString vxc::fileCodeOfYear(int year)
{
    if (year >= 2000)
        return QStringLiteral("A") + QString::number(year - 2000);
    return QString::number(year - 1900);
}

QString vxc::fileCodeOfYearDigits(const QString &digits)
{
    if (digits.startsWith(QLatin1Char('0')))
        return QLatin1Char('A') + digits.mid(1);
    return digits;
}

int vxc::yearOfFileCode(const QString &code)
{
    if (code.size() != 2)
        return 0;
    bool ok = false;
    if (code.at(0) == QLatin1Char('A')) {
        const int year = 2000 + code.mid(1).toInt(&ok);
        // For example, "A1" gives 2001, while "A5" gives 2005, which is above LastModelYear, so
        // the result is 0.
        return ok && year <= LastModelYear ? year : 0;
    }
    const int year = 1900 + code.toInt(&ok);
    return ok && year >= FirstModelYear && year <= 1999 ? year : 0;
}
