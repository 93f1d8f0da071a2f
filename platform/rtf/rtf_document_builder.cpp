/*
 * Builds a QTextDocument from parsed RTF paragraphs and table rows, inserting everything through
 * one cursor inside a single edit block that the constructor opens and finish closes. Paragraphs
 * are written at once; rows are gathered in m_rows until the next paragraph or finish flushes them
 * through finishTable, which splits them into tables with compact column grids and hands each to
 * writeTable. Before anything is inserted, a pessimistic height estimate is charged against a
 * budget (m_heightLeft); when it runs out, the current paragraph or cell text is cut short and
 * m_full makes later paragraphs and rows be dropped. Character formats and pictures are kept in
 * lists and referred to by index from fragments.
 */
#include "rtf_document_builder.h"

#include "platform/screen.h"

#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <set>

namespace vxp::rtf {

namespace {

constexpr int kEdgeTolerance = 15; // cell edges closer than this share a grid line
// One inch in twips: the width given to a cell that has content but no definition.
constexpr int kDefaultCellWidth = 1440;

// The height the document may reach, in pixels: half of what Qt's layout copes with, since
// bounds are estimates.
constexpr double kMaxDocumentHeight = 4'000'000;
// The narrowest line of the body text the document is shown in (the smallest text box).
constexpr double kMinBodyWidth = 300;
// Bounds on a glyph's advance and a line's height, in ems of the largest font.
constexpr double kGlyphEms = 1.0;
// With kGlyphEms these make heightBound an upper bound: every glyph counts one em wide and every
// line two ems high.
constexpr double kLineEms = 2.0;
// Room for a row's borders and rounding, in pixels.
constexpr double kRowAllowance = 2.0 * MaxBorderTwips / TwipsPerPixel + 2;

// The em of a font in pixels.
double emOfFont(const QFont &font)
{
    // Points converted at 96 pixels per inch (12 pt gives 16 px); a font sized in pixels reports a
    // point size of -1 and uses its pixel size, at least 1.
    if (font.pointSizeF() > 0)
        return font.pointSizeF() * 96.0 / 72.0;
    return std::max(1, font.pixelSize());
}

// A paragraph holds units: characters and pictures.
qsizetype unitCount(const Paragraph &paragraph)
{
    // Each picture counts as one unit and each UTF-16 code unit of text as one, the same count
    // head cuts by.
    qsizetype count = 0;
    for (const Fragment &fragment : paragraph.fragments)
        count += fragment.image >= 0 ? 1 : fragment.text.size();
    return count;
}

// The paragraph's first units.
Paragraph head(const Paragraph &paragraph, qsizetype units)
{
    // Keeps the block and mark formats and cuts the fragments: with "abc", a picture and "de", 4
    // units give "abc" and the picture, 2 units give "ab".
    Paragraph cut;
    cut.blockFormat = paragraph.blockFormat;
    cut.markFormat = paragraph.markFormat;
    for (const Fragment &fragment : paragraph.fragments) {
        if (units <= 0)
            break;
        const qsizetype size = fragment.image >= 0 ? 1 : fragment.text.size();
        Fragment part = fragment;
        if (size > units) {
            part.text.truncate(units);
            // Keep surrogate pairs whole.
            if (!part.text.isEmpty() && part.text.back().isHighSurrogate())
                part.text.chop(1);
        }
        // units may go negative after a truncated fragment, which ends the loop at the next
        // fragment.
        units -= size;
        // A text fragment left empty (a lone high surrogate chopped away) is dropped, so the head
        // may hold one unit fewer than asked.
        if (part.image >= 0 || !part.text.isEmpty())
            cut.fragments.append(std::move(part));
    }
    return cut;
}

// One cell of the output table after merges: its grid row and column range, how many rows it
// spans, and the source cells whose text it receives, in order.
struct Placement
{
    int row = 0;
    int column = 0;
    int columnEnd = 0; // exclusive
    int rowSpan = 1;
    const RowDef *rowDef = nullptr;
    const CellDef *cellDef = nullptr;
    bool firstInRow = false;
    bool lastInRow = false;
    QList<const Cell *> contents;
};

// The right edges of a row's cells (in twips), one per cell it has content or a definition
// for, each at least one tolerance right of the one before.
QList<int> rowEdges(const Row &row)
{
    // Yields count + 1 edges starting at row.def.left. Example: left 0, defined rights 2000 and
    // 2005, three cells: 0, 2000, 2015 (raised to 2000 + 15), 3455 (2015 + 1440).
    const qsizetype count = std::max(row.def.cells.size(), row.cells.size());
    QList<int> edges;
    edges.reserve(count + 1);
    int previous = row.def.left;
    edges.append(previous);
    for (qsizetype i = 0; i < count; ++i) {
        int right
            = i < row.def.cells.size() ? row.def.cells[i].right : previous + kDefaultCellWidth;
        right = std::max(right, previous + kEdgeTolerance);
        edges.append(right);
        previous = right;
    }
    return edges;
}

QTextFrameFormat::BorderStyle frameBorderStyle(BorderStyle style)
{
    switch (style) {
    case BorderStyle::Dotted:
        return QTextFrameFormat::BorderStyle_Dotted;
    case BorderStyle::Dashed:
        return QTextFrameFormat::BorderStyle_Dashed;
    case BorderStyle::Double:
        return QTextFrameFormat::BorderStyle_Double;
    case BorderStyle::Solid:
        return QTextFrameFormat::BorderStyle_Solid;
    case BorderStyle::None:
        break;
    }
    return QTextFrameFormat::BorderStyle_None;
}

void applyBorder(QTextTableCellFormat &format, BorderSide side, const Border &border)
{
    // A visible border is at least one pixel wide; a border without a valid colour is drawn black.
    const bool visible = border.style != BorderStyle::None;
    const qreal width = visible ? std::max(1.0, border.widthTwips / double(TwipsPerPixel)) : 0;
    const QBrush brush(border.color.isValid() ? border.color : QColor(Qt::black));
    const QTextFrameFormat::BorderStyle style = frameBorderStyle(border.style);
    switch (side) {
    case TopSide:
        format.setTopBorder(width);
        format.setTopBorderStyle(style);
        format.setTopBorderBrush(brush);
        break;
    case LeftSide:
        format.setLeftBorder(width);
        format.setLeftBorderStyle(style);
        format.setLeftBorderBrush(brush);
        break;
    case BottomSide:
        format.setBottomBorder(width);
        format.setBottomBorderStyle(style);
        format.setBottomBorderBrush(brush);
        break;
    case RightSide:
        format.setRightBorder(width);
        format.setRightBorderStyle(style);
        format.setRightBorderBrush(brush);
        break;
    }
}

// A cell's border on one side: its own, or else the row's outer or inner border.
Border effectiveBorder(const Placement &p, BorderSide side)
{
    // A cell's own border wins only when defined; otherwise the row's borders apply, index 1 or 3
    // for the row's outer left or right side and 5 for sides between cells.
    const Border &own = p.cellDef ? p.cellDef->borders[side] : Border();
    if (own.defined)
        return own;
    // Every placement made by writeTable has a rowDef, so this dereference needs it set.
    const RowDef &row = *p.rowDef;
    switch (side) {
    case TopSide:
        return row.borders[0];
    case BottomSide:
        return row.borders[2];
    case LeftSide:
        return p.firstInRow ? row.borders[1] : row.borders[5];
    case RightSide:
        return p.lastInRow ? row.borders[3] : row.borders[5];
    }
    return {};
}

bool isBlank(const Cell &cell)
{
    // A cell with no paragraphs at all also counts as blank.
    return std::all_of(cell.paragraphs.begin(), cell.paragraphs.end(),
                       [](const Paragraph &p) { return p.isEmpty(); });
}

} // namespace

// Format index 0 is a default QTextCharFormat; m_formats.value also yields a default format for an
// index outside the list.
DocumentBuilder::DocumentBuilder(QTextDocument *doc, int maxTableCells)
    : m_doc(doc)
    , m_cursor(doc)
    , m_maxTableCells(maxTableCells)
    , m_defaultEm(emOfFont(doc->defaultFont()))
    , m_heightLeft(kMaxDocumentHeight)
{
    m_formats.append(QTextCharFormat());
    m_cursor.movePosition(QTextCursor::End);
    m_cursor.beginEditBlock();
}

// The returned index is what fragments store in their format field.
int DocumentBuilder::addCharFormat(const QTextCharFormat &format)
{
    m_formats.append(format);
    return int(m_formats.size() - 1);
}

// The returned index is what fragments store in their image field.
int DocumentBuilder::addImage(const QTextImageFormat &format)
{
    m_images.append(format);
    return int(m_images.size() - 1);
}

void DocumentBuilder::prepareBlock(QTextBlockFormat &format)
{
    // A pending page break goes onto the next block only; writeTable consumes it too when a table
    // comes first.
    if (m_pageBreakPending) {
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
}

void DocumentBuilder::writeFragments(QTextCursor &cursor, const Paragraph &paragraph)
{
    // A fragment with an image index outside m_images falls through to the text branch and is
    // written as its text, if it has any.
    for (const Fragment &fragment : paragraph.fragments) {
        if (fragment.image >= 0 && fragment.image < m_images.size())
            cursor.insertImage(m_images[fragment.image]);
        else if (!fragment.text.isEmpty())
            cursor.insertText(fragment.text, m_formats.value(fragment.format));
    }
}

double DocumentBuilder::emOf(int format) const
{
    // A format with no point size set falls back to the em of the document's default font.
    const double points = m_formats.value(format).fontPointSize();
    return points > 0 ? points * 96.0 / 72.0 : m_defaultEm;
}

double DocumentBuilder::heightBound(const Paragraph &paragraph, double width) const
{
    // em grows from the mark's font to the largest font in the paragraph, and line heights use it.
    double em = emOf(paragraph.markFormat);
    double advance = 0;
    qint64 glyphs = 0;
    qint64 forcedLines = 0;
    double pictures = 0;
    for (const Fragment &fragment : paragraph.fragments) {
        // Each picture adds its full height and one forced line.
        if (fragment.image >= 0) {
            // A picture may need a line of its own.
            if (fragment.image < m_images.size())
                pictures += std::max(0.0, m_images[fragment.image].height());
            ++forcedLines;
            continue;
        }
        const double fragmentEm = emOf(fragment.format);
        em = std::max(em, fragmentEm);
        for (const QChar ch : fragment.text) {
            if (ch == QChar::LineSeparator) {
                ++forcedLines;
            } else if (ch == QLatin1Char('\t')) {
                // A tab counts as a whole line width, since it may push the rest onto a new line.
                advance += width;
                ++glyphs;
            } else {
                advance += kGlyphEms * fragmentEm;
                ++glyphs;
            }
        }
    }
    const QTextBlockFormat &format = paragraph.blockFormat;
    // The first-line indent is subtracted by its absolute value, so a hanging indent narrows the
    // estimate too.
    const double usable = width - std::max(0.0, format.leftMargin())
        - std::max(0.0, format.rightMargin()) - std::abs(format.textIndent());
    // At worst every glyph takes a line of its own. When glyphs fit into the line, a line
    // ends early only when the next word does not fit, so two lines hold more than one line
    // width of text.
    qint64 lines = glyphs;
    // Example: 100 glyphs at 16 px give an advance of 1600; with 300 px usable, ceil(5.33) = 6, so
    // 12 lines instead of 100. Narrower than one em, every glyph keeps a line of its own.
    if (usable >= kGlyphEms * em)
        lines = std::min<qint64>(lines, 2 * qint64(std::ceil(advance / usable)));
    // The extra line covers the paragraph's last line, so an empty paragraph still takes one line.
    lines += forcedLines + 1;
    double lineHeight = kLineEms * em;
    // Only ever raises the two-em line: a proportional height below 100% is ignored, a fixed or
    // minimum height counts only when larger, and a line distance is added.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        lineHeight *= std::max(1.0, format.lineHeight() / 100.0);
        break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight:
        lineHeight = std::max(lineHeight, format.lineHeight());
        break;
    case QTextBlockFormat::LineDistanceHeight:
        lineHeight += std::max(0.0, format.lineHeight());
        break;
    default:
        break;
    }
    // Example: 13 lines at em 16 (32 px each) give 416 px plus the pictures and the clamped top
    // and bottom margins.
    return double(lines) * lineHeight + pictures + std::max(0.0, format.topMargin())
        + std::max(0.0, format.bottomMargin());
}

double DocumentBuilder::fitParagraph(Paragraph &paragraph, double width, double height) const
{
    // Most paragraphs fit whole and are returned untouched.
    const double whole = heightBound(paragraph, width);
    if (whole <= height)
        return whole;
    // The most units that fit.
    qsizetype low = 0;
    qsizetype high = unitCount(paragraph);
    // When even the empty head (formats only) does not fit, the paragraph is left as it was and -1
    // tells the caller to drop it.
    if (heightBound(head(paragraph, 0), width) > height)
        return -1;
    // Finds the largest unit count whose head fits, assuming the bound grows with units. middle
    // rounds up so low always moves: fits up to 6 of 10 goes low 5, high 7, low 6, high 6.
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (heightBound(head(paragraph, middle), width) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    // The paragraph is replaced by the head that fits, and its bound is what the caller charges.
    paragraph = head(paragraph, low);
    return heightBound(paragraph, width);
}

bool DocumentBuilder::fitRow(Row &row)
{
    // room keeps the row's border allowance aside; once full, every later row is refused.
    const double room = m_heightLeft - kRowAllowance;
    if (m_full || room <= 0) {
        m_full = true;
        return false;
    }
    const QList<int> edges = rowEdges(row);
    // Each side takes its explicit padding, or the row gap when the padding is negative, clamped
    // at 0, the same rule writeTable applies.
    const int padding = std::max(0, row.def.paddingLeft >= 0 ? row.def.paddingLeft : row.def.gap)
        + std::max(0, row.def.paddingRight >= 0 ? row.def.paddingRight : row.def.gap);
    double rowHeight = 0;
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        const int twipsWide = i + 1 < edges.size() ? edges[i + 1] - edges[i] : kDefaultCellWidth;
        // Width in pixels of the cell's text after horizontal padding.
        const double width = (twipsWide - padding) / double(TwipsPerPixel);
        QList<Paragraph> &paragraphs = row.cells[i].paragraphs;
        double cellHeight = 0;
        for (qsizetype k = 0; k < paragraphs.size(); ++k) {
            const qsizetype units = unitCount(paragraphs[k]);
            // Each paragraph gets what is left of room after the cell's earlier paragraphs; every
            // cell is measured against the same room and the row takes the tallest.
            const double height = fitParagraph(paragraphs[k], width, room - cellHeight);
            // A paragraph that cannot fit at all is removed with everything after it; a cut one is
            // kept and those after it go. Later cells of this row are still fitted, and the row is
            // still accepted.
            if (height < 0) {
                paragraphs.resize(k);
                m_full = true;
                break;
            }
            cellHeight += height;
            if (unitCount(paragraphs[k]) < units) {
                paragraphs.resize(k + 1);
                m_full = true;
                break;
            }
        }
        rowHeight = std::max(rowHeight, cellHeight);
    }
    // The row is charged its tallest cell plus the allowance.
    m_heightLeft -= rowHeight + kRowAllowance;
    return true;
}

void DocumentBuilder::addParagraph(Paragraph &&paragraph)
{
    // A paragraph ends the run of rows, so they are written as tables before it.
    finishTable();
    if (m_full)
        return;
    const qsizetype units = unitCount(paragraph);
    // Measured at the narrowest body width, so the bound holds in any wider box.
    const double height = fitParagraph(paragraph, kMinBodyWidth, m_heightLeft);
    if (height < 0) {
        m_full = true;
        return;
    }
    m_heightLeft -= height;
    // A cut-short paragraph is still written, but nothing after it will be.
    m_full = unitCount(paragraph) < units;
    QTextBlockFormat format = paragraph.blockFormat;
    prepareBlock(format);
    const QTextCharFormat mark = m_formats.value(paragraph.markFormat);
    // When no block has been used, as after a table, the cursor's empty block takes this paragraph
    // instead of leaving an empty line.
    if (m_lastBlockUsed) {
        m_cursor.insertBlock(format, mark);
    } else {
        m_cursor.setBlockFormat(format);
        m_cursor.setBlockCharFormat(mark);
    }
    writeFragments(m_cursor, paragraph);
    m_lastBlockUsed = true;
}

void DocumentBuilder::addRow(Row &&row)
{
    if (!fitRow(row))
        return;
    // Counts the cells of accepted rows only.
    m_cellCount += int(row.cells.size());
    m_rows.append(std::move(row));
}

void DocumentBuilder::finish()
{
    finishTable();
    // Closes the edit block the constructor opened; rows still pending are written first.
    m_cursor.endEditBlock();
}

void DocumentBuilder::finishTable()
{
    if (m_rows.isEmpty())
        return;
    // m_rows is emptied before any writing starts.
    const QList<Row> rows = std::move(m_rows);
    m_rows.clear();

    // Rows whose edges differ widely would make a grid far larger than their cells; such
    // rows start a table of their own.
    qsizetype start = 0;
    // Greedy grouping: a row joins the current table unless rows times distinct edges would exceed
    // twice the real cells plus 64. With rows of edges 0, x, 2000 and a different x each, n rows
    // give n(n+1) grid cells against 2n real ones, so the tenth row starts a new table.
    while (start < rows.size()) {
        std::set<int> edges;
        qint64 cells = 0;
        qsizetype end = start;
        while (end < rows.size()) {
            std::set<int> grown = edges;
            const QList<int> rowEdgeList = rowEdges(rows[end]);
            grown.insert(rowEdgeList.begin(), rowEdgeList.end());
            const qint64 grownCells = cells + std::max<qint64>(1, rowEdgeList.size() - 1);
            const qint64 grid = qint64(end - start + 1) * qint64(grown.size() - 1);
            if (end > start && grid > 2 * grownCells + 64)
                break;
            edges = std::move(grown);
            cells = grownCells;
            ++end;
        }
        writeTable(rows.mid(start, end - start));
        start = end;
    }
}

void DocumentBuilder::writeTable(const QList<Row> &rows)
{
    // The column grid: every cell edge of every row, close edges merged.
    QList<QList<int>> edgesOfRows;
    // Grid lines are merged against the last kept line, not the previous edge.
    std::vector<int> all;
    for (const Row &row : rows) {
        edgesOfRows.append(rowEdges(row));
        all.insert(all.end(), edgesOfRows.last().begin(), edgesOfRows.last().end());
    }
    std::sort(all.begin(), all.end());
    std::vector<int> grid;
    for (int edge : all) {
        if (grid.empty() || edge - grid.back() >= kEdgeTolerance)
            grid.push_back(edge);
    }
    // Maps an edge to the nearest grid line, a tie going to the upper one, and anything past the
    // last to the last. Grid 0, 1440, 2880: edge 700 is 700 from 0 and 740 from 1440, so index 0.
    auto gridIndex = [&grid](int edge) {
        auto it = std::lower_bound(grid.begin(), grid.end(), edge);
        if (it == grid.end())
            return int(grid.size() - 1);
        if (it != grid.begin() && edge - *(it - 1) < *it - edge)
            --it;
        return int(it - grid.begin());
    };

    // Place the cells, following horizontal and vertical merges.
    QList<Placement> placements;
    std::vector<int> openVertical; // per grid column: the placement a vertical merge extends
    // Columns can grow past the grid's intervals when several edges land on the last grid line;
    // those extra columns get the tolerance width below.
    int columns = std::max(1, int(grid.size()) - 1);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Row &row = rows[r];
        const QList<int> &edges = edgesOfRows[r];
        std::vector<int> nextVertical;
        int column = gridIndex(edges.first());
        qsizetype firstPlacement = placements.size();
        for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
            // Every cell covers at least one column, even when both its edges map to the same grid
            // line.
            const int columnEnd = std::max(column + 1, gridIndex(edges[i + 1]));
            columns = std::max(columns, columnEnd);
            const CellDef *def = i < row.def.cells.size() ? &row.def.cells[i] : nullptr;
            const Cell *content = i < row.cells.size() ? &row.cells[i] : nullptr;
            // A horizontal merge continuation widens the row's last placement and adds its content
            // there; without an earlier placement in the row it becomes a cell of its own.
            if (def && def->merged && !def->mergeFirst && placements.size() > firstPlacement) {
                Placement &previous = placements.last();
                previous.columnEnd = columnEnd;
                if (content)
                    previous.contents.append(content);
            } else if (def && def->verticalMerged && !def->verticalMergeFirst
                       && column < int(openVertical.size()) && openVertical[column] >= 0
                       && placements[openVertical[column]].columnEnd == columnEnd) {
                Placement &origin = placements[openVertical[column]];
                origin.rowSpan = int(r) - origin.row + 1;
                if (content)
                    origin.contents.append(content);
                if (int(nextVertical.size()) <= column)
                    nextVertical.resize(column + 1, -1);
                nextVertical[column] = openVertical[column];
            } else {
                Placement p;
                p.row = int(r);
                p.column = column;
                p.columnEnd = columnEnd;
                p.rowDef = &row.def;
                p.cellDef = def;
                if (content)
                    p.contents.append(content);
                placements.append(p);
                // A vertical merge start is recorded so the next row can extend it.
                if (def && def->verticalMergeFirst) {
                    if (int(nextVertical.size()) <= column)
                        nextVertical.resize(column + 1, -1);
                    nextVertical[column] = int(placements.size() - 1);
                }
            }
            column = columnEnd;
        }
        // Only the first and last placements of a row take the row's outer left and right borders
        // in effectiveBorder.
        if (placements.size() > firstPlacement) {
            placements[firstPlacement].firstInRow = true;
            placements.last().lastInRow = true;
        }
        // Open vertical merges carry over one row at a time; a row that does not continue one
        // closes it.
        openVertical = std::move(nextVertical);
    }

    QTextTableFormat tableFormat;
    // The table draws no borders, spacing or padding of its own; all of them come from the cells.
    tableFormat.setBorder(0);
    tableFormat.setBorderCollapse(true);
    tableFormat.setCellSpacing(0);
    tableFormat.setCellPadding(0);
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) {
        // Column widths are fixed, in pixels, from the grid.
        const int w = c + 1 < int(grid.size()) ? grid[c + 1] - grid[c] : kEdgeTolerance;
        widths.append(QTextLength(QTextLength::FixedLength, w / double(TwipsPerPixel)));
    }
    tableFormat.setColumnWidthConstraints(widths);
    const RowDef &firstDef = rows.first().def;
    // Only the first row's gap and alignment set the table's position; a negative offset is
    // clamped to 0.
    tableFormat.setLeftMargin(std::max(0, grid.front() + firstDef.gap) / double(TwipsPerPixel));
    tableFormat.setAlignment(firstDef.alignment);
    if (m_pageBreakPending) {
        tableFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }

    // One table row per source row; merges are applied before filling, so cellAt finds each
    // placement's top-left cell.
    QTextTable *table = m_cursor.insertTable(int(rows.size()), columns, tableFormat);
    for (const Placement &p : placements) {
        const int colSpan = p.columnEnd - p.column;
        if (p.rowSpan > 1 || colSpan > 1)
            table->mergeCells(p.row, p.column, p.rowSpan, colSpan);
    }
    for (const Placement &p : placements) {
        QTextTableCell cell = table->cellAt(p.row, p.column);
        // A placement whose position gives no valid cell is left without content.
        if (!cell.isValid())
            continue;
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        const RowDef &def = *p.rowDef;
        const int padLeft = def.paddingLeft >= 0 ? def.paddingLeft : def.gap;
        const int padRight = def.paddingRight >= 0 ? def.paddingRight : def.gap;
        cellFormat.setLeftPadding(std::max(0, padLeft) / double(TwipsPerPixel));
        cellFormat.setRightPadding(std::max(0, padRight) / double(TwipsPerPixel));
        // Vertical padding is always zero; only horizontal padding comes from the row definition.
        cellFormat.setTopPadding(0);
        cellFormat.setBottomPadding(0);
        for (BorderSide side : {TopSide, LeftSide, BottomSide, RightSide})
            applyBorder(cellFormat, side, effectiveBorder(p, side));
        if (p.cellDef) {
            if (p.cellDef->background.isValid())
                cellFormat.setBackground(p.cellDef->background);
            if (p.cellDef->verticalAlignment == Qt::AlignVCenter)
                cellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            else if (p.cellDef->verticalAlignment == Qt::AlignBottom)
                cellFormat.setVerticalAlignment(QTextCharFormat::AlignBottom);
        }
        cell.setFormat(cellFormat);

        // The contents of merged source cells follow one another in one table cell; blank ones
        // after the first add nothing.
        QTextCursor cursor = cell.firstCursorPosition();
        bool first = true;
        for (const Cell *content : p.contents) {
            if (!first && isBlank(*content))
                continue; // the empty part of a merged cell
            for (const Paragraph &paragraph : content->paragraphs) {
                const QTextCharFormat mark = m_formats.value(paragraph.markFormat);
                if (first) {
                    // The first block's character format is the cell's own format (spans,
                    // borders): leave it alone.
                    cursor.setBlockFormat(paragraph.blockFormat);
                    first = false;
                } else {
                    cursor.insertBlock(paragraph.blockFormat, mark);
                }
                writeFragments(cursor, paragraph);
            }
        }
    }
    // The cursor returns past the table, and the cleared flag makes the next paragraph fill the
    // empty block there.
    m_cursor.movePosition(QTextCursor::End);
    m_lastBlockUsed = false;
}

} // namespace vxp::rtf
