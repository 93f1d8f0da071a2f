#include "platform/mm_control.h"

#include "platform/paths.h"
#include "platform/test_hooks.h"
#include "platform/video_frames.h"
#include "platform/wav_file.h"

#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLibrary>
#include <QMediaMetaData>
#include <QMutex>
#include <QPainter>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vxp {

namespace {

Hook<QStringList *> &commandLog()
{
    static Hook<QStringList *> hook(nullptr);
    return hook;
}

Hook<bool> &playbackOn()
{
    static Hook<bool> hook(true);
    return hook;
}

// Longest wait for a movie to load when the Wait setting is on.
constexpr int LoadTimeoutMs = 10000;
// Frame length assumed when the movie names none (15 frames a second).
constexpr qint64 DefaultFrameMicroseconds = 66667;

Hook<std::function<void()>> &backEndStartHook()
{
    static Hook<std::function<void()>> hook;
    return hook;
}

Hook<std::function<void(const QString &)>> &movieReadHook()
{
    static Hook<std::function<void(const QString &)>> hook;
    return hook;
}

std::atomic<bool> backEndHasStarted = false;

// The media back end's first start. GStreamer, Qt's back end here, builds its plug-in
// registry when it is first initialised (seconds on a first run, when it scans every
// plug-in); its initialisation may run on any thread, and a later one returns at once.
void startBackEnd()
{
    if (const auto &work = backEndStartHook().get()) {
        work();
        return;
    }
    const QByteArray backEnd = qgetenv("QT_MEDIA_BACKEND");
    if (!backEnd.isEmpty() && backEnd != "gstreamer")
        return;
    backEndHasStarted = true;
    QLibrary gstreamer(QStringLiteral("gstreamer-1.0"), 0);
    using InitCheck = int (*)(int *, char ***, void **);
    if (const auto init = reinterpret_cast<InitCheck>(gstreamer.resolve("gst_init_check")))
        init(nullptr, nullptr, nullptr);
}

// The back end's start on a thread of its own, and the work that waits for it.
struct BackEndStart
{
    enum class State { NotStarted, Running, Ready };
    State state = State::NotStarted;
    QList<std::function<void()>> whenReady;
};

BackEndStart &backEnd()
{
    static BackEndStart start;
    return start;
}

void backEndReady()
{
    backEnd().state = BackEndStart::State::Ready;
    const QList<std::function<void()>> waiting = std::exchange(backEnd().whenReady, {});
    for (const auto &work : waiting)
        work();
}

// True when the back end is ready; otherwise starts it (once) and runs work on this thread
// when it is.
bool backEndIsReady(std::function<void()> work)
{
    BackEndStart &start = backEnd();
    if (start.state == BackEndStart::State::Ready)
        return true;
    start.whenReady.append(std::move(work));
    if (start.state == BackEndStart::State::NotStarted) {
        start.state = BackEndStart::State::Running;
        QThread *thread = QThread::create(startBackEnd);
        QObject::connect(thread, &QThread::finished, QCoreApplication::instance(), [thread] {
            thread->wait();
            delete thread;
            backEndReady();
        });
        thread->start();
    }
    return false;
}

// Hands the memory that freed frames and pipelines leave in the allocator's pools back to
// the system.
void trimMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void record(const QString &entry)
{
    if (commandLog().get())
        commandLog().get()->append(entry);
}

struct AviHeader
{
    qint64 frameMicroseconds = 0;
    qint64 frameCount = 0;
};

// Reads the main header of a whole AVI file; false when the file is no RIFF AVI file or is
// cut short (its RIFF header claims more than the file holds).
bool readAviHeader(const QByteArray &file, AviHeader *header)
{
    const QByteArray bytes = file.left(4096);
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "AVI ")
        return false;
    if (qint64(qFromLittleEndian<quint32>(bytes.constData() + 4)) + 8 > file.size())
        return false;
    // Every AVI file starts with its header list.
    if (bytes.size() < 24 || bytes.mid(12, 4) != "LIST" || bytes.mid(20, 4) != "hdrl")
        return false;
    // The main header ("avih") lies in the first list ("hdrl"); take it when it is there.
    const qsizetype at = bytes.indexOf("avih");
    if (at >= 0 && at + 8 + 20 <= bytes.size()) {
        const char *p = bytes.constData() + at + 8;
        header->frameMicroseconds = qFromLittleEndian<quint32>(p);
        header->frameCount = qFromLittleEndian<quint32>(p + 16);
    }
    return true;
}

