// The RTF reader: structure, code pages, formatting, tables, fields, pictures and limits.

#include "platform/rtf/rtf_picture.h"
#include "platform/rtf/rtf_reader.h"
#include "support/deadline.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using vxp::rtf::ReadLimits;
using vxp::rtf::readRtf;

// One input for the table-driven tests: an RTF source and the document text expected from it.
struct TextCase
{
    const char *rtf;
    const char16_t *text; // the document's characters (paragraphs end with U+2029)
};

// Makes gtest show a case by its RTF source in failure messages, instead of the raw bytes of the
// struct.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.rtf;
}

// Reads the RTF and fails the test if the reader reports an error. Returns toRawText(), which
// keeps U+2029 paragraph and U+2028 line separators instead of turning them into \n.
QString rawText(const QByteArray &rtf, const ReadLimits &limits = {})
{
    QTextDocument doc;
    QString error;
    EXPECT_TRUE(readRtf(rtf, &doc, &error, limits)) << error.toStdString();
    return doc.toRawText();
}

// Like rawText, but it does not check whether reading succeeded, and it returns plain text with \n
// between paragraphs.
QString text(const QByteArray &rtf)
{
    QTextDocument doc;
    readRtf(rtf, &doc);
    return doc.toPlainText();
}

// The first match of the word in the document; a word that is not found is reported as a failure.
QTextCursor find(const QTextDocument &doc, const QString &word)
{
    const QTextCursor cursor = doc.find(word);
    EXPECT_FALSE(cursor.isNull()) << word.toStdString();
    return cursor;
}

// The cursor's position is at the end of the match, so this is the format of the word's last
// character.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &word)
{
    return find(doc, word).charFormat();
}

// The block format of the paragraph that holds the word.
QTextBlockFormat blockOf(const QTextDocument &doc, const QString &word)
{
    return find(doc, word).blockFormat();
}

// Only tables that are direct children of the root frame; tables inside other frames are not
// collected.
QList<QTextTable *> tables(const QTextDocument &doc)
{
    QList<QTextTable *> result;
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            result.append(table);
    }
    return result;
}

// Selects from the cell's first to its last cursor position; selectedText() puts U+2029 between
// the cell's paragraphs.
QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Every image format in the document, found by walking each fragment of each block in order.
QList<QTextImageFormat> images(const QTextDocument &doc)
{
    QList<QTextImageFormat> result;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                result.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return result;
}

// Looks up the image resource registered under the name in the picture's format.
QImage resourceImage(const QTextDocument &doc, const QTextImageFormat &format)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// Encodes the image in memory in the given Qt image format.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// An image of a single colour, so any of its pixels can be checked against that colour.
QImage testImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A device-independent bitmap: a BMP file without its 14-byte file header.
QByteArray dib(const QImage &image)
{
    // Converts to 24-bit pixels first, then mid(14) strips the 14-byte file header.
    return encoded(image.convertToFormat(QImage::Format_RGB888), "BMP").mid(14);
}

// Appends v as two little-endian bytes, low byte first.
void appendLe16(QByteArray &out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Appends v as four little-endian bytes.
void appendLe32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A bitmap, and the rectangle in the metafile's coordinates that it is stretched into.
struct Band
{
    QByteArray dib;
    QRect target;
};

// A Windows metafile that draws bitmaps with StretchDIBits, as WordPad writes them.
QByteArray wmfWithBands(const QList<Band> &bands)
{
    QByteArray records;
    for (const Band &band : bands) {
        QByteArray dibBytes = band.dib;
        // Record sizes count 16-bit words, so a bitmap with an odd number of bytes gets one
        // padding byte.
        if (dibBytes.size() % 2)
            dibBytes.append('\0');
        // The record's size in 16-bit words: 6 bytes for this size field and the function number,
        // 22 bytes of parameters written below, and the bitmap. A 1000-byte bitmap gives (6 + 22 +
        // 1000) / 2 = 514.
        appendLe32(records, quint32((6 + 22 + dibBytes.size()) / 2));
        appendLe16(records, 0x0F43);
        appendLe32(records, 0x00CC0020); // SRCCOPY
        appendLe16(records, 0); // DIB_RGB_COLORS
        appendLe16(records, 0); // source height, width, y, x: unused here
        appendLe16(records, 0);
        appendLe16(records, 0);
        appendLe16(records, 0);
        // Destination height, width, y and x, in that order.
        appendLe16(records, band.target.height());
        appendLe16(records, band.target.width());
        appendLe16(records, band.target.y());
        appendLe16(records, band.target.x());
        records.append(dibBytes);
    }
    // A closing record three words long: its size field and a zero function.
    appendLe32(records, 3);
    appendLe16(records, 0);
    QByteArray wmf;
    // An 18-byte header comes before the records: 2 + 2 + 2 + 4 + 2 + 4 + 2 bytes.
    appendLe16(wmf, 1);
    appendLe16(wmf, 9);
    appendLe16(wmf, 0x0300);
    // The file size in 16-bit words: the 18 header bytes plus all records.
    appendLe32(wmf, quint32((18 + records.size()) / 2));
    appendLe16(wmf, 0);
    appendLe32(wmf, quint32(records.size() / 2));
    appendLe16(wmf, 0);
    return wmf + records;
}

// A single band that covers the whole width × height target.
QByteArray wmfWithDib(const QByteArray &bitmap, int width, int height)
{
    return wmfWithBands({{bitmap, QRect(0, 0, width, height)}});
}

// A \pict group with the data written as hex digits after the keywords; the space ends the last
// keyword.
QByteArray pict(const QByteArray &keywords, const QByteArray &data)
{
    return "{\\pict" + keywords + " " + data.toHex() + "}";
}

// ---------------------------------------------------------------------------------------------
// Recognising RTF

TEST(RtfReader, RefusesDataThatIsNotRtf)
{
    // Empty data, plain text, a header cut short, a header without its backslash, and bytes with
    // NULs between the characters; none of them begins with a {\rtf header.
    for (const QByteArray &data : {QByteArray(), QByteArray("hello"), QByteArray("{\\rt"),
                                   QByteArray("{rtf1 x}"), QByteArray("\xFF\xFE{\0\\\0r\0", 8)}) {
        QTextDocument doc;
        // The document has content beforehand; only the failure and the error message are checked,
        // not what the document holds afterwards.
        doc.setPlainText(QStringLiteral("old"));
        QString error;
        EXPECT_FALSE(readRtf(data, &doc, &error)) << data.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RtfReader, AcceptsWhitespaceAndByteOrderMarkBeforeTheHeader)
{
    // Leading whitespace, a UTF-8 byte order mark, and \rtf without a version number are all
    // accepted.
    for (const QByteArray &data : {QByteArray("{\\rtf1 x}"), QByteArray("\r\n \t{\\rtf1 x}"),
                                   QByteArray("\xEF\xBB\xBF{\\rtf1 x}"), QByteArray("{\\rtf x}")}) {
        QTextDocument doc;
        // Filled in beforehand, to show that a successful read clears the error string.
        QString error = QStringLiteral("stale");
        EXPECT_TRUE(readRtf(data, &doc, &error)) << data.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("x"));
    }
}

TEST(RtfReader, ReplacesThePreviousContent)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old text"));
    // The old text must be gone entirely, not just followed by the new text.
    ASSERT_TRUE(readRtf("{\\rtf1 new}", &doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("new"));
}

// ---------------------------------------------------------------------------------------------
// Groups and destinations

class RtfDestinations : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RtfDestinations, OnlyVisibleTextComesOut)
{
    // Each case surrounds a destination or group with visible text; the expected text is only what
    // must remain.
    EXPECT_EQ(rawText(GetParam().rtf), QString::fromUtf16(GetParam().text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Reader, RtfDestinations,
    ::testing::Values(
        TextCase {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier{\\*\\falt Cour};}}A\\f1 B}",
                  u"AB"},
        TextCase {"{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f1\\fnil Symbol;}AB}", u"AB"},
        TextCase {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}AB}", u"AB"},
        TextCase {"{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 \\additive Default;}}AB}", u"AB"},
        TextCase {"{\\rtf1{\\info{\\title T}{\\author Me}{\\*\\company C}}AB}", u"AB"},
        TextCase {"{\\rtf1 A{\\header head}{\\footer foot}{\\headerl x}{\\footerf y}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\footnote\\pard note\\par}B}", u"AB"},
        TextCase {"{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'02\\'00.;}"
                  "{\\levelnumbers\\'01;}}{\\listname L;}}}{\\*\\listoverridetable{\\listoverride"
                  "\\ls1}}AB}",
                  u"AB"},
        TextCase {"{\\rtf1 A{\\*\\unknowndestination junk {nested junk}}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\*\\generator Msftedit 5.41;}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\* sample text}{\\*\\'41x}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\*\\bkmkstart mark}B{\\*\\bkmkend mark}}", u"AB"},
        TextCase {"{\\rtf1 A{\\xe index entry}{\\tc contents entry}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\nonshppict{\\pict\\wmetafile8 0100}}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\field{\\*\\fldinst PAGE }{\\fldrslt 7}}B}", u"A7B"},
        TextCase {"{\\rtf1 A{\\field{\\fldinst SYMBOL 183}}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}"
                  "{\\shptxt box text}}{\\shprslt old}}B}",
                  u"AB"},
        TextCase {"{\\rtf1 A{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}"
                  "{\\result R}}B}",
                  u"ARB"},
        TextCase {"{\\rtf1 A{\\nonesttables nested}B}", u"AB"},
        TextCase {"{\\rtf1 A{\\unknownword visible}B}", u"AvisibleB"},
        TextCase {"{\\rtf1 A{\\v hidden}B{\\v0 shown}}", u"ABshown"},
        TextCase {"{\\rtf1 A{\\*\\htmltag84 <br>}\\htmlrtf{B}\\htmlrtf0}", u"AB"}));
