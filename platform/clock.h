#pragma once

#include <QtGlobal>

#include <functional>

namespace vxp {

// Milliseconds on a steady clock that never goes back (not the time of day).
qint64 tickCount();

// Tests may stand in a clock of their own; an empty function restores the real one.
using TickSource = std::function<qint64()>;
void setTickSource(TickSource source);

} // namespace vxp
