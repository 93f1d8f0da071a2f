#pragma once

// Brings the content buttons, the photo controls and the overlays into line with the
// selection key, enables the year buttons and the main window, and closes the slide
// show and the text viewer.
void UpdateContentButtons();
