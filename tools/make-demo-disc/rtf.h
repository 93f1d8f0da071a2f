#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace demo {

// Builds an RTF document the way a word processor of the period wrote it: a font table,
// a colour table, \pard paragraphs with \fs sizes, bold, italic, underline and colour
// runs, and Word-style tables (\trowd ... \cellx ... \cell ... \row).
//
// Paragraph text takes a small inline markup: **bold**, __italic__, ~~underline~~ and
// {c3:text in colour 3}. Everything else is written as it stands, with RTF's special
// characters escaped and non-ASCII characters written as \'xx or \uN?.
class RtfDocument
{
public:
    enum Font { Arial = 0, Times = 1, Courier = 2, Georgia = 3 };
    enum Colour { Default = 0, DarkRed = 1, Navy = 2, DarkGreen = 3, Grey = 4, Red = 5, Blue = 6 };
    enum Align { Left, Centre, Right, Justify };

    explicit RtfDocument(Font bodyFont = Arial, int bodySize = 10);

    // A large, centred, coloured title line.
    void title(const QString &text, Colour colour = DarkRed, int size = 20);
    void subtitle(const QString &text, Colour colour = Navy);
    void heading(const QString &text, Colour colour = Navy);
    void paragraph(const QString &markup, Align align = Left);
    void indented(const QString &markup, int leftTwips = 720);
    void bullets(const QStringList &items);
    void numbered(const QStringList &items);
    void blankLine();
    void rule(); // a bottom-bordered empty paragraph
    void pageBreak();
    // A table; the first row is set in bold on a shaded background when header is true.
    // widths are the column widths in twips.
    void table(const QList<QStringList> &rows, const QList<int> &widths, bool header = true);
    // Writes raw RTF as it stands (for the odd construct the helpers above lack).
    void raw(const QByteArray &rtf);

    QByteArray toRtf() const;

    // Escapes plain text for RTF (no markup).
    static QByteArray escape(const QString &text);
    // Converts the inline markup to RTF.
    static QByteArray markup(const QString &text);

private:
    void beginParagraph(Align align, int leftIndent = 0, int firstIndent = 0, int spaceAfter = 60);

    QByteArray m_body;
    int m_bodyFont;
    int m_bodySize;
};

} // namespace demo