// Gives the buttons of a control their pictures when the control is first shown. The
// pictures come from the style's icon theme, a few milliseconds of look-ups that a control
// that is never seen (the splash's, the main window's) does without.
class PicturesOnFirstShow : public QObject
{
public:
    PicturesOnFirstShow(QWidget *control,
                        QList<std::pair<QToolButton *, QStyle::StandardPixmap>> pictures)
        : QObject(control)
        , m_pictures(std::move(pictures))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            const QStyle *style = static_cast<QWidget *>(watched)->style();
            for (const auto &[button, picture] : m_pictures)
                button->setIcon(style->standardIcon(picture));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QList<std::pair<QToolButton *, QStyle::StandardPixmap>> m_pictures;
};

} // namespace

// Shows the movie's frames over the display widget, scaled to fit and centred; where there
// is no frame the display widget's own picture shows through.
class VideoDisplay : public QWidget
{
public:
    explicit VideoDisplay(QWidget *display)
        : QWidget(display)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(display->rect());
        display->installEventFilter(this);
        show();
    }

    void setFrame(const QImage &frame)
    {
        m_frame = frame;
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        if (m_frame.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize size = m_frame.size().scaled(this->size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect().center());
        painter.drawImage(target, m_frame);
    }

private:
    QImage m_frame;
};

MMControl::MMControl(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    struct ButtonLook
    {
        Button button;
        QStyle::StandardPixmap icon;
        const char *name;
    };
    const ButtonLook looks[] = {
        {Button::Prev, QStyle::SP_MediaSkipBackward, "Prev"},
        {Button::Next, QStyle::SP_MediaSkipForward, "Next"},
        {Button::Play, QStyle::SP_MediaPlay, "Play"},
        {Button::Pause, QStyle::SP_MediaPause, "Pause"},
        {Button::Back, QStyle::SP_MediaSeekBackward, "Back"},
        {Button::Step, QStyle::SP_MediaSeekForward, "Step"},
        {Button::Stop, QStyle::SP_MediaStop, "Stop"},
    };
    QList<std::pair<QToolButton *, QStyle::StandardPixmap>> pictures;
    for (const ButtonLook &look : looks) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(look.name));
        pictures.append({button, look.icon});
        button->setAccessibleName(QLatin1String(look.name));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumSize(8, 8);
        button->setFocusPolicy(Qt::TabFocus);
        const Button which = look.button;
        connect(button, &QToolButton::clicked, this, [this, which] { onButtonClicked(which); });
        layout->addWidget(button);
        m_buttons[int(which)] = button;
    }
    new PicturesOnFirstShow(this, std::move(pictures));
}

// A movie file read whole into a file in memory on a thread of its own, and what that
// thread shares with the control that wants the movie.
struct MMControl::MovieRead
{
    ~MovieRead()
    {
        if (memoryFile >= 0)
            ::close(memoryFile);
    }

    QMutex mutex;
    // The control the movie goes to; null once it wants it no longer (guarded by mutex).
    MMControl *receiver = nullptr;
    // Set when the control lets go: the reading ends at its next slice.
    std::atomic<bool> stopped = false;
    // The outcome, set by the reading thread before it hands the reading over.
    bool ok = false;
    QString error;
    AviHeader header;
    int memoryFile = -1;
};

MMControl::~MMControl()
{
    if (m_waitLoop)
        m_waitLoop->quit();
    stopMovieRead();
    releasePlayer();
    delete m_sparePlayer;
    delete m_source;
    closeMovieFile();
    delete m_view;
}

void MMControl::closeMovieFile()
{
    if (m_movieFile >= 0)
        ::close(std::exchange(m_movieFile, -1));
}

void MMControl::setCommandLog(QStringList *log)
{
    commandLog().set(log);
}

void MMControl::setPlaybackEnabled(bool enabled)
{
    playbackOn().set(enabled);
}

bool MMControl::playbackEnabled()
{
    return playbackOn().get();
}

