#pragma once

// Registers every window that the lower layers know only by its interface: the main
// window as MainView and the viewers' windows. Each program calls it once from main(),
// before it opens a window.
void registerWindows();
