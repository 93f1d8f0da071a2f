// Speed of the RTF reader: every corpus file, a few-page WordPad text and a 1 MB document
// with tables and pictures; and, read and laid out, documents built to be slow to lay out:
// one long word, a cell millions of pixels tall and deeply nested groups.
#include "platform/rtf/rtf_reader.h"
#include "support/picture_files.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

void readInto(benchmark::State &state, const QByteArray &data)
{
    for (auto _ : state) {
        QTextDocument doc;
        const bool ok = vxp::rtf::readRtf(data, &doc);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * data.size());
}

QByteArray pngHex()
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 160, 120);
    gradient.setColorAt(0, Qt::darkRed);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    return encodedPicture(image, "PNG").toHex();
}

const char *const kWords[]
    = {"The",     "Vexora", "Mach", "III",     "was",     "built", "in",   "small",
       "numbers", "for",    "the",  "show",    "circuit", "and",   "sold", "through",
       "dealers", "with",   "a",    "special", "order",   "form."};

// WordPad-style paragraphs with the usual formatting changes.
QByteArray paragraphs(int count, int seed)
{
    QByteArray out;
    for (int p = 0; p < count; ++p) {
        out += "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 ";
        for (int w = 0; w < 60; ++w) {
            const int k = (seed + p * 61 + w * 7) % int(std::size(kWords));
            if (w % 17 == 5)
                out += "\\b ";
            if (w % 17 == 9)
                out += "\\b0 ";
            if (w % 23 == 3)
                out += "{\\i\\cf1 ";
            out += kWords[k];
            if (w % 23 == 3)
                out += "}";
            out += w % 29 == 11 ? " caf\\'e9 " : " ";
        }
        out += "\\par\r\n";
    }
    return out;
}

QByteArray header()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
           "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
           "{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1";
}

// About three printed pages of WordPad text.
QByteArray fewPages()
{
    return header() + paragraphs(30, 1) + "}";
}

QByteArray table(int rows, int seed)
{
    QByteArray out;
    for (int r = 0; r < rows; ++r) {
        out += "\\trowd\\trgaph108\\trleft-108";
        const int edges[] = {2000, 4500 + (r % 2) * 500, 7000, 9400};
        for (int edge : edges)
            out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx"
                + QByteArray::number(edge);
        out += "\\pard\\intbl ";
        for (int c = 0; c < 4; ++c)
            out += QByteArray(kWords[(seed + r + c) % int(std::size(kWords))]) + " "
                + QByteArray::number(r * 4 + c) + "\\cell ";
        out += "\\row\r\n";
    }
    return out + "\\pard ";
}

// About 1 MB: text, tables and PNG pictures in turn.
QByteArray megabyte()
{
    const QByteArray png = pngHex();
    QByteArray out = header();
    int seed = 0;
    while (out.size() < 1'000'000) {
        out += paragraphs(8, seed);
        out += table(12, seed);
        out += "{\\pict\\pngblip\\picw160\\pich120\\picwgoal2400\\pichgoal1800 " + png
            + "}\\par\r\n";
        ++seed;
    }
    return out + "}";
}

// Reads and lays the document out at the width of the text viewer.
void readAndLayOut(benchmark::State &state, const QByteArray &data)
{
    for (auto _ : state) {
        QTextDocument doc;
        const bool ok = vxp::rtf::readRtf(data, &doc);
        doc.setTextWidth(513);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * data.size());
}

void BM_LayOutLongWord(benchmark::State &state)
{
    readAndLayOut(state, "{\\rtf1 " + QByteArray(500'000, 'x') + "}");
}
BENCHMARK(BM_LayOutLongWord)->Unit(benchmark::kMillisecond);

// A word in the largest font in a cell: 8 million pixels tall when laid out in full.
void BM_LayOutTallCell(benchmark::State &state)
{
    readAndLayOut(state, "{\\rtf1\\fs3276 " + QByteArray(3200, 'x') + "\\row}");
}
BENCHMARK(BM_LayOutTallCell)->Unit(benchmark::kMillisecond);

void BM_LayOutNestedGroups(benchmark::State &state)
{
    readAndLayOut(state,
                  "{\\rtf1 " + QByteArray(100'000, '{') + "x" + QByteArray(100'000, '}') + "}");
}
BENCHMARK(BM_LayOutNestedGroups)->Unit(benchmark::kMillisecond);

void BM_ReadFewPages(benchmark::State &state)
{
    readInto(state, fewPages());
}
BENCHMARK(BM_ReadFewPages)->Unit(benchmark::kMillisecond);

void BM_ReadGeneratedMegabyte(benchmark::State &state)
{
    readInto(state, megabyte());
}
BENCHMARK(BM_ReadGeneratedMegabyte)->Unit(benchmark::kMillisecond);

void registerCorpus()
{
    const QDir dir(QStringLiteral(VX_CORPUS_DIR));
    for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        benchmark::RegisterBenchmark(("BM_ReadCorpus/" + name).toStdString().c_str(),
                                     [data](benchmark::State &state) { readInto(state, data); })
            ->Unit(benchmark::kMillisecond);
    }
}

// The corpus files become benchmarks of their own before the program starts.
const bool CorpusRegistered = (registerCorpus(), true);

} // namespace
