// Speed of the sounds and the movies as the user meets them, each against a bare
// QMediaPlayer on the same file in the same run:
// - a sound button's click to the first sample played (the player's position moves);
// - choosing a movie to its first frame ready for PicMovie.
// And the memory the movies take: resident before the player opens, after it has played
// the five movies, and after it has closed, each in a fresh process.
// The files are those of the demo disc (tools/make-demo-disc, built beside this program).
#include "content/app.h"
#include "content/photo_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/panels/sound_panel.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "viewers/frmMovie.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// Button 16: "Vexora", 63rezod.wav.
constexpr int SoundButton = 16;
// Longest wait for anything in one round; a round that times out fails the benchmark.
constexpr int RoundLimitMs = 20000;

class DemoDisc
{
public:
    DemoDisc()
    {
        const QString tool
            = QCoreApplication::applicationDirPath() + QStringLiteral("/make-demo-disc");
        QProcess process;
        process.start(tool, {disc(), program()});
        m_ok = process.waitForFinished(-1) && process.exitCode() == 0;
        if (!m_ok)
            std::fprintf(stderr, "media_bench: %s failed: %s\n", qPrintable(tool),
                         process.readAllStandardError().constData());
    }
    bool ok() const { return m_ok; }
    QString disc() const { return m_dir.path() + QStringLiteral("/disc"); }
    QString program() const { return m_dir.path() + QStringLiteral("/program"); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

DemoDisc &demoDisc()
{
    static DemoDisc disc;
    return disc;
}

bool startOnDemoDisc()
{
    if (!demoDisc().ok())
        return false;
    App::reset();
    vxp::DriveMap::map(QLatin1Char('E'), demoDisc().disc());
    vxp::setProgramFolder(demoDisc().program());
    S().DiscRoot = QStringLiteral("E:");
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    Form1::instance();
    return true;
}

// Runs the event loop until done() holds, looking every millisecond; false after the round
// limit. Program and bare player are watched alike.
bool runUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start(1);
    while (!done()) {
        if (clock.elapsed() > RoundLimitMs)
            return false;
        loop.exec();
    }
    return true;
}

// The first samples have been played: the player's position has moved past 0 (or, where
// there is no sound device to keep time, the whole sound has already run through).
bool waitForFirstSample(QMediaPlayer *player)
{
    bool moved = false;
    const QMetaObject::Connection watch = QObject::connect(
        player, &QMediaPlayer::positionChanged, player, [&moved](qint64 ms) { moved |= ms > 0; });
    const bool ok = runUntil([player, &moved] {
        return moved || player->position() > 0 || player->mediaStatus() == QMediaPlayer::EndOfMedia;
    });
    QObject::disconnect(watch);
    return ok;
}

void report(benchmark::State &state, double programMs, double bareMs, int rounds)
{
    state.counters["program_ms"] = programMs / rounds;
    state.counters["bare_ms"] = bareMs / rounds;
    state.counters["ratio"] = bareMs > 0 ? programMs / bareMs : 0;
}

// Times a bare player from setting its source (then play or pause) until arrived() holds;
// -1 when it never does. Like the program's device, it lets go of what it had before when
// it is given the next file.
double timeBarePlayer(QMediaPlayer &bare, const QString &file, bool play,
                      const std::function<bool()> &arrived)
{
    QElapsedTimer clock;
    clock.start();
    bare.setSource(QUrl::fromLocalFile(file));
    if (play)
        bare.play();
    else
        bare.pause();
    const bool ok = arrived();
    const double ms = clock.nsecsElapsed() / 1e6;
    return ok ? ms : -1;
}

void BM_SoundClickToFirstSample(benchmark::State &state)
{
    vxp::MMControl::setPlaybackEnabled(true);
    if (!startOnDemoDisc()) {
        state.SkipWithError("no demo disc");
        return;
    }
    Form1 &f = Form1::instance();
    SoundPanel &panel = *f.pnlSound;
    const QString file = vxp::localPath(QStringLiteral("E:\\wav\\")
                                        + QLatin1String(SoundPanel::SoundFiles[SoundButton]));
    QMediaPlayer bare;
    QAudioOutput bareOutput;
    bare.setAudioOutput(&bareOutput);

    double programMs = 0, bareMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        panel.SSCommand2_Click(SoundButton);
        auto *player = f.MMControl1->findChild<QMediaPlayer *>();
        if (!player || !waitForFirstSample(player)) {
            const std::string why
                = "the sound did not start: " + f.MMControl1->lastErrorString().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        programMs += ms;
        panel.SSCommand3_Click();

        const double bareRound
            = timeBarePlayer(bare, file, true, [&bare] { return waitForFirstSample(&bare); });
        if (bareRound < 0) {
            const std::string why = "the bare player did not start: "
                + QString::number(int(bare.mediaStatus())).toStdString() + " "
                + bare.errorString().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        bareMs += bareRound;
        // Stopped as the panel's Stop stops the program's sound.
        bare.stop();
        bare.setSource(QUrl());
        ++rounds;
    }
    if (rounds)
        report(state, programMs, bareMs, rounds);
    App::reset();
}
BENCHMARK(BM_SoundClickToFirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_MovieChoiceToFirstFrame(benchmark::State &state)
{
    vxp::MMControl::setPlaybackEnabled(true);
    if (!startOnDemoDisc()) {
        state.SkipWithError("no demo disc");
        return;
    }
    S().MovieDir = QStringLiteral("E:\\movies\\");
    frmMovie &player = Windows::get<frmMovie>();
    vxp::MMControl &mm = *player.MMControl1;

    QMediaPlayer bare;
    QVideoSink sink;
    bare.setVideoSink(&sink);
    QImage frame;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&frame](const QVideoFrame &f) {
        if (frame.isNull() && f.isValid())
            frame = f.toImage();
    });

    double programMs = 0, bareMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        // Alternate between two movies: an option already chosen raises nothing.
        const int index = 1 + rounds % 2;
        QElapsedTimer clock;
        clock.start();
        player.optMovie[index]->click();
        const bool shown = runUntil([&mm] { return !mm.currentFrame().isNull(); });
        if (!shown) {
            state.SkipWithError("no movie frame");
            break;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        programMs += ms;

        const QString file
            = vxp::localPath(S().MovieDir + QLatin1String(frmMovie::MovieChoices[index].file));
        frame = QImage();
        const double bareRound = timeBarePlayer(
            bare, file, false, [&frame] { return runUntil([&frame] { return !frame.isNull(); }); });
        if (bareRound < 0) {
            state.SkipWithError("the bare player showed no frame");
            break;
        }
        bareMs += bareRound;
        ++rounds;
    }
    if (rounds)
        report(state, programMs, bareMs, rounds);
    Windows::unload<frmMovie>();
    App::reset();
}
BENCHMARK(BM_MovieChoiceToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- Memory of the movies, in a fresh process ----------------------------------------
//
// The memory a movie takes for good is paid at the first movie of a process: the back end
// loads the plug-ins and libraries of its formats then. So the measurement runs in a
// process of its own, this program started again for this one benchmark, which writes its
// figures to a file; the benchmark reports them.

// The environment variable that makes this program the measuring process: the file its
// figures go to.
constexpr char MemoryReportVariable[] = "VX_MOVIE_MEMORY_REPORT";

// Resident memory of this process in MB (/proc/self/smaps): all of it, the part in
// mappings of files (the libraries, with their data) and the rest (the heaps, the stacks).
struct Resident
{
    double total = 0;
    double files = 0;
    double other = 0;
};

Resident resident()
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool file = false;
    Resident r;
    while (std::getline(smaps, line)) {
        // A mapping's first line: address range, permissions, offset, device, inode, path.
        // The lines of its figures start with a name and a colon.
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.find('-') < space && line.find(':') > space) {
            file = line.find(" /") != std::string::npos;
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) {
            const double mb = std::stod(line.substr(4)) / 1024.0;
            r.total += mb;
            (file ? r.files : r.other) += mb;
        }
    }
    return r;
}

