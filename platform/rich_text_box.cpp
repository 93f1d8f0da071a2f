#include "platform/rich_text_box.h"

#include "platform/paths.h"
#include "platform/rtf/rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vxp {

namespace {

constexpr double TwipsPerInch = 1440.0;
// Differences below this (in device units) are rounding noise of the layout.
constexpr double Epsilon = 0.01;

// Whether data looks like plain text: no NUL bytes, and few control characters besides
// those of line and page layout (and the end-of-file mark of old DOS editors).
bool isPlausibleText(const QByteArray &data)
{
    qsizetype controls = 0;
    for (const char c : data) {
        const uchar u = uchar(c);
        if (u == 0)
            return false;
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\v' && u != '\f' && u != '\r' && u != 0x1A)
            || u == 0x7F) {
            ++controls;
        }
    }
    return controls * 20 <= data.size();
}

QString decodePlainText(const QByteArray &data)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(data);
}

} // namespace

// The document laid out for one surface and one text width, with the place of every line.
struct RichTextBox::PageLayout
{
    struct Line
    {
        int start = 0; // document position of the line's first character
        double top = 0; // in device units, from the top of the document
        double bottom = 0;
        QTextBlock block;
        int index = 0; // within the block
        QPointF origin; // of the block's layout, in document coordinates
    };

    std::unique_ptr<QTextDocument> document;
    const QTextDocument *source = nullptr;
    int revision = 0;
    quint64 loadCount = 0;
    QPaintDevice *device = nullptr;
    int dpiX = 0;
    int dpiY = 0;
    double width = 0;

    std::vector<Line> lines; // in document order
    std::vector<int> byTop; // indexes into lines, ordered by top, then by position
    double tallest = 0; // the greatest line height

    // Top of the line that holds position, or of the first line before any line.
    double topOf(int position) const
    {
        const auto after
            = std::upper_bound(lines.begin(), lines.end(), position,
                               [](int pos, const Line &line) { return pos < line.start; });
        if (after == lines.begin())
            return lines.front().top;
        return std::prev(after)->top;
    }

    // First index into byTop whose line's top is not above y.
    std::size_t firstFrom(double y) const
    {
        const auto it
            = std::lower_bound(byTop.begin(), byTop.end(), y, [this](int index, double value) {
                  return lines[std::size_t(index)].top < value;
              });
        return std::size_t(it - byTop.begin());
    }
};

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Like the control it stands for, the box has no menu of its own.
    setContextMenuPolicy(Qt::NoContextMenu);
}

RichTextBox::~RichTextBox() = default;

bool RichTextBox::setFileName(const QString &contentPath, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QByteArray data;
    QString why;
    if (!readContentFile(contentPath, MaxTextFileBytes, &data, &why))
        return fail(why);

    auto *fresh = new QTextDocument(this);
    fresh->setUndoRedoEnabled(false);
    fresh->setDefaultFont(font());
    if (!rtf::readRtf(data, fresh)) {
        if (!isPlausibleText(data)) {
            delete fresh;
            return fail(QStringLiteral("Cannot read %1: neither a Rich Text Format document nor "
                                       "plain text")
                            .arg(contentPath));
        }
        rtf::readPlainText(decodePlainText(data), fresh);
    }

    QTextDocument *previous = m_ownDocument;
    setDocument(fresh);
    m_ownDocument = fresh;
    delete previous;
    m_pageLayout.reset();
    ++m_loadCount;
    m_fileName = contentPath;
    return true;
}

QString RichTextBox::Text() const
{
    return document()->toPlainText();
}

