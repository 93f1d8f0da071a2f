#include "rtf_reader.h"

#include "rtf_codepage.h"
#include "rtf_document_builder.h"
#include "rtf_keywords.h"
#include "rtf_picture.h"

#include "platform/screen.h"

#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <vector>

namespace vxp::rtf {

namespace {

constexpr double kTwipsPerPixel = TwipsPerPixel; // as a double, for the conversions
// Half-points, so 24 is 12 pt.
constexpr int kDefaultFontSize = 24; // half-points
// Cells past this count in a row are folded into the last cell (endCell), and their definitions
// are dropped (\cellx).
constexpr int kMaxCellsPerRow = 64;
constexpr int kMaxWordLength = 500;
// Pictures of a document decode into at most this many pixels together; later ones become
// placeholders.
constexpr qint64 kMaxDocumentPixels = 4 * kMaxPicturePixels;

enum class Dest : quint8 {
    Text, // shown in the document
    Skip, // ignored with all its groups
    NoText, // a shape: its own text is not shown, its picture may be
    FontTable,
    ColorTable,
    // FieldInst gathers a field's instruction text and ShapeName the name from \sn. ShapeValue
    // drops its own text but may hold a \pict named "pib". Picture gathers hex or binary picture
    // data.
    FieldInst,
    ShapeName,
    ShapeValue,
    Picture,
};

enum class Underline : quint8 { None, Single, Dotted, Dashed, Wave };
enum class Script : quint8 { Normal, Super, Sub };

// The character formatting of one group. Equality and the hash make it the key of m_formatCache,
// so each distinct combination becomes one builder format. foreground and background are colour
// table indexes, with -1 for none.
struct CharProps
{
    int font = -1; // \f number; -1 for the document's default font
    int size = kDefaultFontSize;
    int foreground = -1;
    int background = -1;
    int link = 0; // 1-based index into the hyperlink targets
    Underline underline = Underline::None;
    Script script = Script::Normal;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    bool caps = false;
    bool smallCaps = false;

    bool operator==(const CharProps &) const = default;
};

size_t qHash(const CharProps &c, size_t seed = 0)
{
    // Every field compared by operator== takes part, with the six flags packed into one int. A
    // field added to CharProps must be added here too, or equal keys could hash apart.
    return qHashMulti(seed, c.font, c.size, c.foreground, c.background, c.link, int(c.underline),
                      int(c.script),
                      (c.bold << 0) | (c.italic << 1) | (c.strike << 2) | (c.hidden << 3)
                          | (c.caps << 4) | (c.smallCaps << 5));
}

// All lengths are in twips. The sign of lineSpacing chooses minimum or exact height. nextTabType
// holds the type set by \tqr, \tqc or \tqdec for the next \tx only.
struct ParaProps
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    bool rightToLeft = false;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs; // positions in twips from the margin
};

struct State
{
    Dest dest = Dest::Text;
    int uc = 1;
    CharProps chr;
    ParaProps para;
};

// nameDone is set at ';' or when the font's group closes, so later text does not extend the name.
struct FontEntry
{
    QString name;
    int charset = -1;
    int codePage = 0; // \cpg
    bool nameDone = false;
};

struct PictureState
{
    int depth = -1; // group depth of the \pict group; -1 when none is open
    bool show = false;
    PictureFormat format = PictureFormat::Unknown;
    int picw = 0;
    int pich = 0;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    // Holds the first hex digit of a byte until its second arrives, even in a later run or on the
    // next line.
    int pendingNibble = -1;
    // Set once the data passes maxPictureBytes; the data is then emptied and the picture becomes a
    // placeholder.
    bool tooLarge = false;
    QByteArray data;
};

struct FieldState
{
    int depth = 0; // group depth of the \field group
    QString instruction;
    // The instruction is parsed only once, at the first \fldrslt; link then holds the 1-based
    // index of its target, or 0 when it has none.
    bool parsed = false;
    int link = 0;
};

// The Border that the following \brdr words change, chosen by the last \clbrdr or \trbrdr word.
enum class BorderTarget : quint8 {
    None,
    CellTop,
    CellLeft,
    CellBottom,
    CellRight,
    RowTop,
    RowLeft,
    RowBottom,
    RowRight,
    RowInnerH,
    RowInnerV,
};

// Lengths in twips are kept within a few metres either way.
int twips(int value)
{
    return std::clamp(value, -100000, 100000);
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is not a hex digit; pictureText skips those, so spaces and other
// characters inside hex data are passed over.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether a line may break next to the character without a break opportunity being added.
bool opensBreak(char16_t u)
{
    // Any character listed here resets the word count in appendSanitised, so no zero-width space
    // is added next to it.
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\r' || u == '-' || u == 0x00AD
        || u == 0x200B || u == QChar::LineSeparator || (u >= 0x2000 && u <= 0x200A && u != 0x2007)
        || u == 0x3000 || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF)
        || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Characters that would change the document's structure if inserted as text, or that have
// no place in it, are replaced or dropped. A word longer than kMaxWordLength gets a zero-width
// space after every kMaxWordLength characters: Qt's line breaking takes time in proportion
// to the length of the word for every line it breaks a word into. wordLength counts the
// characters since the last break opportunity.
void appendSanitised(QString &out, QStringView text, int &wordLength)
{
    // The low half of a surrogate pair is not counted, so a pair counts as one character. A
    // 1200-character run with no break gets a zero-width space before its 501st and its 1001st
    // characters, because the check comes before the character is appended.
    for (const QChar ch : text) {
        if (opensBreak(ch.unicode())) {
            wordLength = 0;
        } else if (!ch.isLowSurrogate() && ++wordLength > kMaxWordLength) {
            out.append(QChar(0x200B));
            wordLength = 1;
        }
        const char16_t u = ch.unicode();
        // Below U+0020, tab is kept, and LF, VT and CR become line separators inside the
        // paragraph; all others are dropped. New paragraphs come only from endParagraph.
        if (u < 0x20) {
            if (u == '\t')
                out.append(ch);
            else if (u == 0x0A || u == 0x0B || u == 0x0D)
                out.append(QChar::LineSeparator);
            continue;
        }
        if (u == QChar::ParagraphSeparator) {
            out.append(QChar::LineSeparator);
        } else if ((u >= 0xFDD0 && u <= 0xFDEF) || u == QChar::ObjectReplacementCharacter
                   || u == 0xFFFE || u == 0xFFFF) {
            out.append(QChar::ReplacementCharacter);
        } else {
            out.append(ch);
        }
    }
}

// The target of a HYPERLINK field instruction, or an empty string for other fields.
QString hyperlinkTarget(const QString &instruction)
{
    QStringList tokens;
    QString current;
    bool quoted = false;
    bool inToken = false;
    // Tokenises the instruction: whitespace separates tokens, and a quote starts or ends one. A
    // closing quote ends its token at once, so "a"b gives two tokens. An unclosed quote still
    // gives its token at the end.
    for (const QChar ch : instruction) {
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                quoted = false;
                tokens.append(current);
                current.clear();
                inToken = false;
            } else {
                current.append(ch);
            }
        } else if (ch == QLatin1Char('"')) {
            if (inToken)
                tokens.append(current);
            current.clear();
            quoted = true;
            inToken = false;
        } else if (ch.isSpace()) {
            if (inToken)
                tokens.append(current);
            current.clear();
            inToken = false;
        } else {
            current.append(ch);
            inToken = true;
        }
    }
    if (inToken || quoted)
        tokens.append(current);
    if (tokens.isEmpty()
        || tokens.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0) {
        return {};
    }
    QString url;
    QString location;
    // The switches \l, \o and \t take the next token as their argument; only the \l argument is
    // kept, as the fragment. The first token that is not a switch is the URL. For example,
    // HYPERLINK "page.html" \l "top" gives page.html#top. Other two-character switches are passed
    // over without taking an argument.
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString &t = tokens[i];
        if (t.size() == 2 && t.startsWith(QLatin1Char('\\'))) {
            const QChar sw = t.at(1).toLower();
            if ((sw == QLatin1Char('l') || sw == QLatin1Char('o') || sw == QLatin1Char('t'))
                && i + 1 < tokens.size()) {
                if (sw == QLatin1Char('l'))
                    location = tokens[i + 1];
                ++i;
            }
        } else if (url.isEmpty()) {
            url = t;
        }
    }
    if (!location.isEmpty())
        url += QLatin1Char('#') + location;
    return url;
}

