#include "content/copy_to_disk.h"

#include "content/app.h"
#include "content/copy_yield.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "platform/controls.h"
#include "platform/disk_space.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

constexpr qint64 JobChunk = 25000;
constexpr qint64 SingleChunk = 1000;
constexpr double PhotoGaugeTotal = 42000000;
constexpr double MovieGaugeTotal = 432000000;

bool g_jobRunning = false;
bool g_stopRequested = false;
// The file the copy panel's file box is to name at its next frame; null when the box names
// it already.
QString g_fileBoxText;

// The copy panel of the main window.
CopyPanelView &panel()
{
    return *Main().copyPanel;
}

// Sets a gauge's fill (a fraction rounds to the nearest whole number, a half to the even
// one) and, where asked, its caption to the fill as the gauge holds it.
void setGauge(vxp::SSPanel *gauge, double percent, bool caption)
{
    const double rounded = std::nearbyint(qBound(-1.0e9, percent, 1.0e9));
    gauge->setFloodPercent(static_cast<int>(rounded));
    // A caption is fitted to the gauge whenever it is set: only a new one is.
    if (caption) {
        const QString text = QString::number(gauge->FloodPercent());
        if (gauge->Caption() != text)
            gauge->setCaption(text);
    }
}

// x with its digits grouped in threes ("###,###,###"); 0 as "0", so that a full disk
// shows a number.
QString groupedNumber(qint64 value)
{
    return QLocale().toString(value);
}

// The program's folder of a job's copies.
QString programPath(const QString &folder)
{
    return vxp::programFolder() + folder;
}

// Tells the user why a copy may not go into folder; nothing has been written.
void refuseCopy(vxp::FolderRefusal why, const QString &folder)
{
    SharedState &s = S();
    s.MessageText = RefusalMessage(
        why, folder, s.CopyPhotos ? QStringLiteral("photos") : QStringLiteral("movies"), true);
    vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbExclamation, AppTitle);
}

// Deletes the files that matches accepts from folder; see RemoveProgramCopies.
vxp::DeleteReport removeFrom(const QString &folder,
                             const std::function<bool(const QString &)> &matches)
{
    const vxp::OwnedFolder dir(folder, ProtectedTrees(folder));
    if (!dir.isOpen())
        return dir.deleteFiles(matches);
    // Copies that are partly gone are no longer whole: the mark goes only when all went.
    const bool marked = dir.markIncomplete();
    const vxp::DeleteReport report = dir.deleteFiles(matches);
    if (marked && report.failed == 0)
        dir.clearIncomplete();
    return report;
}

// A copy in chunks, in session's folders when one is given.
vxp::CopyOutcome copyFile(vxp::CopySession *session, const QString &source, const QString &target,
                          qint64 chunkSize, const vxp::ChunkDone &done, QString *error)
{
    return session ? session->copy(source, target, chunkSize, done, error)
                   : vxp::copyInChunks(source, target, chunkSize, done, error);
}

// The controls of the copy panel that show how a job goes: the only ones a job repaints.
QList<QWidget *> progressControls()
{
    CopyPanelView &p = panel();
    return {p.Text1, p.ProgressGuage, p.ProgressGuage2};
}

// Names the file in hand in the copy panel's file box. The box is laid out anew for every
// text it takes, so a job gives it the name only when it paints: at a frame, and at the end.
void showFileBox()
{
    if (g_fileBoxText.isNull())
        return;
    QLineEdit *box = panel().Text1;
    if (box->text() != g_fileBoxText)
        box->setText(g_fileBoxText);
    g_fileBoxText = QString();
}

// Lets the copy panel and its progress controls repaint at once again, the file box naming
// the file in hand.
void showProgress()
{
    showFileBox();
    panel().panel()->setUpdatesEnabled(true);
    for (QWidget *control : progressControls())
        control->setUpdatesEnabled(true);
}

// The state of a running job, restored however the job ends.
class JobGuard
{
public:
    JobGuard() { g_jobRunning = true; }
    ~JobGuard()
    {
        g_jobRunning = false;
        vxp::setBusyPointer(false);
        if (vxc::IsMainLoaded()) {
            showProgress();
            Main().form()->setEnabled(true);
        }
    }
};

// A job's tally: how many files failed and why the first did.
struct JobTally
{
    int failed = 0;
    QString firstFile;
    QString firstReason;

    void add(const QString &file, const QString &reason)
    {
        if (failed++ == 0) {
            firstFile = file;
            firstReason = reason;
        }
    }
};

