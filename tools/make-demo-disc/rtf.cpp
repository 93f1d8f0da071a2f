/*
 * Builds RTF text in a growing byte buffer. Each paragraph, heading, list or table call appends
 * RTF beginning with \pard to m_body, and toRtf wraps that body in a fixed font table and colour
 * table. Text goes in either through escape, which writes it as it stands, or through markup,
 * which turns the inline **, __, ~~ and {cN:...} codes into RTF control words and escapes
 * everything else. Output keeps the order in which the methods are called.
 */
#include "rtf.h"

namespace demo {

namespace {

// This is the eighth entry (index 7) of the colour table that toRtf writes, beyond the Colour
// enum's 0 to 6.
constexpr int LightGrey = 7; // colour table entry of shaded header cells

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// "{c3:" at position i: returns the colour number and sets length, else -1.
int colourOpener(const QString &text, qsizetype i, qsizetype *length)
{
    // An opener needs at least four characters from i: "{c", a digit and the colon.
    if (i + 3 >= text.size() || text[i] != QLatin1Char('{') || text[i + 1] != QLatin1Char('c'))
        return -1;
    qsizetype j = i + 2;
    int value = 0;
    // Reads at most two digits, so "{c12:" gives 12 and "{c123:" is not an opener.
    while (j < text.size() && text[j].isDigit() && j < i + 4) {
        value = value * 10 + text[j].digitValue();
        ++j;
    }
    // On success length covers the whole opener, for example 5 for "{c12:".
    if (j == i + 2 || j >= text.size() || text[j] != QLatin1Char(':'))
        return -1;
    *length = j - i + 1;
    return value;
}

} // namespace

RtfDocument::RtfDocument(Font bodyFont, int bodySize)
    : m_bodyFont(bodyFont)
    , m_bodySize(bodySize)
{
}

QByteArray RtfDocument::escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Characters that are RTF syntax get a backslash. Any other ASCII character, control
        // characters included, is copied unchanged.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else if (u >= 0xa0 && u <= 0xff) {
            out += "\\'" + QByteArray::number(int(u), 16);
        } else {
            // \uN takes a signed 16-bit number; "?" is the fallback for old readers.
            out += "\\u" + number(int(qint16(u))) + '?';
        }
    }
    return out;
}

QByteArray RtfDocument::markup(const QString &text)
{
    QByteArray out;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int openColours = 0;
    QString plain;
    // flush escapes the text gathered since the last marker, so marker output never passes through
    // escape and plain text always does.
    auto flush = [&] {
        out += escape(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).mid(i);
        qsizetype length = 0;
        // Each two-character marker toggles its state, and the ++i skips the marker's second
        // character.
        if (rest.startsWith(u"**")) {
            flush();
            bold = !bold;
            out += bold ? "\\b " : "\\b0 ";
            ++i;
        } else if (rest.startsWith(u"__")) {
            flush();
            italic = !italic;
            out += italic ? "\\i " : "\\i0 ";
            ++i;
        } else if (rest.startsWith(u"~~")) {
            flush();
            underline = !underline;
            out += underline ? "\\ul " : "\\ulnone ";
            ++i;
        } else if (const int colour = colourOpener(text, i, &length); colour >= 0) {
            flush();
            out += "{\\cf" + number(colour) + ' ';
            ++openColours;
            // The loop's own ++i supplies the last step, so i lands just past the colon.
            i += length - 1;
        } else if (text[i] == QLatin1Char('}') && openColours > 0) {
            flush();
            out += '}';
            --openColours;
        } else {
            plain += text[i];
        }
    }
    // Unclosed runs are closed at the end so each call's output stands on its own; "**a" yields
    // "\b a\b0 ".
    flush();
    while (openColours-- > 0)
        out += '}';
    if (bold)
        out += "\\b0 ";
    if (italic)
        out += "\\i0 ";
    if (underline)
        out += "\\ulnone ";
    return out;
}

void RtfDocument::beginParagraph(Align align, int leftIndent, int firstIndent, int spaceAfter)
{
    // \pard resets paragraph formatting. \plain then resets character formatting to the body font,
    // with \fs in half-points, so size 11 becomes \fs22.
    m_body += "\\pard";
    switch (align) {
    case Left:
        break;
    case Centre:
        m_body += "\\qc";
        break;
    case Right:
        m_body += "\\qr";
        break;
    case Justify:
        m_body += "\\qj";
        break;
    }
    if (leftIndent)
        m_body += "\\li" + number(leftIndent);
    if (firstIndent)
        m_body += "\\fi" + number(firstIndent);
    if (spaceAfter)
        m_body += "\\sa" + number(spaceAfter);
    m_body += "\\plain\\f" + number(m_bodyFont) + "\\fs" + number(m_bodySize * 2) + ' ';
}

void RtfDocument::title(const QString &text, Colour colour, int size)
{
    beginParagraph(Centre, 0, 0, 120);
    // The \f1 and \b written after beginParagraph's \plain override the body font for this line
    // only; the size is again in half-points.
    m_body += "\\f1\\b\\cf" + number(colour) + "\\fs" + number(size * 2) + ' ' + escape(text)
        + "\\par\r\n";
}

