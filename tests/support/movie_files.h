#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Small AVI movies for tests: one solid colour per frame, 10 frames a second.
namespace movies {

// An MJPEG movie built byte by byte.
QByteArray mjpegAvi(const QList<QColor> &colours, int width = 64, int height = 48);

// Whether ffmpeg is there to write movies in other codecs.
bool haveFfmpeg();

// Writes a movie of half a second in one colour with ffmpeg; encoderArguments choose the
// codec ("-c:v cinepak", ...). False when ffmpeg is missing or fails.
bool writeWithFfmpeg(const QString &path, const QStringList &encoderArguments, QColor colour,
                     QString *error = nullptr);

// Runs the event loop until the condition holds; false when it still fails after the
// limit. A real event loop: the media back end's state changes pass through this thread,
// and a loop that sleeps between rounds (QTest::qWaitFor) slows them badly. The limit is
// generous: it guards against what never happens, and a loaded machine starts a sound late.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000);

// A slow medium: the multimedia control's reading of a movie file is held up (on its own
// thread) until release(), or for at most a minute. Each reading that is held up runs
// whenHeld on this thread, unless this object is gone by then.
class HeldMovieReads
{
public:
    explicit HeldMovieReads(std::function<void()> whenHeld = {});
    // Lets go, and waits until no reading is held any more.
    ~HeldMovieReads();
    HeldMovieReads(const HeldMovieReads &) = delete;
    HeldMovieReads &operator=(const HeldMovieReads &) = delete;

    // Readings held up so far, and whether one is held now.
    int reached() const;
    bool holding() const;
    // Lets every reading go on, now and from now on.
    void release();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace movies
