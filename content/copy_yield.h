#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>

#include <functional>

class QWidget;

namespace vxc {

// The yield to the event loop after each chunk of a long copy. The widgets (the controls
// that show the copy's progress, and only those: the still parts around them are not
// painted again) repaint at most once per frame of the screen: between frames their updates
// wait, and the next frame paints them as they stand; beforeFrame, when given, runs just
// before a frame is let through. lastFrame is when the widgets were last let through: its
// owner keeps it from one copy to the next, so that a run of small files paints no more
// often than one long file. A pacer that does not restore leaves the widgets' updates to its
// owner.
class CopyYield
{
public:
    CopyYield(const QList<QWidget *> &widgets, QElapsedTimer &lastFrame, bool restore,
              std::function<void()> beforeFrame = nullptr);
    ~CopyYield();
    CopyYield(const CopyYield &) = delete;
    CopyYield &operator=(const CopyYield &) = delete;

    void yield();

private:
    QList<QPointer<QWidget>> m_widgets;
    QElapsedTimer &m_lastFrame;
    bool m_restore;
    std::function<void()> m_beforeFrame;
    qint64 m_frameNs = 16666666;
};

} // namespace vxc
