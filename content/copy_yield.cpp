/*
 * Implements the pause taken after each chunk of a copy. The constructor records the progress
 * widgets and sets the frame length from the primary screen. yield() lets a frame through at most
 * once per frame length and always runs the event loop. The destructor turns updates back on only
 * when asked to restore them.
 */
#include "content/copy_yield.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

namespace vxc {

CopyYield::CopyYield(const QList<QWidget *> &widgets, QElapsedTimer &lastFrame, bool restore,
                     std::function<void()> beforeFrame)
    : m_lastFrame(lastFrame)
    , m_restore(restore)
    , m_beforeFrame(std::move(beforeFrame))
{
    for (QWidget *widget : widgets)
        m_widgets.append(widget);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen, or a refresh rate of 1 or less, 60 is assumed: 1e9 / 60 gives a frame of
    // 16,666,666 ns.
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    m_frameNs = qint64(1e9 / rate);
}

CopyYield::~CopyYield()
{
    if (!m_restore)
        return;
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets)) {
        if (widget)
            widget->setUpdatesEnabled(true);
    }
}

void CopyYield::yield()
{
    // An invalid timer means no frame has been painted yet, so the first call always paints.
    const bool paint = !m_lastFrame.isValid() || m_lastFrame.nsecsElapsed() >= m_frameNs;
    if (paint) {
        m_lastFrame.restart();
        if (m_beforeFrame)
            m_beforeFrame();
    }
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets)) {
        // Updates are changed only when they differ, which avoids a repaint request on every
        // chunk.
        if (widget && widget->updatesEnabled() != paint)
            widget->setUpdatesEnabled(paint);
    }
    // Events are processed on every call, so input and the stop request are still handled between
    // frames.
    QCoreApplication::processEvents();
}

} // namespace vxc