// clang-format on

TEST(RtfReader, BinarySkipsExactlyItsByteCountBracesIncluded)
{
    // \bin24 skips the next 24 bytes whole: the space ends the control word, and the bytes }{\par
    // MUST NOT IMPORT}} are exactly 24, both closing braces included. The } that follows closes
    // the \shprslt group, and B is then ordinary text.
    const QByteArray data
        = QByteArray("{\\rtf1 A{\\*\\shprslt\\bin24 }{\\par MUST NOT IMPORT}}") + "}B\\par}";
    EXPECT_EQ(rawText(data), QStringLiteral("AB"));
    // Inside a picture the bytes are the picture's data, braces and all.
    const QByteArray raw("\x7D\x7B\\\x00\xFF", 5);
    // The picture becomes one object character, U+FFFC, between x and y.
    EXPECT_EQ(rawText("{\\rtf1 x{\\pict\\wmetafile8\\bin5 " + raw + "}y}"),
              QString::fromUtf16(u"x\uFFFCy"));
    // A count beyond the end of the data ends the document without harm.
    EXPECT_EQ(rawText("{\\rtf1 x{\\*\\foo\\bin999 }}}"), QStringLiteral("x"));
}

TEST(RtfReader, ToleratesMissingAndExtraBraces)
{
    // An unclosed group keeps its text when the data runs out.
    EXPECT_EQ(rawText("{\\rtf1 Hello {\\b world"), QStringLiteral("Hello world"));
    // Text after the document's closing brace is dropped, so only "one" remains.
    EXPECT_EQ(rawText("{\\rtf1 one\\par}} two}"), QStringLiteral("one"));
    EXPECT_EQ(rawText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello wor"),
              QStringLiteral("Hello wor"));
    // Data that ends inside the font table gives an empty document, and the read still succeeds.
    EXPECT_EQ(rawText("{\\rtf1{\\fonttbl{\\f0 Ari"), QString());
    // A lone backslash at the very end is dropped.
    EXPECT_EQ(rawText("{\\rtf1 text\\"), QStringLiteral("text"));
    // A hex escape cut off after one digit is dropped.
    EXPECT_EQ(rawText("{\\rtf1 caf\\'e"), QStringLiteral("caf"));
    // A second \rtf1 header inside the body adds nothing to the text.
    EXPECT_EQ(rawText("{\\rtf1 A{\\rtf1\\ansi B}C}"), QStringLiteral("ABC"));
}

