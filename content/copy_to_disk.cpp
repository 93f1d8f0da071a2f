#include "content/copy_to_disk.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "content/main_view.h"
#include "content/photo_list.h"
#include "platform/controls.h"
#include "platform/disk_space.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScreen>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 JobChunk = 25000;
constexpr qint64 SingleChunk = 1000;
constexpr double PhotoGaugeTotal = 42000000;
constexpr double MovieGaugeTotal = 432000000;

bool g_jobRunning = false;
int g_completedPhotoJobs = 0;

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
    if (caption)
        gauge->setCaption(QString::number(gauge->FloodPercent()));
}

// x with its digits grouped in threes ("###,###,###"): nothing for 0.
QString groupedNumber(qint64 value)
{
    if (value == 0)
        return QString();
    return QLocale().toString(value);
}

// The program's pieces of a job: the folder under the program folder and on the disc.
QString programPath(const QString &folder)
{
    return vxp::programFolder() + folder;
}

// While a job runs, the names in its target folder by case-folded name: the folder is
// listed once for the job instead of once for each file (every copy changes it).
struct JobTarget
{
    QString folder; // local path; empty outside a job
    QHash<QString, QString> names;
};

JobTarget &jobTarget()
{
    static JobTarget target;
    return target;
}

// The local path of a target file, matched without regard to case.
QString targetPath(const QString &contentPath)
{
    const JobTarget &job = jobTarget();
    if (job.folder.isEmpty())
        return vxp::localPath(contentPath);
    const QString name = contentPath.mid(contentPath.lastIndexOf(QLatin1Char('\\')) + 1);
    return job.folder + QLatin1Char('/') + job.names.value(name.toCaseFolded(), name);
}

// Lists the job's target folder for targetPath, until the job ends.
class JobTargetScope
{
public:
    explicit JobTargetScope(const QString &contentFolder)
    {
        JobTarget &job = jobTarget();
        job.folder = vxp::localPath(contentFolder);
        const QStringList entries
            = QDir(job.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &entry : entries)
            job.names.insert(entry.toCaseFolded(), entry);
    }
    ~JobTargetScope()
    {
        jobTarget().folder.clear();
        jobTarget().names.clear();
    }
};

// Writes a file beside its target and puts it in place once it is complete. The bytes go
// from file to file in the kernel where the file systems allow it, else through a buffer.
class SafeCopy
{
public:
    SafeCopy(const QString &source, const QString &target)
        : m_sourcePath(vxp::localPath(source))
        , m_targetPath(targetPath(target))
    {
    }
    ~SafeCopy()
    {
        if (!m_tempPath.isEmpty())
            QFile::remove(m_tempPath);
    }

    // The source is the target itself (the content is already in the program folder).
    bool sameFile() const
    {
        struct stat a
        {
        };
        struct stat b
        {
        };
        return !m_sourcePath.isEmpty() && !m_targetPath.isEmpty()
            && ::stat(QFile::encodeName(m_sourcePath).constData(), &a) == 0
            && ::stat(QFile::encodeName(m_targetPath).constData(), &b) == 0 && a.st_dev == b.st_dev
            && a.st_ino == b.st_ino;
    }

    bool open(QString *error)
    {
        if (m_sourcePath.isEmpty() || m_targetPath.isEmpty()) {
            *error = QStringLiteral("Path not found");
            return false;
        }
        m_in.setFileName(m_sourcePath);
        if (!m_in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            *error = m_in.errorString();
            return false;
        }
        const QFileInfo target(m_targetPath);
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_tempPath = target.path() + QStringLiteral("/.") + target.fileName()
                + QStringLiteral(".part%1").arg(attempt ? QString::number(attempt) : QString());
            m_out.setFileName(m_tempPath);
            if (m_out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                return true;
            if (m_out.error() != QFileDevice::OpenError || !QFileInfo::exists(m_tempPath))
                break;
        }
        *error = m_out.errorString();
        m_tempPath.clear();
        return false;
    }

