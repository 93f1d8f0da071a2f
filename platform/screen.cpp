/*
 * Answers screen queries from the primary screen and the other screens' available areas, unless a
 * test has stood in a screen size or available area through the hooks, which then win. FrameKeeper
 * filters its window's events: a show the program asks for records the requested client rectangle
 * and waits through whenFramed for the window system's frame, and the first framing brings the
 * whole frame into the available area. After that, each move or resize from the program only pulls
 * the title bar back in. The busy pointer keeps its state in g_busy so that the override cursor is
 * set and restored in matching pairs.
 */
#include "platform/screen.h"

#include "platform/test_hooks.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vxp {

namespace {
// Whether this module has set the wait cursor; setBusyPointer checks it so that at most one
// override cursor of its own is ever set.
bool g_busy = false;

Hook<QSize> &sizeOverride()
{
    static Hook<QSize> hook;
    return hook;
}

Hook<QRect> &availableAreaOverride()
{
    static Hook<QRect> hook;
    return hook;
}

// The frame as the window system reports it now; none before it has drawn one. (The
// widget's own frame geometry can keep an old frame until its place changes.)
QMargins drawnFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool isFramed(const QWidget *window)
{
    return window->isVisible() && !drawnFrame(window).isNull();
}

QSize screenPixels()
{
    if (sizeOverride().get().isValid())
        return sizeOverride().get();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no override and no primary screen, the size falls back to 800×600.
    return screen ? screen->geometry().size() : QSize(800, 600);
}
} // namespace

void setScreenSizeOverride(const QSize &pixels)
{
    sizeOverride().set(pixels);
}

void setAvailableAreaOverride(const QRect &pixels)
{
    availableAreaOverride().set(pixels);
}

QRect screenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A stood-in size wins over the real screen and is always placed at the origin.
    if (sizeOverride().get().isValid() || !screen)
        return QRect(QPoint(0, 0), screenPixels());
    return screen->geometry();
}

QList<QRect> availableScreenAreas()
{
    // The area override comes first, then the size override, then the real screens with the
    // primary one first.
    if (availableAreaOverride().get().isValid())
        return {availableAreaOverride().get()};
    if (sizeOverride().get().isValid())
        return {QRect(QPoint(0, 0), sizeOverride().get())};
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    // With no screen at all, one 800×600 area stands in, so callers always get at least one area.
    if (areas.isEmpty())
        areas.append(QRect(0, 0, 800, 600));
    return areas;
}

// Example: areas A (0,0 1920×1080) and B (1920,0 1280×1024); a rectangle at (1800,100) of 400×300
// overlaps A by 120×300 = 36000 and B by 280×300 = 84000, so B wins. Because the comparison is
// strict, a tie keeps the earlier area, and a rectangle that touches no area keeps areas[0].
QRect availableAreaHolding(const QRect &pixels)
{
    const QList<QRect> areas = availableScreenAreas();
    QRect best = areas.value(0);
    qint64 bestSeen = 0;
    for (const QRect &area : areas) {
        const QRect seen = area & pixels;
        const qint64 seenPixels = seen.isEmpty() ? 0 : qint64(seen.width()) * seen.height();
        if (seenPixels > bestSeen) {
            best = area;
            bestSeen = seenPixels;
        }
    }
    return best;
}

QMargins frameMarginsOf(const QWidget *window, const QMargins &assumed)
{
    const QMargins drawn = drawnFrame(window);
    // A drawn frame whose widths are all zero counts as no frame, so assumed is returned.
    return drawn.isNull() ? assumed : drawn;
}

void whenFramed(QWidget *window, const std::function<void()> &action)
{
    if (isFramed(window)) {
        action();
        return;
    }
    // The timer is a child of the window, and the connection uses the window as context, so both
    // end when the window is destroyed.
    auto *watch = new QTimer(window);
    watch->setInterval(50);
    QObject::connect(watch, &QTimer::timeout, window,
                     [watch, window, action, checksLeft = 100]() mutable {
                         const bool done = isFramed(window);
                         if (done || --checksLeft <= 0) {
                             watch->stop();
                             watch->deleteLater();
                         }
                         if (done)
                             action();
                     });
    watch->start();
}

