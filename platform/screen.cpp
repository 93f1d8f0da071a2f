#include "platform/screen.h"

#include "platform/test_hooks.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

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
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client)
        return assumed;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

void whenFramed(QWidget *window, const std::function<void()> &action)
{
    const auto framed
        = [](const QWidget *w) { return w->isVisible() && w->frameGeometry() != w->geometry(); };
    if (framed(window)) {
        action();
        return;
    }
    auto *watch = new QTimer(window);
    watch->setInterval(50);
    QObject::connect(watch, &QTimer::timeout, window,
                     [watch, window, framed, action, checksLeft = 100]() mutable {
                         const bool done = framed(window);
                         if (done || --checksLeft <= 0) {
                             watch->stop();
                             watch->deleteLater();
                         }
                         if (done)
                             action();
                     });
    watch->start();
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
