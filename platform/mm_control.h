#pragma once

#include <QImage>
#include <QMediaPlayer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QEventLoop;
class QIODevice;
class QToolButton;
class QVideoFrame;

namespace vxp {

class VideoDisplay;

// The multimedia control: a device driven by string commands, with a bar of buttons.
//
// Devices: "WaveAudio" plays WAV files (decoded by WavFile, so ADPCM sounds play as
// well); "AVIVideo" plays AVI movies, whose frames appear in the display widget. The
// commands are "open", "close", "play", "pause", "stop" (keeps the position), "prev"
// (back to the start), "next" and "step" (one frame on), "back" (one frame back). A
// command the device cannot carry out does nothing but set lastError(). "play" returns at
// once; "open" of a movie waits until the movie is loaded when the Wait setting is on.
// While it waits, the event loop goes on with the user's input, so the window that shows
// the movie can be closed meanwhile.
//
// Sounds and movies play from memory: a sound is checked whole when it is opened and
// decoded as it plays; a movie file is read whole into a file in memory on a thread of its
// own, so that a slow medium never holds up this thread. Each opened file gets a media
// player of its own, which "close" destroys at once, without waiting for it to settle: what
// the back end reports late about a file closed before is not charged to the next one.
//
// The media back end starts on a thread of its own when the first device is opened (on a
// first run it scans its plug-ins, which takes seconds): a sound opened meanwhile starts
// playing once it is ready, without holding this thread; a movie's "open" waits for it.
//
// The buttons only report the clicks (BackClick, ...); the owner sends the commands.
class MMControl : public QWidget
{
    Q_OBJECT

public:
    enum class Button { Prev, Next, Play, Pause, Back, Step, Stop };

    // Largest movie file played, in bytes (it is held in memory while it plays).
    static constexpr qint64 MaxMovieFileSize = 256LL * 1024 * 1024;

    enum class Error {
        None,
        UnknownCommand,
        UnknownDeviceType,
        NotSupported, // the open device cannot carry out the command
        DeviceNotOpen,
        NoFileName,
        FileNotFound,
        BadFile, // damaged file or a format that cannot be played
        MediaError, // the media back end failed while loading or playing
    };

    explicit MMControl(QWidget *parent = nullptr);
    ~MMControl() override;

    void setCommand(const QString &command);
    QString command() const { return m_command; }
    void setDeviceType(const QString &deviceType);
    QString deviceType() const { return m_deviceType; }
    void setFileName(const QString &fileName);
    QString fileName() const { return m_fileName; }
    void setNotify(bool notify) { m_notify = notify; }
    bool notify() const { return m_notify; }
    void setWait(bool wait) { m_wait = wait; }
    bool wait() const { return m_wait; }
    void setShareable(bool shareable) { m_shareable = shareable; }
    bool shareable() const { return m_shareable; }

    // The widget in which the movie's frames appear (null: frames are not shown).
    void setHWndDisplay(QWidget *display);
    QWidget *hWndDisplay() const { return m_display; }

    // Button bar: every button starts enabled.
    void setButtonEnabled(Button button, bool enabled);
    bool isButtonEnabled(Button button) const;
    QToolButton *button(Button button) const;
    void setPrevEnabled(bool enabled) { setButtonEnabled(Button::Prev, enabled); }
    void setNextEnabled(bool enabled) { setButtonEnabled(Button::Next, enabled); }
    void setPlayEnabled(bool enabled) { setButtonEnabled(Button::Play, enabled); }
    void setPauseEnabled(bool enabled) { setButtonEnabled(Button::Pause, enabled); }
    void setBackEnabled(bool enabled) { setButtonEnabled(Button::Back, enabled); }
    void setStepEnabled(bool enabled) { setButtonEnabled(Button::Step, enabled); }
    void setStopEnabled(bool enabled) { setButtonEnabled(Button::Stop, enabled); }
    bool prevEnabled() const { return isButtonEnabled(Button::Prev); }
    bool nextEnabled() const { return isButtonEnabled(Button::Next); }
    bool playEnabled() const { return isButtonEnabled(Button::Play); }
    bool pauseEnabled() const { return isButtonEnabled(Button::Pause); }
    bool backEnabled() const { return isButtonEnabled(Button::Back); }
    bool stepEnabled() const { return isButtonEnabled(Button::Step); }
    bool stopEnabled() const { return isButtonEnabled(Button::Stop); }

