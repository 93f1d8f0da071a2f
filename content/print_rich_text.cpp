#include "content/print_rich_text.h"

#include "content/app.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"

namespace {

// A failed job is abandoned rather than left open for the next print to run into.
[[noreturn]] void fail(vxp::Printer &printer, vxp::RichTextBox *rtb)
{
    const QString reason = printer.errorString();
    printer.KillDoc();
    rtb->formatRange(false, nullptr);
    throw RuntimeError(reason.isEmpty() ? QStringLiteral("The printer cannot print.") : reason);
}

// The drawing surface of the current page.
QPainter *surfaceOf(vxp::Printer &printer, vxp::RichTextBox *rtb)
{
    QPainter *surface = printer.hDC();
    if (!surface)
        fail(printer, rtb);
    return surface;
}

} // namespace

void PrintRichText(vxp::RichTextBox *rtb, qint32 leftMargin, qint32 topMargin, qint32 rightMargin,
                   qint32 bottomMargin)
{
    vxp::Printer &printer = vxp::printer();

    // The leading blank opens the job when none is open, so the page's surface exists.
    if (!printer.Print(QStringLiteral(" ")))
        fail(printer, rtb);
    // The printer object always measures in twips.

    // Where the printable area begins on the sheet.
    const qint32 leftOffset = qRound(float(printer.pixelsToTwipsX(printer.physicalOffsetX())));
    const qint32 topOffset = qRound(float(printer.pixelsToTwipsY(printer.physicalOffsetY())));

    // The margins are measured from the edges of the paper; the rectangles from the corner
    // of the printable area.
    vxp::FormatRange range;
    range.rect.left = leftMargin - leftOffset;
    range.rect.top = topMargin - topOffset;
    range.rect.right = (printer.Width() - rightMargin) - leftOffset;
    range.rect.bottom = (printer.Height() - bottomMargin) - topOffset;
    range.pageRect.left = 0;
    range.pageRect.top = 0;
    range.pageRect.right = qRound(printer.ScaleWidth());
    range.pageRect.bottom = qRound(printer.ScaleHeight());
    range.surface = surfaceOf(printer, rtb);
    range.measuringSurface = range.surface;
    range.firstChar = 0;
    range.lastChar = -1;

    const qint32 textLength = qint32(rtb->Text().size());

    for (;;) {
        const qint32 nextChar = rtb->formatRange(true, &range);
        if (nextChar >= textLength)
            break;
        // A page that takes nothing (no room for a single line) would come back forever.
        if (nextChar <= range.firstChar)
            break;
        range.firstChar = nextChar;
        if (!printer.NewPage() || !printer.Print(QStringLiteral(" ")))
            fail(printer, rtb);
        range.surface = surfaceOf(printer, rtb);
        range.measuringSurface = range.surface;
    }

    if (!printer.EndDoc())
        fail(printer, rtb);
    rtb->formatRange(false, nullptr);
}