TEST(RtfReader, TheDocumentEndsAtItsClosingBrace)
{
    // Each case names what follows the end of the document; everything after the brace that
    // matches the first { is ignored.
    struct Case
    {
        const char *name;
        QByteArray rtf;
        const char16_t *text;
    };
    // In the NUL case the explicit length keeps the bytes after the NUL in the data. In the
    // skipped-group case the inner {x} braces must not be mistaken for the document's end.
    const Case cases[] = {
        {"text after the end", "{\\rtf1 Shown\\par}Not shown", u"Shown"},
        {"a group after the end", "{\\rtf1 Shown}{\\b Not shown}", u"Shown"},
        {"a second document", "{\\rtf1 One}{\\rtf1 Two}", u"One"},
        {"control words after the end", "{\\rtf1 A}\\par\\tab B\\'41", u"A"},
        {"line breaks and a NUL after the end", QByteArray("{\\rtf1 A}\r\n\0x", 13), u"A"},
        {"nested groups close first", "{\\rtf1 A{\\i B{\\b C}}D}E", u"ABCD"},
        {"a skipped group's braces", "{\\rtf1{\\*\\foo {x}}A}B", u"A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rawText(c.rtf), QString::fromUtf16(c.text));
    }
}

TEST(RtfReader, SurvivesDepthBombs)
{
    // 200000 levels of nesting: opened and closed, opened and never closed, or closed without ever
    // being opened.
    const int depth = 200000;
    QByteArray deep
        = "{\\rtf1 a" + QByteArray(depth, '{') + "b\\b c" + QByteArray(depth, '}') + "d}";
    EXPECT_EQ(rawText(deep), QStringLiteral("abcd"));
    QByteArray unclosed = "{\\rtf1 a" + QByteArray(depth, '{') + "b";
    EXPECT_EQ(rawText(unclosed), QStringLiteral("ab"));
    QByteArray closing = "{\\rtf1 a" + QByteArray(depth, '}') + "b}";
    // The first unmatched } closes the document itself, so the b after it is dropped.
    EXPECT_EQ(rawText(closing), QStringLiteral("a"));
}

TEST(RtfReader, GroupsBeyondTheDepthLimitAreReadAsTheOuterGroup)
{
    ReadLimits limits;
    // Groups deeper than three levels are not opened, and their closing braces close nothing. That
    // is why the } after C closes the third group.
    limits.maxGroupDepth = 3;
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1{{A{{\\b B}}C}}D}", &doc, nullptr, limits));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("ABCD"));
    // \b in the too-deep groups applies to the third group, which ends after C.
    EXPECT_EQ(formatOf(doc, QStringLiteral("C")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(doc, QStringLiteral("B")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(doc, QStringLiteral("D")).fontWeight(), QFont::Bold);
}

// ---------------------------------------------------------------------------------------------
// Code pages and special characters

class RtfCharacters : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RtfCharacters, DecodeToUnicode)
{
    EXPECT_EQ(rawText(GetParam().rtf), QString::fromUtf16(GetParam().text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Reader, RtfCharacters,
    ::testing::Values(
        // document code pages
        TextCase {"{\\rtf1\\ansi caf\\'e9 \\'80}", u"café €"},
        TextCase {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", u"Привет"},
        TextCase {"{\\rtf1\\ansi\\ansicpg1250 \\'9c\\'b9}", u"śą"},
        TextCase {"{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}", u"αβ"},
        TextCase {"{\\rtf1\\mac \\'8e\\'a5}", u"é•"},
        TextCase {"{\\rtf1\\pc \\'82\\'9b}", u"é¢"},
        TextCase {"{\\rtf1\\pca \\'82\\'9b}", u"éø"},
        TextCase {"{\\rtf1\\ansi\\ansicpg65001 \\'e2\\'82\\'ac}", u"€"},
        // a font's charset overrides the document's code page; charset 0 follows it
        TextCase {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 Calibri;}"
                  "{\\f1\\fcharset0 Calibri;}}\\f0 \\'c8l\\'e1nek \\f1 \\'c8}",
                  u"Článek È"},
        TextCase {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0}", u"А"},
        TextCase {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1251 Arial;}}\\f0 \\'c0}", u"А"},
        TextCase {
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial;}}{\\f1 \\'e1}\\'e1}",
            u"αá"},
        // double-byte code pages: runs of \'hh decoded together
        TextCase {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}", u"あい"},
        TextCase {
            "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1 \\'93\\'fa\\'96\\'7b}",
            u"日本"},
        TextCase {"{\\rtf1\\ansi\\ansicpg932 \\'95\\\\}", u"表"},
        TextCase {"{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", u"中文"},
        TextCase {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0}", u"中"},
        TextCase {"{\\rtf1\\ansi\\ansicpg949 \\'c7\\'d1\\'b1\\'db}", u"한글"},
        TextCase {"{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4\\'a4\\'e5}", u"中文"},
        // \u with fallback skipping
        TextCase {"{\\rtf1 \\u8364?x}", u"€x"},
        TextCase {"{\\rtf1 \\u8364\\'80x}", u"€x"},
        TextCase {"{\\rtf1\\uc2 \\u8364??x}", u"€x"},
        TextCase {"{\\rtf1\\uc2 \\u8364\\'81\\'40x}", u"€x"},
        TextCase {"{\\rtf1\\uc0 \\u8364 x}", u"€x"},
        TextCase {"{\\rtf1 {\\uc3\\u8364}ab}", u"€ab"},
        TextCase {"{\\rtf1 {\\uc2\\u228\\'E8a} b}", u"ä b"},
        TextCase {"{\\rtf1 \\u-3913?}", u"\uF0B7"},
        TextCase {"{\\rtf1 x\\u345\\'3?x}", u"xřx"},
        TextCase {"{\\rtf1 \\u-10179?\\u-9047?}", u"\U0001F4A9"},
        TextCase {"{\\rtf1\\uc0 a\\u-10240 b\\u-9216 c\\u-9216\\u-10240 d}",
                  u"a\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        TextCase {"{\\rtf1 \\u8233?\\u64976?}", u"\u2028\uFFFD"},
        // symbols
        TextCase {"{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
                  u"—–‘’“”•"},
        TextCase {"{\\rtf1 a\\tab b\\line c\\~d\\-e\\_f}", u"a\tb\u2028c\u00A0d\u00ADe\u2011f"},
        TextCase {"{\\rtf1 \\{\\}\\\\ \\emspace\\enspace\\qmspace\\zwj\\zwnj}",
                  u"{}\\ \u2003\u2002\u2005\u200D\u200C"},
        // symbol fonts
        TextCase {"{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Symbol;}}\\f1 \\'b7 ap\\f0 a}",
                  u"• απa"},
        TextCase {"{\\rtf1{\\fonttbl{\\f0 Times;}{\\f3\\froman Symbol;}}{\\f3 \\'b7}\\tab x}",
                  u"•\tx"},
        TextCase {"{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1 \\u61623?}", u"•"},
        TextCase {"{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}}\\f1 \\'a7\\'fc}", u"▪✔"}));
// clang-format on

// ---------------------------------------------------------------------------------------------
// Character formatting

TEST(RtfReader, ReadsCharacterFormatting)
{
    QTextDocument doc;
    // The first colour table entry is empty, so \cf1 is red, \cb2 blue and \highlight3 yellow.
    ASSERT_TRUE(readRtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
        "plain {\\b bold} {\\i italic} {\\ul under} {\\uld dotted} {\\strike struck} "
        "{\\fs40 big} {\\f1 arial} {\\cf1 red} {\\highlight3 marked} {\\cb2 blueback} "
        "{\\super up} {\\sub down} {\\caps caps} {\\b\\i\\plain reset} {\\b on\\b0 off}}",
        &doc));
    // Group braces vanish, and \b0 switches bold off without adding a space, so "on" and "off"
    // join into "onoff".
    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("plain bold italic under dotted struck big arial red marked "
                             "blueback up down caps reset onoff"));
    const QTextCharFormat plain = formatOf(doc, QStringLiteral("plain"));
    // \deff0 gives text with no \f the first font in the table.
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList {QStringLiteral("Times New Roman")});
    // 12 points where no \fs is given.
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 12.0);
    EXPECT_NE(plain.fontWeight(), QFont::Bold);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_FALSE(plain.fontUnderline());
    // Text in the default colour gets no foreground brush at all.
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatOf(doc, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("italic")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("under")).fontUnderline());
    EXPECT_EQ(formatOf(doc, QStringLiteral("dotted")).underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("struck")).fontStrikeOut());
    // \fs counts half-points, so 40 gives 20 points.
    EXPECT_DOUBLE_EQ(formatOf(doc, QStringLiteral("big")).fontPointSize(), 20.0);
    EXPECT_EQ(formatOf(doc, QStringLiteral("arial")).fontFamilies().toStringList(),
              QStringList {QStringLiteral("Arial")});
    EXPECT_EQ(formatOf(doc, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(doc, QStringLiteral("marked")).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(formatOf(doc, QStringLiteral("blueback")).background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(doc, QStringLiteral("up")).verticalAlignment(),
              QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(doc, QStringLiteral("down")).verticalAlignment(),
              QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(doc, QStringLiteral("caps")).fontCapitalization(), QFont::AllUppercase);
    // \plain after \b and \i clears both before the word.
    const QTextCharFormat reset = formatOf(doc, QStringLiteral("reset"));
    EXPECT_NE(reset.fontWeight(), QFont::Bold);
    EXPECT_FALSE(reset.fontItalic());
    EXPECT_EQ(formatOf(doc, QStringLiteral("on")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(doc, QStringLiteral("off")).fontWeight(), QFont::Bold);
}

TEST(RtfReader, LeavesHiddenTextOut)
{
    QTextDocument doc;
    ASSERT_TRUE(
        readRtf("{\\rtf1 shown {\\v hidden {\\b also hidden}}\\v not\\v0 again\\par}", &doc));
    // Hidden text ends with its group or at \v0, and the bold group inside it is hidden too.
    EXPECT_EQ(doc.toRawText(), QStringLiteral("shown again"));
    // 11 characters plus the document's final paragraph mark; the closing \par adds no empty
    // paragraph.
    EXPECT_EQ(doc.characterCount(), 12);
}

// ---------------------------------------------------------------------------------------------
// Paragraph formatting

TEST(RtfReader, ReadsParagraphFormatting)
{
    QTextDocument doc;
    // Twips become pixels at 15 to 1, since 1440 twips (one inch) make 96 pixels: \li1440 gives
    // 96, \ri720 48, \fi-360 -24, \sb240 16 and \sa120 8.
    ASSERT_TRUE(readRtf("{\\rtf1 {\\pard\\qc centred\\par}{\\pard\\qr right\\par}"
                        "{\\pard\\qj justified\\par}"
                        "\\pard\\li1440\\ri720\\fi-360\\sb240\\sa120 indented\\par"
                        "\\pard\\sl360\\slmult1 multiple\\par"
                        "\\pard\\sl-300\\slmult0 exact\\par"
                        "\\pard\\sl300\\slmult0 atleast\\par"
                        "\\pard\\tx1440\\tqr\\tx4320\\tqc\\tx5760 tabs\\par"
                        "\\pard\\li1440\\tx2880 shifted\\par"
                        "\\pard\\fi-360\\li720 hanging\\par"
                        "\\pard left\\par}",
                        &doc));
    EXPECT_EQ(blockOf(doc, QStringLiteral("centred")).alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockOf(doc, QStringLiteral("right")).alignment(), Qt::AlignRight);
    EXPECT_EQ(blockOf(doc, QStringLiteral("justified")).alignment(), Qt::AlignJustify);
    const QTextBlockFormat indented = blockOf(doc, QStringLiteral("indented"));
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 96.0);
    EXPECT_DOUBLE_EQ(indented.rightMargin(), 48.0);
    EXPECT_DOUBLE_EQ(indented.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(indented.topMargin(), 16.0);
    EXPECT_DOUBLE_EQ(indented.bottomMargin(), 8.0);
    const QTextBlockFormat multiple = blockOf(doc, QStringLiteral("multiple"));
    // \sl360 with \slmult1 is 360/240 of single spacing, which is 150 percent.
    EXPECT_EQ(multiple.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(multiple.lineHeight(), 150.0);
    const QTextBlockFormat exact = blockOf(doc, QStringLiteral("exact"));
    // A negative \sl is an exact height: 300 twips are 20 pixels.
    EXPECT_EQ(exact.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(exact.lineHeight(), 20.0);
    // A positive \sl without \slmult is a minimum height.
    EXPECT_EQ(blockOf(doc, QStringLiteral("atleast")).lineHeightType(),
              QTextBlockFormat::MinimumHeight);
    const QList<QTextOption::Tab> tabs = blockOf(doc, QStringLiteral("tabs")).tabPositions();
    ASSERT_EQ(tabs.size(), 3);
    // \tx1440 is 96 pixels. \tqr makes the next stop, 4320 twips or 288 pixels, a right tab, and
    // \tqc makes the last one centred.
    EXPECT_DOUBLE_EQ(tabs[0].position, 96.0);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 288.0);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);
    // Qt measures tab stops from the start of the line, RTF from the margin.
    const QList<QTextOption::Tab> shifted = blockOf(doc, QStringLiteral("shifted")).tabPositions();
    ASSERT_EQ(shifted.size(), 1);
    // \tx2880 with \li1440 lies 1440 twips past the indent, which is 96 pixels from where the line
    // starts.
    EXPECT_DOUBLE_EQ(shifted[0].position, 96.0);
    const QList<QTextOption::Tab> hanging = blockOf(doc, QStringLiteral("hanging")).tabPositions();
    ASSERT_EQ(hanging.size(), 1);
    // With \fi-360\li720 and no \tx, one stop is still expected, at 24 pixels, which is 360 twips.
    EXPECT_DOUBLE_EQ(hanging[0].position, 24.0);
    // A default tab spacing of 48 pixels, which is 720 twips.
    EXPECT_DOUBLE_EQ(doc.defaultTextOption().tabStopDistance(), 48.0);
    // \pard resets alignment, indents and tab stops to their defaults.
    const QTextBlockFormat left = blockOf(doc, QStringLiteral("left"));
    EXPECT_EQ(left.alignment(), Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(left.leftMargin(), 0.0);
    EXPECT_TRUE(left.tabPositions().isEmpty());
}

TEST(RtfReader, PageBreakStartsTheNextParagraphOnANewPage)
{
    QTextDocument doc;
    // \page ends the current paragraph and starts the next one on a new page. After "second" it
    // ends that paragraph too, so "third" is a paragraph of its own with its own break.
    ASSERT_TRUE(readRtf("{\\rtf1 first\\par\\page second\\page third\\par}", &doc));
    EXPECT_EQ(doc.toRawText(), QString::fromUtf16(u"first\u2029second\u2029third"));
    // Only paragraphs that follow a \page get the break; the first one does not.
    EXPECT_FALSE(blockOf(doc, QStringLiteral("first")).pageBreakPolicy()
                 & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(blockOf(doc, QStringLiteral("second")).pageBreakPolicy()
                & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(blockOf(doc, QStringLiteral("third")).pageBreakPolicy()
                & QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, ListsShowTheirVisibleNumberText)
{
    // The \listtext group and the older \pntext group both hold the list number as visible text,
    // which is kept; the list table and \pn definitions produce no text.
    const QByteArray rtf
        = "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f3\\fcharset2 Symbol;}}"
          "{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'01\\u-3913 ?;}}}}"
          "{\\listtext\\pard\\plain\\f3 \\'b7\\tab}\\pard\\fi-360\\li720\\ls1 one\\par"
          "{\\pntext\\f0 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}two\\par}";
    QTextDocument doc;
    ASSERT_TRUE(readRtf(rtf, &doc));
    // The Symbol-font byte in \listtext comes out as a bullet, followed by the tab.
    EXPECT_EQ(doc.toRawText(), QString::fromUtf16(u"•\tone\u20292.\ttwo"));
    // \li720 gives 48 pixels.
    EXPECT_DOUBLE_EQ(blockOf(doc, QStringLiteral("one")).leftMargin(), 48.0);
}

// ---------------------------------------------------------------------------------------------
// Tables

TEST(RtfReader, ReadsAWordPadTable)
{
    QTextDocument doc;
    // Two rows of WordPad-style table markup; the first cell of the second row holds two
    // paragraphs.
    ASSERT_TRUE(readRtf("{\\rtf1 before\\par\\trowd\\trgaph108\\trleft-108"
                        "\\cellx4680\\cellx9468\\pard\\intbl a\\cell b\\cell\\row"
                        "\\trowd\\trgaph108\\trleft-108\\cellx4680\\cellx9468"
                        "\\pard\\intbl c\\par c2\\cell d\\cell\\row\\pard after\\par}",
                        &doc));
    const QList<QTextTable *> found = tables(doc);
    ASSERT_EQ(found.size(), 1);
    QTextTable *table = found.first();
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("a"));
    EXPECT_EQ(cellText(table, 0, 1), QStringLiteral("b"));
    // \par inside a cell splits the cell into paragraphs without ending the table.
    EXPECT_EQ(cellText(table, 1, 0), QString::fromUtf16(u"c\u2029c2"));
    EXPECT_EQ(cellText(table, 1, 1), QStringLiteral("d"));
    // In plain text each cell is a line of its own, with line breaks before and after the table.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("before\na\nb\nc\nc2\nd\nafter"));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // The first column runs from \trleft-108 to \cellx4680, which is 4788 twips, divided by 15 for
    // pixels.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 4788 / 15.0);
}

TEST(RtfReader, RowsWithDifferentCellEdgesShareOneGrid)
{
    QTextDocument doc;
    // Edges at 1000 and 3000 in one row and at 2000 and 3000 in the next merge into one grid with
    // edges at 1000, 2000 and 3000, so three columns; a cell that covers two of them spans two.
    ASSERT_TRUE(readRtf("{\\rtf1\\trowd\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
                        "\\trowd\\cellx2000\\cellx3000\\intbl c\\cell d\\cell\\row\\pard}",
                        &doc));
    const QList<QTextTable *> found = tables(doc);
    ASSERT_EQ(found.size(), 1);
    QTextTable *table = found.first();
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 1);
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 0, 1), QStringLiteral("b"));
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 1, 0), QStringLiteral("c"));
    EXPECT_EQ(cellText(table, 1, 2), QStringLiteral("d"));
}

