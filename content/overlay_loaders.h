#pragma once

// The clip art, script logo and emblem laid over the main window's photo.

// Reloads the clip-art pane for YearCode and places it (it stays as shown or hidden).
void LoadClipArt();
// Load, place, bring to the front and show the script logo or the emblem.
void LoadScript();
void LoadEmblem();
