// Time to the first painted splash, as a user starting the program sees it: each run is a
// new process, started with a fresh home folder (a first run: the media framework scans its
// plug-ins and builds its caches) or with the home folder of an earlier run.
//
// The program's start-up runs in a child copy of this benchmark program (the benchmark
// BM_StartupChild, registered only there), with a content disc, the intro sound in its
// program folder and message boxes answered OK. The child reports when the splash first
// paints and when the start-up steps have finished; the parent times both from the start
// of the process.
#include "content/windows.h"
#include "main/form2.h"
#include "platform/paths.h"
#include "support/picture_files.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace {

const char ChildVariable[] = "VX_STARTUP_CHILD";
const char Painted[] = "vx-startup: painted";
const char Started[] = "vx-startup: started";

// A short PCM WAV file: 8 kHz, mono, 16 bits, a tenth of a second of silence.
QByteArray silentWav()
{
    const quint32 dataBytes = 1600;
    QByteArray bytes;
    const auto put32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&bytes](quint16 v) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    };
    bytes.append("RIFF");
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(int(dataBytes), '\0'));
    return bytes;
}

QByteArray photoBytes()
{
    QImage image(776, 470, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return encodedPicture(image, "JPG", 85);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Notes the splash's first paint.
class PaintWatcher : public QObject
{
public:
    bool painted = false;
    QEventLoop *loop = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && qobject_cast<Form2 *>(widget->window())) {
                painted = true;
                std::printf("%s\n", Painted);
                std::fflush(stdout);
                if (loop)
                    loop->quit();
            }
        }
        return false;
    }
};

// The child: the program's start-up, then the process ends at once.
void BM_StartupChild(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString program = folder.path() + QStringLiteral("/program");
        writeFile(program + QStringLiteral("/passby.wav"), silentWav());
        writeFile(folder.path() + QStringLiteral("/disc/Vexoras/67PHOTO1.JPG"), photoBytes());
        vxp::setProgramFolder(program);
        vxp::DriveMap::map(QLatin1Char('D'), folder.path() + QStringLiteral("/disc"));

        PaintWatcher watcher;
        qApp->installEventFilter(&watcher);
        Windows::get<Form2>();
        std::printf("%s\n", Started);
        std::fflush(stdout);
        if (!watcher.painted) {
            QEventLoop loop;
            watcher.loop = &loop;
            loop.exec();
        }
        ::_exit(0);
    }
}

[[maybe_unused]] const bool childRegistered = [] {
    if (qEnvironmentVariableIsSet(ChildVariable))
        benchmark::RegisterBenchmark("BM_StartupChild", BM_StartupChild)->Iterations(1);
    return true;
}();

struct StartupTimes
{
    double firstPaintMs = -1;
    double startedMs = -1;
};

// Starts the child with the given home folder and times its reports.
StartupTimes runChild(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    const QString runtime = home + QStringLiteral("/.run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    StartupTimes times;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^BM_StartupChild/")});
    QByteArray pending;
    while (times.firstPaintMs < 0 || times.startedMs < 0) {
        if (!child.waitForReadyRead(60000))
            break;
        pending += child.readAllStandardOutput();
        const double now = clock.nsecsElapsed() / 1.0e6;
        if (times.firstPaintMs < 0 && pending.contains(Painted))
            times.firstPaintMs = now;
        if (times.startedMs < 0 && pending.contains(Started))
            times.startedMs = now;
    }
    child.waitForFinished(60000);
    return times;
}

void report(benchmark::State &state, const StartupTimes &times, double *startedTotal)
{
    if (times.firstPaintMs < 0 || times.startedMs < 0) {
        state.SkipWithError("the start-up did not report");
        return;
    }
    state.SetIterationTime(times.firstPaintMs / 1000.0);
    *startedTotal += times.startedMs;
}

// A first run: a new home folder every time.
void BM_StartupFirstPaintFreshHome(benchmark::State &state)
{
    double started = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        report(state, runChild(home.path()), &started);
    }
    state.counters["start_up_done_ms"] = started / double(state.iterations());
}
BENCHMARK(BM_StartupFirstPaintFreshHome)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A later run: the home folder of an earlier run, with its caches.
void BM_StartupFirstPaintLaterRun(benchmark::State &state)
{
    QTemporaryDir home;
    runChild(home.path());
    double started = 0;
    for (auto _ : state)
        report(state, runChild(home.path()), &started);
    state.counters["start_up_done_ms"] = started / double(state.iterations());
}
BENCHMARK(BM_StartupFirstPaintLaterRun)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
