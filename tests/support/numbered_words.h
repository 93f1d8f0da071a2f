#pragma once

#include <QString>

class QTextDocument;

// "w00001", "w00002", ...: words that each occur once, so that a printout or a layout can
// be checked for words lost or shown twice.
QString numberedWord(int n);

// Appends count numbered words to doc in paragraphs of 90 words in DejaVu Serif: 11 points,
// every seventh paragraph 16 points, every fifth bold. With emptyParagraphs, an empty
// paragraph follows every ninth. 22,050 words fill about fifty A4 pages.
void fillNumberedWords(QTextDocument *doc, int count, bool emptyParagraphs = true);