FrameKeeper::FrameKeeper(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_asked(window->geometry())
{
    window->installEventFilter(this);
}

bool FrameKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Only a show the program asks for restarts the wait; m_framed is cleared so that every
        // such show is fitted once more.
        if (!event->spontaneous()) {
            m_asked = m_window->geometry();
            m_framed = false;
            // The QPointer stops the delayed call once the keeper is gone. The m_framed check
            // skips framed() when a spontaneous move or resize has already done it.
            QPointer<FrameKeeper> self(this);
            whenFramed(m_window, [self] {
                if (self && !self->m_framed)
                    self->framed();
            });
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (event->spontaneous()) {
            // What the window system reports counts only as the news of the frame.
            if (!m_framed && isFramed(m_window))
                framed();
        } else {
            // A move or resize from the program becomes the new starting point even before the
            // window is framed; the title-bar check waits for the first framing.
            m_asked = m_window->geometry();
            if (m_framed && !m_placing)
                bringTitleBarIn();
        }
        break;
    default:
        break;
    }
    // Never consumes the event; the window still handles all of them.
    return false;
}

bool FrameKeeper::fittable() const
{
    // Minimized, maximized and full-screen windows are placed by the window system and are left
    // alone.
    return m_window->isVisible()
        && !(m_window->windowState()
             & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void FrameKeeper::framed()
{
    m_framed = true;
    fitWhole();
}

void FrameKeeper::fitWhole(const QRect &area)
{
    if (!fittable())
        return;
    const QMargins margins = frameMarginsOf(m_window, QMargins());
    const QRect frame = m_asked.marginsAdded(margins);
    const QRect within = area.isEmpty() ? availableAreaHolding(frame) : area;
    // Example: within (0,0 1920×1040), frame (1700,−20 400×300). The size stays 400×300, left =
    // qBound(0, 1700, 1520) = 1520 and top = qBound(0, −20, 740) = 0. The frame ends at (1520,0).
    // The +1 is needed because QRect::right() is inclusive.
    QRect to(frame.topLeft(), frame.size().boundedTo(within.size()));
    to.moveLeft(qBound(within.left(), frame.left(), within.right() + 1 - to.width()));
    to.moveTop(qBound(within.top(), frame.top(), within.bottom() + 1 - to.height()));
    place(to, margins);
}

void FrameKeeper::bringTitleBarIn()
{
    if (!fittable())
        return;
    const QMargins margins = frameMarginsOf(m_window, QMargins());
    const QRect frame = m_asked.marginsAdded(margins);
    const QRect area = availableAreaHolding(frame);
    QRect to = frame;
    // Only the top and left edges are pulled in; overhang on the right or bottom stays.
    if (frame.top() < area.top())
        to.moveTop(area.top());
    // A border that the inner area's corner pushed out of the area comes back in too.
    if (frame.left() < area.left() && m_asked.left() >= area.left())
        to.moveLeft(area.left());
    place(to, margins);
}

void FrameKeeper::place(const QRect &frame, const QMargins &margins)
{
    const QRect inner = frame.marginsRemoved(margins);
    // An unchanged rectangle gives no setGeometry call and so no further events.
    if (inner == m_asked)
        return;
    // Move and Resize events delivered while setGeometry runs are recorded but start no other fit.
    m_placing = true;
    m_window->setGeometry(inner);
    m_placing = false;
    m_asked = inner;
}

int screenWidthTwips()
{
    // For example, 1920 pixels × 15 = 28800 twips.
    return screenPixels().width() * screenTwipsPerPixelX();
}

int screenHeightTwips()
{
    return screenPixels().height() * screenTwipsPerPixelY();
}

int screenTwipsPerPixelX()
{
    return TwipsPerPixel;
}

int screenTwipsPerPixelY()
{
    return TwipsPerPixel;
}

void setBusyPointer(bool busy)
{
    // Repeated calls with the same state do nothing, so each restore matches exactly one earlier
    // set.
    if (busy == g_busy)
        return;
    g_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool isBusyPointer()
{
    return g_busy;
}

} // namespace vxp