// The end of a job: the overall gauge full, then the success notice or one message about
// the files that failed.
void finishJob(const JobTally &tally, int total, const QString &successText)
{
    SharedState &s = S();
    showProgress();
    setGauge(panel().ProgressGuage2, 100, true);
    vxp::setBusyPointer(false);
    if (tally.failed == 0) {
        s.MessageText = successText + CRLF;
        s.MessageResult = QString::number(
            vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbExclamation, CatalogueTitle));
    } else {
        s.MessageText
            = QStringLiteral("%1 of %2 files could not be copied.").arg(tally.failed).arg(total)
            + CRLF + CRLF + QStringLiteral("The first was ") + tally.firstFile + QLatin1Char(':')
            + CRLF + tally.firstReason + CRLF;
        s.MessageResult = QString::number(
            vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbCritical, CatalogueTitle));
    }
}

// Copies the named files from the disc's folder into the program's. The copies count as
// whole only when every file arrived: the folder is marked incomplete before the first
// file, and the mark goes after the last only when none failed. A stopped job ends without a
// message. The number of files that failed (all that were left when the job was stopped).
int copyAll(const QStringList &names, const QString &folder, const QString &successText)
{
    SharedState &s = S();
    JobTally tally;
    const QString target = programPath(folder);
    // The folder checked is the folder written: the job's copies go into the same open folder.
    const vxp::OwnedFolder dir(target, ProtectedTrees(target));
    g_stopRequested = false;
    {
        vxp::CopySession session(target, s.DiscRoot + folder);
        // The path may name another folder since the check (a link put in its place).
        const vxp::FolderRefusal refusal = session.refusalIn(dir);
        if (refusal != vxp::FolderRefusal::None) {
            showProgress();
            vxp::setBusyPointer(false);
            refuseCopy(refusal, target);
            return int(names.size());
        }
        dir.markIncomplete();
        dir.removeLeftovers();
        for (const QString &name : names) {
            if (g_stopRequested) {
                tally.add(s.DiscRoot + folder + name, QString());
                continue;
            }
            s.TargetFile = target + name;
            s.SourceFile = s.DiscRoot + folder + name;
            const QString source = s.SourceFile;
            QString error;
            if (!CopyFileInChunks(&error, &session))
                tally.add(source, error);
        }
    }
    if (tally.failed == 0)
        dir.clearIncomplete();
    if (!g_stopRequested)
        finishJob(tally, int(names.size()), successText);
    return tally.failed;
}

} // namespace

CopyJobEvents &CopyJobEvents::instance()
{
    static CopyJobEvents events;
    return events;
}

void EndCopyJob()
{
    S().CopyBusy = false;
    emit CopyJobEvents::instance().ended();
}

bool CopyJobRunning()
{
    return g_jobRunning;
}

void StopCopyJob()
{
    if (g_jobRunning)
        g_stopRequested = true;
}

QString DropLastChar(const QString &text)
{
    return text.left(text.size() - 1);
}

bool GetDiskSpaceKB(double &freeKB, const QString &folder)
{
    freeKB = 0;
    vxp::DiskFreeSpace space;
    const QString measured = folder.endsWith(QLatin1Char('\\')) ? DropLastChar(folder) : folder;
    if (!vxp::getDiskFreeSpace(measured, &space)) {
        vxp::msgBox(QStringLiteral("Internal GetDisk error!"), vxp::vbOKOnly, AppTitle);
        return false;
    }
    // Every free cluster counts: whole groups of 1,024 would turn a few megabytes into
    // nothing.
    freeKB = double(space.freeClusters) * double(space.sectorsPerCluster)
        * double(space.bytesPerSector) / 1000.0;
    return true;
}

void PrepareCopyPanel()
{
    SharedState &s = S();
    const int64_t required = s.CopyPhotos ? 38000000 : 470000000;
    const QString target = programPath(s.CopyPhotos ? PhotoFolder : MovieFolder);
    double freeKB = 0;
    GetDiskSpaceKB(freeKB, target);
    const int64_t free = std::llround(freeKB * 1000);
    if (free < required) {
        s.MessageText = QStringLiteral("Not enough available hard disk space to copy photos.")
            + CRLF + CRLF + QStringLiteral("Free some up and try again.") + CRLF + CRLF
            + QStringLiteral("You have:  ") + groupedNumber(free) + QStringLiteral(" bytes") + CRLF
            + CRLF + QStringLiteral("You need:   ") + groupedNumber(required - free)
            + QStringLiteral(" bytes more") + CRLF + CRLF + QStringLiteral("For a total of:   ")
            + groupedNumber(required) + QStringLiteral(" bytes free.") + CRLF;
        emit CopyJobEvents::instance().refused();
        s.MessageResult = QString::number(
            vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbCritical, CatalogueTitle));
        EndCopyJob();
        return;
    }
    for (vxp::SSPanel *gauge : {panel().ProgressGuage, panel().ProgressGuage2})
        setGauge(gauge, 0, true);
    emit CopyJobEvents::instance().prepared(s.CopyPhotos);
}

