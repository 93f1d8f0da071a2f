#include "platform/printer.h"
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr int OneInch = 1440;

// About fifty A4 pages of numbered words in paragraphs of mixed sizes.
void fillFiftyPages(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    int n = 1;
    for (int paragraph = 0; n <= 22000; ++paragraph) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("DejaVu Serif")});
        format.setFontPointSize(paragraph % 7 == 3 ? 16 : 11);
        format.setFontWeight(paragraph % 5 == 1 ? QFont::Bold : QFont::Normal);
        QStringList words;
        for (int i = 0; i < 90; ++i)
            words << QStringLiteral("w%1").arg(n++, 5, 10, QLatin1Char('0'));
        if (paragraph > 0)
            cursor.insertBlock();
        cursor.insertText(words.join(QLatin1Char(' ')), format);
    }
}

// Prints the box page by page inside one-inch margins, as the program's text printing does.
int printPages(vxp::Printer &printer, vxp::RichTextBox &box)
{
    printer.Print(QStringLiteral(" "));
    const int leftOffset = qRound(float(printer.pixelsToTwipsX(printer.physicalOffsetX())));
    const int topOffset = qRound(float(printer.pixelsToTwipsY(printer.physicalOffsetY())));
    vxp::FormatRange range;
    range.surface = range.measuringSurface = printer.hDC();
    const int right = printer.Width() - OneInch - leftOffset;
    const int bottom = printer.Height() - OneInch - topOffset;
    range.rect = {OneInch - leftOffset, OneInch - topOffset, right, bottom};
    const int textLength = int(box.Text().size());
    int pages = 1;
    for (;;) {
        const int next = box.formatRange(true, &range);
        if (next >= textLength || next <= range.firstChar)
            break;
        range.firstChar = next;
        printer.NewPage();
        printer.Print(QStringLiteral(" "));
        range.surface = range.measuringSurface = printer.hDC();
        ++pages;
    }
    printer.EndDoc();
    box.formatRange(false, nullptr);
    return pages;
}

void BM_PrintFiftyPagesToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    vxp::Printer::setPdfFolder(dir.path());
    vxp::RichTextBox box;
    fillFiftyPages(box.document());
    vxp::Printer printer;
    int pages = 0;
    for (auto _ : state) {
        pages = printPages(printer, box);
        state.PauseTiming();
        QFile::remove(printer.outputFile());
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    vxp::Printer::setPdfFolder(QString());
}
BENCHMARK(BM_PrintFiftyPagesToPdf)->Unit(benchmark::kMillisecond);

// The formatter alone, measuring every page of a layout it already holds.
void BM_MeasureFiftyPages(benchmark::State &state)
{
    vxp::RichTextBox box;
    fillFiftyPages(box.document());
    QImage surface(10, 10, QImage::Format_RGB32);
    surface.setDotsPerMeterX(47244); // 1200 dots per inch
    surface.setDotsPerMeterY(47244);
    QPainter painter(&surface);
    vxp::FormatRange range;
    range.surface = &painter;
    range.rect = {1240, 1240, 10460, 15400};
    const int textLength = int(box.Text().size());
    int pages = 0;
    for (auto _ : state) {
        range.firstChar = 0;
        pages = 0;
        for (;;) {
            const int next = box.formatRange(false, &range);
            ++pages;
            if (next >= textLength || next <= range.firstChar)
                break;
            range.firstChar = next;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MeasureFiftyPages)->Unit(benchmark::kMicrosecond);

} // namespace
