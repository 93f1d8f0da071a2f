/*
 * Drives MMControl, a control steered by string commands, with sounds and movies built in memory
 * and written to a temporary folder. The fixture turns playback on and collects the control's
 * command log in m_log. Tests set the device type and file name and give commands in the order the
 * program uses (close, device type, file name, open, then play or steps). They then check
 * lastError, isOpen, the Qt media status and playback state, and for movies the colour of the
 * current frame. Parameterized suites cover sound formats, failing opens, the seven buttons and
 * two ways of ending a movie load that is held up.
 */
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "platform/wav_file.h"
#include "support/movie_files.h"
#include "support/riff_writer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>

using vxp::MMControl;
using vxp::WavFile;

namespace {

// ---- Fixture files -------------------------------------------------------------------

using riff::chunk;
using riff::put16;
using riff::put32;

QList<qint16> tone(int frames, int rate)
{
    // A 440 Hz sine at amplitude 8000, well inside the qint16 range; sample 0 is always 0.
    QList<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(std::lround(8000 * std::sin(2 * M_PI * 440 * i / rate)));
    return samples;
}

QByteArray pcm16Wav(double seconds)
{
    // Mono, 16-bit, 11025 Hz; 0.2 s gives int(2205.0) = 2205 frames, about 200 ms of sound.
    return WavFile::pcmWav(tone(int(11025 * seconds), 11025), 1, 11025);
}

QByteArray pcm8Wav(double seconds)
{
    const QList<qint16> samples = tone(int(8000 * seconds), 8000);
    // The fmt fields in order: format tag, 1 channel, 8000 Hz, 8000 bytes per second and a block
    // of 1 byte, since each frame is one 8-bit sample, then 8 bits per sample.
    QByteArray fmt;
    put16(fmt, WavFile::Pcm);
    put16(fmt, 1);
    put32(fmt, 8000);
    put32(fmt, 8000);
    put16(fmt, 1);
    put16(fmt, 8);
    QByteArray data;
    for (qint16 s : samples)
        data.append(char(quint8((s >> 8) + 128)));
    return riff::wave(chunk("fmt ", fmt) + chunk("data", data));
}

// ADPCM files of five 256-byte mono blocks at 11025 Hz (about 0.23 s). Their sound is a
// pattern: the decoding itself is checked in the WAV reader's tests.
QByteArray adpcmWav(quint16 tag)
{
    const bool ima = tag == WavFile::ImaAdpcm;
    // Samples per 256-byte mono block. IMA has a 4-byte header holding one sample plus two samples
    // per remaining byte: (256 - 4) * 2 + 1 = 505. MS ADPCM has a 7-byte header holding two
    // samples: (256 - 7) * 2 + 2 = 500.
    const int perBlock = ima ? 505 : 500;
    QByteArray fmt;
    put16(fmt, tag);
    put16(fmt, 1);
    put32(fmt, 11025);
    // Integer bytes per second: 11025 * 256 / 505 = 5588 for IMA and 11025 * 256 / 500 = 5644 for
    // MS ADPCM.
    put32(fmt, 11025 * 256 / perBlock);
    put16(fmt, 256);
    // A block align of 256 bytes, then 4 bits per sample.
    put16(fmt, 4);
    QByteArray extra;
    put16(extra, quint16(perBlock));
    if (!ima) {
        const int coefficients[14]
            = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
        // The MS ADPCM extra fields: the count of coefficient pairs, then the seven pairs
        // themselves as signed 16-bit values.
        put16(extra, 7);
        for (int c : coefficients)
            put16(extra, quint16(qint16(c)));
    }
    // The size of the extra fields must come before the fields it counts, so it is written first
    // and the fields are appended after it.
    put16(fmt, quint16(extra.size()));
    fmt += extra;
    QByteArray data;
    for (int block = 0; block < 5; ++block) {
        QByteArray b(256, '\0');
        if (ima) {
            b[2] = char(20); // step index
            // The bytes after the 4-byte block header hold nibble pairs; the alternating values
            // only give a repeating pattern.
            for (int i = 4; i < 256; ++i)
                b[i] = char(i % 3 == 0 ? 0x9A : 0x27);
        } else {
            // The predictor index picks one of the seven coefficient pairs; with five blocks it
            // runs from 0 to 4.
            b[0] = char(block % 7); // predictor
            b[1] = char(32); // delta
            // The bytes after the 7-byte block header, filled with an alternating pattern.
            for (int i = 7; i < 256; ++i)
                b[i] = char(i % 2 ? 0x3D : 0xC4);
        }
        data += b;
    }
    return riff::wave(chunk("fmt ", fmt) + chunk("data", data));
}

// The colours of the test movie's frames.
const QList<QColor> MovieColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::white};

