#include "platform/screen.h"

#include "platform/test_hooks.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace vxp {

namespace {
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

QSize screenPixels()
{
    if (sizeOverride().get().isValid())
        return sizeOverride().get();
    const QScreen *screen = QGuiApplication::primaryScreen();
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

QList<QRect> availableScreenAreas()
{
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
    if (areas.isEmpty())
        areas.append(QRect(0, 0, 800, 600));
    return areas;
}

int screenWidthTwips()
{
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