void MMControl::setBackEndStartHook(std::function<void()> work)
{
    backEndStartHook().set(std::move(work));
    if (backEnd().state == BackEndStart::State::Ready)
        backEnd().state = BackEndStart::State::NotStarted;
}

bool MMControl::backEndStarted()
{
    return backEndHasStarted;
}

void MMControl::setMovieReadHook(std::function<void(const QString &)> work)
{
    movieReadHook().set(std::move(work));
}

void MMControl::setDeviceType(const QString &deviceType)
{
    record(deviceType);
    m_deviceType = deviceType;
}

void MMControl::setFileName(const QString &fileName)
{
    record(fileName);
    m_fileName = fileName;
}

void MMControl::setCommand(const QString &command)
{
    record(command);
    m_command = command;
    m_error = Error::None;
    m_errorString.clear();
    const QString name = command.trimmed().toLower();
    if (name == QLatin1String("open"))
        openDevice();
    else if (name == QLatin1String("close"))
        closeDevice();
    else if (name == QLatin1String("play"))
        playDevice();
    else if (name == QLatin1String("pause"))
        pauseDevice();
    else if (name == QLatin1String("stop"))
        stopDevice();
    else if (name == QLatin1String("prev"))
        rewindDevice();
    else if (name == QLatin1String("next") || name == QLatin1String("step"))
        stepDevice(1);
    else if (name == QLatin1String("back"))
        stepDevice(-1);
    else
        setError(Error::UnknownCommand, QStringLiteral("Unknown command \"%1\".").arg(command));
}

void MMControl::setError(Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
}

void MMControl::setHWndDisplay(QWidget *display)
{
    if (display == m_display)
        return;
    delete m_view;
    m_display = display;
    if (display) {
        m_view = new VideoDisplay(display);
        m_view->setFrame(m_frame);
    }
}

void MMControl::setButtonEnabled(Button button, bool enabled)
{
    m_buttons[int(button)]->setEnabled(enabled);
}

bool MMControl::isButtonEnabled(Button button) const
{
    return m_buttons[int(button)]->isEnabled();
}

QToolButton *MMControl::button(Button button) const
{
    return m_buttons[int(button)];
}

void MMControl::onButtonClicked(Button button)
{
    // The owner acts on the click; the control itself sends no command.
    short cancel = 0;
    switch (button) {
    case Button::Prev:
        emit PrevClick(cancel);
        break;
    case Button::Next:
        emit NextClick(cancel);
        break;
    case Button::Play:
        emit PlayClick(cancel);
        break;
    case Button::Pause:
        emit PauseClick(cancel);
        break;
    case Button::Back:
        emit BackClick(cancel);
        break;
    case Button::Step:
        emit StepClick(cancel);
        break;
    case Button::Stop:
        emit StopClick(cancel);
        break;
    }
}

QMediaPlayer::MediaStatus MMControl::mediaStatus() const
{
    if (!m_open)
        return QMediaPlayer::NoMedia;
    if (m_read || m_startPending)
        return QMediaPlayer::LoadingMedia;
    if (!m_player)
        return QMediaPlayer::LoadedMedia;
    return m_player->mediaStatus();
}

QMediaPlayer::PlaybackState MMControl::playbackState() const
{
    if (!m_open)
        return QMediaPlayer::StoppedState;
    return m_player ? m_player->playbackState() : m_idleState;
}

qint64 MMControl::position() const
{
    return m_open && m_player ? m_player->position() : 0;
}

qint64 MMControl::length() const
{
    return m_open && m_player ? m_player->duration() : 0;
}

void MMControl::createPlayer()
{
    releasePlayer();
    // One made while the file was read is ready.
    if (m_sparePlayer) {
        m_player = std::exchange(m_sparePlayer, nullptr);
        return;
    }
    backEndHasStarted = true;
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(new QAudioOutput(m_player));
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MMControl::onMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MMControl::onPlayerError);
    if (m_device == Device::AviVideo) {
        auto *sink = new QVideoSink(m_player);
        m_player->setVideoSink(sink);
        connect(sink, &QVideoSink::videoFrameChanged, this, &MMControl::onVideoFrame);
    }
}

