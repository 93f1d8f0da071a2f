#pragma once

#include <QString>
#include <QTextEdit>

#include <memory>

class QPainter;

namespace vxp {

// A rectangle in twips whose right and bottom edges lie just outside it.
struct TwipsRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

// What the page formatter is asked to do: lay out the text from firstChar into rect on a
// surface. Rectangles are relative to the origin of the surface's device coordinates
// (on the printer: the printable area's corner).
struct FormatRange
{
    // Drawn on.
    QPainter *surface = nullptr;
    // Laid out for; the drawing surface when null.
    QPainter *measuringSurface = nullptr;
    // The area that receives text.
    TwipsRect rect;
    // The whole page: content wider than rect (a wide table) may run on into it.
    TwipsRect pageRect;
    qint32 firstChar = 0;
    // -1: to the end of the text.
    qint32 lastChar = -1;
};

// The rich-text box: shows one document, read-only, and lays it out on printer pages.
//
// Character positions are positions of the QTextDocument: every character, paragraph end,
// table boundary and picture counts as one, so Text().size() equals
// document()->characterCount() - 1, and the page formatter counts the same way.
class RichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    // Reads an RTF file (content path) and shows it in place of the whole content. A file
    // that is not RTF at all is shown as plain text. A missing or unreadable file, or one that
    // is neither RTF nor plain text (binary data), returns false with the reason in *error
    // and leaves the content as it was.
    bool setFileName(const QString &contentPath, QString *error = nullptr);
    QString fileName() const { return m_fileName; }

    // The plain text of the document.
    QString Text() const;

    // The page formatter. With render true it draws, from range->firstChar, the lines that
    // fit entirely into range->rect on range->surface, and returns the position of the
    // first character that did not fit (the text's length when everything fitted). Pages
    // continue seamlessly when each call starts where the previous one stopped: no line is
    // drawn twice or skipped. A line higher than the rectangle is drawn cut off, so that
    // every call moves on. With render false it only measures. With no range it releases
    // the layout kept between calls.
    int formatRange(bool render, const FormatRange *range);

signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct PageLayout;
    PageLayout *pageLayout(QPaintDevice *device, double width);
    static void drawBand(const PageLayout &layout, QPainter *painter, QPointF shift,
                         const QRectF &clip);

    QString m_fileName;
    QTextDocument *m_ownDocument = nullptr;
    std::unique_ptr<PageLayout> m_pageLayout;
    quint64 m_loadCount = 0;
    bool m_leftPressed = false;
    bool m_doubleClicked = false;
};

} // namespace vxp