RichTextBox::PageLayout *RichTextBox::pageLayout(QPaintDevice *device, double width)
{
    const QTextDocument *source = document();
    PageLayout *layout = m_pageLayout.get();
    if (layout && layout->source == source && layout->revision == source->revision()
        && layout->loadCount == m_loadCount && layout->device == device
        && layout->dpiX == device->logicalDpiX() && layout->dpiY == device->logicalDpiY()
        && std::abs(layout->width - width) < Epsilon) {
        return layout;
    }

    m_pageLayout = std::make_unique<PageLayout>();
    layout = m_pageLayout.get();
    layout->source = source;
    layout->revision = source->revision();
    layout->loadCount = m_loadCount;
    layout->device = device;
    layout->dpiX = device->logicalDpiX();
    layout->dpiY = device->logicalDpiY();
    layout->width = width;

    layout->document.reset(source->clone());
    QTextDocument *doc = layout->document.get();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->documentLayout()->setPaintDevice(device);
    doc->setTextWidth(width);
    QAbstractTextDocumentLayout *docLayout = doc->documentLayout();
    docLayout->documentSize(); // lays out the whole document

    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *blockLayout = block.layout();
        if (!block.isVisible() || !blockLayout)
            continue;
        const QRectF blockRect = docLayout->blockBoundingRect(block);
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const double top = blockRect.top() + line.y();
            layout->tallest = std::max(layout->tallest, line.height());
            // A line's height is rounded up, its successor starts at the exact sum: the
            // lines of one paragraph end where the next one begins.
            if (i > 0)
                layout->lines.back().bottom = std::min(layout->lines.back().bottom, top);
            layout->lines.push_back({block.position() + line.textStart(), top, top + line.height(),
                                     block, i, blockRect.topLeft()});
        }
    }
    // Blocks come in document order; keep the lines sorted by position all the same.
    std::stable_sort(
        layout->lines.begin(), layout->lines.end(),
        [](const PageLayout::Line &a, const PageLayout::Line &b) { return a.start < b.start; });
    layout->byTop.resize(layout->lines.size());
    for (std::size_t i = 0; i < layout->byTop.size(); ++i)
        layout->byTop[i] = int(i);
    std::stable_sort(layout->byTop.begin(), layout->byTop.end(), [layout](int a, int b) {
        return layout->lines[std::size_t(a)].top < layout->lines[std::size_t(b)].top;
    });
    return layout;
}

// Draws the part of the laid-out document inside clip (document coordinates), shifted by
// shift on the painter.
//
// QTextLayout::draw also draws the line just above its clip rectangle: clipped away on
// paper, but its text would still land in a PDF a second time. So each paragraph that
// began above the band is hidden from the document's own drawing for the moment, and its
// lines inside the band are drawn one by one.
void RichTextBox::drawBand(const PageLayout &layout, QPainter *painter, QPointF shift,
                           const QRectF &clip)
{
    const auto &lines = layout.lines;
    const auto inBand = [&clip](const PageLayout::Line &line) {
        return line.bottom > clip.top() && line.top < clip.bottom();
    };
    std::vector<std::size_t> continued; // first lines in the band of such paragraphs
    for (std::size_t k = layout.firstFrom(clip.top() - layout.tallest); k < layout.byTop.size();
         ++k) {
        const std::size_t index = std::size_t(layout.byTop[k]);
        const PageLayout::Line &line = lines[index];
        if (line.top >= clip.bottom())
            break;
        if (inBand(line) && line.index > 0 && !inBand(lines[index - 1]))
            continued.push_back(index);
    }

    painter->save();
    painter->translate(shift);
    painter->setClipRect(clip, Qt::IntersectClip);

    for (std::size_t index : continued) {
        QTextBlock block = lines[index].block;
        block.setVisible(false);
    }
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    layout.document->documentLayout()->draw(painter, context);
    for (std::size_t index : continued) {
        QTextBlock block = lines[index].block;
        block.setVisible(true);
    }

    for (std::size_t index : continued) {
        const QTextBlock &block = lines[index].block;
        const QTextLayout *blockLayout = block.layout();
        for (std::size_t i = index; i < lines.size() && lines[i].block == block; ++i) {
            if (!inBand(lines[i]))
                break;
            painter->setPen(Qt::black);
            blockLayout->lineAt(lines[i].index).draw(painter, lines[i].origin);
        }
    }
    painter->restore();
}

