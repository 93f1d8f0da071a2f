/*
 * Keeps the screen saver's play list as copies of photo files in a folder under the program
 * folder, and keeps the play-list window's Add and Remove buttons in step with it.
 * CurrentSaverEntry maps the photo on screen to a name, a source file and a path in that folder.
 * InSaverList tests that path. UpdateSaverPhotoButtons stores the path in TargetFile and sets the
 * buttons through SetSaverButtonsFor. Adding copies through a session checked against the folder,
 * and a refused removal falls back to counting the files that are still there.
 */
#include "content/saver_list.h"

#include "content/app.h"
#include "content/copy_to_disk.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "content/windows.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/window_on_top.h"

#include <QFileInfo>

QString vxc::SaverListFolder()
{
    return vxp::programFolder() + SaverFolder;
}

SaverEntry vxc::CurrentSaverEntry()
{
    SharedState &s = S();
    SaverEntry entry;
    if (vxc::NothingShown()) {
        entry.name = QStringLiteral("ClassicVexoras.jpg");
        entry.source = vxp::programFolder() + QStringLiteral("\\graphics\\") + entry.name;
    } else {
        // The photo folder's position is the entry's own: the shared PhotoDirPos belongs to
        // the photo list and the slide show.
        const int dirPos = vxc::PhotoDirPosIn(s.CurrentPhotoPath);
        // Without a folder position the name is empty, so the path ends in the folder's separator,
        // which InSaverList always reports as not listed.
        entry.name = dirPos > 0 ? s.CurrentPhotoPath.mid(dirPos + 8) : QString();
        entry.source = s.CurrentPhotoPath;
    }
    entry.path = vxc::SaverListFolder() + entry.name;
    return entry;
}

bool vxc::InSaverList(const QString &entryPath)
{
    // An entry without a name (no photo has been shown) is never in the list.
    if (entryPath.endsWith(QLatin1Char('\\')))
        return false;
    // A path that gives no local path counts as not listed.
    const QString local = vxp::localPath(entryPath);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

bool vxc::AddToSaverList(const SaverEntry &entry, vxp::SSPanel *gauge)
{
    const QString folder = vxc::SaverListFolder();
    const vxp::OwnedFolder list(folder, ProtectedTrees(folder));
    // The copy goes into the folder checked: a link put in its place since is refused.
    vxp::CopySession session(folder);
    const vxp::FolderRefusal refusal = session.refusalIn(list);
    // A refused folder is reported and nothing is copied.
    if (refusal != vxp::FolderRefusal::None) {
        vxp::msgBox(RefusalMessage(refusal, folder, QStringLiteral("photos"), true),
                    vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
        return false;
    }
    return CopyFileWithGauge(entry.source, entry.path, gauge, &session);
}

vxp::DeleteReport vxc::RemoveFromSaverList(const QString &pattern)
{
    vxp::DeleteReport report = RemoveProgramCopies(vxc::SaverListFolder(), pattern);
    // A refused removal deleted nothing, so every file matching the pattern is counted as matched
    // and failed: three matching photos give matched 3 and failed 3.
    if (report.refused != vxp::FolderRefusal::None)
        report.matched = report.failed
            = int(vxp::listFiles(vxc::SaverListFolder() + pattern).size());
    return report;
}

vxp::DeleteReport vxc::RemoveSaverEntry(const QString &name)
{
    vxp::DeleteReport report = RemoveProgramCopy(vxc::SaverListFolder(), name);
    if (report.refused != vxp::FolderRefusal::None)
        report.matched = report.failed = vxc::InSaverList(vxc::SaverListFolder() + name) ? 1 : 0;
    return report;
}

void vxc::SetSaverButtonsFor(const QString &entryPath)
{
    // get loads the window, hidden and with its load step run, when it is not loaded yet.
    SaverPhotoView &w = Windows::get<SaverPhotoView>();
    const bool listed = vxc::InSaverList(entryPath);
    w.SSCommand7->setEnabled(!listed);
    w.SSCommand8->setEnabled(listed);
}

void UpdateSaverPhotoButtons()
{
    SharedState &s = S();
    s.TargetFile = vxc::CurrentSaverEntry().path;
    vxc::SetSaverButtonsFor(s.TargetFile);
}

void vxc::CloseSaverPhotoList()
{
    // ifLoaded never loads the window, so closing one that is not open does nothing; it leaves the
    // top-most band before it is unloaded.
    if (SaverPhotoView *list = Windows::ifLoaded<SaverPhotoView>()) {
        vxp::SetWindowTopMost(list->form(), false);
        Windows::unload<SaverPhotoView>();
    }
}
