#pragma once

#include <QString>

// The beginnings of the text viewer's titles: the program's name and a run of blanks, the
// longer before a year of the 1900s or a name, the shorter before a year of the 2000s.
inline const QString LongTitlePrefix = QStringLiteral("The Vexora Compendra       ");
inline const QString ShortTitlePrefix = QStringLiteral("The Vexora Compendra     ");