// One Reader reads one document. read ends with finishDocument, which finishes the builder, so
// read is called once per Reader.
class Reader
{
public:
    // A negative cell limit becomes 0. The default State pushed here is never popped, because
    // groupClose never pops below one entry, so state() always has a group to refer to.
    Reader(QTextDocument *doc, const ReadLimits &limits)
        : m_doc(doc)
        , m_limits(limits)
        , m_builder(doc, std::max(0, limits.maxTableCells))
    {
        m_stack.reserve(64);
        m_stack.push_back(State());
    }

    void read(const char *begin, const char *end);

private:
    State &state() { return m_stack.back(); }
    int depth() const { return int(m_stack.size()); }

    void groupOpen();
    void groupClose();
    void controlWord(std::string_view name, bool hasParam, int param);
    // The groups of control words; each returns false for a keyword of another group.
    bool documentWord(Kw kw, bool hasParam, int param);
    bool destinationWord(Kw kw, bool hasParam, int param);
    bool fontAndColourWord(Kw kw, bool hasParam, int param);
    bool specialCharacterWord(Kw kw, bool hasParam, int param);
    bool characterWord(Kw kw, bool hasParam, int param);
    bool paragraphWord(Kw kw, bool hasParam, int param);
    bool tableWord(Kw kw, bool hasParam, int param);
    bool tableBorderWord(Kw kw, bool hasParam, int param);
    bool pictureWord(Kw kw, bool hasParam, int param);
    // The background of the cell being defined, its shading blended in.
    QColor shadedBackground() const;
    void controlSymbol(char c);
    void hexByte(int value);
    void text(const char *p, qsizetype n);
    void binary(const char *p, qsizetype n);

    void enterSkip() { state().dest = Dest::Skip; }
    bool starredSkip();
    void addByte(char c) { m_bytes.append(c); }
    void flushText();
    void appendDecoded(const QString &s);
    void appendUnicode(int value);
    void emitChar(char32_t c);
    void emitString(QStringView s);
    void flushSurrogate();

    // The code page for bytes in the current destination, or -1 for a symbol font.
    int currentCodePage(SymbolFont *symbol) const;
    const FontEntry *fontFor(int index) const;

    int formatIndex(const CharProps &c);
    QTextCharFormat charFormat(const CharProps &c) const;
    QTextBlockFormat blockFormat(const ParaProps &p) const;
    QColor colour(int index) const;

    void endParagraph(bool toCell);
    void endCell();
    void endRow();
    void closePendingRow();
    void finishDocument();

    void pictureText(const char *p, qsizetype n);
    void finishPicture();
    void insertPicture(const QImage &image, int width, int height);
    QString placeholderName();

    void fontTableText(const QString &s);
    void colorTableText(const QString &s);
    void applyBorder(Kw kw, int param);
    Border *borderTarget();

    QTextDocument *m_doc;
    ReadLimits m_limits;
    DocumentBuilder m_builder;

    std::vector<State> m_stack;
    // Braces inside a skipped destination are counted instead of pushed, so the close brace that
    // matches the destination's own group is the one that pops it.
    int m_skipNesting = 0; // groups opened inside a skipped destination
    // Groups past maxGroupDepth are counted and not pushed. Words inside them change the deepest
    // real State, and the change lasts until that group closes.
    int m_phantomDepth = 0; // groups beyond the depth limit
    int m_ucSkip = 0; // fallback characters still to skip after \u
    int m_wordLength = 0; // characters of text since the last break opportunity
    // Set by \*; the next token decides whether its group is skipped.
    bool m_starPending = false;
    char16_t m_highSurrogate = 0;

    QByteArray m_bytes; // undecoded text bytes of the current run
    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    int m_defaultTab = 720; // twips between the default tab stops

    QHash<int, FontEntry> m_fonts;
    int m_fontBeingDefined = -1;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    // Maps properties to builder format indexes. The cache is cleared whenever a font or colour
    // entry changes, because charFormat depends on them. m_lastProps and m_lastFormat give a
    // one-entry fast path, and m_lastFormat = -1 turns it off.
    QHash<CharProps, int> m_formatCache;
    CharProps m_lastProps;
    int m_lastFormat = -1;
    // Hyperlink targets of fields, indexed by CharProps::link minus one.
    QStringList m_links;

    Paragraph m_para;
    Cell m_cell;
    QList<Cell> m_rowCells;
    bool m_cellOpen = false; // paragraphs have been added to m_cell
    RowDef m_rowDef;
    CellDef m_cellDef;
    BorderTarget m_borderTarget = BorderTarget::None;
    int m_shadingPercent = 0; // \clshdng in hundredths of a percent
    int m_shadingPattern = 0; // \clcfpat
    int m_shadingBackground = 0; // \clcbpat

    PictureState m_pict;
    QList<FieldState> m_fields;
    QString m_shapeName;
    int m_pictureCount = 0;
    int m_footnoteNumber = 0;
    QString m_placeholder;
    // Shared by all the pictures of the document; each decoded image takes its width times its
    // height from it.
    qint64 m_pixelBudget = kMaxDocumentPixels;
};

void Reader::read(const char *begin, const char *end)
{
    const char *p = begin;
    while (p < end) {
        const char c = *p;
        if (c == '{') {
            ++p;
            groupOpen();
        } else if (c == '}') {
            ++p;
            groupClose();
            // The brace that closes the document's own group ends the document: whatever
            // follows it is not part of the text.
            if (depth() == 1)
                break;
        } else if (c == '\\') {
            ++p;
            if (p >= end)
                break;
            const char d = *p;
            if (isLetter(d)) {
                const char *nameBegin = p;
                while (p < end && isLetter(*p))
                    ++p;
                const std::string_view name(nameBegin, size_t(p - nameBegin));
                bool hasParam = false;
                qint64 value = 0;
                // At most 10 digits count toward the value, and it is capped at INT_MAX. For
                // example, \fs99999999999 reads 9999999999 and becomes 2147483647. A '-' with no
                // digits after it is consumed, and the word has no parameter.
                if (p < end && (*p == '-' || isDigit(*p))) {
                    const bool negative = *p == '-';
                    if (negative)
                        ++p;
                    int digits = 0;
                    while (p < end && isDigit(*p)) {
                        if (digits < 10)
                            value = value * 10 + (*p - '0');
                        ++digits;
                        ++p;
                    }
                    hasParam = digits > 0;
                    value = std::min<qint64>(value, INT_MAX);
                    if (negative)
                        value = -value;
                }
                // One space after a control word is its delimiter and is not text.
                if (p < end && *p == ' ')
                    ++p;
                // \bin is handled here because its parameter counts raw bytes to step over, braces
                // and backslashes included. The count is clamped to the bytes that remain.
                if (name == "bin") {
                    const qsizetype n = std::clamp<qint64>(hasParam ? value : 0, 0, end - p);
                    binary(p, n);
                    p += n;
                } else {
                    controlWord(name, hasParam, int(value));
                }
            } else if (d == '\'') {
                ++p;
                int hi = -1;
                int lo = -1;
                if (p < end && *p != '\\' && *p != '{' && *p != '}') {
                    hi = hexValue(*p++);
                    if (p < end && *p != '\\' && *p != '{' && *p != '}')
                        lo = hexValue(*p++);
                }
                hexByte(hi >= 0 && lo >= 0 ? hi * 16 + lo : -1);
            } else {
                ++p;
                controlSymbol(d);
            }
        } else if (c == '\r' || c == '\n') {
            ++p;
        } else {
            const char *runBegin = p;
            while (p < end && *p != '\\' && *p != '{' && *p != '}' && *p != '\r' && *p != '\n')
                ++p;
            text(runBegin, p - runBegin);
        }
    }
    // This also runs after the document's closing brace or a truncated input, so pending text,
    // pictures and rows are always finished.
    finishDocument();
}

