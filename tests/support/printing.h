#pragma once

#include <QString>

#include <ostream>

// Readable strings in failure messages.
void PrintTo(const QString &text, std::ostream *os);