TEST(RtfReader, MergesCells)
{
    QTextDocument doc;
    // \clmgf starts a horizontal merge and \clmrg continues it; \clvmgf and \clvmrg do the same
    // downwards, so "tall" covers the third column in all three rows.
    ASSERT_TRUE(readRtf("{\\rtf1"
                        "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clvmgf\\cellx3000"
                        "\\intbl wide\\cell\\cell tall\\cell\\row"
                        "\\trowd\\cellx1000\\cellx2000\\clvmrg\\cellx3000"
                        "\\intbl x\\cell y\\cell\\cell\\row"
                        "\\trowd\\cellx1000\\cellx2000\\clvmrg\\cellx3000"
                        "\\intbl z\\cell w\\cell\\cell\\row\\pard}",
                        &doc));
    const QList<QTextTable *> found = tables(doc);
    ASSERT_EQ(found.size(), 1);
    QTextTable *table = found.first();
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("wide"));
    // The merged-into cells are empty; their \cell markers only keep the cell count right.
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 3);
    EXPECT_EQ(cellText(table, 0, 2), QStringLiteral("tall"));
    EXPECT_EQ(cellText(table, 1, 1), QStringLiteral("y"));
    EXPECT_EQ(cellText(table, 2, 0), QStringLiteral("z"));
}