void Reader::groupOpen()
{
    // Pending bytes are decoded with the outer group's state before the copy is made.
    flushText();
    m_ucSkip = 0;
    m_starPending = false;
    // Inside a skipped destination, braces are only counted.
    if (state().dest == Dest::Skip) {
        ++m_skipNesting;
        return;
    }
    if (depth() > m_limits.maxGroupDepth) {
        ++m_phantomDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Reader::groupClose()
{
    flushText();
    m_ucSkip = 0;
    m_starPending = false;
    if (m_skipNesting > 0) {
        --m_skipNesting;
        return;
    }
    if (m_phantomDepth > 0) {
        --m_phantomDepth;
        return;
    }
    if (depth() <= 1)
        return; // a brace too many: read on at the outermost level
    // The \pict group is closing (its depth was recorded at \pict), so the picture is decoded
    // while the group's state is still on the stack.
    if (m_pict.depth == depth())
        finishPicture();
    // A font's name ends with its group even when no ';' was seen.
    if (state().dest == Dest::FontTable && m_fontBeingDefined >= 0) {
        m_fonts[m_fontBeingDefined].nameDone = true;
    }
    // Fields opened in the closing group end with it; a field records the depth of its own group,
    // so >= catches it.
    while (!m_fields.isEmpty() && m_fields.last().depth >= depth())
        m_fields.removeLast();
    m_stack.pop_back();
}

void Reader::binary(const char *p, qsizetype n)
{
    flushText();
    m_starPending = false;
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    if (state().dest != Dest::Picture || m_pict.tooLarge)
        return;
    // Binary data ends any half-read hex byte, so a digit before it never pairs with one after it.
    m_pict.pendingNibble = -1;
    // Going past the limit drops all the data gathered so far. tooLarge then blocks further
    // appends, and the picture becomes a placeholder.
    if (m_pict.data.size() + n > m_limits.maxPictureBytes) {
        m_pict.tooLarge = true;
        m_pict.data = QByteArray();
        return;
    }
    m_pict.data.append(p, n);
}

bool Reader::starredSkip()
{
    if (!m_starPending)
        return false;
    // \* must be followed by a destination's control word; anything else is ignorable too.
    m_starPending = false;
    // Returns true so the caller drops the token.
    enterSkip();
    return true;
}

void Reader::controlSymbol(char c)
{
    // Escaped braces and backslashes are added to the run without flushing, so they decode
    // together with the bytes around them.
    if (c == '\\' || c == '{' || c == '}') {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            m_starPending = false;
            return;
        }
        if (starredSkip())
            return;
        if (state().dest != Dest::Picture && state().dest != Dest::Skip)
            addByte(c);
        return;
    }
    // Other symbols flush first, so text before them keeps its order.
    flushText();
    if (m_ucSkip > 0) {
        --m_ucSkip;
        m_starPending = false;
        return;
    }
    if (c == '*') {
        m_starPending = true;
        return;
    }
    if (starredSkip() || state().dest == Dest::Skip || state().dest == Dest::Picture)
        return;
    switch (c) {
    case '~':
        emitChar(0x00A0);
        break;
    case '-':
        emitChar(0x00AD);
        break;
    case '_':
        emitChar(0x2011);
        break;
    case '\t':
        emitChar('\t');
        break;
    // A backslash before a line end ends the paragraph, as \par does.
    case '\r':
    case '\n':
        if (state().dest == Dest::Text)
            endParagraph(state().para.inTable);
        break;
    default:
        break;
    }
}

void Reader::hexByte(int value)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        m_starPending = false;
        return;
    }
    if (starredSkip() || value < 0 || state().dest == Dest::Skip || state().dest == Dest::Picture)
        return;
    // The byte is decoded later with the rest of the run, so a multi-byte character written as
    // several \' escapes decodes as one.
    addByte(char(value));
}

void Reader::text(const char *p, qsizetype n)
{
    if (m_ucSkip > 0) {
        const qsizetype skipped = std::min<qsizetype>(n, m_ucSkip);
        m_ucSkip -= int(skipped);
        m_starPending = false;
        p += skipped;
        n -= skipped;
        if (n == 0)
            return;
    }
    if (starredSkip())
        return;
    switch (state().dest) {
    case Dest::Skip:
    case Dest::NoText:
    case Dest::ShapeValue:
        return;
    case Dest::Picture:
        pictureText(p, n);
        return;
    default:
        break;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        // Control bytes other than tab are dropped; line ends never get here because read() splits
        // runs at them.
        if (uchar(c) >= 0x20 || c == '\t')
            m_bytes.append(c);
    }
}

void Reader::pictureText(const char *p, qsizetype n)
{
    if (m_pict.tooLarge)
        return;
    QByteArray &data = m_pict.data;
    // Pairs hex digits into bytes and skips everything else, so "89 50" gives 0x89 0x50.
    for (qsizetype i = 0; i < n; ++i) {
        const int v = hexValue(p[i]);
        if (v < 0)
            continue;
        if (m_pict.pendingNibble < 0) {
            m_pict.pendingNibble = v;
            continue;
        }
        data.append(char(m_pict.pendingNibble * 16 + v));
        m_pict.pendingNibble = -1;
        if (data.size() > m_limits.maxPictureBytes) {
            m_pict.tooLarge = true;
            data = QByteArray();
            return;
        }
    }
}

const FontEntry *Reader::fontFor(int index) const
{
    // A negative index means no \f has been given, so the \deff font is used. The result is null
    // when the table has no font with that number.
    auto it = m_fonts.constFind(index < 0 ? m_defaultFont : index);
    return it == m_fonts.constEnd() ? nullptr : &it.value();
}

int Reader::currentCodePage(SymbolFont *symbol) const
{
    *symbol = SymbolFont::None;
    const State &s = m_stack.back();
    const FontEntry *font = nullptr;
    // In the font table, the font being defined gives the code page, so its name decodes in its
    // own character set.
    if (s.dest == Dest::FontTable) {
        auto it = m_fonts.constFind(m_fontBeingDefined);
        if (it != m_fonts.constEnd())
            font = &it.value();
    } else {
        font = fontFor(s.chr.font);
    }
    if (!font)
        return m_docCodePage;
    // Symbol fonts are only handled for shown text. A font whose name is not recognised but has
    // charset 2 counts as SymbolFont::Other.
    if (s.dest == Dest::Text) {
        *symbol = symbolFontFromName(font->name);
        if (*symbol == SymbolFont::None && font->charset == 2)
            *symbol = SymbolFont::Other;
        if (*symbol != SymbolFont::None)
            return -1;
    }
    // The order is \cpg, then the page for \fcharset, then the document's code page.
    if (font->codePage > 0)
        return font->codePage;
    const int codePage = codePageForCharset(font->charset);
    return codePage > 0 ? codePage : m_docCodePage;
}

void Reader::flushText()
{
    // Called before every state change and every emitted character, so the bytes always decode
    // with the state they were read in.
    if (m_bytes.isEmpty())
        return;
    SymbolFont symbol;
    const int codePage = currentCodePage(&symbol);
    QString decoded;
    // Each byte of a symbol font maps on its own through symbolFontChar; other runs decode as a
    // whole in the code page.
    if (symbol != SymbolFont::None) {
        decoded.reserve(m_bytes.size());
        for (const char c : std::as_const(m_bytes)) {
            const char32_t u = symbolFontChar(symbol, uchar(c));
            decoded.append(QChar::fromUcs4(u));
        }
    } else {
        decoded = decodeCodePage(m_bytes, codePage);
    }
    m_bytes.clear();
    appendDecoded(decoded);
}

void Reader::flushSurrogate()
{
    if (m_highSurrogate == 0)
        return;
    // Cleared before appendDecoded, which calls this function again; the second call therefore
    // returns at once.
    m_highSurrogate = 0;
    appendDecoded(QString(QChar::ReplacementCharacter));
}

void Reader::emitString(QStringView s)
{
    flushText();
    flushSurrogate();
    appendDecoded(s.toString());
}

void Reader::emitChar(char32_t c)
{
    flushText();
    flushSurrogate();
    const QString s = QString::fromUcs4(&c, 1);
    appendDecoded(s);
}