void RtfDocument::subtitle(const QString &text, Colour colour)
{
    beginParagraph(Centre, 0, 0, 200);
    m_body += "\\i\\cf" + number(colour) + "\\fs" + number((m_bodySize + 2) * 2) + ' '
        + escape(text) + "\\par\r\n";
}

void RtfDocument::heading(const QString &text, Colour colour)
{
    // Writes its own \pard instead of calling beginParagraph. It sets space before, uses \keepn to
    // keep the heading on the same page as the next paragraph, and uses font 0 at three points
    // above the body size.
    m_body += "\\pard\\sb200\\sa80\\keepn\\plain\\f0\\b\\cf" + number(colour) + "\\fs"
        + number((m_bodySize + 3) * 2) + ' ' + escape(text) + "\\par\r\n";
}

void RtfDocument::paragraph(const QString &text, Align align)
{
    beginParagraph(align, 0, 0, 120);
    m_body += markup(text) + "\\par\r\n";
}

void RtfDocument::indented(const QString &text, int leftTwips)
{
    beginParagraph(Left, leftTwips, 0, 60);
    m_body += markup(text) + "\\par\r\n";
}

void RtfDocument::bullets(const QStringList &items)
{
    for (const QString &item : items) {
        // Hanging indent: the text starts at 720 twips with the marker 360 twips to its left, and
        // the tab stop at 720 lines the text up.
        m_body += "\\pard\\tx720\\li720\\fi-360\\sa40\\plain\\f" + number(m_bodyFont) + "\\fs"
            + number(m_bodySize * 2) + " \\'95\\tab " + markup(item) + "\\par\r\n";
    }
}

void RtfDocument::numbered(const QStringList &items)
{
    int n = 0;
    for (const QString &item : items) {
        m_body += "\\pard\\tx720\\li720\\fi-360\\sa40\\plain\\f" + number(m_bodyFont) + "\\fs"
            + number(m_bodySize * 2) + ' ' + number(++n) + ".\\tab " + markup(item) + "\\par\r\n";
    }
}

void RtfDocument::blankLine()
{
    beginParagraph(Left, 0, 0, 0);
    m_body += "\\par\r\n";
}

void RtfDocument::rule()
{
    m_body += "\\pard\\brdrb\\brdrs\\brdrw10\\brsp20\\sa120\\plain\\fs8 \\par\r\n";
}

void RtfDocument::pageBreak()
{
    m_body += "\\pard\\plain\\page\r\n";
}

void RtfDocument::table(const QList<QStringList> &rows, const QList<int> &widths, bool header)
{
    const QByteArray border = "\\brdrs\\brdrw10";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const bool shaded = header && r == 0;
        // Every row repeats the full row definition. The -108 left edge offsets the 108-twip cell
        // gap so cell text lines up with the margin.
        m_body += "\\trowd\\trgaph108\\trleft-108\\trkeep";
        if (shaded)
            m_body += "\\trhdr";
        for (const char *side : {"t", "l", "b", "r"})
            m_body += QByteArray("\\trbrdr") + side + border;
        // \cellx takes cumulative right edges, so widths {1100, 3600, 1800} give 992, 4592 and
        // 6392.
        int right = -108;
        for (int width : widths) {
            right += width;
            for (const char *side : {"t", "l", "b", "r"})
                m_body += QByteArray("\\clbrdr") + side + border;
            if (shaded)
                m_body += "\\clcbpat" + number(LightGrey);
            m_body += "\\cellx" + number(right);
        }
        m_body += "\r\n\\pard\\intbl\\plain\\f0\\fs" + number((m_bodySize - 1) * 2) + ' ';
        const QStringList &cells = rows[r];
        // widths sets the column count: extra cells in a row are dropped and missing ones are
        // written empty.
        for (qsizetype c = 0; c < widths.size(); ++c) {
            const QString text = c < cells.size() ? cells[c] : QString();
            // Header cells are escaped, so markup in them shows as typed; body cells go through
            // markup.
            m_body += shaded ? "\\b " + escape(text) + "\\b0" : markup(text);
            m_body += "\\cell ";
        }
        m_body += "\\row\r\n";
    }
    // An empty paragraph after the last row ends the table.
    beginParagraph(Left, 0, 0, 0);
    m_body += "\\par\r\n";
}

void RtfDocument::raw(const QByteArray &rtf)
{
    m_body += rtf;
}

QByteArray RtfDocument::toRtf() const
{
    QByteArray out;
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
           "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}"
           "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}"
           "{\\f2\\fmodern\\fprq1\\fcharset0 Courier New;}"
           "{\\f3\\froman\\fprq2\\fcharset0 Georgia;}}\r\n"
           "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;"
           "\\red0\\green100\\blue0;\\red96\\green96\\blue96;\\red255\\green0\\blue0;"
           "\\red0\\green0\\blue255;\\red220\\green220\\blue220;}\r\n"
           "\\viewkind4\\uc1";
    out += m_body;
    // Closes with a plain empty paragraph and then the document's closing brace.
    out += "\\pard\\plain\\f0\\fs20 \\par\r\n}\r\n";
    return out;
}

} // namespace demo