TEST(RtfReader, ReadsCellBordersAndShading)
{
    QTextDocument doc;
    // Colour 1 is red and colour 2 green. \brdrw30 is 30 twips, 2 pixels, and \trgaph75 becomes 5
    // pixels of padding.
    ASSERT_TRUE(readRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                        "\\trowd\\trgaph75\\clbrdrt\\brdrs\\brdrw30\\brdrcf1\\clbrdrb\\brdrdot"
                        "\\clcbpat2\\cellx1500\\clshdng5000\\cellx3000"
                        "\\intbl a\\cell b\\cell\\row\\pard}",
                        &doc));
    const QList<QTextTable *> found = tables(doc);
    ASSERT_EQ(found.size(), 1);
    const QTextTableCellFormat first = found.first()->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(first.topBorder(), 2.0);
    EXPECT_EQ(first.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_EQ(first.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(first.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Dotted);
    // A side with no border definition gets no border.
    EXPECT_EQ(first.leftBorderStyle(), QTextFrameFormat::BorderStyle_None);
    EXPECT_EQ(first.background().color(), QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(first.leftPadding(), 5.0);
    const QTextTableCellFormat second = found.first()->cellAt(0, 1).format().toTableCellFormat();
    // \clshdng5000 is half shading, so the colour channel lands near 128 of 255.
    EXPECT_NEAR(second.background().color().red(), 128, 1);
}

TEST(RtfReader, TableEdgeCases)
{
    // More cells than cell definitions, text after the last \cell, no \row at the end.
    EXPECT_EQ(text("{\\rtf1\\trowd\\cellx1000\\intbl A\\cell B\\cell C\\row\\pard}"),
              QStringLiteral("\nA\nB\nC\n"));
    // \intbl after the first cell's text still makes a table, and the data ends without \row, yet
    // both cells are kept.
    EXPECT_EQ(text("{\\rtf1\\trowd\\cellx1000\\cellx2000 cell 1\\intbl\\cell cell 2"),
              QStringLiteral("\ncell 1\ncell 2\n"));
    // Nested table cells are read as paragraphs of the outer cell.
    QTextDocument doc;
    // The nested-table markup (\itap2, \nestcell and the \nestrow group) is read into the outer
    // cell.
    ASSERT_TRUE(readRtf("{\\rtf1\\trowd\\cellx5000\\pard\\intbl\\itap2 inner\\nestcell"
                        "{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}"
                        "\\pard\\intbl\\itap1 outer\\cell\\row}",
                        &doc));
    ASSERT_EQ(tables(doc).size(), 1);
    EXPECT_EQ(cellText(tables(doc).first(), 0, 0), QString::fromUtf16(u"inner\u2029outer"));
}

TEST(RtfReader, TableCellLimitDropsFurtherRows)
{
    ReadLimits limits;
    // Four cells: the first two rows of two fit. The third row is dropped together with its text e
    // and f, and the text after the table is still read.
    limits.maxTableCells = 4;
    QTextDocument doc;
    // Rows after the first reuse the cell definitions of the previous \trowd.
    ASSERT_TRUE(readRtf("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                        "\\intbl c\\cell d\\cell\\row\\intbl e\\cell f\\cell\\row\\pard x\\par}",
                        &doc, nullptr, limits));
    ASSERT_EQ(tables(doc).size(), 1);
    EXPECT_EQ(tables(doc).first()->rows(), 2);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("\na\nb\nc\nd\nx"));
}

// ---------------------------------------------------------------------------------------------
// Fields

TEST(RtfReader, HyperlinkFieldBecomesAnAnchor)
{
    QTextDocument doc;
    // The URL is quoted and contains a space, and \\o adds a tooltip switch. \\l makes the target
    // a bookmark, read as #part2. The third field's instruction holds a nested field, so that
    // field is no hyperlink.
    ASSERT_TRUE(readRtf("{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/a b\""
                        " \\\\o \"tip\"}}{\\fldrslt{\\ul\\cf1 the site}}} and "
                        "{\\field{\\*\\fldinst HYPERLINK \\\\l \"part2\"}{\\fldrslt part two}}"
                        "{\\field{\\*\\fldinst{\\field{\\*\\fldinst QUOTE}{\\fldrslt inner}}}"
                        "{\\fldrslt  done}}}",
                        &doc));
    // Field results show as text and instructions do not. In the last result the first space ends
    // \fldrslt and the second is kept, giving " done".
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("see the site and part two done"));
    const QTextCharFormat link = formatOf(doc, QStringLiteral("site"));
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), QStringLiteral("http://example.com/a b"));
    // The link keeps the underline its result text was given.
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(formatOf(doc, QStringLiteral("two")).anchorHref(), QStringLiteral("#part2"));
    EXPECT_FALSE(formatOf(doc, QStringLiteral("and")).isAnchor());
    EXPECT_FALSE(formatOf(doc, QStringLiteral("done")).isAnchor());
}

