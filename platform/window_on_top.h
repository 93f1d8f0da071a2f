#pragma once

class QWidget;

namespace vxp {

// Keeps the window of frm above all ordinary windows (onTop true) or puts it back into the
// normal band (false). Only its place in the stacking order changes: a shown window stays
// shown, where it is and at its size.
void SetWindowTopMost(QWidget *frm, bool onTop);

} // namespace vxp
