#pragma once

#include <QSize>

// Screen queries and the screen-wide mouse pointer.
namespace vxp {

constexpr int TwipsPerPixel = 15;

// The primary screen's size in twips (15 per pixel).
int ScreenWidthTwips();
int ScreenHeightTwips();
// Twips per pixel of the screen (always 15 here: the desktop reports logical pixels).
int ScreenTwipsPerPixelX();
int ScreenTwipsPerPixelY();

// Tests may stand in another screen size (pixels); an empty size restores the real one.
void setScreenSizeOverride(const QSize &pixels);

// Screen.MousePointer: the busy pointer (hourglass) or the default.
void SetBusyPointer(bool busy);
bool IsBusyPointer();

} // namespace vxp