// The movies of the era's codecs, with sound, written with ffmpeg into the demo disc's
// movie folder in place of its MJPEG movies (which need none of the libav decoders).
bool writeEraCodecMovies(const QString &folder, std::string *why)
{
    struct Movie
    {
        const char *file;
        QStringList codecs;
    };
    const Movie movies[] = {
        {"Vexora67.avi", {"-c:v", "cinepak", "-c:a", "adpcm_ms"}},
        {"Vexora69.avi", {"-c:v", "msvideo1", "-c:a", "pcm_u8"}},
        {"TheSuperHugger.avi", {"-c:v", "mpeg4", "-vtag", "XVID", "-c:a", "pcm_s16le"}},
        {"Z28.avi", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}},
        {"RocknRoll.avi", {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "adpcm_ms"}},
    };
    for (const Movie &movie : movies) {
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     QStringList {"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                  "testsrc=size=320x240:rate=15:duration=3", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=22050:duration=3", "-ac", "1"}
                         + movie.codecs + QStringList {folder + QLatin1String(movie.file)});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit
            || ffmpeg.exitCode() != 0) {
            *why = "ffmpeg could not write the movies (is it installed?): "
                + ffmpeg.readAll().toStdString();
            return false;
        }
    }
    return true;
}

// The measuring process: the intro sound, as at the program's start, then the player with
// the five movies played to their ends, then the player closed; then all once more. Writes
// "name value" lines; false, with the reason, when something did not play.
bool measureMovieMemory(const char *movieSet, const QString &reportPath, std::string *why)
{
    if (!startOnDemoDisc()) {
        *why = "no demo disc";
        return false;
    }
    if (std::string(movieSet) == "era_codecs"
        && !writeEraCodecMovies(demoDisc().disc() + QStringLiteral("/movies/"), why))
        return false;
    Form1 &f = Form1::instance();
    f.MMControl1->setDeviceType(QStringLiteral("WaveAudio"));
    f.MMControl1->setFileName(vxp::programFolder() + QStringLiteral("\\passby.wav"));
    f.MMControl1->setCommand(QStringLiteral("open"));
    f.MMControl1->setCommand(QStringLiteral("play"));
    if (!runUntil([&f] { return f.MMControl1->mediaStatus() == QMediaPlayer::EndOfMedia; })) {
        *why = "the intro sound did not play to its end: "
            + f.MMControl1->lastErrorString().toStdString();
        return false;
    }
    f.MMControl1->setCommand(QStringLiteral("close"));

    QFile report(reportPath);
    if (!report.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *why = "cannot write " + reportPath.toStdString();
        return false;
    }
    const auto put = [&report](const std::string &name, double value) {
        report.write(QByteArray::fromStdString(name + " " + std::to_string(value) + "\n"));
    };
    for (const char *pass : {"", "again_"}) {
        // Settled: what the start or the player before left pending has run.
        settle(300);
        const Resident before = resident();
        S().MovieDir = QStringLiteral("E:\\movies\\");
        frmMovie &player = Windows::get<frmMovie>();
        vxp::MMControl &mm = *player.MMControl1;
        for (int index = 0; index < 5; ++index) {
            if (index > 0)
                player.optMovie[index]->click();
            short cancel = 0;
            player.MMControl1_PlayClick(cancel);
            if (!runUntil([&mm] { return mm.mediaStatus() == QMediaPlayer::EndOfMedia; })) {
                *why = "movie " + std::to_string(index)
                    + " did not play to its end: " + mm.lastErrorString().toStdString();
                return false;
            }
        }
        const double played = resident().total;
        player.SSCommand1_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle(300);
        const std::string at(pass);
        const Resident closed = resident();
        put(at + "before_MB", before.total);
        put(at + "played_MB", played);
        put(at + "closed_MB", closed.total);
        put(at + "kept_MB", closed.total - before.total);
        put(at + "kept_libraries_MB", closed.files - before.files);
        put(at + "kept_heaps_MB", closed.other - before.other);
    }
    App::reset();
    return true;
}

