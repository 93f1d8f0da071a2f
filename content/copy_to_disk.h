#pragma once

#include "platform/file_service.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace vxp {
class SSPanel;
} // namespace vxp

// Copying the disc's photos and movies into the program folder, with the copy panel's two
// gauges, and copying single files with a gauge of the caller's.

// The copy panel pnlProgress of the main window, as the copy jobs drive it. The panel
// sets its own captions and place when it hears that a job has been prepared.
class CopyPanelView
{
public:
    virtual ~CopyPanelView() = default;
    // The panel itself; while a job runs, its file box and gauges repaint once per frame.
    virtual QWidget *panel() = 0;

    QLineEdit *Text1 = nullptr;
    vxp::SSPanel *ProgressGuage = nullptr;
    vxp::SSPanel *ProgressGuage2 = nullptr;
    // When the file box and gauges were last let paint: the frames of a job run on from one
    // file to the next.
    QElapsedTimer lastFrame;
};

// Tells the copy panel and whoever waits for a copy job how the job goes.
class CopyJobEvents : public QObject
{
    Q_OBJECT
public:
    static CopyJobEvents &instance();

signals:
    // The space check passed: the panel opens for photos (true) or movies (false).
    void prepared(bool photos);
    // The job was refused for lack of space: no job may start until a check passes.
    void refused();
    // The job has ended (CopyBusy went back to False).
    void ended();
};

// Prepares the copy panel for the job kind in CopyPhotos (the panel shows itself), or
// refuses the job when the target's file system has too little free space.
void PrepareCopyPanel();

// Creates the target folder. When the folder exists, asks whether to copy again and sets
// CopyDeclined unless the answer is OK; when it cannot be made, or copies may not go there
// (a link, or a folder of the content disc), says why and sets CopyDeclined.
void CreateCopyFolder(const QString &dir);

// Copy every photo or movie of the disc into the program folder. Each returns the number
// of files that could not be copied; a job with failures ends with one message that says
// how many failed and why the first one did, a job without any with the success notice.
int CopyPhotosToDisk();
int CopyMoviesToDisk();

// Copies SourceFile to TargetFile in 25,000-byte chunks, driving the panel's file box and
// gauges. The target takes its name only when complete, so a failure leaves no partial
// file and an earlier copy untouched; a source that is the target itself is left in
// place. False with the platform's error text on failure, or when the job was stopped.
// A job hands in its session, whose folders the copy then works in; without one, the copy
// looks its folders up for itself.
bool CopyFileInChunks(QString *error, vxp::CopySession *session = nullptr);

// Copies src to dst in 1,000-byte chunks, setting the fill of gauge after each chunk, in
// the same safe way, in session's folder when one is given. A failure is reported with the
// platform's error text; false then.
bool CopyFileWithGauge(const QString &src, const QString &dst, vxp::SSPanel *gauge,
                       vxp::CopySession *session = nullptr);

// Copies a whole file in the same safe way, replacing the target; false with the
// platform's error text.
bool CopyWholeFile(const QString &src, const QString &dst, QString *error);

// The trees that no copy writes into and no removal deletes from, for work in folder (one
// of the program's own folders): the content disc's, whole, links followed. The play list is
// the program's own even where the content root is the program folder.
QStringList ProtectedTrees(const QString &folder);

// Says why nothing was copied into (copying) or removed from folder: a link, or a folder of
// the content disc. what names the files ("photos", "movies").
QString RefusalMessage(vxp::FolderRefusal why, const QString &folder, const QString &what,
                       bool copying);

// Deletes the files matching pattern from folder, one of the program's own folders of
// copies (photos, movies, play list), with the leftovers of unfinished copies; the folder
// counts as incomplete until every file has gone. Never a file that the content disc
// holds, nor through a link: when the folder is a link or lies in the disc's tree, nothing
// is deleted and the report says why it was refused.
vxp::DeleteReport RemoveProgramCopies(const QString &folder, const QString &pattern);
// The same for the one file of that name (matched without regard to case; "*" and "?" are
// characters like any other).
vxp::DeleteReport RemoveProgramCopy(const QString &folder, const QString &name);

// Whether the program folder holds a whole copy of the photos (true) or of the movies:
// copies that no job or removal left unfinished (a job marks the folder incomplete before
// its first file and clears the mark only when every file arrived). Only then do the
// copies take the place of the disc's.
bool HardDiskCopyComplete(bool photos);

// Lists DiscRoot\movies\*.avi into MovieFiles and MovieCount (upper-case names).
void BuildMovieList();

// The free space of the file system that holds folder, in kilobytes of 1,000 bytes, to the
// byte (free clusters times the cluster size). When the platform cannot tell,
// "Internal GetDisk error!" is shown and freeKB is 0; false then.
bool GetDiskSpaceKB(double &freeKB, const QString &folder);

// The text without its last character.
QString DropLastChar(const QString &text);

// Whether a copy job (photos or movies) is running right now.
bool CopyJobRunning();
// Stops the running job after the chunk in hand: the file in hand is not written, no
// message follows, and the copies do not count as whole.
void StopCopyJob();

// Ends the job as far as its waiters are concerned: CopyBusy = False, and they hear of it.
void EndCopyJob();