void CreateCopyFolder(const QString &dir)
{
    SharedState &s = S();
    // Copies go only into real folders of the program folder, never into the disc's tree:
    // refused before anything is made or asked.
    const vxp::OwnedFolder target(dir, ProtectedTrees(dir));
    if (target.refusal() == vxp::FolderRefusal::Protected) {
        refuseCopy(target.refusal(), dir);
        s.CopyDeclined = true;
        return;
    }
    QString error;
    switch (vxp::createFolder(dir, &error)) {
    case vxp::FolderCreation::Created:
        return;
    case vxp::FolderCreation::Exists:
        if (target.refusal() != vxp::FolderRefusal::None) {
            refuseCopy(target.refusal(), dir);
            s.CopyDeclined = true;
            return;
        }
        s.MsgAnswer = vxp::msgBox(QStringLiteral("These files have already been copied") + CRLF
                                      + QStringLiteral("to your hard drive.") + CRLF + CRLF
                                      + QStringLiteral("Would you like to copy them again?"),
                                  vxp::vbOKCancel | vxp::vbQuestion, AppTitle);
        if (s.MsgAnswer != vxp::vbOK)
            s.CopyDeclined = true;
        return;
    case vxp::FolderCreation::Failed:
        s.MessageText = QStringLiteral("The folder ") + vxp::nativePath(dir)
            + QStringLiteral(" cannot be made:") + CRLF + error;
        vxp::msgBox(s.MessageText, vxp::vbOKOnly, AppTitle);
        s.CopyDeclined = true;
        return;
    }
}

int CopyPhotosToDisk()
{
    SharedState &s = S();
    JobGuard guard;
    vxp::setBusyPointer(true);
    s.CopyBytesLeft = PhotoGaugeTotal;
    Main().form()->setEnabled(false);

    s.PhotoRoot = s.DiscRoot;
    BuildPhotoList();
    QStringList names;
    for (s.LoopIndex = 1; s.LoopIndex <= s.PhotoCount; ++s.LoopIndex) {
        const QString &entry = s.PhotoFiles.at(s.LoopIndex);
        names.append(entry.mid(vxc::PhotoDirPosIn(entry) + 8));
    }
    return copyAll(names, PhotoFolder, QStringLiteral("Photos successfully copied!"));
}

int CopyMoviesToDisk()
{
    SharedState &s = S();
    JobGuard guard;
    vxp::setBusyPointer(true);
    s.CopyBytesLeft = MovieGaugeTotal;
    Main().form()->setEnabled(false);

    BuildMovieList();
    const QStringList names = s.MovieFiles.mid(1, s.MovieCount);
    return copyAll(names, MovieFolder, QStringLiteral("Movies successfully copied!"));
}

void BuildMovieList()
{
    SharedState &s = S();
    s.ErrorCode = QStringLiteral("ER055");
    for (;;) {
        bool ok = true;
        vxp::DirListing listing;
        QStringList files {QString()};
        QString name = listing.first(s.DiscRoot + MovieFolder + QStringLiteral("*.avi"), &ok);
        if (!ok) {
            // Retry lists again; Cancel ends the program.
            ShowErrorMessage(ErrorPending::Yes);
            continue;
        }
        while (!name.isEmpty()) {
            files.append(name.toUpper());
            name = listing.next();
        }
        files.append(QString());
        s.MovieCount = static_cast<int16_t>(qMin<qsizetype>(files.size() - 2, INT16_MAX));
        s.MovieFiles = files;
        return;
    }
}

