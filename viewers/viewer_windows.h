#pragma once

// Registers the viewer windows that the content library knows only by their interface
// (the play-list window as SaverPhotoView). A program that uses the viewers without the
// main window calls it once from main(); registerWindows() of main/ calls it too.
void registerViewerWindows();
