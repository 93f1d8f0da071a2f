// Speed of the sounds and the movies as the user meets them, each against an anchor on the
// same file in the same run:
// - a sound button's click to its first sample heard on the sound server's default sink
//   (through the sink's monitor, with parec), against paplay (or gst-launch-1.0) playing
//   the same file on the same server; skipped when no sound server answers;
// - choosing a movie to its first frame ready for PicMovie, against a bare QMediaPlayer.
// The memory and time a sound of the largest size takes to open and start; fifty rapid
// clicks on sound buttons and movie choices. And the memory the movies take: resident
// before the player opens, after it has played the five movies, and after it has closed,
// each in a fresh process.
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
#include "platform/wav_file.h"
#include "viewers/frmMovie.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

// The program on the demo disc with its sounds and movies played; the benchmark reports an
// error and false when there is no demo disc.
bool startPlayingOnDemoDisc(benchmark::State &state)
{
    vxp::MMControl::setPlaybackEnabled(true);
    if (startOnDemoDisc())
        return true;
    state.SkipWithError("no demo disc");
    return false;
}

// The movie player, opened on the demo disc's movies.
frmMovie &moviePlayerOnDemoDisc()
{
    S().MovieDir = QStringLiteral("E:\\movies\\");
    return Windows::get<frmMovie>();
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

void report(benchmark::State &state, double programMs, double anchorMs, int rounds,
            const std::string &anchor = "bare")
{
    state.counters["program_ms"] = programMs / rounds;
    state.counters[anchor + "_ms"] = anchorMs / rounds;
    state.counters["ratio"] = anchorMs > 0 ? programMs / anchorMs : 0;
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

// Runs a program to its end; its exit code, or -1 when it cannot be run.
int runProgram(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// What the sound server's default sink plays, heard through its monitor: parec records it
// as 16-bit samples, and the first loud sample after a moment is the sound's first sample
// heard. The recording's own delay is the same for the program and for its anchor.
class SinkMonitor
{
public:
    // False, with the reason, when no sound server answers or parec cannot record it.
    bool start(QString *why)
    {
        const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (pactl.isEmpty() || parec.isEmpty()) {
            *why = QStringLiteral("pactl and parec (pulseaudio-utils) are needed to find and hear "
                                  "the sound server");
            return false;
        }
        QString answer;
        if (runProgram(pactl, {QStringLiteral("info")}, &answer) != 0) {
            *why = QStringLiteral("no sound server answers (pactl info: %1)")
                       .arg(answer.replace(QLatin1Char('\n'), QLatin1String("; ")));
            return false;
        }
        m_clock.start();
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec,
                         [this] { listen(); });
        m_parec.start(parec,
                      {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                       QStringLiteral("--rate=44100"), QStringLiteral("--latency-msec=5"),
                       QStringLiteral("--process-time-msec=5")});
        if (!m_parec.waitForStarted(5000)) {
            *why = QStringLiteral("parec does not start: %1").arg(m_parec.errorString());
            return false;
        }
        // Recording: samples come in, silent while nothing plays.
        if (!runUntil([this] { return m_samples > 4410; })) {
            *why = QStringLiteral("parec records nothing from the default sink's monitor");
            return false;
        }
        return true;
    }

    ~SinkMonitor()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }

    // Now on the monitor's clock, in nanoseconds.
    qint64 now() const { return m_clock.nsecsElapsed(); }

    // Runs the event loop until the sink has been silent for quietMs.
    bool waitForSilence(int quietMs)
    {
        return runUntil([this, quietMs] {
            return (now() - std::max<qint64>(m_lastLoud, 0)) / 1000000 > quietMs;
        });
    }

    // Runs the event loop until a loud sample arrives after since (on the monitor's clock);
    // the milliseconds from since to its arrival, or -1.
    double waitForSound(qint64 since)
    {
        m_firstLoudAfter = since;
        m_firstLoud = -1;
        if (!runUntil([this] { return m_firstLoud >= 0; }))
            return -1;
        return (m_firstLoud - since) / 1e6;
    }

private:
    void listen()
    {
        const QByteArray bytes = m_parec.readAllStandardOutput();
        const qint64 at = now();
        m_pending += bytes;
        const qsizetype count = m_pending.size() / 2;
        for (qsizetype i = 0; i < count; ++i) {
            if (std::abs(qFromLittleEndian<qint16>(m_pending.constData() + 2 * i)) > 256) {
                m_lastLoud = at;
                if (m_firstLoud < 0 && at > m_firstLoudAfter)
                    m_firstLoud = at;
            }
        }
        m_samples += count;
        m_pending.remove(0, count * 2);
    }

    QProcess m_parec;
    QElapsedTimer m_clock;
    QByteArray m_pending;
    qint64 m_samples = 0;
    qint64 m_lastLoud = -1;
    qint64 m_firstLoudAfter = 0;
    qint64 m_firstLoud = -1;
};

// The anchor: the same file played by a program of the sound server's own tools.
struct Anchor
{
    QString name;
    QString program;
    QStringList arguments;
};

Anchor soundAnchor(const QString &file)
{
    const QString paplay = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (!paplay.isEmpty())
        return {QStringLiteral("paplay"), paplay, {file}};
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (!gst.isEmpty()) {
        return {QStringLiteral("gst_launch"),
                gst,
                {QStringLiteral("-q"), QStringLiteral("filesrc"),
                 QStringLiteral("location=") + file, QStringLiteral("!"),
                 QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"),
                 QStringLiteral("!"), QStringLiteral("audioresample"), QStringLiteral("!"),
                 QStringLiteral("pulsesink")}};
    }
    return {};
}

void BM_SoundClickToFirstSample(benchmark::State &state)
{
    SinkMonitor monitor;
    QString why;
    if (!monitor.start(&why)) {
        const std::string line = "skipped: " + why.toStdString();
        std::fprintf(stderr, "BM_SoundClickToFirstSample %s\n", line.c_str());
        state.SkipWithError(line.c_str());
        return;
    }
    if (!startPlayingOnDemoDisc(state))
        return;
    Form1 &f = Form1::instance();
    SoundPanel &panel = *f.pnlSound;
    const QString file = vxp::localPath(QStringLiteral("E:\\wav\\")
                                        + QLatin1String(SoundPanel::SoundFiles[SoundButton]));
    const Anchor anchor = soundAnchor(file);
    if (anchor.program.isEmpty()) {
        state.SkipWithError("skipped: neither paplay nor gst-launch-1.0 is there to compare with");
        return;
    }

    // One click and its sound: the milliseconds from the click to the first sample heard.
    const auto clickRound = [&] {
        if (!monitor.waitForSilence(300))
            return -1.0;
        const qint64 click = monitor.now();
        panel.SSCommand2_Click(SoundButton);
        const double ms = monitor.waitForSound(click);
        panel.SSCommand3_Click();
        return ms;
    };
    const auto anchorRound = [&] {
        if (!monitor.waitForSilence(300))
            return -1.0;
        QProcess player;
        const qint64 start = monitor.now();
        player.start(anchor.program, anchor.arguments);
        const double ms = monitor.waitForSound(start);
        player.kill();
        player.waitForFinished();
        return ms;
    };

    // The first click also starts the media back end (and its plug-ins): apart.
    const double firstClick = clickRound();
    const double firstAnchor = anchorRound();
    if (firstClick < 0 || firstAnchor < 0) {
        state.SkipWithError(firstClick < 0 ? "the sound of the first click was not heard"
                                           : "the anchor's sound was not heard");
        return;
    }
    double programMs = 0, anchorMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        const double program = clickRound();
        if (program < 0) {
            state.SkipWithError("the sound was not heard");
            break;
        }
        state.SetIterationTime(program / 1000);
        programMs += program;
        const double other = anchorRound();
        if (other < 0) {
            state.SkipWithError("the anchor's sound was not heard");
            break;
        }
        anchorMs += other;
        ++rounds;
    }
    if (rounds) {
        report(state, programMs, anchorMs, rounds, anchor.name.toStdString());
        state.counters["first_click_ms"] = firstClick;
    }
    App::reset();
}
BENCHMARK(BM_SoundClickToFirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_MovieChoiceToFirstFrame(benchmark::State &state)
{
    if (!startPlayingOnDemoDisc(state))
        return;
    frmMovie &player = moviePlayerOnDemoDisc();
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

// Clicks faster than the media load, each due at its time: how late the event loop ran
// the latest of them (the longest the window did not answer), and how long after the last
// click its file was loaded (and, for a sound, heard playing).
struct RapidClicks
{
    double latestMs = 0;
    double settledMs = -1;
};

RapidClicks clickRapidly(int clicks, int intervalMs, const std::function<void(int)> &click,
                         const std::function<bool()> &settled)
{
    RapidClicks result;
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    qint64 lastClick = 0;
    for (int i = 0; i < clicks; ++i) {
        const qint64 due = qint64(i + 1) * intervalMs;
        QTimer::singleShot(int(due), Qt::PreciseTimer, QCoreApplication::instance(), [&, i, due] {
            result.latestMs = std::max(result.latestMs, double(clock.elapsed() - due));
            lastClick = clock.elapsed();
            ++done;
            click(i);
        });
    }
    if (runUntil([&] { return done == clicks && settled(); }))
        result.settledMs = double(clock.elapsed() - lastClick);
    return result;
}

// Fifty clicks in a second, on two sound buttons in turn.
void BM_RapidSoundClicks(benchmark::State &state)
{
    if (!startPlayingOnDemoDisc(state))
        return;
    Form1 &f = Form1::instance();
    SoundPanel &panel = *f.pnlSound;
    vxp::MMControl &mm = *f.MMControl1;
    // The media back end is started first.
    panel.SSCommand2_Click(SoundButton);
    if (!runUntil([&mm] { return mm.position() > 0; })) {
        state.SkipWithError("the first sound did not play");
        return;
    }
    for (auto _ : state) {
        const RapidClicks result = clickRapidly(
            50, 20, [&](int i) { panel.SSCommand2_Click(i % 2 ? SoundButton : 24); },
            [&mm] { return mm.position() > 0; });
        if (result.settledMs < 0) {
            state.SkipWithError("the last sound did not play");
            break;
        }
        state.counters["latest_click_ms"] = result.latestMs;
        state.counters["settled_ms"] = result.settledMs;
        panel.SSCommand3_Click();
    }
    App::reset();
}
BENCHMARK(BM_RapidSoundClicks)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fifty choices in five seconds, on two movies in turn.
void BM_RapidMovieChoices(benchmark::State &state)
{
    if (!startPlayingOnDemoDisc(state))
        return;
    frmMovie &player = moviePlayerOnDemoDisc();
    vxp::MMControl &mm = *player.MMControl1;
    for (auto _ : state) {
        const RapidClicks result = clickRapidly(
            50, 100, [&](int i) { player.optMovie[1 + i % 2]->click(); },
            [&mm] {
                return mm.mediaStatus() == QMediaPlayer::LoadedMedia && !mm.currentFrame().isNull();
            });
        if (result.settledMs < 0) {
            state.SkipWithError("the last movie did not load");
            break;
        }
        state.counters["latest_click_ms"] = result.latestMs;
        state.counters["settled_ms"] = result.settledMs;
    }
    Windows::unload<frmMovie>();
    App::reset();
}
BENCHMARK(BM_RapidMovieChoices)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory of this process in MB: all of it (VmRSS) or its anonymous part, the
// heaps without the mapped libraries (RssAnon).
double residentMb(const char *field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name(field);
    while (std::getline(status, line)) {
        if (line.rfind(name, 0) == 0)
            return std::stod(line.substr(name.size())) / 1024.0;
    }
    return 0;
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
        frmMovie &player = moviePlayerOnDemoDisc();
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

// A sound file of the largest size the program plays (16 MB), in the encodings that grow
// most when decoded: IMA ADPCM (argument 0) and 8-bit PCM (argument 1).
QByteArray largestSound(int encoding)
{
    const qint64 size = vxp::WavFile::MaxFileSize;
    QByteArray fmt(16, '\0');
    const bool ima = encoding == 0;
    qToLittleEndian<quint16>(ima ? vxp::WavFile::ImaAdpcm : vxp::WavFile::Pcm, fmt.data());
    qToLittleEndian<quint16>(1, fmt.data() + 2);
    qToLittleEndian<quint32>(22050, fmt.data() + 4);
    qToLittleEndian<quint32>(ima ? 11100 : 22050, fmt.data() + 8);
    qToLittleEndian<quint16>(ima ? 256 : 1, fmt.data() + 12);
    qToLittleEndian<quint16>(ima ? 4 : 8, fmt.data() + 14);
    QByteArray head("RIFF....WAVEfmt ");
    head += QByteArray("\x10\0\0\0", 4) + fmt + "data....";
    const qint64 data = size - head.size();
    qToLittleEndian<quint32>(quint32(size - 8), head.data() + 4);
    qToLittleEndian<quint32>(quint32(data), head.data() + head.size() - 4);
    QByteArray bytes = head;
    bytes.resize(size);
    // Sound of noise; each IMA block starts with a step index in range.
    quint32 noise = 20010601;
    for (qint64 i = head.size(); i < size; ++i) {
        noise = noise * 1664525 + 1013904223;
        bytes[i] = char(noise >> 24);
    }
    if (ima) {
        for (qint64 block = head.size(); block + 4 <= size; block += 256)
            bytes[block + 2] = char(quint8(bytes[block + 2]) % 89);
    }
    return bytes;
}

// A sound of the largest size opened and started through the multimedia control: the
// time "open" and "play" take, and the memory above what was resident before, at its peak
// and once the sound plays. The media back end is started beforehand by a short sound.
void BM_SoundOfTheLargestSize(benchmark::State &state)
{
    vxp::MMControl::setPlaybackEnabled(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.wav"));
    const QString shortSound = dir.filePath(QStringLiteral("short.wav"));
    {
        QFile large(path);
        QFile small(shortSound);
        if (!large.open(QIODevice::WriteOnly) || !small.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the sounds");
            return;
        }
        large.write(largestSound(int(state.range(0))));
        small.write(vxp::WavFile::pcmWav(QList<qint16>(2205, 1000), 1, 22050));
    }
    vxp::MMControl control;
    const auto play = [&control](const QString &file) {
        control.setCommand(QStringLiteral("close"));
        control.setDeviceType(QStringLiteral("WaveAudio"));
        control.setFileName(file);
        control.setCommand(QStringLiteral("open"));
        control.setCommand(QStringLiteral("play"));
    };
    play(shortSound);
    if (!runUntil([&] { return control.mediaStatus() == QMediaPlayer::EndOfMedia; })) {
        state.SkipWithError("the short sound did not play");
        return;
    }
    for (auto _ : state) {
        control.setCommand(QStringLiteral("close"));
        settle(300);
        const double before = residentMb();
        // The peak is counted from here (Linux: "5" written to clear_refs).
        std::ofstream("/proc/self/clear_refs") << "5";
        QElapsedTimer clock;
        clock.start();
        play(path);
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        if (control.lastError() != vxp::MMControl::Error::None
            || !runUntil([&] { return control.position() > 500; })) {
            state.SkipWithError("the sound did not play");
            break;
        }
        state.counters["open_play_ms"] = ms;
        state.counters["peak_MB"] = residentMb("VmHWM:") - before;
        state.counters["playing_MB"] = residentMb() - before;
        state.counters["file_MB"] = double(vxp::WavFile::MaxFileSize) / (1024 * 1024);
    }
    control.setCommand(QStringLiteral("close"));
}
BENCHMARK(BM_SoundOfTheLargestSize)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