void Reader::appendUnicode(int value)
{
    flushText();
    int v = value < 0 ? value + 65536 : value;
    if (v < 0 || v > 0x10FFFF)
        v = 0xFFFD;
    // In a symbol font, the range 0xF020 to 0xF0FF is mapped through the font by its low byte;
    // 0xF0B7 maps as byte 0xB7.
    if (v >= 0xF020 && v <= 0xF0FF) {
        SymbolFont symbol;
        currentCodePage(&symbol);
        if (symbol != SymbolFont::None)
            v = int(symbolFontChar(symbol, uchar(v - 0xF000)));
    }
    if (v >= 0xD800 && v <= 0xDBFF) {
        flushSurrogate();
        m_highSurrogate = char16_t(v);
        return;
    }
    // A low half with no high half before it becomes U+FFFD; otherwise the two are joined.
    if (v >= 0xDC00 && v <= 0xDFFF) {
        if (m_highSurrogate == 0) {
            appendDecoded(QString(QChar::ReplacementCharacter));
            return;
        }
        const QChar pair[2] = {QChar(m_highSurrogate), QChar(char16_t(v))};
        m_highSurrogate = 0;
        appendDecoded(QString(pair, 2));
        return;
    }
    flushSurrogate();
    emitChar(char32_t(v));
}

void Reader::appendDecoded(const QString &s)
{
    if (s.isEmpty())
        return;
    flushSurrogate(); // a high surrogate followed by anything but its low half
    State &st = state();
    switch (st.dest) {
    case Dest::Text: {
        // Hidden text is dropped entirely.
        if (st.chr.hidden)
            return;
        const int format = formatIndex(st.chr);
        // A new fragment starts when the format changes or the last fragment is an image, so
        // images stay in fragments of their own.
        if (m_para.fragments.isEmpty() || m_para.fragments.last().image >= 0
            || m_para.fragments.last().format != format) {
            Fragment fragment;
            fragment.format = format;
            m_para.fragments.append(fragment);
        }
        appendSanitised(m_para.fragments.last().text, s, m_wordLength);
        // Sanitising may leave nothing, for example a run of control bytes, so the empty fragment
        // is removed.
        if (m_para.fragments.last().text.isEmpty())
            m_para.fragments.removeLast();
        break;
    }
    case Dest::FontTable:
        fontTableText(s);
        break;
    case Dest::ColorTable:
        colorTableText(s);
        break;
    case Dest::FieldInst:
        // The instruction stops growing once it reaches 4096 characters; the shape name stops at
        // 64.
        if (!m_fields.isEmpty() && m_fields.last().instruction.size() < 4096)
            m_fields.last().instruction += s;
        break;
    case Dest::ShapeName:
        if (m_shapeName.size() < 64)
            m_shapeName += s;
        break;
    default:
        break;
    }
}

void Reader::fontTableText(const QString &s)
{
    if (m_fontBeingDefined < 0)
        return;
    FontEntry &entry = m_fonts[m_fontBeingDefined];
    for (const QChar ch : s) {
        if (entry.nameDone)
            break;
        // ';' ends the name and trims it; any text after it in the entry is ignored. The format
        // cache is cleared because charFormat uses font names.
        if (ch == QLatin1Char(';')) {
            entry.nameDone = true;
            entry.name = entry.name.trimmed();
            m_formatCache.clear();
            m_lastFormat = -1;
        } else if (entry.name.size() < 256) {
            // Names stop growing at 256 characters.
            entry.name.append(ch);
        }
    }
}

void Reader::colorTableText(const QString &s)
{
    for (const QChar ch : s) {
        if (ch != QLatin1Char(';'))
            continue;
        // Each ';' completes one entry. An entry without any component is an invalid QColor (the
        // automatic colour), and missing components count as 0, so \red255; gives (255, 0, 0).
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.append(QColor());
        else
            m_colors.append(QColor(std::max(0, m_red), std::max(0, m_green), std::max(0, m_blue)));
        m_red = m_green = m_blue = -1;
        m_formatCache.clear();
        m_lastFormat = -1;
    }
}

QColor Reader::colour(int index) const
{
    // An index outside the table gives an invalid colour, which charFormat leaves unset.
    return index >= 0 && index < m_colors.size() ? m_colors[index] : QColor();
}

int Reader::formatIndex(const CharProps &c)
{
    // Checks the last properties used first, then the cache; only a new combination adds a format
    // to the builder.
    if (m_lastFormat >= 0 && c == m_lastProps)
        return m_lastFormat;
    auto it = m_formatCache.constFind(c);
    int index;
    if (it != m_formatCache.constEnd()) {
        index = it.value();
    } else {
        index = m_builder.addCharFormat(charFormat(c));
        m_formatCache.insert(c, index);
    }
    m_lastProps = c;
    m_lastFormat = index;
    return index;
}

