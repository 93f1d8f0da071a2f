/*
 * Returns milliseconds from a timer started on the first call made without a hook. Once a test
 * sets a tick source, that source answers instead.
 */
#include "platform/clock.h"

#include "platform/test_hooks.h"

#include <QElapsedTimer>

namespace vxp {

namespace {

Hook<TickSource> &tickSource()
{
    static Hook<TickSource> hook;
    return hook;
}

} // namespace

qint64 tickCount()
{
    if (tickSource().get())
        return tickSource().get()();
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

void setTickSource(TickSource source)
{
    tickSource().set(std::move(source));
}

} // namespace vxp