// ---------------------------------------------------------------------------------------------
// Pictures

struct PictureCase
{
    const char *name;
    QByteArray rtf;
    int width; // expected display size in pixels
    int height;
    int imageWidth; // decoded size, 0 for a placeholder
};

// Names picture cases in failure messages.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

class RtfPictures : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(RtfPictures, AreShownAtTheirSize)
{
    const PictureCase &c = GetParam();
    QTextDocument doc;
    // Each picture sits between a and b and must become exactly one object character.
    ASSERT_TRUE(readRtf("{\\rtf1 a" + c.rtf + "b}", &doc));
    EXPECT_EQ(doc.toRawText(), QString::fromUtf16(u"a\uFFFCb"));
    const QList<QTextImageFormat> found = images(doc);
    ASSERT_EQ(found.size(), 1);
    // The display size comes from the format's width and height; the decoded image keeps its own
    // pixel size.
    EXPECT_DOUBLE_EQ(found.first().width(), c.width);
    EXPECT_DOUBLE_EQ(found.first().height(), c.height);
    const QImage image = resourceImage(doc, found.first());
    ASSERT_FALSE(image.isNull());
    // An imageWidth of 0 marks a placeholder: its image exists but is not the picture.
    if (c.imageWidth > 0) {
        EXPECT_EQ(image.width(), c.imageWidth);
        // The centre pixel is allowed 8 per channel, so the lossy JPEG still matches.
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_NEAR(centre.red(), 200, 8);
        EXPECT_NEAR(centre.green(), 40, 8);
        EXPECT_NEAR(centre.blue(), 40, 8);
    } else {
        // A picture that could not be decoded is named as a placeholder.
        EXPECT_TRUE(found.first().name().contains(QLatin1String("placeholder")));
    }
}

QList<PictureCase> pictureCases()
{
    // One 40×20 image for every case, used as PNG, as JPEG, as a DIB and inside metafiles.
    const QImage image = testImage(40, 20, QColor(200, 40, 40));
    const QByteArray png = encoded(image, "PNG");
    const QByteArray bitmap = dib(image);
    // \picwgoal1500 gives 100 pixels; without goals the image's own 40×20 is used. \picscalex50
    // and \picscaley200 halve 100 to 50 and double 50 to 100. \picwgoal1200 gives 80, and a
    // metafile goal of 600 gives 40. \shppict is preferred to \nonshppict, so only one picture
    // comes out. Placeholders keep their sizes: 1500 twips make 100 pixels, \picw2540 on a
    // metafile makes 96, and 300 twips make 20.
    return {
        {"png", pict("\\pngblip\\picw40\\pich20\\picwgoal1500\\pichgoal750", png), 100, 50, 40},
        {"png without goal", pict("\\pngblip", png), 40, 20, 40},
        {"png scaled", pict("\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200", png),
         50, 100, 40},
        {"png as binary",
         "{\\pict\\pngblip\\picwgoal600\\pichgoal300\\bin" + QByteArray::number(png.size()) + " "
             + png + "}",
         40, 20, 40},
        {"jpeg", pict("\\jpegblip\\picwgoal600\\pichgoal300", encoded(image, "JPEG")), 40, 20, 40},
        {"dib", pict("\\dibitmap0\\picw40\\pich20\\picwgoal1200\\pichgoal600", bitmap), 80, 40, 40},
        {"wmf with dib",
         pict("\\wmetafile8\\picw1058\\pich529\\picwgoal600\\pichgoal300",
              wmfWithDib(bitmap, 40, 20)),
         40, 20, 40},
        {"wmf in a shape",
         "{\\*\\shppict" + pict("\\wmetafile8\\picw1058\\pich529", wmfWithDib(bitmap, 40, 20))
             + "}{\\nonshppict" + pict("\\wmetafile8", wmfWithDib(bitmap, 40, 20)) + "}",
         40, 20, 40},
        {"picture property of a shape",
         "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv "
             + pict("\\pngblip\\picwgoal600\\pichgoal300", png)
             + "}}}{\\shprslt{\\*\\do\\dobxcolumn}}}",
         40, 20, 40},
        {"emf placeholder", pict("\\emfblip\\picwgoal1500\\pichgoal1500", "0100000000"), 100, 100,
         0},
        {"wmf without bitmap", pict("\\wmetafile8\\picw2540\\pich1270", "0100090000"), 96, 48, 0},
        {"damaged png", pict("\\pngblip\\picwgoal300\\pichgoal300", png.left(40)), 20, 20, 0},
    };
}

// gtest test names allow only letters, digits and underscores, so spaces become underscores.
INSTANTIATE_TEST_SUITE_P(Reader, RtfPictures, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase> &info) {
                             QByteArray name(info.param.name);
                             name.replace(' ', '_');
                             return name.toStdString();
                         });

TEST(RtfPictureDecoding, DrawsTheBandsOfAMetafile)
{
    // Two 40×10 bitmaps stretched into stacked 400×100 bands; the result keeps the bitmaps'
    // resolution, 40×20, red above blue.
    const QByteArray wmf
        = wmfWithBands({{dib(testImage(40, 10, Qt::red)), QRect(0, 0, 400, 100)},
                        {dib(testImage(40, 10, Qt::blue)), QRect(0, 100, 400, 100)}});
    const QImage image = vxp::rtf::imageFromWmf(wmf);
    ASSERT_EQ(image.size(), QSize(40, 20));
    // (20, 5) lies in the upper band and (20, 15) in the lower one.
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::blue));
}

TEST(RtfPictureDecoding, RefusesPicturesBeyondThePixelLimit)
{
    const QByteArray png = encoded(testImage(40, 20, Qt::red), "PNG");
    // The limit counts pixels: 40 × 20 = 800, so a limit of 799 refuses the picture and 800
    // accepts it.
    EXPECT_TRUE(vxp::rtf::decodePicture(vxp::rtf::PictureFormat::Png, png, 799).isNull());
    EXPECT_FALSE(vxp::rtf::decodePicture(vxp::rtf::PictureFormat::Png, png, 800).isNull());
    // A run-length encoded bitmap claims 5000 x 5000 pixels with two bytes of data.
    QByteArray rle;
    // A 40-byte header: 4 + 4 + 4 + 2 + 2 + 4 + 5 × 4 bytes.
    appendLe32(rle, 40);
    appendLe32(rle, 5000);
    appendLe32(rle, 5000);
    appendLe16(rle, 1);
    appendLe16(rle, 8);
    appendLe32(rle, 1); // BI_RLE8
    for (int i = 0; i < 5; ++i)
        appendLe32(rle, 0);
    // 256 four-byte palette entries, all zero, then only two bytes of pixel data.
    rle.append(QByteArray(256 * 4, '\0'));
    rle.append("\x00\x01", 2);
    // The 25 million pixels it claims exceed the limit of one million, whatever the data holds.
    EXPECT_TRUE(vxp::rtf::imageFromDib(rle, 1'000'000).isNull());
    EXPECT_TRUE(vxp::rtf::decodePicture(vxp::rtf::PictureFormat::Dib, rle, 1'000'000).isNull());
}