    // The outcome of the last command (or of loading and playing since then).
    Error lastError() const { return m_error; }
    QString lastErrorString() const { return m_errorString; }

    bool isOpen() const { return m_open; }
    QMediaPlayer::MediaStatus mediaStatus() const;
    QMediaPlayer::PlaybackState playbackState() const;
    qint64 position() const; // ms
    qint64 length() const; // ms, 0 while unknown
    // The movie frame last delivered (null when none since the device was opened).
    QImage currentFrame() const { return m_frame; }

    // Recording device for tests: while a log is set, every command, device type and
    // file name given to any control is appended to it, in order.
    static void setCommandLog(QStringList *log);
    // With playback off, devices open and check their files and track their state, but
    // no media back end is started (tests of windows that only need the commands).
    // With playback on, tests should wait in a QEventLoop: the back end's state changes
    // pass through the GUI thread, and QTest::qWaitFor's sleeps slow them many times over.
    static void setPlaybackEnabled(bool enabled);
    static bool playbackEnabled();
    // Tests: work that runs on the back end's start-up thread in place of the back end's
    // own start; the next device to open starts it again.
    static void setBackEndStartHook(std::function<void()> work);
    // True once this process has started the real media back end or made a player.
    static bool backEndStarted();
    // Tests: work that runs on the reading thread before a movie file is read, as a slow
    // medium would hold the reading up.
    static void setMovieReadHook(std::function<void(const QString &path)> work);

signals:
    void PrevClick(short &Cancel);
    void NextClick(short &Cancel);
    void PlayClick(short &Cancel);
    void PauseClick(short &Cancel);
    void BackClick(short &Cancel);
    void StepClick(short &Cancel);
    void StopClick(short &Cancel);

    void mediaStatusChanged(QMediaPlayer::MediaStatus status);

private:
    enum class Device { None, WaveAudio, AviVideo };
    struct MovieRead;

    void setError(Error error, const QString &text);
    void openDevice();
    void closeDevice();
    void playDevice();
    void pauseDevice();
    void stopDevice();
    void rewindDevice();
    void stepDevice(int frames);
    void createPlayer();
    void releasePlayer();
    void startMovieRead(const QString &path);
    static void readMovie(MovieRead &read, const QString &path);
    void stopMovieRead();
    void onMovieRead(const std::shared_ptr<MovieRead> &read);
    void closeMovieFile();
    void startWhenReady();
    void startPlayer();
    bool waitUntil(const std::function<bool()> &done, int timeoutMs = -1);
    void wakeWait();
    qint64 frameMicroseconds() const;
    void onButtonClicked(Button button);
    void onMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void onPlayerError(QMediaPlayer::Error error, const QString &text);
    void onVideoFrame(const QVideoFrame &frame);
    // Files opened (and closed) so far: what a wait or a late report belongs to.
    quint64 m_generation = 0;

    QString m_command;
    QString m_deviceType;
    QString m_fileName;
    bool m_notify = false;
    bool m_wait = false;
    bool m_shareable = false;
    QPointer<QWidget> m_display;
    QPointer<VideoDisplay> m_view;
    QToolButton *m_buttons[7] = {};

    Error m_error = Error::None;
    QString m_errorString;
    bool m_open = false;
    Device m_device = Device::None;
    qint64 m_aviFrameMicroseconds = 0;
    qint64 m_aviFrameCount = 0;
    QImage m_frame;

    // The player of the open file, with its sound output, frame sink and data as children,
    // and one made for a movie while its file is read.
    QMediaPlayer *m_player = nullptr;
    QMediaPlayer *m_sparePlayer = nullptr;
    // A sound's data until its player takes it; a movie's reading, then its file in memory.
    QIODevice *m_source = nullptr;
    std::shared_ptr<MovieRead> m_read;
    int m_movieFile = -1;
    // A file opened before the back end was ready: its player is made when it is.
    bool m_startPending = false;
    QEventLoop *m_waitLoop = nullptr;
    // State kept while there is no player (playback off, or the player not made yet).
    QMediaPlayer::PlaybackState m_idleState = QMediaPlayer::StoppedState;
};

} // namespace vxp
