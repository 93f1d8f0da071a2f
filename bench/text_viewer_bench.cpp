/*
 * Times the text viewer and the rich-text printer: opening a three-page RTF description in the
 * viewer, opening a single 500,000-character word in it, and printing a fifty-page document to
 * PDF. For each opening, the text is written to a temporary file, the viewer is loaded and shown,
 * and one screen is grabbed. The viewer is then unloaded outside the timed part.
 */
#include "content/app.h"
#include "content/print_rich_text.h"
#include "content/windows.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"
#include "viewers/txtForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include "support/numbered_words.h"

#include <benchmark/benchmark.h>

namespace {

// Twips per inch, so each margin passed to PrintRichText is one inch.
constexpr int OneInch = 1440;

// typicalDiscText cycles through these with n++ % 6, which relies on there being exactly six.
const char *const Sentences[] = {
    "Dealers reported that the model sold itself, and waiting lists were common in the "
    "spring.",
    "The car was built at the Harlow Bay assembly plant, where the line ran two shifts.",
    "Magazine testers of the day praised the car for its balance and its honest road "
    "manners.",
    "Few cars of the period managed to please both the weekend racer and the daily "
    "commuter.",
    "Restorers prize the original paint colours, which are rarer than the figures suggest.",
    "Sales brochures showed the car on open roads, far from the city, where it belonged.",
};

// A description text as the disc has them: about three pages of headings, justified
// paragraphs, a table of figures and a list of months, with fonts and colours.
QByteArray typicalDiscText()
{
    // \f0 and \f1 index the two-font table, and \cf1 to \cf3 index the three colours that follow
    // the colour table's empty default entry.
    QByteArray rtf
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}"
          "{\\f1\\froman Times New Roman;}}\n"
          "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;"
          "\\red96\\green96\\blue96;}\n"
          "\\pard\\qc\\sa120\\plain\\f1\\b\\cf1\\fs40 1985 Vexora\\par\n"
          "\\pard\\qc\\sa200\\plain\\f1\\i\\cf2\\fs26 The fuel-injected V8 returns\\par\n";
    // n carries on across headings and paragraphs: 4 × 3 × 7 = 84 sentences, and the second
    // paragraph starts at 7 % 6, the second sentence.
    int n = 0;
    for (const char *heading : {"Introduction", "The Engine", "On the Road", "Collecting"}) {
        rtf += "\\pard\\sb200\\sa80\\keepn\\plain\\f0\\b\\cf2\\fs28 ";
        rtf += heading;
        rtf += "\\par\n";
        for (int paragraph = 0; paragraph < 3; ++paragraph) {
            rtf += "\\pard\\qj\\sa120\\plain\\f1\\fs22 ";
            for (int s = 0; s < 7; ++s)
                rtf += QByteArray(Sentences[n++ % 6]) + ' ';
            rtf += "\\par\n";
        }
    }
    rtf += "\\pard\\sb200\\sa80\\keepn\\plain\\f0\\b\\cf2\\fs28 Figures\\par\n";
    for (int row = 0; row < 8; ++row) {
        // Each row redefines three cells ending at 3000, 6000 and 9000 twips; for example, row 3
        // reads Item 3, 1111, 33 percent.
        rtf += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl\\plain\\f0\\fs20 ";
        rtf += "Item " + QByteArray::number(row) + "\\cell " + QByteArray::number(1000 + row * 37)
            + "\\cell " + QByteArray::number(row * 11) + " percent\\cell\\row\n";
    }
    for (const char *month : {"January", "February", "March", "April", "May", "June"}) {
        // The bold, coloured month sits inside a group, so \b0 and the closing brace bring the
        // rest of the line back to plain text.
        rtf += "\\pard\\li720\\sa60\\plain\\f1\\fs22 {\\cf2 \\b ";
        rtf += month;
        rtf += ".\\b0 } A price increase of fifty dollars takes effect on all models.\\par\n";
    }
    rtf += "\\pard\\qc\\sa120\\plain\\f1\\fs22 {\\cf3 Base price $9,473.}\\par\n}";
    return rtf;
}

// About fifty pages of numbered words in paragraphs of mixed sizes.
void fillFiftyPages(QTextDocument *doc)
{
    fillNumberedWords(doc, 22050, false);
}

// Opening a disc text: the viewer is loaded (centred, titled), the text read from its
// file, shown, laid out at the box's width and painted once.
void openInTheViewer(benchmark::State &state, const QByteArray &text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("85desc.rtf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    S().TextTitle = QStringLiteral("The Vexora Compendra       1985 Description");
    int pages = 0;
    for (auto _ : state) {
        txtForm &viewer = Windows::get<txtForm>();
        LoadTextViewer(path);
        viewer.show();
        const QSizeF size = viewer.rtbText->document()->size();
        const QPixmap firstScreen = viewer.grab();
        benchmark::DoNotOptimize(firstScreen.cacheKey());
        // Rounds up: a 2,500-pixel document in a 400-pixel viewport counts as 7 screens.
        pages = qCeil(size.height() / viewer.rtbText->viewport()->height());
        // Pending DeferredDelete events are sent here, outside the timing, so deletions posted
        // during unloading finish before the next iteration starts.
        state.PauseTiming();
        Windows::unload<txtForm>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["screens"] = pages;
    state.counters["bytes"] = double(text.size());
}

void BM_OpenTypicalDiscTextInTheViewer(benchmark::State &state)
{
    openInTheViewer(state, typicalDiscText());
}
BENCHMARK(BM_OpenTypicalDiscTextInTheViewer)->Unit(benchmark::kMillisecond);

// A plain text of one 500,000-character word.
void BM_OpenOneLongWordInTheViewer(benchmark::State &state)
{
    // These bytes have no RTF header and no space, so the text has nowhere to break a line.
    openInTheViewer(state, QByteArray(500'000, 'x'));
}
BENCHMARK(BM_OpenOneLongWordInTheViewer)->Unit(benchmark::kMillisecond);

// Printing a fifty-page text to a PDF file with one-inch margins.
void BM_PrintFiftyPagesThroughPrintRichText(benchmark::State &state)
{
    QTemporaryDir dir;
    // After the loop the PDF folder is set back to an empty path, before dir is removed when the
    // function returns.
    vxp::Printer::setPdfFolder(dir.path());
    vxp::RichTextBox box;
    fillFiftyPages(box.document());
    for (auto _ : state) {
        PrintRichText(&box, OneInch, OneInch, OneInch, OneInch);
        state.PauseTiming();
        QFile::remove(vxp::printer().outputFile());
        state.ResumeTiming();
    }
    vxp::Printer::setPdfFolder(QString());
}
BENCHMARK(BM_PrintFiftyPagesThroughPrintRichText)->Unit(benchmark::kMillisecond);

} // namespace