QTextCharFormat Reader::charFormat(const CharProps &c) const
{
    QTextCharFormat f;
    if (const FontEntry *font = fontFor(c.font)) {
        // Symbol fonts get no family, so the Unicode characters mapped from them are drawn in an
        // ordinary font.
        const bool symbol
            = font->charset == 2 || symbolFontFromName(font->name) != SymbolFont::None;
        if (!symbol && !font->name.isEmpty())
            f.setFontFamilies({font->name});
    }
    // Half-points to points: 24 gives 12 pt.
    f.setFontPointSize(c.size / 2.0);
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    switch (c.underline) {
    case Underline::None:
        break;
    case Underline::Single:
        f.setFontUnderline(true);
        break;
    case Underline::Dotted:
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        break;
    case Underline::Dashed:
        f.setUnderlineStyle(QTextCharFormat::DashUnderline);
        break;
    case Underline::Wave:
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        break;
    }
    if (c.strike)
        f.setFontStrikeOut(true);
    if (c.script == Script::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.script == Script::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor foreground = colour(c.foreground);
    if (foreground.isValid())
        f.setForeground(foreground);
    // Background index 0 is treated as no background, while foreground index 0 uses the first
    // table entry.
    const QColor background = c.background > 0 ? colour(c.background) : QColor();
    if (background.isValid())
        f.setBackground(background);
    if (c.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (c.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    // A link index without a target gives no anchor.
    if (c.link > 0 && c.link <= m_links.size()) {
        f.setAnchor(true);
        f.setAnchorHref(m_links[c.link - 1]);
    }
    return f;
}

QTextBlockFormat Reader::blockFormat(const ParaProps &p) const
{
    // Twips become pixels through kTwipsPerPixel.
    auto px = [](int value) { return value / kTwipsPerPixel; };
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    const int left = std::max(0, p.leftIndent);
    if (left > 0)
        f.setLeftMargin(px(left));
    if (p.rightIndent > 0)
        f.setRightMargin(px(p.rightIndent));
    // The first line may not start left of the margin. For example, \li0\fi-360 gives 0, and
    // \li720\fi-360 keeps -360.
    const int first = std::max(p.firstIndent, -left);
    if (first != 0)
        f.setTextIndent(px(first));
    if (p.spaceBefore > 0)
        f.setTopMargin(px(p.spaceBefore));
    if (p.spaceAfter > 0)
        f.setBottomMargin(px(p.spaceAfter));
    if (p.lineSpacing != 0) {
        if (p.lineMultiple) {
            // \slmult counts 240 as single spacing: 360 gives 150%, clamped to between 10% and
            // 1000%. Otherwise a positive value is a minimum height and a negative one an exact
            // height.
            const int percent = std::clamp(std::abs(p.lineSpacing) * 100 / 240, 10, 1000);
            f.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
        } else if (p.lineSpacing > 0) {
            f.setLineHeight(px(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        } else {
            f.setLineHeight(px(-p.lineSpacing), QTextBlockFormat::FixedHeight);
        }
    }
    // RTF measures tab stops from the margin, Qt from the start of the line: the first
    // line's start is taken, as lists and hanging indents need. A hanging indent has a tab
    // stop of its own at the left indent.
    const int lineStart = left + first;
    QList<QTextOption::Tab> tabs;
    if (first < 0)
        tabs.append(QTextOption::Tab(px(-first), QTextOption::LeftTab));
    for (QTextOption::Tab tab : p.tabs) {
        const int position = int(tab.position) - lineStart;
        if (position <= 0)
            continue;
        tab.position = px(position);
        tabs.append(tab);
    }
    if (!tabs.isEmpty()) {
        std::sort(tabs.begin(), tabs.end(),
                  [](const QTextOption::Tab &a, const QTextOption::Tab &b) {
                      return a.position < b.position;
                  });
        // Stops are sorted, and only one is kept for each position.
        tabs.erase(std::unique(tabs.begin(), tabs.end(),
                               [](const QTextOption::Tab &a, const QTextOption::Tab &b) {
                                   return a.position == b.position;
                               }),
                   tabs.end());
        f.setTabPositions(tabs);
    }
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.rightToLeft)
        f.setLayoutDirection(Qt::RightToLeft);
    return f;
}

void Reader::endParagraph(bool toCell)
{
    flushText();
    flushSurrogate();
    m_wordLength = 0;
    // The paragraph's block format is taken from the properties in force at its end.
    Paragraph paragraph = std::move(m_para);
    m_para = Paragraph();
    paragraph.blockFormat = blockFormat(state().para);
    // The character properties at the end give the paragraph mark's format, with hidden cleared.
    CharProps mark = state().chr;
    mark.hidden = false;
    paragraph.markFormat = formatIndex(mark);
    // In a table, the paragraph joins the current cell. Otherwise any pending row is closed first,
    // so a paragraph outside the table ends it.
    if (toCell) {
        m_cell.paragraphs.append(std::move(paragraph));
        m_cellOpen = true;
        return;
    }
    closePendingRow();
    m_builder.addParagraph(std::move(paragraph));
}

void Reader::endCell()
{
    flushText();
    flushSurrogate();
    // An empty paragraph after a cell already has text is dropped, so \par\cell adds no blank
    // line, while an empty cell still gets one paragraph.
    if (!m_para.isEmpty() || m_cell.paragraphs.isEmpty())
        endParagraph(true);
    else
        m_para = Paragraph();
    if (m_rowCells.size() < kMaxCellsPerRow)
        m_rowCells.append(std::move(m_cell));
    else
        m_rowCells.last().paragraphs.append(m_cell.paragraphs);
    m_cell = Cell();
    m_cellOpen = false;
}

void Reader::endRow()
{
    flushText();
    flushSurrogate();
    if (!m_para.isEmpty() || m_cellOpen)
        endCell();
    // A row with no cells and no definitions adds nothing.
    if (m_rowCells.isEmpty() && m_rowDef.cells.isEmpty())
        return;
    Row row;
    // m_rowDef is copied, not reset, so a following row without \trowd uses the same definition.
    row.def = m_rowDef;
    row.cells = std::move(m_rowCells);
    m_rowCells.clear();
    // The builder counts cells against maxTableCells; a row it refuses is dropped whole.
    if (m_builder.acceptsCells(int(std::max<qsizetype>(1, row.cells.size()))))
        m_builder.addRow(std::move(row));
}

void Reader::closePendingRow()
{
    if (m_cellOpen || !m_rowCells.isEmpty())
        endRow();
}

void Reader::finishDocument()
{
    flushText();
    flushSurrogate();
    if (m_pict.depth >= 0)
        finishPicture();
    // A trailing paragraph that was never ended still goes into a cell when a table is open.
    if (!m_para.isEmpty())
        endParagraph(state().para.inTable || m_cellOpen || !m_rowCells.isEmpty());
    closePendingRow();
    m_builder.finish();
    QTextOption option = m_doc->defaultTextOption();
    // \deftab becomes Qt's default tab distance in pixels.
    option.setTabStopDistance(m_defaultTab / kTwipsPerPixel);
    m_doc->setDefaultTextOption(option);
}

void Reader::finishPicture()
{
    // Moving the state out resets m_pict.depth to -1, so no group close decodes the picture again.
    // A picture that is not shown is dropped with its data.
    PictureState pict = std::move(m_pict);
    m_pict = PictureState();
    if (!pict.show)
        return;
    QImage image;
    // Decoded against the pixels the document has left; a failed decode is 0 x 0 and costs
    // nothing.
    if (!pict.tooLarge && !pict.data.isEmpty() && m_pixelBudget > 0) {
        image = decodePicture(pict.format, pict.data, m_pixelBudget);
        m_pixelBudget -= qint64(image.width()) * image.height();
    }
    const bool metafile = pict.format == PictureFormat::Wmf || pict.format == PictureFormat::Emf
        || pict.format == PictureFormat::Os2Metafile || pict.format == PictureFormat::MacPict;
    // The size in twips comes from the goal size, else the decoded bitmap's pixels, else
    // \picw/\pich. For metafiles those are hundredths of a millimetre, so 2540 becomes 1440 twips
    // (one inch). A scale percent follows; goal 1440 at 50 gives 720 twips.
    auto extent = [&](int goal, int pic, int imageSide, int scale) {
        double twips = 0;
        if (goal > 0)
            twips = goal;
        else if (!image.isNull() && !metafile)
            twips = imageSide * kTwipsPerPixel;
        else if (pic > 0)
            twips = metafile ? pic * 1440.0 / 2540.0 : pic * kTwipsPerPixel;
        else if (!image.isNull())
            twips = imageSide * kTwipsPerPixel;
        if (scale > 0)
            twips = twips * scale / 100.0;
        const double pixels = twips / kTwipsPerPixel + 0.5;
        // Under one pixel, or NaN, becomes 32 pixels; the maximum is 10000.
        if (!(pixels >= 1))
            return 32;
        return int(std::min(pixels, 10000.0));
    };
    const int width = extent(pict.goalWidth, pict.picw, image.width(), pict.scaleX);
    const int height = extent(pict.goalHeight, pict.pich, image.height(), pict.scaleY);
    insertPicture(image, width, height);
}

QString Reader::placeholderName()
{
    // Made once per Reader; every missing picture uses the same resource, drawn at its own width
    // and height.
    if (!m_placeholder.isEmpty())
        return m_placeholder;
    // A light box with a darker edge, shown at each missing picture's size.
    const int side = 48;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    const QRgb edge = qRgb(0xA0, 0xA0, 0xA0);
    for (int i = 0; i < side; ++i) {
        image.setPixel(i, 0, edge);
        image.setPixel(i, side - 1, edge);
        image.setPixel(0, i, edge);
        image.setPixel(side - 1, i, edge);
    }
    m_placeholder = QStringLiteral("vxrtf:placeholder");
    m_doc->addResource(QTextDocument::ImageResource, QUrl(m_placeholder), image);
    return m_placeholder;
}

void Reader::insertPicture(const QImage &image, int width, int height)
{
    QString name;
    if (image.isNull()) {
        name = placeholderName();
    } else {
        // Each decoded picture gets a numbered resource name of its own.
        name = QStringLiteral("vxrtf:picture/%1").arg(++m_pictureCount);
        m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    // Pending text is flushed before the image fragment is appended, so the text read before the
    // picture stays before it.
    flushText();
    flushSurrogate();
    Fragment fragment;
    fragment.image = m_builder.addImage(format);
    m_para.fragments.append(fragment);
}

Border *Reader::borderTarget()
{
    switch (m_borderTarget) {
    case BorderTarget::None:
        return nullptr;
    case BorderTarget::CellTop:
        return &m_cellDef.borders[TopSide];
    case BorderTarget::CellLeft:
        return &m_cellDef.borders[LeftSide];
    case BorderTarget::CellBottom:
        return &m_cellDef.borders[BottomSide];
    case BorderTarget::CellRight:
        return &m_cellDef.borders[RightSide];
    case BorderTarget::RowTop:
        // Row borders are kept in this order: top, left, bottom, right, inner horizontal, inner
        // vertical.
        return &m_rowDef.borders[0];
    case BorderTarget::RowLeft:
        return &m_rowDef.borders[1];
    case BorderTarget::RowBottom:
        return &m_rowDef.borders[2];
    case BorderTarget::RowRight:
        return &m_rowDef.borders[3];
    case BorderTarget::RowInnerH:
        return &m_rowDef.borders[4];
    case BorderTarget::RowInnerV:
        return &m_rowDef.borders[5];
    }
    return nullptr;
}

void Reader::applyBorder(Kw kw, int param)
{
    // With no target, for example after \pard or a paragraph border word, border words change
    // nothing.
    Border *border = borderTarget();
    if (!border)
        return;
    // Any \brdr word marks the side as defined, even one that only sets its width.
    border->defined = true;
    switch (kw) {
    case Kw::Brdrnone:
        border->style = BorderStyle::None;
        break;
    case Kw::Brdrsolid:
        border->style = BorderStyle::Solid;
        break;
    case Kw::Brdrdot:
        border->style = BorderStyle::Dotted;
        break;
    case Kw::Brdrdash:
        border->style = BorderStyle::Dashed;
        break;
    case Kw::Brdrdb:
        border->style = BorderStyle::Double;
        break;
    case Kw::Brdrw:
        border->widthTwips = std::clamp(param, 0, MaxBorderTwips);
        break;
    case Kw::Brdrcf:
        border->color = colour(param);
        break;
    default:
        break;
    }
}

void Reader::controlWord(std::string_view name, bool hasParam, int param)
{
    // Pending bytes decode with the state they were read in, before this word can change it.
    flushText();
    if (m_ucSkip > 0) {
        --m_ucSkip;
        m_starPending = false;
        return;
    }
    State &s = state();
    if (s.dest == Dest::Skip) {
        m_starPending = false;
        return;
    }
    const Kw kw = lookupKeyword(name);
    // A \* before a destination the reader does not know skips its whole group; a known one is
    // read as usual.
    if (m_starPending) {
        m_starPending = false;
        if (!isKnownDestination(kw)) {
            enterSkip();
            return;
        }
    }
    // Each keyword belongs to one group; a group that does not know it passes it on.
    using Group = bool (Reader::*)(Kw, bool, int);
    static constexpr Group groups[] = {&Reader::documentWord,      &Reader::destinationWord,
                                       &Reader::fontAndColourWord, &Reader::specialCharacterWord,
                                       &Reader::characterWord,     &Reader::paragraphWord,
                                       &Reader::tableWord,         &Reader::tableBorderWord,
                                       &Reader::pictureWord};
    // The groups are tried in order until one returns true. Kw::Unknown is claimed by
    // documentWord, so unknown words end there and are ignored.
    for (const Group group : groups) {
        if ((this->*group)(kw, hasParam, param))
            return;
    }
}

// The document's code page, default font and tab width, and Unicode characters.
bool Reader::documentWord(Kw kw, bool hasParam, int param)
{
    State &s = state();
    switch (kw) {
    case Kw::Unknown:
    case Kw::Rtf:
        break;
    case Kw::Ansi:
        m_docCodePage = 1252;
        break;
    case Kw::Mac:
        m_docCodePage = 10000;
        break;
    case Kw::Pc:
        m_docCodePage = 437;
        break;
    case Kw::Pca:
        m_docCodePage = 850;
        break;
    case Kw::Ansicpg:
        if (hasParam && param > 0)
            m_docCodePage = param;
        break;
    case Kw::Deff:
        // The default font changes what fontFor(-1) returns, so the cached formats are cleared.
        m_defaultFont = param;
        m_formatCache.clear();
        m_lastFormat = -1;
        break;
    case Kw::Deftab:
        if (hasParam && param > 0)
            m_defaultTab = std::clamp(param, 15, 100000);
        break;
    case Kw::Uc:
        s.uc = std::clamp(hasParam ? param : 1, 0, 64);
        break;
    case Kw::U:
        if (hasParam) {
            appendUnicode(param);
            m_ucSkip = state().uc;
        }
        break;
    case Kw::Bin:
        break;
    default:
        return false;
    }
    return true;
}

// Destinations: the tables, pictures, fields and shapes a group stands for.
bool Reader::destinationWord(Kw kw, bool, int)
{
    State &s = state();
    const bool inText = s.dest == Dest::Text;
    switch (kw) {
    case Kw::Fonttbl:
        s.dest = Dest::FontTable;
        m_fontBeingDefined = -1;
        break;
    case Kw::Colortbl:
        s.dest = Dest::ColorTable;
        m_colors.clear();
        m_red = m_green = m_blue = -1;
        break;
    case Kw::SkipDest:
    case Kw::Nonshppict:
        enterSkip();
        break;
    case Kw::Pict:
        m_pict = PictureState();
        m_pict.depth = depth();
        // A picture is shown only in visible text, or as the value of the shape property named
        // "pib"; otherwise its whole group is skipped.
        m_pict.show = (inText && !s.chr.hidden)
            || (s.dest == Dest::ShapeValue && m_shapeName == QLatin1String("pib"));
        if (m_pict.show)
            s.dest = Dest::Picture;
        else
            enterSkip();
        break;
    case Kw::Field:
        // Only fields in shown text are tracked; elsewhere \field changes nothing.
        if (inText)
            m_fields.append(FieldState {depth(), QString(), false, 0});
        break;
    case Kw::Fldinst:
        // An instruction is read in text, inside a shape, or inside another instruction; anywhere
        // else it is skipped.
        if (inText || s.dest == Dest::NoText || s.dest == Dest::FieldInst)
            s.dest = Dest::FieldInst;
        else
            enterSkip();
        break;
    case Kw::Fldrslt:
        if (inText && !m_fields.isEmpty()) {
            FieldState &field = m_fields.last();
            if (!field.parsed) {
                field.parsed = true;
                // The link index is set on the result group's character properties, so the link
                // ends when that group closes.
                const QString url = hyperlinkTarget(field.instruction.trimmed());
                if (!url.isEmpty()) {
                    m_links.append(url);
                    field.link = int(m_links.size());
                }
            }
            if (field.link > 0)
                s.chr.link = field.link;
        }
        break;
    case Kw::Object:
        // Its parts are destinations of their own: the data is skipped, the result shown.
        break;
    case Kw::Shp:
    case Kw::Shpinst:
        // A shape's own text is not shown; \sn and \sv are read only inside one.
        if (inText || s.dest == Dest::NoText)
            s.dest = Dest::NoText;
        else
            enterSkip();
        break;
    case Kw::Sn:
        if (s.dest == Dest::NoText) {
            s.dest = Dest::ShapeName;
            m_shapeName.clear();
        } else {
            enterSkip();
        }
        break;
    case Kw::Sv:
        if (s.dest == Dest::NoText)
            s.dest = Dest::ShapeValue;
        else
            enterSkip();
        break;
    case Kw::Result:
    // These groups are read as text in the current destination.
    case Kw::Shppict:
    case Kw::Listtext:
    case Kw::Pntext:
        break;
    default:
        return false;
    }
    return true;
}

// Fonts (in the font table, or the font of the text) and colour table entries.
bool Reader::fontAndColourWord(Kw kw, bool, int param)
{
    State &s = state();
    switch (kw) {
    case Kw::F:
        if (s.dest == Dest::FontTable) {
            // \f in the font table starts a new entry, replacing any earlier font with that
            // number; elsewhere it selects the font of the text.
            m_fontBeingDefined = param;
            m_fonts[param] = FontEntry();
            m_formatCache.clear();
            m_lastFormat = -1;
        } else {
            s.chr.font = param;
        }
        break;
    case Kw::Fcharset:
        if (s.dest == Dest::FontTable && m_fontBeingDefined >= 0)
            m_fonts[m_fontBeingDefined].charset = param;
        break;
    case Kw::Cpg:
        if (s.dest == Dest::FontTable && m_fontBeingDefined >= 0)
            m_fonts[m_fontBeingDefined].codePage = param;
        break;
    case Kw::Red:
        if (s.dest == Dest::ColorTable)
            m_red = std::clamp(param, 0, 255);
        break;
    case Kw::Green:
        if (s.dest == Dest::ColorTable)
            m_green = std::clamp(param, 0, 255);
        break;
    case Kw::Blue:
        if (s.dest == Dest::ColorTable)
            m_blue = std::clamp(param, 0, 255);
        break;
    default:
        return false;
    }
    return true;
}

// Breaks of paragraphs, lines, pages and table cells, and named special characters.
bool Reader::specialCharacterWord(Kw kw, bool, int)
{
    State &s = state();
    const bool inText = s.dest == Dest::Text;
    const bool inPicture = s.dest == Dest::Picture;
    switch (kw) {
    case Kw::Par:
        if (inText)
            endParagraph(s.para.inTable);
        break;
    case Kw::Line:
        if (inText)
            emitChar(QChar::LineSeparator);
        break;
    case Kw::Tab:
        if (!inPicture)
            emitChar('\t');
        break;
    case Kw::Page:
        // A page break is requested only outside tables, after any unfinished paragraph is ended.
        if (inText) {
            if (!m_para.isEmpty())
                endParagraph(s.para.inTable);
            if (!state().para.inTable)
                m_builder.requestPageBreak();
        }
        break;
    case Kw::Sect:
        // \sect ends a paragraph only when it has content.
        if (inText && !m_para.isEmpty())
            endParagraph(s.para.inTable);
        break;
    case Kw::Cell:
        if (inText)
            endCell();
        break;
    case Kw::Nestcell:
        // \nestcell adds a paragraph to the current cell without closing it, and \nestrow is
        // ignored, so a nested table is flattened into its outer cell.
        if (inText)
            endParagraph(true);
        break;
    case Kw::Row:
        if (inText)
            endRow();
        break;
    case Kw::Nestrow:
        break;
    // The named characters are emitted in any destination; appendDecoded decides where they go.
    case Kw::Emdash:
        emitChar(0x2014);
        break;
    case Kw::Endash:
        emitChar(0x2013);
        break;
    case Kw::Emspace:
        emitChar(0x2003);
        break;
    case Kw::Enspace:
        emitChar(0x2002);
        break;
    case Kw::Qmspace:
        emitChar(0x2005);
        break;
    case Kw::Bullet:
        emitChar(0x2022);
        break;
    case Kw::Lquote:
        emitChar(0x2018);
        break;
    case Kw::Rquote:
        emitChar(0x2019);
        break;
    case Kw::Ldblquote:
        emitChar(0x201C);
        break;
    case Kw::Rdblquote:
        emitChar(0x201D);
        break;
    case Kw::Zwj:
        emitChar(0x200D);
        break;
    case Kw::Zwnj:
        emitChar(0x200C);
        break;
    case Kw::Chftn:
        if (inText)
            emitString(QString::number(++m_footnoteNumber));
        break;
    default:
        return false;
    }
    return true;
}

// Character formatting.
bool Reader::characterWord(Kw kw, bool hasParam, int param)
{
    State &s = state();
    // A word without a parameter turns its property on, and a parameter of 0 turns it off: \b sets
    // bold and \b0 clears it.
    const bool on = !hasParam || param != 0;
    switch (kw) {
    case Kw::Plain: {
        // \plain keeps the link, so text in a field result stays a link.
        const int link = s.chr.link;
        s.chr = CharProps();
        s.chr.link = link;
        break;
    }
    case Kw::B:
        s.chr.bold = on;
        break;
    case Kw::I:
        s.chr.italic = on;
        break;
    case Kw::Ul:
        s.chr.underline = on ? Underline::Single : Underline::None;
        break;
    case Kw::Ulnone:
        s.chr.underline = Underline::None;
        break;
    case Kw::Uld:
        s.chr.underline = on ? Underline::Dotted : Underline::None;
        break;
    case Kw::Uldash:
        s.chr.underline = on ? Underline::Dashed : Underline::None;
        break;
    case Kw::Ulwave:
        s.chr.underline = on ? Underline::Wave : Underline::None;
        break;
    case Kw::Uldb:
        s.chr.underline = on ? Underline::Single : Underline::None;
        break;
    case Kw::Strike:
    case Kw::Striked:
        s.chr.strike = on;
        break;
    case Kw::Fs:
        // Half-points from 2 to 3276; \fs0 or a missing parameter gives the default 24.
        s.chr.size = hasParam && param > 0 ? std::clamp(param, 2, 3276) : kDefaultFontSize;
        break;
    case Kw::Cf:
        s.chr.foreground = hasParam ? param : 0;
        break;
    case Kw::Cb:
    case Kw::Highlight:
    case Kw::Chcbpat:
        s.chr.background = hasParam ? param : 0;
        break;
    case Kw::Super:
        s.chr.script = on ? Script::Super : Script::Normal;
        break;
    case Kw::Sub:
        s.chr.script = on ? Script::Sub : Script::Normal;
        break;
    case Kw::Nosupersub:
        s.chr.script = Script::Normal;
        break;
    case Kw::V:
        s.chr.hidden = on;
        break;
    case Kw::Caps:
        s.chr.caps = on;
        break;
    case Kw::Scaps:
        s.chr.smallCaps = on;
        break;
    default:
        return false;
    }
    return true;
}

// Paragraph formatting: alignment, indents, spacing and tab stops.
bool Reader::paragraphWord(Kw kw, bool hasParam, int param)
{
    State &s = state();
    const bool on = !hasParam || param != 0;
    switch (kw) {
    case Kw::Pard:
        // \pard also clears inTable, so a paragraph after it is outside the table until \intbl.
        s.para = ParaProps();
        m_borderTarget = BorderTarget::None;
        break;
    case Kw::Ql:
        s.para.alignment = Qt::AlignLeft;
        break;
    case Kw::Qc:
        s.para.alignment = Qt::AlignHCenter;
        break;
    case Kw::Qr:
        s.para.alignment = Qt::AlignRight;
        break;
    case Kw::Qj:
        s.para.alignment = Qt::AlignJustify;
        break;
    case Kw::Li:
        s.para.leftIndent = twips(param);
        break;
    case Kw::Ri:
        s.para.rightIndent = twips(param);
        break;
    case Kw::Fi:
        s.para.firstIndent = twips(param);
        break;
    case Kw::Sb:
        s.para.spaceBefore = twips(param);
        break;
    case Kw::Sa:
        s.para.spaceAfter = twips(param);
        break;
    case Kw::Sl:
        s.para.lineSpacing = twips(param);
        break;
    case Kw::Slmult:
        s.para.lineMultiple = on;
        break;
    case Kw::Tx:
        // A stop takes the type set before it, and the type then goes back to left. At most 64
        // stops; decimal stops align on '.'.
        if (s.para.tabs.size() < 64) {
            QTextOption::Tab tab(std::clamp(param, 0, 100000), s.para.nextTabType); // twips
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            s.para.tabs.append(tab);
        }
        s.para.nextTabType = QTextOption::LeftTab;
        break;
    case Kw::Tqr:
        s.para.nextTabType = QTextOption::RightTab;
        break;
    case Kw::Tqc:
        s.para.nextTabType = QTextOption::CenterTab;
        break;
    case Kw::Tqdec:
        s.para.nextTabType = QTextOption::DelimiterTab;
        break;
    case Kw::Intbl:
        s.para.inTable = on;
        break;
    case Kw::Itap:
        // \itap0 marks a paragraph outside any table.
        s.para.inTable = hasParam ? param > 0 : true;
        break;
    case Kw::Pagebb:
        s.para.pageBreakBefore = on;
        break;
    case Kw::Rtlpar:
        s.para.rightToLeft = true;
        break;
    case Kw::Ltrpar:
        s.para.rightToLeft = false;
        break;
    default:
        return false;
    }
    return true;
}

// Table rows and the cells they define.
bool Reader::tableWord(Kw kw, bool, int param)
{
    switch (kw) {
    // \trowd starts a new row definition. Cell properties gather in m_cellDef until \cellx fixes
    // the cell's right edge and adds the cell.
    case Kw::Trowd:
        m_rowDef = RowDef();
        m_cellDef = CellDef();
        m_borderTarget = BorderTarget::None;
        m_shadingPercent = m_shadingPattern = m_shadingBackground = 0;
        break;
    case Kw::Cellx:
        // The shading words only record values; the background is worked out here, once all three
        // are known.
        if (m_shadingBackground > 0 || m_shadingPercent > 0)
            m_cellDef.background = shadedBackground();
        m_cellDef.right = twips(param);
        if (m_rowDef.cells.size() < kMaxCellsPerRow)
            m_rowDef.cells.append(m_cellDef);
        m_cellDef = CellDef();
        m_borderTarget = BorderTarget::None;
        m_shadingPercent = m_shadingPattern = m_shadingBackground = 0;
        break;
    case Kw::Trleft:
        m_rowDef.left = twips(param);
        break;
    case Kw::Trgaph:
        m_rowDef.gap = std::clamp(param, 0, 10000);
        break;
    case Kw::Trql:
        m_rowDef.alignment = Qt::AlignLeft;
        break;
    case Kw::Trqc:
        m_rowDef.alignment = Qt::AlignHCenter;
        break;
    case Kw::Trqr:
        m_rowDef.alignment = Qt::AlignRight;
        break;
    case Kw::Trpaddl:
        m_rowDef.paddingLeft = std::clamp(param, 0, 10000);
        break;
    case Kw::Trpaddr:
        m_rowDef.paddingRight = std::clamp(param, 0, 10000);
        break;
    case Kw::Clmgf:
        m_cellDef.mergeFirst = true;
        break;
    case Kw::Clmrg:
        m_cellDef.merged = true;
        break;
    case Kw::Clvmgf:
        m_cellDef.verticalMergeFirst = true;
        break;
    case Kw::Clvmrg:
        m_cellDef.verticalMerged = true;
        break;
    case Kw::Clvertalt:
        m_cellDef.verticalAlignment = Qt::AlignTop;
        break;
    case Kw::Clvertalc:
        m_cellDef.verticalAlignment = Qt::AlignVCenter;
        break;
    case Kw::Clvertalb:
        m_cellDef.verticalAlignment = Qt::AlignBottom;
        break;
    case Kw::Clcbpat:
        m_shadingBackground = param;
        break;
    case Kw::Clcfpat:
        m_shadingPattern = param;
        break;
    case Kw::Clshdng:
        m_shadingPercent = param;
        break;
    default:
        return false;
    }
    return true;
}

// Borders of table cells and rows.
bool Reader::tableBorderWord(Kw kw, bool, int param)
{
    switch (kw) {
    // Each side word chooses the Border that the following \brdr words change.
    case Kw::Clbrdrt:
        m_borderTarget = BorderTarget::CellTop;
        break;
    case Kw::Clbrdrl:
        m_borderTarget = BorderTarget::CellLeft;
        break;
    case Kw::Clbrdrb:
        m_borderTarget = BorderTarget::CellBottom;
        break;
    case Kw::Clbrdrr:
        m_borderTarget = BorderTarget::CellRight;
        break;
    case Kw::Trbrdrt:
        m_borderTarget = BorderTarget::RowTop;
        break;
    case Kw::Trbrdrl:
        m_borderTarget = BorderTarget::RowLeft;
        break;
    case Kw::Trbrdrb:
        m_borderTarget = BorderTarget::RowBottom;
        break;
    case Kw::Trbrdrr:
        m_borderTarget = BorderTarget::RowRight;
        break;
    case Kw::Trbrdrh:
        m_borderTarget = BorderTarget::RowInnerH;
        break;
    case Kw::Trbrdrv:
        m_borderTarget = BorderTarget::RowInnerV;
        break;
    case Kw::ParaBorder:
        m_borderTarget = BorderTarget::None;
        break;
    case Kw::Brdrnone:
    case Kw::Brdrsolid:
    case Kw::Brdrdot:
    case Kw::Brdrdash:
    case Kw::Brdrdb:
    case Kw::Brdrw:
    case Kw::Brdrcf:
        applyBorder(kw, param);
        break;
    default:
        return false;
    }
    return true;
}

// The format and size of a picture.
bool Reader::pictureWord(Kw kw, bool, int param)
{
    State &s = state();
    // Picture words change nothing outside a picture group.
    const bool inPicture = s.dest == Dest::Picture;
    switch (kw) {
    case Kw::Pngblip:
        if (inPicture)
            m_pict.format = PictureFormat::Png;
        break;
    case Kw::Jpegblip:
        if (inPicture)
            m_pict.format = PictureFormat::Jpeg;
        break;
    case Kw::Dibitmap:
        if (inPicture)
            m_pict.format = PictureFormat::Dib;
        break;
    case Kw::Wbitmap:
        if (inPicture)
            m_pict.format = PictureFormat::Ddb;
        break;
    case Kw::Wmetafile:
        if (inPicture)
            m_pict.format = PictureFormat::Wmf;
        break;
    case Kw::Emfblip:
        if (inPicture)
            m_pict.format = PictureFormat::Emf;
        break;
    case Kw::Macpict:
        if (inPicture)
            m_pict.format = PictureFormat::MacPict;
        break;
    case Kw::Pmmetafile:
        if (inPicture)
            m_pict.format = PictureFormat::Os2Metafile;
        break;
    case Kw::Picw:
        if (inPicture)
            m_pict.picw = param;
        break;
    case Kw::Pich:
        if (inPicture)
            m_pict.pich = param;
        break;
    case Kw::Picwgoal:
        if (inPicture)
            m_pict.goalWidth = param;
        break;
    case Kw::Pichgoal:
        if (inPicture)
            m_pict.goalHeight = param;
        break;
    case Kw::Picscalex:
        if (inPicture)
            m_pict.scaleX = param;
        break;
    case Kw::Picscaley:
        if (inPicture)
            m_pict.scaleY = param;
        break;
    default:
        return false;
    }
    return true;
}

QColor Reader::shadedBackground() const
{
    QColor back = colour(m_shadingBackground);
    // The pattern colour is blended into the background by \clshdng, in hundredths of a percent. A
    // missing background counts as white and a missing pattern as black, so 2500 gives 75% white
    // plus 25% black: a grey of 0.75 in each channel. Without shading, the table colour is
    // returned as it is, possibly invalid.
    if (m_shadingPercent > 0) {
        if (!back.isValid())
            back = Qt::white;
        QColor fore = colour(m_shadingPattern);
        if (!fore.isValid())
            fore = Qt::black;
        const double t = std::clamp(m_shadingPercent, 0, 10000) / 10000.0;
        back = QColor::fromRgbF(back.redF() * (1 - t) + fore.redF() * t,
                                back.greenF() * (1 - t) + fore.greenF() * t,
                                back.blueF() * (1 - t) + fore.blueF() * t);
    }
    return back;
}

} // namespace

bool readRtf(const QByteArray &data, QTextDocument *doc, QString *error, const ReadLimits &limits)
{
    if (!doc) {
        if (error)
            *error = QStringLiteral("No document to read into.");
        return false;
    }
    qsizetype start = 0;
    // A UTF-8 byte order mark and leading whitespace are allowed before "{\rtf".
    if (data.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < data.size()
           && (data[start] == ' ' || data[start] == '\t' || data[start] == '\r'
               || data[start] == '\n')) {
        ++start;
    }
    if (data.mid(start, 5) != QByteArrayLiteral("{\\rtf")) {
        if (error)
            *error = QStringLiteral("The data is not a Rich Text Format document.");
        return false;
    }
    // Undo/redo is off while the document is built and is restored afterwards.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    ReadLimits effective = limits;
    // The depth limit is raised to at least 2.
    effective.maxGroupDepth = std::max(2, limits.maxGroupDepth);
    {
        Reader reader(doc, effective);
        reader.read(data.constData() + start, data.constData() + data.size());
    }
    doc->setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    return true;
}

void readPlainText(QStringView text, QTextDocument *doc)
{
    if (!doc)
        return;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    {
        DocumentBuilder builder(doc, 0);
        qsizetype start = 0;
        // Splits at LF, CR, CRLF and U+2029, one paragraph per line. For example, "a\r\nb" gives
        // "a" and "b". Empty text gives one empty paragraph, and a final line end adds a trailing
        // empty one.
        while (start <= text.size()) {
            qsizetype end = start;
            while (end < text.size() && text[end] != QLatin1Char('\n')
                   && text[end] != QLatin1Char('\r') && text[end] != QChar::ParagraphSeparator) {
                ++end;
            }
            Paragraph paragraph;
            Fragment fragment;
            // The word count starts afresh on each line.
            int wordLength = 0;
            appendSanitised(fragment.text, text.mid(start, end - start), wordLength);
            if (!fragment.text.isEmpty())
                paragraph.fragments.append(std::move(fragment));
            builder.addParagraph(std::move(paragraph));
            if (end + 1 < text.size() && text[end] == QLatin1Char('\r')
                && text[end + 1] == QLatin1Char('\n')) {
                ++end;
            }
            start = end + 1;
        }
        builder.finish();
    }
    doc->setUndoRedoEnabled(undo);
}

} // namespace vxp::rtf
