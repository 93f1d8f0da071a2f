// Speed of a whole booklet: the cover and, for all 35 years, the description, options,
// statistics and colours texts (140 texts), each text a PDF of its own.
//
// The texts are those of the demo disc: the folder named by $VX_BENCH_DISC, else a demo
// disc written once into a temporary folder by make-demo-disc (beside this program).
#include "content/app.h"
#include "main/panels/booklet_panel.h"
#include "platform/paths.h"
#include "platform/printer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString demoDisc(QTemporaryDir &scratch)
{
    const QString given = qEnvironmentVariable("VX_BENCH_DISC");
    if (!given.isEmpty())
        return given;
    const QString disc = scratch.filePath(QStringLiteral("disc"));
    QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/make-demo-disc"),
                      {disc, scratch.filePath(QStringLiteral("program"))});
    return disc;
}

void BM_Booklet35YearsToPdf(benchmark::State &state)
{
    QTemporaryDir scratch;
    vxp::DriveMap::map(QLatin1Char('E'), demoDisc(scratch));
    S().DiscRoot = QStringLiteral("E:");
    const QString prints = scratch.filePath(QStringLiteral("prints"));
    vxp::Printer::setPdfFolder(prints);

    auto panel = std::make_unique<BookletPanel>(nullptr);
    for (int year = 1967; year <= 2001; ++year) {
        for (QListWidget *list : panel->List1)
            list->addItem(QString::number(year));
    }
    for (int box : {0, 3, 4})
        panel->Check1[box]->setChecked(true);
    panel->List1[0]->item(0)->setSelected(true);
    panel->List1[1]->item(34)->setSelected(true);

    qsizetype files = 0;
    for (auto _ : state) {
        panel->cmdPrint_Click();
        state.PauseTiming();
        QDir folder(prints);
        files = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
        folder.removeRecursively();
        state.ResumeTiming();
    }
    state.counters["pdf_files"] = double(files);
    if (files != 140)
        state.SkipWithError("the booklet did not come out as 140 PDF files");
    vxp::Printer::setPdfFolder(QString());
    vxp::DriveMap::clear();
}
BENCHMARK(BM_Booklet35YearsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
