// The start-up as a user sees it, each run a new process:
// - the splash's first paint, against a bare Qt window's first paint;
// - the main window's first paint, which the design puts five seconds after the start-up
//   steps, against a small Qt program that shows one JPEG photo (the anchor: a plain
//   picture viewer's start).
// Each round runs the program and both anchors once, one after the other, either with a
// fresh home folder each (a first run: the media framework scans its plug-ins and builds
// its caches) or with home folders kept from an earlier round (warm). Five rounds; the
// minimum and the median of each time and ratio are reported, with the load average.
//
// The processes are child copies of this benchmark program (VX_STARTUP_CHILD names what
// the child does). The program's child runs the start-up as main() does, with a content
// disc, the intro sound in its program folder (both written by the parent before the child
// starts, as the anchor's photo is) and message boxes answered OK; each child
// prints a line when its window first paints, and the parent times the lines from the
// start of the process.
#include "content/windows.h"
#include "main/form1.h"
#include "main/form2.h"
#include "platform/paths.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

const char ChildVariable[] = "VX_STARTUP_CHILD";
const char PictureVariable[] = "VX_STARTUP_PICTURE";
const char FolderVariable[] = "VX_STARTUP_FOLDER";
const char SplashPainted[] = "vx-startup: splash";
const char MainPainted[] = "vx-startup: main";
const char AnchorPainted[] = "vx-startup: anchor";

// The designed wait between the start-up steps and the main window.
constexpr double SplashMs = 5000;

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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Prints a line when a window of the given kind first paints; ends the loop on the last.
class PaintWatcher : public QObject
{
public:
    using Match = bool (*)(QWidget *);
    PaintWatcher(Match match, const char *line, QEventLoop *loop = nullptr)
        : m_match(match)
        , m_line(line)
        , m_loop(loop)
    {
        qApp->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && m_match(widget->window())) {
                painted = true;
                std::printf("%s\n", m_line);
                std::fflush(stdout);
                if (m_loop)
                    m_loop->quit();
            }
        }
        return false;
    }

private:
    Match m_match;
    const char *m_line;
    QEventLoop *m_loop;
};

