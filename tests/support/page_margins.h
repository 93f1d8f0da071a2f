#pragma once

#include <QString>

// Checks a printed PDF of several pages of text: on every page the words keep one inch
// from each edge of the sheet, and the first page, a full one, reaches down close to the
// bottom margin (so the margin is not larger either).
void expectOneInchMargins(const QString &pdfFile);

// RTF body text of numbered words ("w1 w2 ... wN") in paragraphs of 60 words: enough to
// fill several pages.
QString numberedWords(int count);