// Resident memory before the movie player opens (after the intro sound), after it has
// played the five movies, and after it has closed; what stays, in the libraries (their
// code and data) and in the heaps; and what stays after the player's second opening
// ("again_"). Measured in a fresh process. movieSet: "demo_disc" (MJPEG, no sound) or
// "era_codecs" (Cinepak, MS Video 1, MPEG-4, MJPEG and uncompressed, with sound; needs
// ffmpeg).
void BM_MovieMemory(benchmark::State &state, const char *movieSet)
{
    const QString reportPath = qEnvironmentVariable(MemoryReportVariable);
    if (!reportPath.isEmpty()) {
        // The measuring process.
        vxp::MMControl::setPlaybackEnabled(true);
        for (auto _ : state) {
            std::string why;
            if (!measureMovieMemory(movieSet, reportPath, &why))
                state.SkipWithError(why.c_str());
        }
        return;
    }
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(MemoryReportVariable), path);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--benchmark_filter=^BM_MovieMemory/%1/")
                         .arg(QLatin1String(movieSet))});
        const bool finished = child.waitForFinished(-1);
        const QByteArray output = child.readAllStandardOutput();
        QFile report(path);
        if (!finished || child.exitCode() != 0 || !report.open(QIODevice::ReadOnly)
            || output.contains("ERROR OCCURRED")) {
            const std::string why = "the measuring process failed: " + output.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        while (!report.atEnd()) {
            const QList<QByteArray> fields = report.readLine().trimmed().split(' ');
            if (fields.size() == 2)
                state.counters[fields[0].toStdString()] = fields[1].toDouble();
        }
    }
}
BENCHMARK_CAPTURE(BM_MovieMemory, demo_disc, "demo_disc")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MovieMemory, era_codecs, "era_codecs")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
