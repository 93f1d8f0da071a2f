#pragma once

#include <QtGlobal>

// The desktop's taskbar. On X11 the panels and docks of the desktop are the windows whose
// _NET_WM_WINDOW_TYPE is _NET_WM_WINDOW_TYPE_DOCK; together they stand for the taskbar.
// Where there is no X11 connection (the offscreen platform, Wayland) there is no taskbar
// and both calls do nothing.
namespace vxp {

using TaskbarHandle = quint32;

// Looks the dock windows up anew and returns the X11 id of the first one as the handle of
// the taskbar, 0 when there is none.
TaskbarHandle findTaskbarWindow();

// Hides (show false) or shows again (show true) the taskbar that the handle stands for:
// hiding unmaps every dock window that is currently mapped and remembers it; showing maps
// again only the windows that this program hid. A handle of 0 does nothing. Returns true
// when a window was hidden or shown. Whenever the program ends through EndProgram, the
// windows that it hid are shown again.
bool showTaskbarWindow(TaskbarHandle handle, bool show);

} // namespace vxp