    qint64 length() const { return m_in.size(); }

    // Copies the next count bytes of the source (all that is left when count is negative).
    bool copy(qint64 count, QString *error)
    {
        if (count < 0)
            count = m_in.size() - m_done;
        while (count > 0) {
            const qint64 moved = m_kernelCopy ? kernelCopy(count) : bufferCopy(count);
            if (moved < 0 && m_kernelCopy && kernelCopyUnsupported(errno)) {
                m_kernelCopy = false;
                continue;
            }
            if (moved <= 0) {
                *error = moved < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                   : QStringLiteral("Input past end of file");
                return false;
            }
            count -= moved;
            m_done += moved;
        }
        return true;
    }

    // Closes both files and puts the copy in the target's place.
    bool commit(QString *error)
    {
        m_out.close();
        if (m_out.error() != QFileDevice::NoError) {
            *error = m_out.errorString();
            return false;
        }
        QFile::setPermissions(m_tempPath, m_in.permissions());
        if (std::rename(QFile::encodeName(m_tempPath).constData(),
                        QFile::encodeName(m_targetPath).constData())
            != 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_tempPath.clear();
        m_in.close();
        return true;
    }

private:
    static bool kernelCopyUnsupported(int code)
    {
        return code == EXDEV || code == ENOSYS || code == EINVAL || code == EOPNOTSUPP
            || code == EBADF;
    }
    qint64 kernelCopy(qint64 count)
    {
        return ::copy_file_range(m_in.handle(), nullptr, m_out.handle(), nullptr,
                                 static_cast<size_t>(count), 0);
    }
    qint64 bufferCopy(qint64 count)
    {
        m_buffer.resize(qMin<qint64>(count, 1 << 20));
        const ssize_t got = ::read(m_in.handle(), m_buffer.data(), size_t(m_buffer.size()));
        if (got <= 0)
            return got;
        qint64 written = 0;
        while (written < got) {
            const ssize_t put
                = ::write(m_out.handle(), m_buffer.constData() + written, size_t(got - written));
            if (put < 0)
                return -1;
            written += put;
        }
        return got;
    }

    QString m_sourcePath;
    QString m_targetPath;
    QString m_tempPath;
    QFile m_in;
    QFile m_out;
    QByteArray m_buffer;
    qint64 m_done = 0;
    bool m_kernelCopy = true;
};

// Yields to the event loop after a chunk. The widgets a copy changes repaint at most once
// per frame of the screen: between frames their updates wait, and the next frame paints
// them as they stand.
class FramePacer
{
public:
    // A pacer that does not restore leaves the widget to the end of the job.
    FramePacer(QWidget *widget, bool restore)
        : m_widget(widget)
        , m_restore(restore)
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
        m_frameNs = qint64(1e9 / rate);
    }
    ~FramePacer()
    {
        if (m_widget && m_restore)
            m_widget->setUpdatesEnabled(true);
    }
    void yield()
    {
        QElapsedTimer &clock = lastFrame();
        const bool paint = !clock.isValid() || clock.nsecsElapsed() >= m_frameNs;
        if (paint)
            clock.restart();
        if (m_widget && m_widget->updatesEnabled() != paint)
            m_widget->setUpdatesEnabled(paint);
        QCoreApplication::processEvents();
    }

private:
    static QElapsedTimer &lastFrame()
    {
        static QElapsedTimer clock;
        return clock;
    }
    QPointer<QWidget> m_widget;
    bool m_restore;
    qint64 m_frameNs = 16666666;
};

