/*
 * Prints a text of numbered words two ways: through PrintRichText into PDF files in a temporary
 * folder, deleting each file untimed, and through the box's formatRange alone, measuring page
 * after page on a 1200 dpi image.
 */
#include "content/print_rich_text.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "support/numbered_words.h"

#include <benchmark/benchmark.h>

namespace {

// 1440 units to the inch, passed as each of the four margins.
constexpr int OneInch = 1440;

// About fifty A4 pages of numbered words in paragraphs of mixed sizes.
void fillFiftyPages(QTextDocument *doc)
{
    fillNumberedWords(doc, 22050, false);
}

void BM_PrintFiftyPagesToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    vxp::Printer::setPdfFolder(dir.path());
    vxp::RichTextBox box;
    fillFiftyPages(box.document());
    for (auto _ : state) {
        PrintRichText(&box, OneInch, OneInch, OneInch, OneInch);
        // Deleting the finished PDF is left out of the timing.
        state.PauseTiming();
        QFile::remove(vxp::printer().outputFile());
        state.ResumeTiming();
    }
    // The folder is cleared before the temporary directory goes away at the end of the function.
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
            // The loop stops at the text's end, or when a page does not move past its first
            // character, so a stalled layout cannot loop forever.
            if (next >= textLength || next <= range.firstChar)
                break;
            range.firstChar = next;
        }
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MeasureFiftyPages)->Unit(benchmark::kMicrosecond);

} // namespace
