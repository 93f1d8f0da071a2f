/*
 * Checks the text margins of a printed PDF by its words' boxes, and builds RTF text of numbered
 * words to print.
 */
#include "support/page_margins.h"

#include "support/pdf_reader.h"

#include <gtest/gtest.h>

void expectOneInchMargins(const QString &pdfFile)
{
    const QList<PdfPage> pages = pdfPages(pdfFile);
    // At least two pages are required, so the first page is a full one with more text after it.
    ASSERT_GE(pages.size(), 2);
    constexpr double Inch = 72.0; // points
    for (const PdfPage &page : pages) {
        ASSERT_FALSE(page.words.isEmpty());
        SCOPED_TRACE(page.words.first().page);
        // used grows into the union of every word box on the page, which is the area the text
        // covers.
        QRectF used = page.words.first().box;
        for (const PdfWord &word : page.words)
            used = used.united(word.box);
        // The tolerances are one-sided: the left edge may come 1.5 points inside the inch, and the
        // other edges 0.5.
        EXPECT_GE(used.left(), Inch - 1.5);
        EXPECT_GE(used.top(), Inch - 0.5);
        EXPECT_LE(used.right(), page.size.width() - Inch + 0.5);
        EXPECT_LE(used.bottom(), page.size.height() - Inch + 0.5);
        if (&page == &pages.first()) {
            // Only the first page must reach within 40 points of the bottom margin; a later page
            // may end short.
            EXPECT_GE(used.bottom(), page.size.height() - Inch - 40);
        }
    }
}

QString numberedWords(int count)
{
    QString words;
    // Every sixtieth word, such as w60 or w120, ends an RTF paragraph with \par.
    for (int i = 1; i <= count; ++i)
        words += QStringLiteral("w%1").arg(i)
            + (i % 60 == 0 ? QStringLiteral("\\par ") : QStringLiteral(" "));
    return words;
}