using movies::mjpegAvi;

std::string errorText(const MMControl &control)
{
    return control.lastErrorString().toStdString();
}

// The movie colour nearest to a pixel.
int colourIndex(const QColor &pixel)
{
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < MovieColours.size(); ++i) {
        const QColor &c = MovieColours[i];
        const int d = std::abs(c.red() - pixel.red()) + std::abs(c.green() - pixel.green())
            + std::abs(c.blue() - pixel.blue());
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return bestDistance < 120 ? best : -1;
}

int frameColour(const MMControl &control)
{
    // Only the frame's centre pixel is sampled, so edge artefacts of compression do not matter;
    // with no frame the result is -1.
    const QImage frame = control.currentFrame();
    if (frame.isNull())
        return -1;
    return colourIndex(frame.pixelColor(frame.width() / 2, frame.height() / 2));
}

using movies::waitFor;

void pause(int ms)
{
    // Runs the event loop for the given time, unlike a plain sleep, so the player's queued signals
    // and timers are handled meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class MMControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both setters act on the class as a whole, not on one control, so TearDown resets them
        // for the tests that follow.
        MMControl::setPlaybackEnabled(true);
        MMControl::setCommandLog(&m_log);
    }

    void TearDown() override
    {
        // The log pointer is cleared before m_log is destroyed together with the fixture.
        MMControl::setCommandLog(nullptr);
        // A test that turned playback off must not leave it off for the next test.
        MMControl::setPlaybackEnabled(true);
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        // EXPECT is used instead of ASSERT because the function returns a value; a failed open is
        // reported, and the path is returned anyway.
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static void playSound(MMControl &control, const QString &path)
    {
        // The program's sequence for a sound: close whatever is open, give the device type and
        // file name before open, then play. The log checks expect exactly these five entries.
        control.setCommand(QStringLiteral("close"));
        control.setDeviceType(QStringLiteral("WaveAudio"));
        control.setFileName(path);
        control.setCommand(QStringLiteral("open"));
        control.setCommand(QStringLiteral("play"));
    }

    static void openMovie(MMControl &control, const QString &path)
    {
        // With wait on, open returns only once the movie has loaded, which
        // OpenHasFinishedWhenItReturnsAndNothingPlays checks.
        control.setNotify(false);
        control.setWait(true);
        control.setShareable(false);
        control.setVisible(true);
        control.setCommand(QStringLiteral("close"));
        control.setDeviceType(QStringLiteral("AVIVideo"));
        control.setFileName(path);
        control.setCommand(QStringLiteral("open"));
    }

    // Every file a test writes goes here, and is removed together with the fixture.
    QTemporaryDir m_dir;
    QStringList m_log;
};

// ---- Sounds ---------------------------------------------------------------------------

struct SoundCase
{
    const char *name;
    std::function<QByteArray()> make;
};

void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class SoundPlaybackTest : public MMControlTest, public ::testing::WithParamInterface<SoundCase>
{
};

