// Speed of the sounds and the movies as the user meets them, each against a bare
// QMediaPlayer on the same file in the same run:
// - a sound button's click to the first sample played (the player's position moves);
// - choosing a movie to its first frame ready for PicMovie.
// And the memory the movies take: resident before the player opens, after it has played
// the five movies, and after it has closed.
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

void BM_MovieMemory(benchmark::State &state)
{
    vxp::MMControl::setPlaybackEnabled(true);
    if (!startOnDemoDisc()) {
        state.SkipWithError("no demo disc");
        return;
    }
    // Two rounds: the first also loads the back end's libraries and plug-ins, which stay.
    for (auto _ : state) {
        for (int round = 1; round <= 2; ++round) {
            // Settled: what the main window's start left pending has run.
            settle(300);
            const double before = residentMb();
            const double beforeHeap = residentMb("RssAnon:");
            S().MovieDir = QStringLiteral("E:\\movies\\");
            frmMovie &player = Windows::get<frmMovie>();
            vxp::MMControl &mm = *player.MMControl1;
            for (int index = 0; index < 5; ++index) {
                if (index > 0)
                    player.optMovie[index]->click();
                short cancel = 0;
                player.MMControl1_PlayClick(cancel);
                if (!runUntil([&mm] { return mm.mediaStatus() == QMediaPlayer::EndOfMedia; })) {
                    state.SkipWithError("a movie did not play to its end");
                    return;
                }
            }
            const double played = residentMb();
            player.SSCommand1_Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle(300);
            const double closed = residentMb();
            const std::string at = "round" + std::to_string(round) + "_";
            state.counters[at + "before_MB"] = before;
            state.counters[at + "played_MB"] = played;
            state.counters[at + "closed_MB"] = closed;
            state.counters[at + "kept_MB"] = closed - before;
            state.counters[at + "heap_kept_MB"] = residentMb("RssAnon:") - beforeHeap;
        }
    }
    App::reset();
}
BENCHMARK(BM_MovieMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
