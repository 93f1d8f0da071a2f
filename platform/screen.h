#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Screen queries and the screen-wide mouse pointer.
namespace vxp {

constexpr int TwipsPerPixel = 15;

// The primary screen's size in twips (15 per pixel).
int screenWidthTwips();
int screenHeightTwips();
// Twips per pixel of the screen (always 15 here: the desktop reports logical pixels).
int screenTwipsPerPixelX();
int screenTwipsPerPixelY();

// Tests may stand in another screen size (pixels); an empty size restores the real one.
void setScreenSizeOverride(const QSize &pixels);

// The primary screen's whole rectangle in pixels; a size stood in by a test lies at the
// origin.
QRect screenArea();
// The part of each screen that windows may cover (the desktop's panels left out), in
// pixels, the primary screen's first. A screen size stood in by a test is one screen of
// that size, whole.
QList<QRect> availableScreenAreas();
// The available area of the screen that holds the largest part of a rectangle (pixels);
// the primary screen's when it lies on none.
QRect availableAreaHolding(const QRect &pixels);
// The widths of a window's frame on each side; assumed until the window is framed.
QMargins frameMarginsOf(const QWidget *window, const QMargins &assumed);
// Calls action once the window system has framed a shown window: at once when the frame
// is known, otherwise as soon as it appears (some window systems add it a while after the
// window is shown and send no event for it); gives up after five seconds.
void whenFramed(QWidget *window, const std::function<void()> &action);
// Tests may stand in the primary screen's available area (pixels); an empty rectangle
// restores the real one.
void setAvailableAreaOverride(const QRect &pixels);

// Keeps a top-level window's frame in the available area of its screen. Once the window
// system has framed the shown window, the whole frame is brought inside (a window larger
// than the area is made as large as the area); after that, each place the program gives
// the window is moved only so far that the title bar can be reached.
// Every fit starts from the place the program asked for last (by move, resize or
// setGeometry), never from one the window system reports: for a while after a request
// the window system may still report places from before it, and a fit made from those
// would undo the request. Places the window system or the user choose are left alone.
class FrameKeeper : public QObject
{
public:
    explicit FrameKeeper(QWidget *window);

    // Brings the whole frame inside area (an empty one: the available area of the screen
    // that holds the window); a frame not yet drawn counts as none.
    void fitWhole(const QRect &area = QRect());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void framed();
    void bringTitleBarIn();
    // Gives the window the client rectangle of a fitted frame.
    void place(const QRect &frame, const QMargins &margins);
    bool fittable() const;

    QWidget *m_window;
    // The client rectangle the program asked for last.
    QRect m_asked;
    bool m_framed = false;
    bool m_placing = false;
};

// Screen.MousePointer: the busy pointer (hourglass) or the default.
void setBusyPointer(bool busy);
bool isBusyPointer();

} // namespace vxp