TEST_P(SoundPlaybackTest, PlaysToTheEndWithoutBlocking)
{
    // Each case builds its bytes only when its test runs.
    const QString path = write(QStringLiteral("sound.wav"), GetParam().make());
    MMControl control;
    control.setVisible(false);
    playSound(control, path);

    // The log holds the commands together with the device type and the file name, in the order
    // they were set.
    EXPECT_EQ(m_log, QStringList({"close", "WaveAudio", path, "open", "play"}));
    EXPECT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
    EXPECT_TRUE(control.isOpen());
    // "play" returned at once: the sound has not ended yet.
    EXPECT_NE(control.mediaStatus(), QMediaPlayer::EndOfMedia);
    EXPECT_TRUE(waitFor([&] { return control.mediaStatus() == QMediaPlayer::EndOfMedia; }));
    EXPECT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
    // 0.2 s PCM sounds last about 200 ms, and the ADPCM ones 5 * 505 / 11025 ≈ 229 ms or 5 * 500 /
    // 11025 ≈ 227 ms, all above 150.
    EXPECT_GE(control.length(), 150);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SoundPlaybackTest,
    ::testing::Values(SoundCase {"Pcm8", [] { return pcm8Wav(0.2); }},
                      SoundCase {"Pcm16", [] { return pcm16Wav(0.2); }},
                      SoundCase {"ImaAdpcm", [] { return adpcmWav(WavFile::ImaAdpcm); }},
                      SoundCase {"MsAdpcm", [] { return adpcmWav(WavFile::MsAdpcm); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MMControlTest, NextSequenceCloseEndsTheRunningSound)
{
    const QString longSound = write(QStringLiteral("long.wav"), pcm16Wav(3.0));
    const QString shortSound = write(QStringLiteral("short.wav"), pcm16Wav(0.2));
    MMControl control;
    playSound(control, longSound);
    // Waiting for the position to move shows that the long sound really plays before it is
    // replaced.
    ASSERT_TRUE(waitFor([&] { return control.position() > 0; }));

    playSound(control, shortSound);
    EXPECT_EQ(control.fileName(), shortSound);
    ASSERT_TRUE(waitFor([&] { return control.mediaStatus() == QMediaPlayer::EndOfMedia; }));
    // What ended is the short sound: the long one no longer plays.
    EXPECT_LT(control.length(), 1000);
    EXPECT_EQ(control.playbackState(), QMediaPlayer::StoppedState);
    // One close for each playSound; the control adds none of its own.
    EXPECT_EQ(m_log.count(QStringLiteral("close")), 2);
}

TEST_F(MMControlTest, StopSequenceSilencesAndPlayFindsNoDevice)
{
    const QString path = write(QStringLiteral("long.wav"), pcm16Wav(3.0));
    MMControl control;
    playSound(control, path);
    ASSERT_TRUE(waitFor([&] { return control.position() > 0; }));

    control.setCommand(QStringLiteral("close"));
    EXPECT_EQ(control.lastError(), MMControl::Error::None);
    control.setCommand(QStringLiteral("play"));
    // After close, play finds no open device and sets an error, instead of starting the old sound
    // again.
    EXPECT_EQ(control.lastError(), MMControl::Error::DeviceNotOpen);
    EXPECT_FALSE(control.isOpen());
    EXPECT_EQ(control.mediaStatus(), QMediaPlayer::NoMedia);
    // The extra time shows that nothing starts playing later through queued events.
    pause(200);
    EXPECT_EQ(control.playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(control.position(), 0);
}

TEST_F(MMControlTest, ClosingWithNothingOpenIsHarmless)
{
    MMControl control;
    // Every command on a control that was never opened, including a second close, must leave it
    // closed and stopped.
    for (const char *command : {"close", "play", "stop", "prev", "next", "back", "pause", "close"})
        control.setCommand(QLatin1String(command));
    EXPECT_FALSE(control.isOpen());
    EXPECT_EQ(control.playbackState(), QMediaPlayer::StoppedState);
}

TEST_F(MMControlTest, ContentPathsAreResolvedThroughTheDriveTable)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("wav"));
    write(QStringLiteral("wav/passby.wav"), pcm16Wav(0.2));
    // E: is mapped to the temporary folder. The path uses backslashes and upper case while the
    // file on disk is in lower case, so resolving it must handle both.
    vxp::DriveMap::map(QLatin1Char('E'), m_dir.path());
    MMControl control;
    playSound(control, QStringLiteral("E:\\WAV\\PASSBY.WAV"));
    // Unmapped at once so that other tests never see the drive; the sound was already opened
    // through it.
    vxp::DriveMap::unmap(QLatin1Char('E'));
    EXPECT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
    EXPECT_TRUE(waitFor([&] { return control.mediaStatus() == QMediaPlayer::EndOfMedia; }));
}

TEST_F(MMControlTest, ControlCanBeDestroyedWhilePlaying)
{
    const QString path = write(QStringLiteral("long.wav"), pcm16Wav(2.0));
    auto *control = new MMControl;
    playSound(*control, path);
    ASSERT_TRUE(waitFor([&] { return control->position() > 0; }));
    delete control;
    // Running the event loop after the delete delivers anything the player had queued; the test
    // passes if that does not crash.
    pause(50);
}

// The user clicks sound buttons faster than the sounds load: each click closes the sound
// before and opens the next.
TEST_F(MMControlTest, RapidOpenAndCloseCyclesEndWithTheLastSoundPlaying)
{
    const QString longSound = write(QStringLiteral("long.wav"), pcm16Wav(2.0));
    const QString shortSound = write(QStringLiteral("short.wav"), pcm16Wav(0.3));
    MMControl control;
    playSound(control, longSound);
    // Longer timeouts here allow for a slow first load of the media back end.
    ASSERT_TRUE(waitFor([&] { return control.position() > 0; }, 20000));

    // Twenty clicks that alternate between the long and the short sound; click 20 is even, so the
    // last one is the short sound.
    for (int click = 1; click <= 20; ++click) {
        playSound(control, click % 2 ? longSound : shortSound);
        EXPECT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
        // What the click left for the event loop runs before the next click.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(control.fileName(), shortSound);
    ASSERT_TRUE(waitFor([&] { return control.mediaStatus() == QMediaPlayer::EndOfMedia; }, 20000));
    // What played to its end is the short sound of the last click.
    EXPECT_GE(control.length(), 250);
    EXPECT_LT(control.length(), 1000);
    EXPECT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
    // Each click's close must remove the player it replaces, leaving exactly one player.
    EXPECT_EQ(control.findChildren<QMediaPlayer *>().size(), 1);
}

// A stop waits for a player still loading to settle, and a sound's loading goes through
// this thread's event loop: the player of a closed sound goes without a stop.
TEST_F(MMControlTest, ClosingASoundStillLoadingLetsItsPlayerGoWithoutAStop)
{
    const QString path = write(QStringLiteral("sound.wav"), pcm16Wav(1.0));
    MMControl control;
    playSound(control, path);
    // The first sound plays to its start, so that the second open below is what is still loading.
    ASSERT_TRUE(waitFor([&] { return control.position() > 0; }, 20000));

    playSound(control, path);
    QPointer<QMediaPlayer> player = control.findChild<QMediaPlayer *>();
    ASSERT_FALSE(player.isNull());
    // The second playSound closed the first sound and opened a new one, whose player is still
    // loading when it is looked up.
    ASSERT_EQ(player->mediaStatus(), QMediaPlayer::LoadingMedia);
    QStringList reported;
    // The player is the context object, so the lambdas are disconnected when it is destroyed.
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                     [&](QMediaPlayer::PlaybackState state) {
                         reported.append(QStringLiteral("state %1").arg(int(state)));
                     });
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [&](QMediaPlayer::MediaStatus status) {
                         reported.append(QStringLiteral("status %1").arg(int(status)));
                     });
    // Close must destroy the loading player at once, with no state or status signal on its way
    // out.
    control.setCommand(QStringLiteral("close"));
    EXPECT_TRUE(player.isNull());
    EXPECT_TRUE(reported.isEmpty()) << qPrintable(reported.join(QLatin1String(", ")));
}

// ---- Files and commands the device cannot use -------------------------------------------

struct FailureCase
{
    const char *name;
    const char *deviceType;
    QByteArray bytes; // empty: no file at all
    MMControl::Error error;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenFailureTest : public MMControlTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(OpenFailureTest, OpenFailsCleanly)
{
    const FailureCase c = GetParam();
    // Empty bytes mean the file is never written, so open meets a path that does not exist.
    const QString path = c.bytes.isEmpty() ? m_dir.filePath(QStringLiteral("missing.wav"))
                                           : write(QStringLiteral("bad.bin"), c.bytes);
    // The same error is expected with playback off, so these checks do not depend on a player
    // being created.
    for (bool playback : {true, false}) {
        MMControl::setPlaybackEnabled(playback);
        MMControl control;
        control.setWait(true);
        control.setCommand(QStringLiteral("close"));
        control.setDeviceType(QLatin1String(c.deviceType));
        control.setFileName(path);
        control.setCommand(QStringLiteral("open"));
        EXPECT_EQ(control.lastError(), c.error) << qPrintable(control.lastErrorString());
        // Every failing open must also leave a message, not just an error code.
        EXPECT_FALSE(control.lastErrorString().isEmpty());
        EXPECT_FALSE(control.isOpen());
        control.setCommand(QStringLiteral("play"));
        // A failed open leaves no device, so a later play reports that no device is open.
        EXPECT_EQ(control.lastError(), MMControl::Error::DeviceNotOpen);
        EXPECT_EQ(control.playbackState(), QMediaPlayer::StoppedState);
    }
}

// The wrong bytes of each case: a 16-bit sound cut to its first 1000 bytes, bytes that are not
// RIFF at all, a data size at offset 40 (the data chunk's size field when the fmt chunk is 16
// bytes) made larger than the file, an unsupported format tag at offset 20, a sound opened as a
// movie, a movie cut to 2000 bytes, and a device type the control does not know.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailureTest,
    ::testing::Values(
        FailureCase {"MissingFile", "WaveAudio", {}, MMControl::Error::FileNotFound},
        FailureCase {"TruncatedWav", "WaveAudio", pcm16Wav(0.2).left(1000),
                     MMControl::Error::BadFile},
        FailureCase {"GarbageWav", "WaveAudio", QByteArray(300, 'x'), MMControl::Error::BadFile},
        FailureCase {"DataBeyondFile", "WaveAudio",
                     pcm16Wav(0.2).replace(40, 4, QByteArray("\xff\xff\xff\x7f", 4)),
                     MMControl::Error::BadFile},
        FailureCase {"UnknownEncoding", "WaveAudio",
                     pcm16Wav(0.2).replace(20, 2, QByteArray("\x55\x00", 2)),
                     MMControl::Error::BadFile},
        FailureCase {"WavAsMovie", "AVIVideo", pcm16Wav(0.2), MMControl::Error::BadFile},
        FailureCase {"TruncatedMovie", "AVIVideo", mjpegAvi(MovieColours).left(2000),
                     MMControl::Error::BadFile},
        FailureCase {"MissingMovie", "AVIVideo", {}, MMControl::Error::FileNotFound},
        FailureCase {"UnknownDevice", "Sequencer", pcm16Wav(0.2),
                     MMControl::Error::UnknownDeviceType}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MMControlTest, DamagedMovieFailsToOpen)
{
    QByteArray bytes = mjpegAvi(MovieColours);
    // Keep the RIFF AVI header, spoil everything after it.
    for (qsizetype i = 12; i < bytes.size(); ++i)
        bytes[i] = char((i * 37) & 0xFF);
    const QString path = write(QStringLiteral("bad.avi"), bytes);
    MMControl control;
    openMovie(control, path);
    EXPECT_EQ(control.lastError(), MMControl::Error::BadFile);
    EXPECT_FALSE(control.isOpen());
}

TEST_F(MMControlTest, UnknownCommandAndNoFileNameSetAnError)
{
    MMControl control;
    // The command is not one the control knows, which gives an error of its own.
    control.setCommand(QStringLiteral("eject"));
    EXPECT_EQ(control.lastError(), MMControl::Error::UnknownCommand);
    control.setDeviceType(QStringLiteral("WaveAudio"));
    control.setCommand(QStringLiteral("open"));
    // Open with a device type but no file name.
    EXPECT_EQ(control.lastError(), MMControl::Error::NoFileName);
    // A later command that succeeds clears the error.
    control.setCommand(QStringLiteral("close"));
    EXPECT_EQ(control.lastError(), MMControl::Error::None);
}

TEST_F(MMControlTest, WithPlaybackOffCommandsAreCheckedAndRecorded)
{
    MMControl::setPlaybackEnabled(false);
    // An ADPCM sound, so open with playback off still has a real file of a non-PCM format to
    // check.
    const QString path = write(QStringLiteral("sound.wav"), adpcmWav(WavFile::ImaAdpcm));
    MMControl control;
    playSound(control, path);
    EXPECT_EQ(m_log, QStringList({"close", "WaveAudio", path, "open", "play"}));
    EXPECT_TRUE(control.isOpen());
    // With playback off, the control reports a loaded sound that is playing without playing
    // anything, and close resets both states as it would for a real player.
    EXPECT_EQ(control.mediaStatus(), QMediaPlayer::LoadedMedia);
    EXPECT_EQ(control.playbackState(), QMediaPlayer::PlayingState);
    control.setCommand(QStringLiteral("close"));
    EXPECT_EQ(control.playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(control.mediaStatus(), QMediaPlayer::NoMedia);
}

// ---- Button bar -----------------------------------------------------------------------

struct ButtonCase
{
    const char *name;
    MMControl::Button button;
    // The click signal passes Cancel by reference, as a handler of the program would receive it.
    void (MMControl::*signal)(short &);
    void (MMControl::*setEnabled)(bool);
    bool (MMControl::*enabled)() const;
};

void PrintTo(const ButtonCase &c, std::ostream *os)
{
    *os << c.name;
}

class ButtonBarTest : public MMControlTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(ButtonBarTest, ClickRaisesItsEventWithoutAnOpenDevice)
{
    const ButtonCase c = GetParam();
    MMControl control;
    int clicks = 0;
    short seenCancel = -1;
    // The control is the context object, so the lambda is disconnected before the locals it
    // captures go out of scope.
    QObject::connect(&control, c.signal, &control, [&](short &Cancel) {
        ++clicks;
        seenCancel = Cancel;
    });
    ASSERT_TRUE((control.*c.enabled)());
    QTest::mouseClick(control.button(c.button), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Cancel starts at 0 for each click.
    EXPECT_EQ(seenCancel, 0);
    // The control sends no command of its own.
    EXPECT_TRUE(m_log.isEmpty());

    (control.*c.setEnabled)(false);
    // The enabled setting and the button's own widget must agree; a disabled button ignores the
    // click, so the count stays 1.
    EXPECT_FALSE((control.*c.enabled)());
    EXPECT_FALSE(control.button(c.button)->isEnabled());
    QTest::mouseClick(control.button(c.button), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    (control.*c.setEnabled)(true);
    QTest::mouseClick(control.button(c.button), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonBarTest,
    ::testing::Values(ButtonCase {"Prev", MMControl::Button::Prev, &MMControl::PrevClick,
                                  &MMControl::setPrevEnabled, &MMControl::prevEnabled},
                      ButtonCase {"Next", MMControl::Button::Next, &MMControl::NextClick,
                                  &MMControl::setNextEnabled, &MMControl::nextEnabled},
                      ButtonCase {"Play", MMControl::Button::Play, &MMControl::PlayClick,
                                  &MMControl::setPlayEnabled, &MMControl::playEnabled},
                      ButtonCase {"Pause", MMControl::Button::Pause, &MMControl::PauseClick,
                                  &MMControl::setPauseEnabled, &MMControl::pauseEnabled},
                      ButtonCase {"Back", MMControl::Button::Back, &MMControl::BackClick,
                                  &MMControl::setBackEnabled, &MMControl::backEnabled},
                      ButtonCase {"Step", MMControl::Button::Step, &MMControl::StepClick,
                                  &MMControl::setStepEnabled, &MMControl::stepEnabled},
                      ButtonCase {"Stop", MMControl::Button::Stop, &MMControl::StopClick,
                                  &MMControl::setStopEnabled, &MMControl::stopEnabled}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MMControlTest, ButtonsStandInTheirOrderAcrossTheControl)
{
    MMControl control;
    // 280 pixels for seven buttons gives each about 40; the checks allow 35 or more, the full
    // height of 25, and lefts that increase in the order of order[].
    control.resize(280, 25);
    // The layout is applied without showing the control, so the button geometries are already set.
    control.layout()->activate();
    const MMControl::Button order[]
        = {MMControl::Button::Prev,  MMControl::Button::Next, MMControl::Button::Play,
           MMControl::Button::Pause, MMControl::Button::Back, MMControl::Button::Step,
           MMControl::Button::Stop};
    int left = -1;
    for (MMControl::Button b : order) {
        const QRect r = control.button(b)->geometry();
        EXPECT_GT(r.left(), left);
        EXPECT_EQ(r.height(), 25);
        EXPECT_GE(r.width(), 35);
        left = r.left();
    }
    // The last button must reach to within 5 pixels of the control's right edge.
    EXPECT_GE(left + control.button(MMControl::Button::Stop)->width(), 275);
}

// ---- Movies ---------------------------------------------------------------------------

class MovieTest : public MMControlTest
{
protected:
    void SetUp() override
    {
        MMControlTest::SetUp();
        m_path = write(QStringLiteral("movie.avi"), mjpegAvi(MovieColours));
        // The display widget's centre, at (64, 48), is where the frame grab below is sampled.
        m_picture.resize(128, 96);
        m_picture.setAutoFillBackground(true);
        // A dark grey background that matches no movie colour, so a cleared display can be told
        // apart from a frame.
        m_picture.setPalette(QPalette(Qt::darkGray));
        // Frames are drawn into this widget, which must be set before open.
        m_control.setHWndDisplay(&m_picture);
        openMovie(m_control, m_path);
    }

    bool waitForColour(int colour)
    {
        return waitFor([&] { return frameColour(m_control) == colour; });
    }

    QString m_path;
    QWidget m_picture;
    MMControl m_control;
};

TEST_F(MovieTest, OpenHasFinishedWhenItReturnsAndNothingPlays)
{
    // Open alone logs no play.
    EXPECT_EQ(m_log, QStringList({"close", "AVIVideo", m_path, "open"}));
    EXPECT_EQ(m_control.lastError(), MMControl::Error::None)
        << qPrintable(m_control.lastErrorString());
    EXPECT_TRUE(m_control.isOpen());
    // Either status counts as loaded.
    EXPECT_TRUE(m_control.mediaStatus() == QMediaPlayer::LoadedMedia
                || m_control.mediaStatus() == QMediaPlayer::BufferedMedia);
    EXPECT_EQ(m_control.length(), 500);
    // Even given time, a movie that was only opened neither plays nor moves.
    pause(300);
    EXPECT_NE(m_control.playbackState(), QMediaPlayer::PlayingState);
    EXPECT_EQ(m_control.position(), 0);
}

TEST_F(MovieTest, FramesAppearInTheDisplayWidget)
{
    ASSERT_TRUE(waitForColour(0));
    // The widget's own rendering must show the frame, not only currentFrame.
    const QImage shown = m_picture.grab().toImage();
    EXPECT_EQ(colourIndex(shown.pixelColor(64, 48)), 0);

    // After "close" the display widget's own background shows again.
    m_control.setCommand(QStringLiteral("close"));
    EXPECT_TRUE(m_control.currentFrame().isNull());
    const QImage cleared = m_picture.grab().toImage();
    EXPECT_EQ(cleared.pixelColor(64, 48), QColor(Qt::darkGray));
}

TEST_F(MovieTest, NextAndBackStepOneFrame)
{
    ASSERT_TRUE(waitForColour(0));
    // Back at the first frame is no error and leaves frame 0.
    m_control.setCommand(QStringLiteral("back")); // already at the start
    EXPECT_EQ(m_control.lastError(), MMControl::Error::None);
    m_control.setCommand(QStringLiteral("next"));
    EXPECT_TRUE(waitForColour(1));
    m_control.setCommand(QStringLiteral("next"));
    m_control.setCommand(QStringLiteral("next"));
    EXPECT_TRUE(waitForColour(3));
    m_control.setCommand(QStringLiteral("back"));
    EXPECT_TRUE(waitForColour(2));
    // Two steps from frame 2 reach the last frame 4, and the next after them stays on frame 4.
    m_control.setCommand(QStringLiteral("step"));
    m_control.setCommand(QStringLiteral("step"));
    m_control.setCommand(QStringLiteral("next")); // beyond the last frame: stays there
    EXPECT_TRUE(waitForColour(4));
    // Stepping never starts playback.
    EXPECT_NE(m_control.playbackState(), QMediaPlayer::PlayingState);
}

TEST_F(MovieTest, StopAndPrevRewindSoPlayStartsFromTheBeginning)
{
    m_control.setCommand(QStringLiteral("play"));
    ASSERT_TRUE(waitFor([&] { return m_control.mediaStatus() == QMediaPlayer::EndOfMedia; }));
    EXPECT_EQ(frameColour(m_control), 4);

    m_control.setCommand(QStringLiteral("stop"));
    // Stop after the end, then prev, rewinds to position 0 and shows the first frame again.
    m_control.setCommand(QStringLiteral("prev"));
    EXPECT_EQ(m_control.lastError(), MMControl::Error::None);
    EXPECT_TRUE(waitForColour(0));
    EXPECT_EQ(m_control.position(), 0);

    m_control.setCommand(QStringLiteral("play"));
    QList<int> seen;
    ASSERT_TRUE(waitFor([&] {
        const int colour = frameColour(m_control);
        // Only changes of colour are recorded, so a frame shown several times counts once.
        if (colour >= 0 && (seen.isEmpty() || seen.last() != colour))
            seen.append(colour);
        return m_control.mediaStatus() == QMediaPlayer::EndOfMedia;
    }));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 4);
    // Frames may be skipped, but never shown out of order.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(MovieTest, StopWhilePlayingHoldsTheFrame)
{
    m_control.setCommand(QStringLiteral("play"));
    ASSERT_TRUE(waitFor([&] { return frameColour(m_control) >= 1; }));
    m_control.setCommand(QStringLiteral("stop"));
    // Stop while playing pauses, and the frame holds: the position does not move during the next
    // 300 ms.
    EXPECT_TRUE(waitFor([&] { return m_control.playbackState() == QMediaPlayer::PausedState; }));
    const qint64 held = m_control.position();
    pause(300);
    EXPECT_EQ(m_control.position(), held);
    // Below the movie's 500 ms length, so the stop came before the end.
    EXPECT_LT(held, 500);
}

TEST_F(MovieTest, StepsOnASoundAreRefusedQuietly)
{
    const QString sound = write(QStringLiteral("sound.wav"), pcm16Wav(0.2));
    m_control.setCommand(QStringLiteral("close"));
    m_control.setDeviceType(QStringLiteral("WaveAudio"));
    m_control.setFileName(sound);
    m_control.setCommand(QStringLiteral("open"));
    m_control.setCommand(QStringLiteral("next"));
    // Frame steps make no sense for a sound: the error is set, but the sound stays open.
    EXPECT_EQ(m_control.lastError(), MMControl::Error::NotSupported);
    EXPECT_TRUE(m_control.isOpen());
}

TEST_F(MMControlTest, CloseWhileTheBackEndLoadsTheMovieEndsTheOpen)
{
    const QString path = write(QStringLiteral("movie.avi"), mjpegAvi(MovieColours));
    MMControl control;
    // The back end is started by a first movie.
    openMovie(control, path);
    ASSERT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
    int closes = 0;
    QObject::connect(&control, &MMControl::mediaStatusChanged, &control,
                     [&](QMediaPlayer::MediaStatus status) {
                         // Only the first loading status queues a close, through the event loop
                         // that the waiting open keeps running; a later status does not close
                         // again.
                         if (status == QMediaPlayer::LoadingMedia && closes++ == 0) {
                             QTimer::singleShot(
                                 0, &control, [&] { control.setCommand(QStringLiteral("close")); });
                         }
                     });
    openMovie(control, path);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(control.isOpen());
    EXPECT_EQ(control.lastError(), MMControl::Error::None) << errorText(control);
    // Closing during the waiting open leaves no player and no error, and the open returns.
    EXPECT_TRUE(control.findChildren<QMediaPlayer *>().isEmpty());
}

// A movie on a slow medium: its file is read on a thread of its own, and "close" (or the
// control's end) does not wait for that reading.
struct HeldUpCase
{
    const char *name;
    bool destroyControl;
};

void PrintTo(const HeldUpCase &c, std::ostream *os)
{
    *os << c.name;
}

class HeldUpMovieTest : public MMControlTest, public ::testing::WithParamInterface<HeldUpCase>
{
};

TEST_P(HeldUpMovieTest, EndsWhileTheMediumHoldsTheMovieUp)
{
    const QString path = write(QStringLiteral("movie.avi"), mjpegAvi(MovieColours));
    auto *control = new MMControl;
    // The QPointer shows whether the control was deleted while the reading was held up.
    QPointer<MMControl> alive(control);
    bool heldWhenEnded = false;
    // The callback runs when a read is held; it records that the read was still holding and then
    // ends the open by deleting or closing the control.
    movies::HeldMovieReads medium([&] {
        heldWhenEnded = medium.holding();
        if (GetParam().destroyControl)
            delete control;
        else
            control->setCommand(QStringLiteral("close"));
    });
    // "open" waits for the movie to load; the user ends it meanwhile.
    openMovie(*control, path);
    // The held read was reached exactly once.
    EXPECT_EQ(medium.reached(), 1);
    EXPECT_TRUE(heldWhenEnded);
    // "open" returned while the reading was still held up.
    EXPECT_TRUE(medium.holding());
    EXPECT_EQ(alive.isNull(), GetParam().destroyControl);
    if (alive) {
        EXPECT_FALSE(control->isOpen());
        EXPECT_EQ(control->lastError(), MMControl::Error::None) << errorText(*control);
        // A close during the open leaves no media and no error.
        EXPECT_EQ(control->mediaStatus(), QMediaPlayer::NoMedia);
    }

    // The reading ends later and comes to nothing.
    medium.release();
    ASSERT_TRUE(waitFor([&] { return !medium.holding(); }, 20000));
    // Lets anything the late read produces arrive; it must leave no player and no frame behind.
    pause(100);
    if (alive) {
        EXPECT_FALSE(control->isOpen());
        EXPECT_TRUE(control->findChildren<QMediaPlayer *>().isEmpty());
        EXPECT_TRUE(control->currentFrame().isNull());
    }
    // Deletes the control if it still exists; after the destroying case data() is null, and
    // deleting null does nothing.
    delete alive.data();
}

INSTANTIATE_TEST_SUITE_P(Ends, HeldUpMovieTest,
                         ::testing::Values(HeldUpCase {"Close", false},
                                           HeldUpCase {"ControlDestroyed", true}),
                         [](const auto &info) { return std::string(info.param.name); });