int RichTextBox::formatRange(bool render, const FormatRange *range)
{
    if (!range) {
        m_pageLayout.reset();
        return 0;
    }

    const int textLength = document()->characterCount() - 1;
    const int first = std::max(0, int(range->firstChar));
    const bool toTheEnd = range->lastChar < 0 || range->lastChar > textLength;
    const int end = toTheEnd ? textLength : int(range->lastChar);
    if (first >= end)
        return first;

    QPainter *measuring = range->measuringSurface ? range->measuringSurface : range->surface;
    QPaintDevice *device = measuring ? measuring->device() : nullptr;
    if (!device || device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0)
        return first;
    const double perTwipX = device->logicalDpiX() / TwipsPerInch;
    const double perTwipY = device->logicalDpiY() / TwipsPerInch;
    const QRectF area(range->rect.left * perTwipX, range->rect.top * perTwipY,
                      (double(range->rect.right) - range->rect.left) * perTwipX,
                      (double(range->rect.bottom) - range->rect.top) * perTwipY);
    if (!(area.width() >= 1) || !(area.height() >= 1))
        return first;

    const PageLayout *layout = pageLayout(device, area.width());
    const auto &lines = layout->lines;
    const auto &byTop = layout->byTop;
    if (lines.empty())
        return end;
    const auto lineAt
        = [&](std::size_t k) -> const PageLayout::Line & { return lines[std::size_t(byTop[k])]; };

    // The page shows the band of the document from the top of the first character's line
    // down to the top of the first line that does not fit. Since the next page starts at
    // that line, the bands of consecutive pages meet without overlap.
    const double y0 = layout->topOf(first);
    const double pageBottom = y0 + area.height();
    const std::size_t from = layout->firstFrom(y0);
    constexpr double Open = std::numeric_limits<double>::infinity();

    double stop = Open; // the top of the first line at or after the last character
    if (end < textLength) {
        for (std::size_t k = from; k < byTop.size(); ++k) {
            if (lineAt(k).start >= end) {
                stop = lineAt(k).top;
                break;
            }
        }
    }

    double cut = Open;
    for (std::size_t k = from; k < byTop.size(); ++k) {
        const PageLayout::Line &line = lineAt(k);
        if (line.top >= stop)
            break;
        if (line.bottom > pageBottom + Epsilon) {
            cut = line.top;
            break;
        }
    }
    // Side by side (table cells), a line may reach below the cut: move the cut up to it,
    // so that it goes whole onto the next page.
    for (bool moved = true; moved && cut != Open;) {
        moved = false;
        for (std::size_t k = from; k < byTop.size() && lineAt(k).top < cut; ++k) {
            if (lineAt(k).bottom > cut + Epsilon) {
                cut = lineAt(k).top;
                moved = true;
                break;
            }
        }
    }
    // A line higher than the area: draw it cut off and go on after it.
    if (cut != Open && cut <= y0 + Epsilon) {
        cut = Open;
        for (std::size_t k = from; k < byTop.size(); ++k) {
            if (lineAt(k).top > y0 + Epsilon && lineAt(k).start < end) {
                cut = lineAt(k).top;
                break;
            }
        }
    }

    int reply = end;
    if (cut != Open) {
        const std::size_t k = layout->firstFrom(cut);
        if (k < byTop.size())
            reply = std::min(end, lineAt(k).start);
    }

    if (render && range->surface) {
        const double bandBottom = std::min({cut, stop, pageBottom});
        // Half a device unit inside the band at both edges, so that a line that starts
        // exactly on an edge belongs to one page only.
        // Sideways, what is wider than the area (a wide table) may run on into the page.
        double left = 0;
        double right = area.width();
        if (range->pageRect.right > range->pageRect.left) {
            left = std::min(left, range->pageRect.left * perTwipX - area.left());
            right = std::max(right, range->pageRect.right * perTwipX - area.left());
        }
        const QRectF clip(left, y0 + 0.5, right - left, bandBottom - y0 - 1.0);
        if (clip.height() > 0)
            drawBand(*layout, range->surface, QPointF(area.left(), area.top() - y0), clip);
    }
    return reply;
}

void RichTextBox::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_leftPressed && !m_doubleClicked
        && viewport()->rect().contains(event->position().toPoint());
    m_leftPressed = false;
    m_doubleClicked = false;
    if (click)
        emit Click();
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no click of its own.
    m_leftPressed = true;
    m_doubleClicked = true;
    emit DblClick();
}

} // namespace vxp
