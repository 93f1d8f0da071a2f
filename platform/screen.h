#pragma once

#include <QList>
#include <QRect>
#include <QSize>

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
// Tests may stand in the primary screen's available area (pixels); an empty rectangle
// restores the real one.
void setAvailableAreaOverride(const QRect &pixels);

// Screen.MousePointer: the busy pointer (hourglass) or the default.
void setBusyPointer(bool busy);
bool isBusyPointer();

} // namespace vxp
