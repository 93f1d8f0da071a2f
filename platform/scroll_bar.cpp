/*
 * Keeps each classic property inside the 16-bit range: a value outside it is refused with false
 * before the QScrollBar is touched. Change follows valueChanged, which turned-off tracking delays
 * until the thumb is released.
 */
#include "platform/scroll_bar.h"

#include <limits>

namespace vxp {

namespace {

bool fitsInt16(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min()
        && value <= std::numeric_limits<qint16>::max();
}

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    // Dragging the thumb moves nothing until it is released.
    setTracking(false);
    setRange(0, 0);
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::Change);
}

bool ScrollBar::setMax(qint64 max)
{
    if (!fitsInt16(max))
        return false;
    m_max = int(max);
    // A negative Max is kept in m_max while the QScrollBar range stays 0..0.
    setRange(0, qMax(0, m_max));
    return true;
}

bool ScrollBar::setSmallChange(qint64 step)
{
    if (step < 1 || !fitsInt16(step))
        return false;
    setSingleStep(int(step));
    return true;
}

bool ScrollBar::setLargeChange(qint64 step)
{
    if (step < 1 || !fitsInt16(step))
        return false;
    setPageStep(int(step));
    return true;
}

bool ScrollBar::setValue(qint64 value)
{
    // Example: with Max −5 only 0 is accepted; with Max 10, 0 through 10 are.
    if (value < qMin(0, m_max) || value > qMax(0, m_max))
        return false;
    QScrollBar::setValue(int(value));
    return true;
}

} // namespace vxp
