/*
 * Builds movie files and synchronisation helpers for movie playback tests. mjpegAvi assembles a
 * Motion-JPEG AVI in memory, with one solid-colour frame per colour. writeWithFfmpeg has an
 * installed ffmpeg encode a short colour clip, and waitFor polls a condition while letting the
 * event loop run. HeldMovieReads installs a MMControl movie-read hook that blocks each reading
 * thread at a semaphore until release or destruction. Its state is shared with those threads so
 * that it outlives the object.
 */
#include "support/movie_files.h"

#include "platform/mm_control.h"
#include "support/riff_writer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>

namespace movies {

using riff::chunk;
using riff::put16;
using riff::put32;

QByteArray mjpegAvi(const QList<QColor> &colours, int width, int height)
{
    // At 10 frames a second, avih stores 1000000/10 = 100000 microseconds per frame, and strh
    // stores a rate of 10 over a scale of 1.
    const int fps = 10;
    const int frames = int(colours.size());
    QByteArray movi("movi");
    QByteArray index;
    for (const QColor &colour : colours) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 90);
        put32(index, 0x63643030); // "00dc"
        put32(index, 0x10); // key frame
        // The offset is taken before appending and counts from the 'movi' tag, so the first frame
        // gets 4, just past that tag; the size covers the JPEG bytes alone.
        put32(index, quint32(movi.size()));
        put32(index, quint32(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    QByteArray avih;
    // Main header fields in standard order: microseconds per frame, max bytes per second, padding,
    // flags 0x10 (has index), total frames, initial frames, one stream, buffer size, width, height
    // and four reserved words.
    for (quint32 v : {quint32(1000000 / fps), 0u, 0u, 0x10u, quint32(frames), 0u, 1u, 0u,
                      quint32(width), quint32(height), 0u, 0u, 0u, 0u})
        put32(avih, v);
    // Stream header: flags, priority and language (one word), initial frames, scale, rate,
    // start, length, buffer size, quality, sample size, then the frame rectangle.
    QByteArray strh("vidsMJPG");
    for (quint32 v : {0u, 0u, 0u, 1u, quint32(fps), 0u, quint32(frames), 0u, 0xFFFFFFFFu, 0u})
        put32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(width), quint16(height)})
        put16(strh, v);
    QByteArray strf;
    // Bitmap info header: its 40-byte size, width, height, one plane, 24 bits, MJPG compression,
    // an image size of width x height x 3 (9216 for 64x48), then four zero words.
    put32(strf, 40);
    put32(strf, quint32(width));
    put32(strf, quint32(height));
    put16(strf, 1);
    put16(strf, 24);
    strf += "MJPG";
    put32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);
    const QByteArray strl = "strl" + chunk("strh", strh) + chunk("strf", strf);
    const QByteArray hdrl = "hdrl" + chunk("avih", avih) + chunk("LIST", strl);
    // The nesting is RIFF 'AVI ' holding LIST hdrl (avih and LIST strl), then LIST movi with the
    // frames, with idx1 last.
    const QByteArray body = "AVI " + chunk("LIST", hdrl) + chunk("LIST", movi);
    return chunk("RIFF", body + chunk("idx1", index));
}

bool haveFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

bool writeWithFfmpeg(const QString &path, const QStringList &encoderArguments, QColor colour,
                     QString *error)
{
    if (!haveFfmpeg()) {
        if (error)
            *error = QStringLiteral("ffmpeg is not installed");
        return false;
    }
    QProcess ffmpeg;
    // Channels are merged so that the error text holds everything ffmpeg printed.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // The colour's RGB is written as six hex digits, so pure red becomes ff0000; 0.5 s at 10
    // frames a second gives five 64x48 frames.
    const QString source = QStringLiteral("color=c=0x%1:size=64x48:rate=10:duration=0.5")
                               .arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList {"-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", source}
                     + encoderArguments + QStringList {path});
    // Waits with no time limit; success needs a normal exit with code 0, so a crash or a failed
    // start both return false.
    const bool ok = ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit
        && ffmpeg.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(ffmpeg.readAll());
    return ok;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The timeout is checked only after the condition fails, so a condition that is met late still
    // returns true.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // A short event loop between checks lets queued calls and timers run, such as whenHeld
        // posted from a reading thread.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Shared with the reading threads, which may outlive the HeldMovieReads.
struct HeldMovieReads::State
{
    // Reading threads wait here, and release adds the permits.
    QSemaphore gate;
    std::atomic<bool> released = false;
    // reached counts every read that entered the hook; holding counts only those still inside it.
    std::atomic<int> reached = 0;
    std::atomic<int> holding = 0;
    QMutex mutex;
    QObject *context = nullptr; // guarded by mutex; null once the object is gone
    std::function<void()> whenHeld;
};

HeldMovieReads::HeldMovieReads(std::function<void()> whenHeld)
    : m_state(std::make_shared<State>())
{
    // The context belongs to the constructing thread, so whenHeld, posted to it, runs there when
    // that thread's event loop turns.
    m_state->context = new QObject;
    m_state->whenHeld = std::move(whenHeld);
    vxp::MMControl::setMovieReadHook([state = m_state](const QString &) {
        // holding rises before reached, so once a test sees a read reached, holding already counts
        // it.
        ++state->holding;
        ++state->reached;
        {
            // The lock keeps the destructor from deleting context between the check and the post.
            QMutexLocker lock(&state->mutex);
            if (state->context && state->whenHeld)
                QMetaObject::invokeMethod(state->context, state->whenHeld, Qt::QueuedConnection);
        }
        // Once released, new reads skip the wait, and each wait gives up after 60 s.
        if (!state->released)
            state->gate.tryAcquire(1, 60000);
        --state->holding;
    });
}

HeldMovieReads::~HeldMovieReads()
{
    // The order matters. Release frees waiting reads, clearing the hook stops new ones from being
    // held, and deleting context under the lock stops further posts. Then up to 60 s is allowed
    // for reads to leave the hook.
    release();
    vxp::MMControl::setMovieReadHook({});
    {
        QMutexLocker lock(&m_state->mutex);
        delete std::exchange(m_state->context, nullptr);
    }
    waitFor([this] { return !holding(); }, 60000);
}

int HeldMovieReads::reached() const
{
    return m_state->reached;
}

bool HeldMovieReads::holding() const
{
    return m_state->holding > 0;
}

void HeldMovieReads::release()
{
    m_state->released = true;
    // The 1000 permits wake every read already waiting, as long as fewer than 1000 are waiting.
    m_state->gate.release(1000);
}

} // namespace movies