TEST(RtfReader, PicturesBeyondTheByteLimitBecomePlaceholders)
{
    const QByteArray png = encoded(testImage(40, 20, Qt::red), "PNG");
    ReadLimits limits;
    // One byte short of the PNG's size, tried with both the hex and the \bin form.
    limits.maxPictureBytes = png.size() - 1;
    for (const QByteArray &picture : {pict("\\pngblip\\picwgoal600\\pichgoal300", png),
                                      "{\\pict\\pngblip\\picwgoal600\\pichgoal300\\bin"
                                          + QByteArray::number(png.size()) + " " + png + "}"}) {
        QTextDocument doc;
        ASSERT_TRUE(readRtf("{\\rtf1 " + picture + "}", &doc, nullptr, limits));
        const QList<QTextImageFormat> found = images(doc);
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found.first().name().contains(QLatin1String("placeholder")));
        // The placeholder keeps the goal size: 600 twips make 40 pixels.
        EXPECT_DOUBLE_EQ(found.first().width(), 40.0);
    }
}

TEST(RtfReader, PicturesInHiddenTextAndSkippedGroupsAreNotShown)
{
    const QByteArray png = encoded(testImage(4, 4, Qt::red), "PNG");
    QTextDocument doc;
    // The same picture appears in hidden text, in an unknown \* destination and in a header; none
    // of them may reach the document.
    ASSERT_TRUE(readRtf("{\\rtf1 a{\\v" + pict("\\pngblip", png) + "}{\\*\\foo"
                            + pict("\\pngblip", png) + "}{\\header" + pict("\\pngblip", png)
                            + "}b}",
                        &doc));
    EXPECT_EQ(doc.toRawText(), QStringLiteral("ab"));
    EXPECT_TRUE(images(doc).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Damaged input

TEST(RtfReader, ExtremeNumbersAreKeptInRange)
{
    // Found by fuzzing: a huge \picscaley overflowed the picture's height.
    const QByteArray png = encoded(testImage(4, 4, Qt::red), "PNG");
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1 "
                            + pict("\\pngblip\\picwgoal600\\pichgoal300"
                                   "\\picscalex-5\\picscaley56400008400007",
                                   png)
                            + pict("\\pngblip\\picwgoal99999999999\\pichgoal-99999999999", png)
                            + "\\fs99999999999\\li-99999999999\\fi99999999999"
                              "\\sl-99999999999\\slmult1\\tx99999999999\\u99999999999 x"
                              "\\trowd\\trgaph99999999999\\trleft-99999999999"
                              "\\clbrdrt\\brdrs\\brdrw99999999999\\cellx99999999999"
                              "\\cellx-99999999999\\intbl a\\cell b\\cell\\row}",
                        &doc));
    const QList<QTextImageFormat> found = images(doc);
    ASSERT_EQ(found.size(), 2);
    // The width stays at 40 pixels from \picwgoal600, while the height is cut to 10000.
    EXPECT_DOUBLE_EQ(found[0].width(), 40.0);
    EXPECT_DOUBLE_EQ(found[0].height(), 10000.0);
    // The width is cut to 10000.
    EXPECT_DOUBLE_EQ(found[1].width(), 10000.0);
    EXPECT_DOUBLE_EQ(found[1].height(), 4.0); // no usable height: the image's own
    // The invalid \u becomes U+FFFD and its fallback x is skipped; the paragraph has no end
    // before the row starts, so it is the first cell's text.
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(u"\n\uFFFC\uFFFC\uFFFDa\nb\n"));
    // The clamped values must still lay out to a positive height.
    doc.setTextWidth(600);
    EXPECT_GT(doc.size().height(), 0);
}