// The state of a running job, restored however the job ends.
class JobGuard
{
public:
    JobGuard() { g_jobRunning = true; }
    ~JobGuard()
    {
        g_jobRunning = false;
        vxp::setBusyPointer(false);
        if (IsMainLoaded()) {
            panel().panel()->setUpdatesEnabled(true);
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
    panel().panel()->setUpdatesEnabled(true);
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

// Copies the named files from the disc's folder into the program's.
int copyAll(const QStringList &names, const QString &folder, const QString &successText)
{
    SharedState &s = S();
    JobTally tally;
    const JobTargetScope target(programPath(folder));
    for (const QString &name : names) {
        s.TargetFile = programPath(folder) + name;
        s.SourceFile = s.DiscRoot + folder + name;
        const QString source = s.SourceFile;
        QString error;
        if (!CopyFileInChunks(&error))
            tally.add(source, error);
    }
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

int CompletedPhotoJobs()
{
    return g_completedPhotoJobs;
}

QString DropLastChar(const QString &text)
{
    return text.left(text.size() - 1);
}

bool GetDiskSpaceKB(int64_t &freeKB, const QString &folder)
{
    freeKB = 0;
    vxp::DiskFreeSpace space;
    const QString measured = folder.endsWith(QLatin1Char('\\')) ? DropLastChar(folder) : folder;
    if (!vxp::getDiskFreeSpace(measured, &space)) {
        vxp::msgBox(QStringLiteral("Internal GetDisk error!"), vxp::vbOKOnly, AppTitle);
        return false;
    }
    freeKB = (space.freeClusters / 1024) * space.sectorsPerCluster * space.bytesPerSector;
    return true;
}

void PrepareCopyPanel()
{
    SharedState &s = S();
    MainView &f = Main();
    CopyPanelView &p = panel();
    int64_t required;
    QString target;
    if (s.CopyPhotos) {
        required = 38000000;
        p.Label2->setText(QStringLiteral("Copy photos from CD-ROM to hard drive"));
        p.cmdCopy->setCaption(QStringLiteral("Copy Photos"));
        target = programPath(QStringLiteral("\\Vexoras\\"));
    } else {
        p.Label2->setText(QStringLiteral("Copy Movies from CD-ROM to hard drive"));
        p.cmdCopy->setCaption(QStringLiteral("Copy Movies"));
        required = 470000000;
        target = programPath(QStringLiteral("\\movies\\"));
    }

    // Centred over the span from the window's left edge to the Exit button's right edge,
    // just below the content buttons.
    QWidget *w = p.panel();
    const QPoint descTop = f.cmdDesc->mapTo(w->parentWidget(), QPoint(0, 0));
    const int exitRight = f.cmdExit->x() + f.cmdExit->width();
    w->move(qRound((exitRight - w->width()) / 2.0), descTop.y() + 60);

    int64_t freeKB = 0;
    GetDiskSpaceKB(freeKB, target);
    const int64_t free = freeKB * 1000;
    if (free < required) {
        s.MessageText = QStringLiteral("Not enough available hard disk space to copy photos.")
            + CRLF + CRLF + QStringLiteral("Free some up and try again.") + CRLF + CRLF
            + QStringLiteral("You have:  ") + groupedNumber(free) + QStringLiteral(" bytes") + CRLF
            + CRLF + QStringLiteral("You need:   ") + groupedNumber(required - free)
            + QStringLiteral(" bytes more") + CRLF + CRLF + QStringLiteral("For a total of:   ")
            + groupedNumber(required) + QStringLiteral(" bytes free.") + CRLF;
        s.MessageResult = QString::number(
            vxp::msgBox(s.MessageText, vxp::vbOKOnly | vxp::vbCritical, CatalogueTitle));
        EndCopyJob();
        return;
    }
    for (vxp::SSPanel *gauge : {p.ProgressGuage, p.ProgressGuage2})
        setGauge(gauge, 0, true);
    w->show();
    w->raise();
    p.cmdCopy->setEnabled(true);
    p.cmdCancel->setEnabled(true);
    p.cmdCancel->setFocus();
}

void CreateCopyFolder(const QString &dir)
{
    SharedState &s = S();
    if (vxp::makeFolder(dir))
        return;
    s.MsgAnswer = vxp::msgBox(QStringLiteral("These files have already been copied") + CRLF
                                  + QStringLiteral("to your hard drive.") + CRLF + CRLF
                                  + QStringLiteral("Would you like to copy them again?"),
                              vxp::vbOKCancel | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbOK)
        s.CopyDeclined = true;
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
        names.append(entry.mid(PhotoDirPosIn(entry) + 8));
    }
    const int failed = copyAll(names, QStringLiteral("\\Vexoras\\"),
                               QStringLiteral("Photos successfully copied!"));
    if (failed == 0)
        ++g_completedPhotoJobs;
    return failed;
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
    return copyAll(names, QStringLiteral("\\movies\\"),
                   QStringLiteral("Movies successfully copied!"));
}

void BuildMovieList()
{
    SharedState &s = S();
    s.ErrorCode = QStringLiteral("ER055");
    for (;;) {
        bool ok = true;
        vxp::DirListing listing;
        QStringList files {QString()};
        QString name = listing.first(s.DiscRoot + QStringLiteral("\\movies\\*.avi"), &ok);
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

bool CopyFileInChunks(QString *error)
{
    SharedState &s = S();
    CopyPanelView &p = panel();
    const QString source = s.SourceFile;
    SafeCopy copy(source, s.TargetFile);
    if (copy.sameFile()) {
        setGauge(p.ProgressGuage, 100, true);
        return true;
    }
    if (!copy.open(error))
        return false;
    const qint64 length = copy.length();
    const double total = s.CopyPhotos ? PhotoGaugeTotal : MovieGaugeTotal;
    const qint64 chunks = length / JobChunk;
    FramePacer pacer(p.panel(), !g_jobRunning);
    for (qint64 i = 1; i <= chunks; ++i) {
        if (!copy.copy(JobChunk, error))
            return false;
        if (p.Text1->text() != source)
            p.Text1->setText(source);
        setGauge(p.ProgressGuage, double(JobChunk) * double(i) / double(length) * 100, true);
        s.CopyBytesLeft -= JobChunk;
        setGauge(p.ProgressGuage2, 100 - s.CopyBytesLeft / total * 100, true);
        pacer.yield();
    }
    setGauge(p.ProgressGuage, 100, true);
    if (!copy.copy(-1, error))
        return false;
    return copy.commit(error);
}

bool CopyFileWithGauge(const QString &src, const QString &dst, vxp::SSPanel *gauge)
{
    SafeCopy copy(src, dst);
    if (copy.sameFile())
        return true;
    QString error;
    bool done = copy.open(&error);
    if (done) {
        const qint64 length = copy.length();
        const qint64 chunks = length / SingleChunk;
        FramePacer pacer(gauge, true);
        for (qint64 i = 1; done && i <= chunks; ++i) {
            done = copy.copy(SingleChunk, &error);
            if (done) {
                setGauge(gauge, double(SingleChunk) * double(i) / double(length) * 100, false);
                pacer.yield();
            }
        }
        done = done && copy.copy(-1, &error) && copy.commit(&error);
    }
    if (!done)
        vxp::msgBox(error, vxp::vbOKOnly, AppTitle);
    return done;
}

bool CopyWholeFile(const QString &src, const QString &dst, QString *error)
{
    SafeCopy copy(src, dst);
    if (copy.sameFile())
        return true;
    return copy.open(error) && copy.copy(-1, error) && copy.commit(error);
}

DeleteTally DeleteMatchingFiles(const QString &folder, const QString &pattern)
{
    DeleteTally tally;
    const QStringList names = vxp::listFiles(folder + pattern);
    tally.matched = int(names.size());
    for (const QString &name : names) {
        QFile file(vxp::localPath(folder + name));
        if (!file.remove() && tally.failed++ == 0)
            tally.firstFailure = name + QStringLiteral(": ") + file.errorString();
    }
    return tally;
}
