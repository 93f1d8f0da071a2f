#pragma once

// Shows the first photo of the year or item named by the selection key (the caption of
// Form1.panYear), with the content buttons and overlays that go with it.
void ShowYearPhoto();

// The same for a specialty item chosen from a menu or the photo click cycle, with the
// resets and button changes an item needs.
void PrepareSpecialtyView();

namespace vxc {

// What every caller does after a selection: the photo cursor back to the start, the
// number panel at "1", no step taken yet.
void ResetPhotoCursor();

} // namespace vxc