bool CopyFileInChunks(QString *error, vxp::CopySession *session)
{
    SharedState &s = S();
    CopyPanelView &p = panel();
    // The paths of the file in hand: a copy made from the event loop while this one yields
    // (the play list's Add) sets the shared ones to its own.
    const QString source = s.SourceFile;
    const QString target = s.TargetFile;
    const double total = s.CopyPhotos ? PhotoGaugeTotal : MovieGaugeTotal;
    vxc::CopyYield pacer(progressControls(), p.lastFrame, !g_jobRunning, showFileBox);
    const auto chunkDone = [&](qint64 i, qint64 length) {
        g_fileBoxText = source;
        setGauge(p.ProgressGuage, double(JobChunk) * double(i) / double(length) * 100, true);
        s.CopyBytesLeft -= JobChunk;
        setGauge(p.ProgressGuage2, 100 - s.CopyBytesLeft / total * 100, true);
        pacer.yield();
        return !g_stopRequested;
    };
    const vxp::CopyOutcome outcome = copyFile(session, source, target, JobChunk, chunkDone, error);
    if (!g_jobRunning)
        showFileBox();
    const bool copied
        = outcome == vxp::CopyOutcome::Copied || outcome == vxp::CopyOutcome::SameFile;
    if (copied)
        setGauge(p.ProgressGuage, 100, true);
    // A job lets the event loop in after every file too, whole chunks or none: a request to
    // close the window, and the window system's questions, wait for one file at most.
    if (g_jobRunning)
        pacer.yield();
    return copied;
}

bool CopyFileWithGauge(const QString &src, const QString &dst, vxp::SSPanel *gauge,
                       vxp::CopySession *session)
{
    // The gauge's frames are counted from this copy's start: a job running meanwhile keeps
    // its panel's own.
    QElapsedTimer lastFrame;
    vxc::CopyYield pacer({gauge}, lastFrame, true);
    const auto chunkDone = [&](qint64 i, qint64 length) {
        setGauge(gauge, double(SingleChunk) * double(i) / double(length) * 100, false);
        pacer.yield();
        return true;
    };
    QString error;
    if (copyFile(session, src, dst, SingleChunk, chunkDone, &error) == vxp::CopyOutcome::Failed) {
        vxp::msgBox(error, vxp::vbOKOnly, AppTitle);
        return false;
    }
    return true;
}

bool CopyWholeFile(const QString &src, const QString &dst, QString *error)
{
    return vxp::copyInChunks(src, dst, 0, nullptr, error) != vxp::CopyOutcome::Failed;
}

QStringList ProtectedTrees(const QString &folder)
{
    const QString disc = S().DiscRoot;
    if (disc.isEmpty())
        return {};
    const QString list = programPath(SaverFolder);
    const QString local = QFileInfo(vxp::localPath(disc)).canonicalFilePath();
    const bool discIsProgramFolder
        = !local.isEmpty() && local == QFileInfo(vxp::programFolder()).canonicalFilePath();
    if (discIsProgramFolder && folder.compare(list, Qt::CaseInsensitive) == 0)
        return {};
    return {disc};
}

QString RefusalMessage(vxp::FolderRefusal why, const QString &folder, const QString &what,
                       bool copying)
{
    const QString path = vxp::nativePath(folder);
    QString reason;
    if (why == vxp::FolderRefusal::Link) {
        reason = QStringLiteral("The folder ") + path
            + QStringLiteral(" is a link to another folder. The program ")
            + (copying ? QStringLiteral("copies ") + what + QStringLiteral(" only into")
                       : QStringLiteral("removes ") + what + QStringLiteral(" only from"))
            + QStringLiteral(" its own folders, never through a link.");
    } else if (copying) {
        reason = QStringLiteral("The folder ") + path
            + QStringLiteral(" is part of the content disc: nothing is ever written there.");
    } else {
        reason = QStringLiteral("The ") + what + QStringLiteral(" in ") + path
            + QStringLiteral(" are the content disc's own: they are the only copy.");
    }
    return reason + CRLF + CRLF
        + (copying ? QStringLiteral("Nothing has been copied.")
                   : QStringLiteral("Nothing has been removed."));
}

vxp::DeleteReport RemoveProgramCopies(const QString &folder, const QString &pattern)
{
    return removeFrom(
        folder, [&pattern](const QString &name) { return vxp::wildcardMatch(pattern, name); });
}

vxp::DeleteReport RemoveProgramCopy(const QString &folder, const QString &name)
{
    return removeFrom(folder, [&name](const QString &entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool HardDiskCopyComplete(bool photos)
{
    const QString folder = programPath(photos ? PhotoFolder : MovieFolder);
    return !vxp::isCopyIncomplete(folder)
        && !vxp::firstFileName(folder
                               + (photos ? QStringLiteral("*.jpg") : QStringLiteral("*.avi")))
                .isEmpty();
}