TEST(RtfReader, SavedFuzzingCasesReadWithoutHarm)
{
    // Every saved file must be read and laid out without crashing; what the reader returns is not
    // checked.
    const QDir dir(QStringLiteral(VX_SOURCE_DIR "/fuzz/regressions"));
    const QStringList files = dir.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QTextDocument doc;
        readRtf(file.readAll(), &doc);
        doc.setTextWidth(600);
        // A height of at least 0: the check is only that layout finishes.
        EXPECT_GE(doc.size().height(), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Documents too tall or too long-winded to lay out

// Qt's document layout makes no progress once a document is taller than this (pixels).
constexpr double kLayoutLimit = 8388607;
// Far more than any of these layouts takes, even on a slow, busy machine.
constexpr int kLayoutDeadlineSeconds = 120;

// Lays doc out at the given widths; the height of the tallest layout.
double laidOutHeight(QTextDocument &doc, std::initializer_list<double> widths = {300, 600, 1200})
{
    // Without the reader's bounds the layout would never end: fail in good time.
    const Deadline deadline(std::chrono::seconds(kLayoutDeadlineSeconds), "the layout");
    double tallest = 0;
    for (double width : widths) {
        // A narrower width gives more lines, so three widths are tried and the tallest layout
        // counts.
        doc.setTextWidth(width);
        tallest = std::max(tallest, doc.size().height());
    }
    return tallest;
}

struct TallCase
{
    const char *name;
    QByteArray rtf;
};

void PrintTo(const TallCase &c, std::ostream *os)
{
    *os << c.name;
}

// count copies of part, joined end to end.
QByteArray repeated(const QByteArray &part, int count)
{
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result += part;
    return result;
}

// Reads a saved file from the corpus's rtf-hangs folder; a failed open counts as a test failure
// and gives empty data.
QByteArray hangFile(const char *name)
{
    QFile file(QStringLiteral(VX_SOURCE_DIR "/tests/corpus/rtf-hangs/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

std::vector<TallCase> tallCases()
{
    // Each generated case would grow far taller than the layout can cope with, in a different way:
    // huge fonts, many paragraphs or rows, huge spacing, exact or proportional line heights, very
    // narrow cells, or tall pictures.
    std::vector<TallCase> cases = {
        {"found by fuzzing", hangFile("layout-hang-1.rtf")},
        {"one tall cell", hangFile("layout-hang-2-min.rtf")},
    };
    // A word in a huge font, in a cell or not, of several lengths and sizes.
    for (const char *size : {"3276", "2000", "1000"}) {
        // Words of 3400, 6000 and 20000 letters at each of three font sizes, each once on its own
        // and once in a cell.
        for (int length : {3400, 6000, 20000}) {
            cases.push_back({"word in a cell",
                             "{\\rtf1\\fs" + QByteArray(size) + ' ' + QByteArray(length, 'x')
                                 + "\\cell\\row}"});
            cases.push_back(
                {"word", "{\\rtf1\\fs" + QByteArray(size) + ' ' + QByteArray(length, 'x') + "}"});
        }
    }
    cases.push_back({"paragraphs", "{\\rtf1\\fs3276 " + repeated("x\\par ", 4000) + "}"});
    cases.push_back(
        {"rows",
         "{\\rtf1\\fs3276 "
             + repeated("\\trowd\\cellx9000 " + repeated("x\\par ", 800) + "\\cell\\row ", 20)
             + "}"});
    cases.push_back(
        {"words in a cell", "{\\rtf1\\fs3276 " + repeated("x ", 3400) + "\\cell\\row}"});
    cases.push_back(
        {"spacing after", "{\\rtf1\\sa100000 " + repeated("x\\par ", 1300) + "\\cell\\row}"});
    cases.push_back(
        {"exact line height", "{\\rtf1\\sl-100000 " + repeated("x\\par ", 1300) + "\\cell\\row}"});
    cases.push_back(
        {"proportional line height",
         "{\\rtf1\\fs400\\sl2400\\slmult1 " + repeated("x\\line ", 3000) + "\\cell\\row}"});
    // Edges at 15 and 30 twips make each cell one pixel wide, so very few letters fit on a line.
    cases.push_back({"narrow cells",
                     "{\\rtf1\\fs200 "
                         + repeated("\\trowd\\cellx15\\cellx30 " + QByteArray(2000, 'x') + "\\cell "
                                        + QByteArray(2000, 'y') + "\\cell\\row ",
                                    4)
                         + "}"});
    const QByteArray png = encoded(testImage(4, 4, Qt::red), "PNG");
    // A thousand pictures, each 150000 twips tall, which is 10000 pixels, the clamp seen earlier.
    cases.push_back({"pictures",
                     "{\\rtf1 " + repeated(pict("\\pngblip\\picwgoal15\\pichgoal150000", png), 1000)
                         + "\\cell\\row}"});
    return cases;
}

class RtfTallDocuments : public ::testing::TestWithParam<TallCase>
{
};

// Were the bounds missing, the layout would never end and the test would time out.
TEST_P(RtfTallDocuments, StayWithinWhatTheLayoutCopesWith)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf(GetParam().rtf, &doc));
    const double height = laidOutHeight(doc);
    EXPECT_GT(height, 0);
    // Half the limit, so the height stays bounded with room to spare at every width.
    EXPECT_LT(height, kLayoutLimit / 2);
}

INSTANTIATE_TEST_SUITE_P(Reader, RtfTallDocuments, ::testing::ValuesIn(tallCases()));

TEST(RtfReader, CutsOffWhatWouldGrowTooTall)
{
    // What fits is kept, from the start; the rest is left out.
    QTextDocument doc;
    // 4000 paragraphs at \fs3276, 1638 points each, are far too tall: the text is cut off after
    // some of the x's, and the final z never arrives.
    ASSERT_TRUE(readRtf("{\\rtf1\\fs3276 " + repeated("x\\par ", 4000) + "z\\par}", &doc));
    const QString text = doc.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("x\nx\n")));
    EXPECT_LT(text.count(QLatin1Char('x')), 4000);
    EXPECT_FALSE(text.contains(QLatin1Char('z')));
}

// The longest stretch of text in which a line cannot break.
qsizetype longestWord(const QString &text)
{
    // Spaces and U+200B zero-width spaces end a word; every other character makes it longer.
    qsizetype longest = 0;
    qsizetype current = 0;
    for (const QChar ch : text) {
        if (ch.isSpace() || ch == QChar(0x200B))
            current = 0;
        else
            longest = std::max(longest, ++current);
    }
    return longest;
}

TEST(RtfReader, LongWordsGetBreakOpportunities)
{
    // Qt's line breaking is quadratic in the length of a word.
    QTextDocument doc;
    // A 200000-letter word, then 300 a's running straight into 300 bold b's, since a change of
    // format does not end a word.
    ASSERT_TRUE(readRtf("{\\rtf1 " + QByteArray(200000, 'x') + "\\par " + QByteArray(300, 'a')
                            + "{\\b " + QByteArray(300, 'b') + "}\\par}",
                        &doc));
    const QString text = doc.toPlainText();
    // No stretch is longer than 500 characters.
    EXPECT_LE(longestWord(text), 500);
    EXPECT_EQ(text.count(QLatin1Char('x')), 200000);
    // 200000 letters cut into 400 pieces of at most 500 need 399 breaks; the 600-letter word of
    // a's and b's needs one more.
    EXPECT_EQ(text.count(QChar(0x200B)), 399 + 1);
    EXPECT_LT(laidOutHeight(doc, {600}), kLayoutLimit / 2);

    // Ordinary words, and a new paragraph, are left alone.
    QTextDocument ordinary;
    // 400 letters, a new paragraph, 400 letters, then two 499-letter runs joined by a hyphen. The
    // hyphen already allows a break, so no word needs a break inserted.
    ASSERT_TRUE(readRtf("{\\rtf1 " + QByteArray(400, 'a') + "\\par " + QByteArray(400, 'b') + ' '
                            + QByteArray(499, 'c') + "-" + QByteArray(499, 'd') + "}",
                        &ordinary));
    EXPECT_FALSE(ordinary.toPlainText().contains(QChar(0x200B)));

    // A break never comes between the halves of a surrogate pair.
    QTextDocument astral;
    ASSERT_TRUE(readRtf("{\\rtf1\\uc0 " + repeated("\\u-10187\\u-9037 ", 1200) + "}", &astral));
    const QString pairs = astral.toPlainText();
    EXPECT_EQ(pairs.count(QChar(0x200B)), 2);
    // No break may come just before a low surrogate, since that would split a pair.
    for (qsizetype i = 0; i + 1 < pairs.size(); ++i)
        EXPECT_FALSE(pairs[i] == QChar(0x200B) && pairs[i + 1].isLowSurrogate()) << i;
}

TEST(RtfReader, ReadsPlainTextWithinTheSameBounds)
{
    QTextDocument doc;
    // CRLF, a lone CR and a lone LF each end a paragraph, and the trailing LF leaves an empty last
    // paragraph.
    vxp::rtf::readPlainText(u"one\ttwo\r\nthree\rfour\n\nfive\n", &doc);
    EXPECT_EQ(doc.toRawText(),
              QString::fromUtf16(u"one\ttwo\u2029three\u2029four\u2029\u2029five\u2029"));

    // Empty text leaves only the final paragraph mark, so the previous content is gone.
    vxp::rtf::readPlainText(QString(), &doc);
    EXPECT_EQ(doc.characterCount(), 1);

    QTextDocument word;
    // The same break opportunities as for RTF keep the longest word in bounds.
    vxp::rtf::readPlainText(QString(200000, QLatin1Char('x')), &word);
    EXPECT_LE(longestWord(word.toPlainText()), 500);

    QTextDocument lines;
    QFont font;
    font.setPointSize(400);
    lines.setDefaultFont(font);
    // 400000 empty lines at 400 points would go past the layout limit, so the same height bound
    // must apply.
    vxp::rtf::readPlainText(QString(400000, QLatin1Char('\n')), &lines);
    EXPECT_LT(laidOutHeight(lines, {600}), kLayoutLimit / 2);
}

// ---------------------------------------------------------------------------------------------
// Plain text and positions

TEST(RtfReader, DocumentPositionsCountOnlyTheVisibleCharacters)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\info{\\title x}}\\pard ab\\par"
                        "{\\*\\bkmkstart m}cd\\line ef\\tab g{\\*\\bkmkend m}\\par}",
                        &doc));
    // The font table, info and bookmarks add nothing; \line becomes U+2028 and \tab a tab.
    EXPECT_EQ(doc.toRawText(), QString::fromUtf16(u"ab\u2029cd\u2028ef\tg"));
    EXPECT_EQ(doc.characterCount(), 11); // the ten characters and the final paragraph mark
    // Plain text has one character per position, without the final paragraph mark.
    EXPECT_EQ(doc.toPlainText().size(), 10);
}

} // namespace