void MMControl::releasePlayer()
{
    if (!m_player)
        return;
    QMediaPlayer *player = std::exchange(m_player, nullptr);
    // Nothing it reports from now on reaches this control.
    disconnect(player, nullptr, this, nullptr);
    if (QVideoSink *sink = player->videoSink())
        disconnect(sink, nullptr, this, nullptr);
    // No stop first: a stop waits up to a second for a player still loading to settle, and
    // the loading may need this very thread (a device's data comes through its event loop).
    // Nothing in the pipeline reads a slow medium (see openDevice): it goes at once.
    // The pipeline goes with the player. A movie's frames and buffers leave their memory in
    // the allocator's pools: it goes back to the system.
    delete player;
    if (m_device == Device::AviVideo)
        trimMemory();
}

void MMControl::openDevice()
{
    // A device still open is closed first.
    if (m_open)
        closeDevice();

    const QString type = m_deviceType.trimmed();
    Device device = Device::None;
    if (type.compare(QLatin1String("WaveAudio"), Qt::CaseInsensitive) == 0)
        device = Device::WaveAudio;
    else if (type.compare(QLatin1String("AVIVideo"), Qt::CaseInsensitive) == 0)
        device = Device::AviVideo;
    if (device == Device::None) {
        setError(Error::UnknownDeviceType,
                 QStringLiteral("Unknown device type \"%1\".").arg(m_deviceType));
        return;
    }
    if (m_fileName.isEmpty()) {
        setError(Error::NoFileName, QStringLiteral("No file name is given."));
        return;
    }
    const QString path = localPath(m_fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        setError(Error::FileNotFound,
                 QStringLiteral("The file \"%1\" is missing.").arg(m_fileName));
        return;
    }

    WavFile wav;
    if (device == Device::WaveAudio && !wav.open(path)) {
        setError(Error::BadFile, wav.errorString());
        return;
    }

    ++m_generation;
    m_device = device;
    m_open = true;
    m_aviFrameMicroseconds = 0;
    m_aviFrameCount = 0;
    m_idleState = QMediaPlayer::StoppedState;
    m_frame = QImage();
    if (m_view)
        m_view->setFrame(m_frame);

    if (device == Device::WaveAudio) {
        // The sound plays from memory, decoded as the back end reads it. (Given a file's
        // address, the back end of Qt 6.4 can deadlock: its start of the new pipeline races
        // the file's parser, whose thread adds the stream's output while the start holds the
        // pipeline. From a device the data arrives through this thread's event loop, after
        // the start is done.)
        m_source = new PcmWavDevice(wav, this);
        startWhenReady();
        return;
    }

    // A movie is read whole on a thread of its own and plays from a file in memory: however
    // slow its medium, this thread never waits on it, and neither does closing the movie (a
    // pipeline cannot be torn down while one of its reads hangs).
    startMovieRead(path);
    // Its player is made meanwhile, when the back end is ready.
    if (playbackOn().get() && backEnd().state == BackEndStart::State::Ready) {
        createPlayer();
        m_sparePlayer = std::exchange(m_player, nullptr);
    }
    if (!m_wait)
        return;
    // Closed, or replaced by another file, while it loaded: that is not this command's
    // failure. A movie that cannot be read has been closed with its error.
    if (!waitUntil([this] { return !m_read && !m_startPending; }))
        return;
    if (!m_player)
        return;
    // Paused, the first frame is shown (loading ends with it).
    if (!waitUntil([this] { return m_player->mediaStatus() != QMediaPlayer::LoadingMedia; },
                   LoadTimeoutMs))
        return;
    // A movie that fails, or that is still loading when the wait is over, cannot be played.
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::LoadingMedia) {
        const QString text = status == QMediaPlayer::InvalidMedia
            ? m_player->errorString()
            : QStringLiteral("The movie \"%1\" does not load.").arg(m_fileName);
        closeDevice();
        setError(Error::BadFile, text);
    }
}

void MMControl::startMovieRead(const QString &path)
{
    auto read = std::make_shared<MovieRead>();
    read->receiver = this;
    m_read = read;
    const std::function<void(const QString &)> hook = movieReadHook().get();
    std::thread([read, path, hook] {
        if (hook)
            hook(path);
        readMovie(*read, path);
        // Handed over while the control cannot go away; the memory file closes with the
        // reading when the control is gone before it takes it.
        QMutexLocker lock(&read->mutex);
        if (MMControl *control = read->receiver) {
            QMetaObject::invokeMethod(
                control, [control, read] { control->onMovieRead(read); }, Qt::QueuedConnection);
        }
    }).detach();
}

