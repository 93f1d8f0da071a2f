#pragma once

// Copying the content of the active control to the system clipboard, after asking. The
// overlay panes call it from their mouse-down handlers with MouseButton set to "2" for a
// press of the right button; in any other state it does nothing.
void CopyImageToClipboard();
