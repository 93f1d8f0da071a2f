#pragma once

#include <QList>
#include <QMargins>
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

// Screen.MousePointer: the busy pointer (hourglass) or the default.
void setBusyPointer(bool busy);
bool isBusyPointer();

} // namespace vxp