// On the reading thread: the file into a file in memory, and its header checked.
void MMControl::readMovie(MovieRead &read, const QString &path)
{
    read.memoryFile = ::memfd_create("movie", MFD_CLOEXEC);
    char *memory = nullptr;
    qint64 mapped = 0;
    const auto allot = [&](qint64 size) -> char * {
        if (read.memoryFile < 0 || size <= 0 || ::ftruncate(read.memoryFile, size) != 0)
            return nullptr;
        void *map
            = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, read.memoryFile, 0);
        if (map == MAP_FAILED)
            return nullptr;
        mapped = size;
        return memory = static_cast<char *>(map);
    };
    qint64 length = 0;
    read.ok = readLocalFile(path, MaxMovieFileSize, allot, &length, &read.error,
                            [&read] { return read.stopped.load(); });
    if (read.ok && !readAviHeader(QByteArray::fromRawData(memory, length), &read.header)) {
        read.ok = false;
        read.error.clear();
    }
    if (memory)
        ::munmap(memory, size_t(mapped));
    if (read.ok && length < mapped && ::ftruncate(read.memoryFile, length) != 0) {
        read.ok = false;
        read.error = QString::fromLocal8Bit(std::strerror(errno));
    }
}

void MMControl::stopMovieRead()
{
    if (!m_read)
        return;
    {
        QMutexLocker lock(&m_read->mutex);
        m_read->receiver = nullptr;
    }
    m_read->stopped = true;
    m_read.reset();
}

void MMControl::onMovieRead(const std::shared_ptr<MovieRead> &read)
{
    if (read != m_read)
        return;
    m_read.reset();
    if (!read->ok) {
        closeDevice();
        setError(
            Error::BadFile,
            read->error.isEmpty()
                ? QStringLiteral("The file \"%1\" is no AVI movie, or is damaged.").arg(m_fileName)
                : QStringLiteral("The movie \"%1\" cannot be read: %2")
                      .arg(m_fileName, read->error));
        return;
    }
    m_aviFrameMicroseconds = read->header.frameMicroseconds;
    m_aviFrameCount = read->header.frameCount;
    m_movieFile = std::exchange(read->memoryFile, -1);
    startWhenReady();
    wakeWait();
}

// Starts the player of the open file once the back end is ready (at once when it is).
void MMControl::startWhenReady()
{
    if (!playbackOn().get())
        return;
    const QPointer<MMControl> self(this);
    const quint64 generation = m_generation;
    m_startPending = !backEndIsReady([self, generation] {
        if (self && self->m_generation == generation && self->m_startPending)
            self->startPlayer();
    });
    if (!m_startPending)
        startPlayer();
}

void MMControl::startPlayer()
{
    m_startPending = false;
    createPlayer();
    if (m_source) {
        // The data goes with the player.
        QIODevice *source = std::exchange(m_source, nullptr);
        source->setParent(m_player);
        m_player->setSourceDevice(source, QUrl(QStringLiteral("sound.wav")));
    } else {
        // The movie's file in memory, under a name of this process.
        m_player->setSource(
            QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(m_movieFile)));
    }
    if (m_idleState == QMediaPlayer::PlayingState)
        m_player->play();
    else if (m_device == Device::AviVideo)
        // Paused, the first frame is shown (loading ends with it); nothing plays until
        // "play".
        m_player->pause();
    wakeWait();
}

// Runs the event loop, user input included, until done() holds or timeoutMs (when given)
// have passed; false when the control was closed, given another file or destroyed meanwhile.
bool MMControl::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QPointer<MMControl> self(this);
    const quint64 generation = m_generation;
    const QDeadlineTimer deadline
        = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer timeout;
        if (!deadline.isForever()) {
            timeout.setSingleShot(true);
            connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
            timeout.start(int(std::max<qint64>(deadline.remainingTime(), 0)));
        }
        QEventLoop *outer = std::exchange(m_waitLoop, &loop);
        loop.exec();
        if (!self)
            return false;
        m_waitLoop = outer;
        if (m_generation != generation)
            return false;
    }
    return true;
}

