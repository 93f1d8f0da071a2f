#include "platform/screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace vxp {

namespace {
bool g_busy = false;
QSize g_override;

QSize screenPixels()
{
    if (g_override.isValid())
        return g_override;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}
} // namespace

void setScreenSizeOverride(const QSize &pixels)
{
    g_override = pixels;
}

int ScreenWidthTwips()
{
    return screenPixels().width() * ScreenTwipsPerPixelX();
}

int ScreenHeightTwips()
{
    return screenPixels().height() * ScreenTwipsPerPixelY();
}

int ScreenTwipsPerPixelX()
{
    return TwipsPerPixel;
}

int ScreenTwipsPerPixelY()
{
    return TwipsPerPixel;
}

void SetBusyPointer(bool busy)
{
    if (busy == g_busy)
        return;
    g_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool IsBusyPointer()
{
    return g_busy;
}

} // namespace vxp
