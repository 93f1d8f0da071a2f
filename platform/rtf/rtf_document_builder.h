#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>

class QTextDocument;

// The document model the RTF reader fills: paragraphs of formatted fragments and table rows,
// written into a QTextDocument as they are completed. Table rows are held until the table
// ends so that rows with differing cell edges can share one column grid.
//
// Qt's document layout stops making progress once a document grows past 2^23 pixels, so the
// builder keeps the height the document could reach at any width well below that: what would
// grow beyond it is cut off.
namespace vxp::rtf {

struct Fragment
{
    QString text;
    int format = 0; // index into the builder's character formats
    int image = -1; // index into the builder's image formats; text is empty then
};

struct Paragraph
{
    QTextBlockFormat blockFormat;
    int markFormat = 0; // format of the paragraph mark (the height of an empty line)
    QList<Fragment> fragments;

    bool isEmpty() const { return fragments.isEmpty(); }
};

enum class BorderStyle : quint8 { None, Solid, Dotted, Dashed, Double };

struct Border
{
    bool defined = false;
    BorderStyle style = BorderStyle::None;
    int widthTwips = 0; // at most MaxBorderTwips
    QColor color;
};

// The widest border a document may give a cell.
constexpr int MaxBorderTwips = 1000;

enum BorderSide { TopSide, LeftSide, BottomSide, RightSide };

struct CellDef
{
    int right = 0; // right edge in twips, from the row's origin
    bool mergeFirst = false;
    bool merged = false;
    bool verticalMergeFirst = false;
    bool verticalMerged = false;
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    Border borders[4];
    QColor background;
};

struct RowDef
{
    int left = 0; // \trleft
    int gap = 0; // \trgaph: half the space between cells
    int paddingLeft = -1;
    int paddingRight = -1;
    Qt::Alignment alignment = Qt::AlignLeft;
    Border borders[6]; // top, left, bottom, right, inner horizontal, inner vertical
    QList<CellDef> cells;
};

struct Cell
{
    QList<Paragraph> paragraphs;
};

struct Row
{
    RowDef def;
    QList<Cell> cells;
};

class DocumentBuilder
{
public:
    DocumentBuilder(QTextDocument *doc, int maxTableCells);

    int addCharFormat(const QTextCharFormat &format);
    int addImage(const QTextImageFormat &format);

    // A paragraph of the body; ends a pending table first.
    void addParagraph(Paragraph &&paragraph);
    // A completed table row; rows are kept until the table ends.
    void addRow(Row &&row);
    // The next paragraph or table starts on a new page.
    void requestPageBreak() { m_pageBreakPending = true; }
    // Cells left for more rows; rows beyond it lose their cells.
    bool acceptsCells(int count) const { return m_cellCount + count <= m_maxTableCells; }

    void finish();

private:
    // The em of a character format in pixels.
    double emOf(int format) const;
    // The most a paragraph can grow to when laid out in a line of the given width (pixels).
    double heightBound(const Paragraph &paragraph, double width) const;
    // Cuts the paragraph's end off until its bound is within height; returns its bound, or a
    // negative value when not even its first line fits.
    double fitParagraph(Paragraph &paragraph, double width, double height) const;
    // Takes what fits of the row from the height left; false when nothing of it fits.
    bool fitRow(Row &row);
    void finishTable();
    void writeTable(const QList<Row> &rows);
    void writeFragments(QTextCursor &cursor, const Paragraph &paragraph);
    void prepareBlock(QTextBlockFormat &format);

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    QList<QTextCharFormat> m_formats;
    QList<QTextImageFormat> m_images;
    QList<Row> m_rows;
    int m_maxTableCells;
    int m_cellCount = 0;
    double m_defaultEm; // of the document's default font, in pixels
    double m_heightLeft; // what the document may still grow by, in pixels
    bool m_full = false; // the height is used up: later content is dropped
    bool m_lastBlockUsed = false;
    bool m_pageBreakPending = false;
};

} // namespace vxp::rtf