// Lets a wait of this device look again at what it waits for.
void MMControl::wakeWait()
{
    if (m_waitLoop)
        m_waitLoop->quit();
}

void MMControl::closeDevice()
{
    ++m_generation;
    // A wait for this device's file ends.
    wakeWait();
    stopMovieRead();
    releasePlayer();
    delete std::exchange(m_sparePlayer, nullptr);
    m_startPending = false;
    delete m_source;
    m_source = nullptr;
    closeMovieFile();
    m_open = false;
    m_device = Device::None;
    m_idleState = QMediaPlayer::StoppedState;
    m_frame = QImage();
    if (m_view)
        m_view->setFrame(m_frame);
}

void MMControl::playDevice()
{
    if (!m_open) {
        setError(Error::DeviceNotOpen, QStringLiteral("No device is open."));
        return;
    }
    if (m_player)
        m_player->play();
    else
        m_idleState = QMediaPlayer::PlayingState;
}

void MMControl::pauseDevice()
{
    if (!m_open) {
        setError(Error::DeviceNotOpen, QStringLiteral("No device is open."));
        return;
    }
    if (playbackState() != QMediaPlayer::PlayingState)
        return;
    if (m_player)
        m_player->pause();
    else
        m_idleState = QMediaPlayer::PausedState;
}

void MMControl::stopDevice()
{
    // Stopping keeps the position (and the frame on screen); "prev" rewinds.
    pauseDevice();
}

void MMControl::rewindDevice()
{
    if (!m_open) {
        setError(Error::DeviceNotOpen, QStringLiteral("No device is open."));
        return;
    }
    if (!m_player) {
        if (m_idleState == QMediaPlayer::PlayingState)
            m_idleState = QMediaPlayer::PausedState;
        return;
    }
    if (m_player->playbackState() != QMediaPlayer::PausedState)
        m_player->pause();
    m_player->setPosition(0);
}

qint64 MMControl::frameMicroseconds() const
{
    if (m_aviFrameMicroseconds > 0)
        return m_aviFrameMicroseconds;
    if (m_player) {
        const double rate = m_player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
        if (rate > 0.1)
            return qint64(1000000.0 / rate);
    }
    return DefaultFrameMicroseconds;
}

void MMControl::stepDevice(int frames)
{
    if (!m_open) {
        setError(Error::DeviceNotOpen, QStringLiteral("No device is open."));
        return;
    }
    if (m_device != Device::AviVideo) {
        setError(Error::NotSupported, QStringLiteral("The device cannot step."));
        return;
    }
    if (!m_player) {
        m_idleState = QMediaPlayer::PausedState;
        return;
    }
    if (m_player->playbackState() != QMediaPlayer::PausedState)
        m_player->pause();

    // Frame k starts at k times the frame length; positions are whole milliseconds, so a
    // frame's position is its start rounded up.
    const qint64 frameUs = frameMicroseconds();
    const qint64 current = m_player->position() * 1000 / frameUs;
    qint64 last = m_aviFrameCount - 1;
    if (m_player->duration() > 0)
        last = std::max<qint64>(0, (m_player->duration() * 1000 - 1) / frameUs);
    const qint64 target = std::clamp<qint64>(current + frames, 0, std::max<qint64>(last, 0));
    if (target == current)
        return;
    m_player->setPosition((target * frameUs + 999) / 1000);
}

void MMControl::onMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::InvalidMedia && m_error == Error::None)
        setError(Error::MediaError, m_player->errorString());
    wakeWait();
    emit mediaStatusChanged(status);
}

void MMControl::onPlayerError(QMediaPlayer::Error error, const QString &text)
{
    if (error != QMediaPlayer::NoError)
        setError(Error::MediaError, text);
}

void MMControl::onVideoFrame(const QVideoFrame &frame)
{
    if (!m_open || !frame.isValid())
        return;
    m_frame = imageOfYCbCrFrame(frame);
    if (m_frame.isNull())
        m_frame = frame.toImage();
    if (m_view)
        m_view->setFrame(m_frame);
}

} // namespace vxp