// The children: each ends its process as soon as its window has painted.
void BM_StartupChild(benchmark::State &state)
{
    const QByteArray role = qgetenv(ChildVariable);
    for (auto _ : state) {
        QEventLoop loop;
        if (role == "program") {
            const QString folder = qEnvironmentVariable(FolderVariable);
            vxp::setProgramFolder(folder + QStringLiteral("/program"));
            vxp::DriveMap::map(QLatin1Char('D'), folder + QStringLiteral("/disc"));
            PaintWatcher splash([](QWidget *w) { return qobject_cast<Form2 *>(w) != nullptr; },
                                SplashPainted);
            PaintWatcher main([](QWidget *w) { return qobject_cast<Form1 *>(w) != nullptr; },
                              MainPainted, &loop);
            Windows::get<Form2>();
            loop.exec();
        } else if (role == "window") {
            QWidget window;
            window.resize(640, 473);
            PaintWatcher watcher([](QWidget *) { return true; }, AnchorPainted, &loop);
            window.show();
            loop.exec();
        } else {
            QLabel label;
            PaintWatcher watcher([](QWidget *) { return true; }, AnchorPainted, &loop);
            label.setPixmap(QPixmap(qEnvironmentVariable(PictureVariable)));
            label.show();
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

// Times from the start of a child to each line it prints; -1 for a line not printed.
std::vector<double> runChild(const QByteArray &role, const QString &home,
                             const std::vector<const char *> &lines, const QString &picture)
{
    // The program's disc and program folder, made before the child starts (a user's are
    // there before the program starts).
    QTemporaryDir folder;
    if (role == "program") {
        writeFile(folder.path() + QStringLiteral("/program/passby.wav"), silentWav());
        writeFile(folder.path() + QStringLiteral("/disc/Vexoras/67PHOTO1.JPG"), photoBytes());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), QString::fromLatin1(role));
    environment.insert(QString::fromLatin1(PictureVariable), picture);
    environment.insert(QString::fromLatin1(FolderVariable), folder.path());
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
    std::vector<double> times(lines.size(), -1);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^BM_StartupChild/")});
    QByteArray pending;
    const auto allSeen = [&times] {
        return std::all_of(times.begin(), times.end(), [](double t) { return t >= 0; });
    };
    while (!allSeen()) {
        if (!child.waitForReadyRead(60000))
            break;
        pending += child.readAllStandardOutput();
        const double now = clock.nsecsElapsed() / 1.0e6;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (times[i] < 0 && pending.contains(lines[i]))
                times[i] = now;
        }
    }
    child.waitForFinished(60000);
    return times;
}

struct Figure
{
    const char *name;
    std::vector<double> values;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(' ').value(0).toDouble();
}

// Five paired rounds: the program, a bare window and the picture program.
void pairedRounds(benchmark::State &state, bool fresh)
{
    QTemporaryDir folder;
    const QString picture = folder.path() + QStringLiteral("/photo.jpg");
    writeFile(picture, photoBytes());
    const QString programHome = folder.path() + QStringLiteral("/home-program");
    const QString windowHome = folder.path() + QStringLiteral("/home-window");
    const QString pictureHome = folder.path() + QStringLiteral("/home-picture");
    if (!fresh) {
        runChild("program", programHome, {MainPainted}, picture);
        runChild("window", windowHome, {AnchorPainted}, picture);
        runChild("picture", pictureHome, {AnchorPainted}, picture);
    }
    Figure splash {"splash_ms", {}}, window {"bare_window_ms", {}},
        splashRatio {"splash_ratio", {}}, main {"main_after_5s_ms", {}}, anchor {"picture_ms", {}},
        mainRatio {"main_ratio", {}};
    std::vector<double> loads;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            loads.push_back(loadAverage());
            QTemporaryDir homes;
            const auto home = [&](const QString &kept, const char *name) {
                return fresh ? homes.path() + QLatin1Char('/') + QLatin1String(name) : kept;
            };
            const std::vector<double> program = runChild("program", home(programHome, "p"),
                                                         {SplashPainted, MainPainted}, picture);
            const double bare
                = runChild("window", home(windowHome, "w"), {AnchorPainted}, picture)[0];
            const double shown
                = runChild("picture", home(pictureHome, "j"), {AnchorPainted}, picture)[0];
            if (program[0] < 0 || program[1] < 0 || bare < 0 || shown < 0) {
                state.SkipWithError("a child did not report");
                return;
            }
            splash.values.push_back(program[0]);
            window.values.push_back(bare);
            splashRatio.values.push_back(program[0] / bare);
            main.values.push_back(program[1] - SplashMs);
            anchor.values.push_back(shown);
            mainRatio.values.push_back((program[1] - SplashMs) / shown);
        }
        state.SetIterationTime(median(main.values) / 1000.0);
    }
    std::printf("%s home, load average %.1f to %.1f:\n", fresh ? "fresh" : "warm",
                *std::min_element(loads.begin(), loads.end()),
                *std::max_element(loads.begin(), loads.end()));
    for (const Figure *f : {&splash, &window, &splashRatio, &main, &anchor, &mainRatio}) {
        const double least = *std::min_element(f->values.begin(), f->values.end());
        std::printf("  %-18s min %8.2f  median %8.2f\n", f->name, least, median(f->values));
        state.counters[std::string(f->name) + "_median"] = median(f->values);
        state.counters[std::string(f->name) + "_min"] = least;
    }
    std::fflush(stdout);
}

void BM_StartupFreshHome(benchmark::State &state)
{
    pairedRounds(state, true);
}
BENCHMARK(BM_StartupFreshHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartupWarmHome(benchmark::State &state)
{
    pairedRounds(state, false);
}
BENCHMARK(BM_StartupWarmHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
