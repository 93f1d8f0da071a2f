#pragma once

#include "platform/screen.h"

#include <QRect>
#include <QWidget>

// Placement in twips (15 to the pixel). A control's rectangle is converted edge by edge,
// so controls that sit side by side in twips also sit side by side in pixels.
namespace vxp {

// The pixel rectangle of a rectangle given in twips.
QRect pixelsOfTwips(const QRect &twips);

// The pixel size of a width and height given in twips (a window's client area).
inline QSize sizeOfTwips(int width, int height)
{
    return pixelsOfTwips(QRect(0, 0, width, height)).size();
}

// Places a control inside its parent at a rectangle given in twips.
void placeTwips(QWidget *control, const QRect &twips);
inline void placeTwips(QWidget *control, int left, int top, int width, int height)
{
    placeTwips(control, QRect(left, top, width, height));
}

// A window's Left, Top, Width and Height in twips. The position is the window's outer
// corner; the size is that of its client area, so that a stored place comes back the
// same whatever the window frame measures. Window is the QWidget that uses it.
template<typename Window> class TwipsWindow
{
public:
    int Left() const { return self()->pos().x() * TwipsPerPixel; }
    int Top() const { return self()->pos().y() * TwipsPerPixel; }
    int Width() const { return self()->width() * TwipsPerPixel; }
    int Height() const { return self()->height() * TwipsPerPixel; }
    void setLeft(int twips) { self()->move(twips / TwipsPerPixel, self()->pos().y()); }
    void setTop(int twips) { self()->move(self()->pos().x(), twips / TwipsPerPixel); }
    void setWidth(int twips) { self()->resize(qMax(1, twips / TwipsPerPixel), self()->height()); }
    void setHeight(int twips) { self()->resize(self()->width(), qMax(1, twips / TwipsPerPixel)); }

private:
    const Window *self() const { return static_cast<const Window *>(this); }
    Window *self() { return static_cast<Window *>(this); }
};

} // namespace vxp
