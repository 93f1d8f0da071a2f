#pragma once

// The details box beside the photo: the short rich text of the photo on screen, reloaded
// while the box is open whenever the photos are stepped.

// Loads the details of the photo at the stepping cursor PhotoIndex (after a forward
// step). Throws RuntimeError when the text cannot be loaded; the caller's trap reports it.
void LoadPhotoDetails();
// Loads the details of the photo one above the cursor (after a backward step), leaving
// the cursor as it is. Throws like LoadPhotoDetails.
void LoadPhotoDetailsAfterStepBack();

namespace vxc {

// Places the details box: its right edge 10 pixels left of the Advertisement button's,
// its top 9 pixels below the photo's. Its size and visibility stay as they are.
void PlaceDetailsBox();

} // namespace vxc
