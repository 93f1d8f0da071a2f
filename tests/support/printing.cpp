/*
 * Makes GoogleTest show a QString as quoted text in failure messages.
 */
#include "support/printing.h"

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
