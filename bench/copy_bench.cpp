// Speed of the photo copy job: 600 photo-sized files, 42 MB in all, copied with the copy
// panel's gauges and a yield to the event loop per 25,000-byte chunk and after every file, from
// the menu command to the success notice, against a plain `cp -r` of the same folder right
// after it in the same run (warm cache). The counters "ratio_min" and "ratio_median" are the
// job's throughput over cp's, taken pair by pair. The warm-up run counts the job's yields and
// gauge steps, and every run must end with all copies in place and the success notice: a job
// that skips its gauges or its yields, or fails, does not count.
#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/photo_list.h"
#include "main/form1.h"
#include "main/panels/copy_panel.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int FileCount = 600;
constexpr qint64 FileSize = 70000; // 600 x 70,000 = 42,000,000 bytes
// The job yields once per whole chunk of 25,000 bytes and once after every file: three times
// per photo, each with a new fill of the file gauge (36, 71, then 100).
constexpr int JobYields = FileCount * (int(FileSize / 25000) + 1);

class Folders
{
public:
    Folders()
    {
        const QString photos = disc() + QStringLiteral("/Vexoras");
        QDir().mkpath(photos);
        QDir().mkpath(program());
        QByteArray bytes(FileSize, Qt::Uninitialized);
        for (int i = 0; i < FileCount; ++i) {
            for (qint64 b = 0; b < FileSize; ++b)
                bytes[b] = char((b * 31 + i * 7) & 0xff);
            QFile file(
                photos
                + QStringLiteral("/%1P%2.JPG").arg(67 + i % 35).arg(i, 4, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
    }
    QString disc() const { return m_dir.path() + QStringLiteral("/disc"); }
    QString program() const { return m_dir.path() + QStringLiteral("/program"); }
    QString cpTarget() const { return m_dir.path() + QStringLiteral("/cp-copy"); }

private:
    QTemporaryDir m_dir;
};

double runCp(const Folders &folders)
{
    QDir(folders.cpTarget()).removeRecursively();
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(
        QStringLiteral("cp"),
        {QStringLiteral("-r"), folders.disc() + QStringLiteral("/Vexoras"), folders.cpTarget()});
    return timer.nsecsElapsed() / 1e9;
}

double runJob(const Folders &folders)
{
    QDir(folders.program() + QStringLiteral("/Vexoras")).removeRecursively();
    Form1 &f = Form1::instance();
    QElapsedTimer timer;
    timer.start();
    f.mnuCopy_Click();
    f.pnlProgress->cmdCopy_Click();
    return timer.nsecsElapsed() / 1e9;
}

// What a job did besides its time: the last message it gave and the copies it left.
struct JobCheck
{
    QString lastMessage;
    int copies = 0;
    bool ok(const QString &folder)
    {
        copies = int(QDir(folder).entryList(QDir::Files).size());
        return lastMessage == QStringLiteral("Photos successfully copied!\r\n")
            && copies == FileCount && HardDiskCopyComplete(true);
    }
};

// Runs the job once with a probe at every yield: how many yields it made and how many
// changes of the file gauge they saw.
void countYields(const Folders &folders, int *yields, int *steps)
{
    *yields = 0;
    *steps = 0;
    vxp::SSPanel *gauge = Form1::instance().pnlProgress->ProgressGuage;
    int last = -1;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ++*yields;
        *steps += gauge->FloodPercent() != last;
        last = gauge->FloodPercent();
    });
    probe.start(0);
    runJob(folders);
}

void BM_PhotoJobAgainstCp(benchmark::State &state)
{
    Folders folders;
    vxp::DriveMap::map(QLatin1Char('D'), folders.disc());
    vxp::setProgramFolder(folders.program());
    S().DiscRoot = QStringLiteral("D:");
    S().PhotoRoot = QStringLiteral("D:");
    BuildPhotoList();
    Form1::instance();
    JobCheck check;
    vxp::setMsgBoxHandler([&check](const vxp::MsgBoxRequest &request) {
        check.lastMessage = request.prompt;
        return int(vxp::vbOK);
    });
    const QString copies = folders.program() + QStringLiteral("/Vexoras");
    // Warm the cache with one run of each; the job's run counts its yields.
    runCp(folders);
    int yields = 0;
    int steps = 0;
    countYields(folders, &yields, &steps);
    if (!check.ok(copies) || yields != JobYields || steps != JobYields) {
        state.SkipWithError(QStringLiteral("warm-up job: %1 copies, %2 yields, %3 gauge steps, %4")
                                .arg(check.copies)
                                .arg(yields)
                                .arg(steps)
                                .arg(check.lastMessage)
                                .toUtf8()
                                .constData());
        return;
    }
    double jobSeconds = 0;
    double cpSeconds = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        check.lastMessage.clear();
        const double job = runJob(folders);
        if (!check.ok(copies)) {
            state.SkipWithError("the job did not copy every photo");
            break;
        }
        const double cp = runCp(folders);
        jobSeconds += job;
        cpSeconds += cp;
        ratios.push_back(cp / job);
        state.SetIterationTime(job);
    }
    const double bytes = double(FileCount) * FileSize * double(state.iterations());
    state.counters["job_MBps"] = bytes / jobSeconds / 1e6;
    state.counters["cp_MBps"] = bytes / cpSeconds / 1e6;
    // The job's throughput over cp's, pair by pair: the smallest and the middle one.
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    vxp::setMsgBoxHandler([](const vxp::MsgBoxRequest &) { return int(vxp::vbOK); });
    App::reset();
    vxp::setProgramFolder(QString());
}
BENCHMARK(BM_PhotoJobAgainstCp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
