#pragma once

#include "platform/file_service.h"

#include <QString>

class QWidget;

namespace vxp {
class SSCommand;
class SSPanel;
} // namespace vxp

// The screen saver's play list: the photos in the program folder's "\ssVexoras\" folder,
// and the small always-on-top window that adds the photo on screen to it or takes it out.

// The play-list window as the content library sees it. The viewer registers its factory;
// referring to it loads it (hidden) and runs its load step.
class SaverPhotoView
{
public:
    // Asked for from the window registry by this interface only (content/windows.h).
    using WindowInterface = SaverPhotoView;

    virtual ~SaverPhotoView() = default;
    virtual QWidget *form() = 0;
    virtual void Form_Load() = 0;
    // Run when the window is unloaded.
    virtual void prepareUnload() = 0;

    vxp::SSPanel *ProgressGuage = nullptr;
    vxp::SSCommand *SSCommand7 = nullptr; // Add this photo to list
    vxp::SSCommand *SSCommand8 = nullptr; // Remove this photo from list
    vxp::SSCommand *SSCommand2 = nullptr; // Remove all photos from the list
};

// The play-list entry of the photo on screen: before any selection the program's own
// picture graphics\ClassicVexoras.jpg, else the photo's file name.
struct SaverEntry
{
    QString name;
    QString source; // the file the entry is copied from
    QString path; // the entry in the play-list folder
};

namespace vxc {

SaverEntry CurrentSaverEntry();

// The play-list folder, program folder + "\ssVexoras\".
QString SaverListFolder();

// Whether the entry's file is in the play list (the entry's name is one name, never a
// pattern).
bool InSaverList(const QString &entryPath);

// Copies the entry into the play list, setting the fill of gauge as it goes. A failure is
// reported (with the platform's error text, or why the play list may not be written); false
// then.
bool AddToSaverList(const SaverEntry &entry, vxp::SSPanel *gauge);

// Deletes the play list's files that match pattern ("*.jpg" for all), with the rules of
// every removal of the program's copies: never a file of the content disc, never through a
// link. A refused removal counts each matching file as one that stayed.
vxp::DeleteReport RemoveFromSaverList(const QString &pattern);
// The same for the one file of that name (an entry's name: "*" and "?" in it are
// characters like any other).
vxp::DeleteReport RemoveSaverEntry(const QString &name);

} // namespace vxc

// Sets the window's Add and Remove buttons for the photo on screen (loading the window,
// hidden, when it is not loaded). TargetFile holds the entry's path afterwards.
void UpdateSaverPhotoButtons();

namespace vxc {

// Enables Add and disables Remove when the entry is missing from the list, and the other
// way round when it is there.
void SetSaverButtonsFor(const QString &entryPath);

// Takes the window out of the top-most band and unloads it, when it is loaded.
void CloseSaverPhotoList();

} // namespace vxc
