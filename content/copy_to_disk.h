#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QWidget;

namespace vxp {
class SSCommand;
class SSPanel;
} // namespace vxp

// Copying the disc's photos and movies into the program folder, with the copy panel's two
// gauges, and copying single files with a gauge of the caller's.

// The copy panel pnlProgress of the main window, as the copy jobs drive it.
class CopyPanelView
{
public:
    virtual ~CopyPanelView() = default;
    // The panel itself (shown, hidden and placed by the jobs).
    virtual QWidget *panel() = 0;

    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    vxp::SSPanel *ProgressGuage = nullptr;
    vxp::SSPanel *ProgressGuage2 = nullptr;
    vxp::SSCommand *cmdCopy = nullptr;
    vxp::SSCommand *cmdCancel = nullptr;
};

// Tells whoever waits for a copy job that it has ended (CopyBusy went back to False).
class CopyJobEvents : public QObject
{
    Q_OBJECT
public:
    static CopyJobEvents &instance();

signals:
    void ended();
};

// Prepares and shows the copy panel for the job kind in CopyPhotos, or refuses the job
// when the target's file system has too little free space.
void PrepareCopyPanel();

// Creates the target folder; when that fails, asks whether to copy again and sets
// CopyDeclined unless the answer is OK.
void CreateCopyFolder(const QString &dir);

// Copy every photo or movie of the disc into the program folder. Each returns the number
// of files that could not be copied; a job with failures ends with one message that says
// how many failed and why the first one did, a job without any with the success notice.
int CopyPhotosToDisk();
int CopyMoviesToDisk();

// Copies SourceFile to TargetFile in 25,000-byte chunks, driving the panel's file box and
// gauges. The copy is written beside the target and put in its place only when complete,
// so a failure leaves no partial file and an earlier copy untouched. A source that is the
// target itself is left in place. False with the platform's error text on failure.
bool CopyFileInChunks(QString *error);

// Copies src to dst in 1,000-byte chunks, setting the fill of gauge after each chunk, in
// the same safe way. A failure is reported with the platform's error text; false then.
bool CopyFileWithGauge(const QString &src, const QString &dst, vxp::SSPanel *gauge);

// Copies a whole file in the same safe way, replacing the target; false with the
// platform's error text.
bool CopyWholeFile(const QString &src, const QString &dst, QString *error);

// Deletes every file of folder (a path ending in a backslash) that matches the pattern,
// going on past failures: how many matched, how many stayed, and which stayed first and why.
struct DeleteTally
{
    int matched = 0;
    int failed = 0;
    QString firstFailure;
};
DeleteTally DeleteMatchingFiles(const QString &folder, const QString &pattern);

// Lists DiscRoot\movies\*.avi into MovieFiles and MovieCount (upper-case names).
void BuildMovieList();

// The free space of the file system that holds folder, in the classic kilobytes (whole
// groups of 1,024 clusters times the cluster size). When the platform cannot tell,
// "Internal GetDisk error!" is shown and freeKB is 0; false then.
bool GetDiskSpaceKB(int64_t &freeKB, const QString &folder);

// The text without its last character.
QString DropLastChar(const QString &text);

// Whether a copy job (photos or movies) is running right now.
bool CopyJobRunning();
// How many photo jobs have ended with every file copied since the program started.
int CompletedPhotoJobs();

// Ends the job as far as its waiters are concerned: CopyBusy = False, and they hear of it.
void EndCopyJob();
