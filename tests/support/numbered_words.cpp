/*
 * Produces zero-padded words that each occur once, and appends them to a document as formatted
 * paragraphs so that tests can spot a word lost or doubled in layout or print.
 */
#include "support/numbered_words.h"

#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

QString numberedWord(int n)
{
    // The field width is a minimum of five, padded with zeros: 7 gives "w00007" and 12345 gives
    // "w12345", while larger numbers simply grow longer.
    return QStringLiteral("w%1").arg(n, 5, 10, QLatin1Char('0'));
}

void fillNumberedWords(QTextDocument *doc, int count, bool emptyParagraphs)
{
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    int n = 1;
    int paragraph = 0;
    while (n <= count) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("DejaVu Serif")});
        // paragraph counts from 0, so paragraphs 3, 10 and 17 are 16 points, and paragraphs 1, 6
        // and 11 are bold.
        format.setFontPointSize(paragraph % 7 == 3 ? 16 : 11);
        format.setFontWeight(paragraph % 5 == 1 ? QFont::Bold : QFont::Normal);
        QStringList words;
        for (int i = 0; i < 90 && n <= count; ++i)
            words << numberedWord(n++);
        // Only later paragraphs open a block, so the first one fills the block the cursor already
        // stands in at the document's end.
        if (paragraph > 0)
            cursor.insertBlock();
        cursor.insertText(words.join(QLatin1Char(' ')), format);
        // Paragraphs 8, 17 and 26 get an empty block after them; the next paragraph's insertBlock
        // then starts a new block beyond it.
        if (emptyParagraphs && paragraph % 9 == 8)
            cursor.insertBlock();
        ++paragraph;
    }
}
