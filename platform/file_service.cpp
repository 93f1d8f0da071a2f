#include "platform/file_service.h"

#include "platform/file_faults.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vxp {

namespace {

// The hidden file that marks a copy that is not whole.
const char IncompleteMarkName[] = ".incomplete-copy";

// How many bytes a copy moves between two rounds of chunk calls: the calls then follow
// at once, each with its yield, so that the screen follows a long file closely while a
// small file goes across in one piece.
constexpr qint64 BatchBytes = 256 * 1024;

QString errorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// A file descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        close();
        m_fd = fd;
    }
    // Closes now; the platform's error code, or 0.
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int m_fd;
};

// The hidden name that a copy of target takes while it is written or put in place.
QByteArray temporaryName(const QByteArray &target, int attempt)
{
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray name = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".part";
    if (attempt > 0)
        name += QByteArray::number(attempt);
    return name;
}

// Whether a file without a name can be linked into a folder from its descriptor alone;
// unprivileged processes on older kernels go through /proc/self/fd instead.
bool &emptyPathLinkRefused()
{
    static bool refused = false;
    return refused;
}

// A copy's target: a name in a folder open as dir (a path relative to it), or a whole local
// path with dir AT_FDCWD.
struct TargetName
{
    int dir = AT_FDCWD;
    QByteArray name;
};

// The file a copy is written to until it is complete: a file without a name in the
// target's folder where the file system allows it (nothing of it outlives the process),
// else a hidden file beside the target.
class PendingFile
{
public:
    explicit PendingFile(const TargetName &target)
        : m_dir(target.dir)
        , m_target(target.name)
    {
    }
    ~PendingFile()
    {
        m_fd.close();
        if (!m_named.isEmpty())
            ::unlinkat(m_dir, m_named.constData(), 0);
    }

    int fd() const { return m_fd.get(); }

    bool open(mode_t mode, QString *error)
    {
        const qsizetype slash = m_target.lastIndexOf('/');
        const QByteArray folder
            = slash < 0 ? QByteArray(".") : m_target.left(qMax<qsizetype>(slash, 1));
        int fd = ::openat(m_dir, folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            m_fd.reset(fd);
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            *error = errorText(errno);
            return false;
        }
        return takeHiddenName(
            [&](const QByteArray &name) {
                const int named = ::openat(m_dir, name.constData(),
                                           O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
                m_fd.reset(named);
                return named >= 0;
            },
            error);
    }

    // Gives the complete copy the target's name, replacing a file of that name.
    bool commit(QString *error)
    {
        if (m_named.isEmpty()) {
            if (linkAs(m_target))
                return closeAfterLink(error);
            if (errno != EEXIST) {
                *error = errorText(errno);
                return false;
            }
            // An earlier copy stands there: link under a hidden name, then replace it.
            if (!takeHiddenName([this](const QByteArray &name) { return linkAs(name); }, error))
                return false;
        }
        if (const int code = m_fd.close()) {
            *error = errorText(code);
            return false;
        }
        if (::renameat(m_dir, m_named.constData(), m_dir, m_target.constData()) != 0) {
            *error = errorText(errno);
            return false;
        }
        m_named.clear();
        return true;
    }

private:
    // Links the file without a name under name.
    bool linkAs(const QByteArray &name)
    {
        if (!emptyPathLinkRefused()) {
            if (::linkat(m_fd.get(), "", m_dir, name.constData(), AT_EMPTY_PATH) == 0)
                return true;
            if (errno != ENOENT && errno != EPERM)
                return false;
        }
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd.get());
        if (::linkat(AT_FDCWD, self.constData(), m_dir, name.constData(), AT_SYMLINK_FOLLOW) != 0)
            return false;
        emptyPathLinkRefused() = true;
        return true;
    }
    // Gives the copy the first free hidden name beside the target that take can claim.
    template<typename Take> bool takeHiddenName(Take take, QString *error)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = temporaryName(m_target, attempt);
            if (take(name)) {
                m_named = name;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        *error = errorText(errno);
        return false;
    }
    bool closeAfterLink(QString *error)
    {
        if (const int code = m_fd.close()) {
            ::unlinkat(m_dir, m_target.constData(), 0);
            *error = errorText(code);
            return false;
        }
        return true;
    }

    int m_dir;
    QByteArray m_target;
    QByteArray m_named; // the hidden name while the copy has one
    Descriptor m_fd;
};

bool kernelCopyUnsupported(int code)
{
    return code == EXDEV || code == ENOSYS || code == EINVAL || code == EOPNOTSUPP || code == EBADF;
}

// Moves count bytes from in to out, in the kernel where the file systems allow it.
bool transfer(int in, int out, qint64 count, bool *kernel, QString *error)
{
    QByteArray buffer;
    while (count > 0) {
        ssize_t moved;
        if (*kernel) {
            moved = ::copy_file_range(in, nullptr, out, nullptr, size_t(count), 0);
            if (moved < 0 && kernelCopyUnsupported(errno)) {
                *kernel = false;
                continue;
            }
        } else {
            if (buffer.isEmpty())
                buffer.resize(qMin<qint64>(count, BatchBytes));
            moved = ::read(in, buffer.data(), size_t(qMin<qint64>(count, buffer.size())));
            if (moved > 0 && !writeWhole(out, buffer.constData(), size_t(moved)))
                moved = -1;
        }
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            *error = moved < 0 ? errorText(errno) : QStringLiteral("Input past end of file");
            return false;
        }
        count -= moved;
    }
    return true;
}

// The folders of the copy scope: the targets' folder, open, with its names by case-folded
// name, and the sources' folder, open, in which a source is first opened by its exact name.
struct CopyFolders
{
    QString targetContent; // the content path as given, without trailing separators
    QString local; // empty outside a scope
    QHash<QString, QString> names;
    int targetDir = -1;
    QString sourceContent;
    int sourceDir = -1;
};

CopyFolders &copyFolders()
{
    static CopyFolders folders;
    return folders;
}

QString withoutTrailingSeparators(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    return path;
}

// Where the name of a content path begins: after its last separator; 0 when it has none.
qsizetype nameStart(const QString &path)
{
    return qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1;
}

// Whether the content path lies directly in the content folder: the same text, or the same
// folder once resolved (local, when not empty).
bool liesIn(const QString &path, qsizetype start, const QString &content, const QString &local)
{
    if (start <= 0 || content.isEmpty())
        return false;
    const QStringView folder = QStringView(path).left(start - 1);
    return folder == content || (!local.isEmpty() && localPath(folder.toString()) == local);
}

// A copy's target: inside the scope's folder, the name its listing gives, relative to the
// open folder; *listed says whether the folder held that name (in any letter case) before.
// Elsewhere the resolved local path, and listed is true.
bool targetOf(const QString &target, TargetName *out, bool *listed)
{
    CopyFolders &scope = copyFolders();
    const qsizetype start = nameStart(target);
    const QString name = target.mid(start);
    *listed = true;
    if (scope.local.isEmpty() || !isSingleComponent(name)
        || !liesIn(target, start, scope.targetContent, scope.local)) {
        const QString local = localPath(target);
        *out = {AT_FDCWD, encoded(local)};
        return !local.isEmpty();
    }
    const QString folded = name.toCaseFolded();
    QString entry = name;
    const auto found = scope.names.constFind(folded);
    if (found != scope.names.cend())
        entry = *found;
    else
        scope.names.insert(folded, name);
    *listed = found != scope.names.cend();
    if (scope.targetDir >= 0)
        *out = {scope.targetDir, encoded(entry)};
    else
        *out = {AT_FDCWD, encoded(scope.local + QLatin1Char('/') + entry)};
    return true;
}

// Opens an ordinary file (or a link to one) for reading, as the content reader does: what
// is not an ordinary file is refused before it is opened, and the open never waits, so that
// a pipe swapped in between the two is opened at once and refused on its kind afterwards.
// -1 with errno set on failure.
int openOrdinary(int dir, const QByteArray &path)
{
    struct stat info
    {
    };
    if (::fstatat(dir, path.constData(), &info, 0) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return ::openat(dir, path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Opens a copy's source for reading: inside the scope's source folder by its exact name
// first, else (and when that fails) after matching the path without regard to case. -1 with
// errno set on failure.
int openSource(const QString &source)
{
    const CopyFolders &scope = copyFolders();
    const qsizetype start = nameStart(source);
    if (scope.sourceDir >= 0 && liesIn(source, start, scope.sourceContent, QString())) {
        const QString name = source.mid(start);
        if (isSingleComponent(name)) {
            const int fd = openOrdinary(scope.sourceDir, encoded(name));
            if (fd >= 0)
                return fd;
        }
    }
    const QString from = localPath(source);
    if (from.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    return openOrdinary(AT_FDCWD, encoded(from));
}

int openFolder(const QString &local)
{
    return local.isEmpty() ? -1
                           : ::open(encoded(local).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Device and inode of a path, links followed.
struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity &) const = default;
};

bool identityOf(const QString &local, Identity *identity)
{
    struct stat info
    {
    };
    if (local.isEmpty() || ::stat(encoded(local).constData(), &info) != 0)
        return false;
    *identity = {info.st_dev, info.st_ino};
    return true;
}

// Whether the folder (resolved), or a folder it lies in, is one of the protected ones.
bool isProtected(const QString &localFolder, const QStringList &protectedFolders)
{
    QList<Identity> guarded;
    for (const QString &folder : protectedFolders) {
        Identity identity;
        if (identityOf(localPath(folder), &identity))
            guarded.append(identity);
    }
    if (guarded.isEmpty())
        return false;
    QString path = QFileInfo(localFolder).canonicalFilePath();
    while (!path.isEmpty()) {
        Identity identity;
        if (identityOf(path, &identity) && guarded.contains(identity))
            return true;
        if (path == QLatin1String("/"))
            break;
        path = QFileInfo(path).path();
    }
    return false;
}

} // namespace

CopyOutcome copyInChunks(const QString &source, const QString &target, qint64 chunkSize,
                         const ChunkDone &afterChunk, QString *error)
{
    TargetName to;
    bool listed = true;
    if (!targetOf(target, &to, &listed)) {
        *error = errorText(ENOENT);
        return CopyOutcome::Failed;
    }
    Descriptor in(openSource(source));
    struct stat sourceInfo
    {
    };
    if (in.get() < 0 || ::fstat(in.get(), &sourceInfo) != 0) {
        *error = errorText(errno);
        return CopyOutcome::Failed;
    }
    if (!S_ISREG(sourceInfo.st_mode)) {
        *error = errorText(S_ISDIR(sourceInfo.st_mode) ? EISDIR : EINVAL);
        return CopyOutcome::Failed;
    }
    // A name new to the scope's folder cannot be the source itself.
    struct stat targetInfo
    {
    };
    if (listed && ::fstatat(to.dir, to.name.constData(), &targetInfo, 0) == 0
        && targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
        return CopyOutcome::SameFile;

    PendingFile out(to);
    if (!out.open((sourceInfo.st_mode & 0777) | S_IWUSR, error))
        return CopyOutcome::Failed;
    const qint64 length = sourceInfo.st_size;
    const qint64 chunks = chunkSize > 0 ? length / chunkSize : 0;
    const qint64 chunksPerBatch = qMax<qint64>(1, BatchBytes / qMax<qint64>(chunkSize, 1));
    bool kernel = !copyWriteReplaced();
    qint64 moved = 0;
    for (qint64 reported = 0; reported < chunks;) {
        const qint64 batch = qMin(chunksPerBatch, chunks - reported);
        // The last batch takes the tail along: one transfer for a small file.
        const qint64 end = reported + batch == chunks ? length : (reported + batch) * chunkSize;
        if (!transfer(in.get(), out.fd(), end - moved, &kernel, error))
            return CopyOutcome::Failed;
        moved = end;
        for (const qint64 last = reported + batch; reported < last;) {
            if (afterChunk && !afterChunk(++reported, length))
                return CopyOutcome::Stopped;
        }
    }
    if (!transfer(in.get(), out.fd(), length - moved, &kernel, error))
        return CopyOutcome::Failed;
    copyWritten(target);
    return out.commit(error) ? CopyOutcome::Copied : CopyOutcome::Failed;
}

CopyTargetScope::CopyTargetScope(const QString &contentFolder, const QString &sourceFolder)
{
    CopyFolders &scope = copyFolders();
    scope.targetContent = withoutTrailingSeparators(contentFolder);
    scope.local = withoutTrailingSeparators(localPath(contentFolder));
    scope.names.clear();
    const QStringList entries
        = QDir(scope.local)
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        scope.names.insert(entry.toCaseFolded(), entry);
    scope.targetDir = openFolder(scope.local);
    if (!sourceFolder.isEmpty()) {
        scope.sourceContent = withoutTrailingSeparators(sourceFolder);
        scope.sourceDir = openFolder(localPath(sourceFolder));
    }
}

CopyTargetScope::~CopyTargetScope()
{
    CopyFolders &scope = copyFolders();
    for (const int fd : {scope.targetDir, scope.sourceDir}) {
        if (fd >= 0)
            ::close(fd);
    }
    scope = CopyFolders();
}

bool isCopyLeftover(const QString &name)
{
    if (!name.startsWith(QLatin1Char('.')))
        return false;
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isDigit())
        --end;
    return end > 6 && QStringView(name).left(end).endsWith(QLatin1String(".part"));
}

int removeCopyLeftovers(const QString &folder)
{
    const QString local = localPath(folder);
    if (local.isEmpty())
        return 0;
    int removed = 0;
    const QStringList names = QDir(local).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        struct stat info
        {
        };
        const QByteArray path = encoded(local + QLatin1Char('/') + name);
        if (isCopyLeftover(name) && ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode)
            && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

DeleteReport deleteOwnedFiles(const QString &folder, const QString &pattern,
                              const QStringList &protectedFolders)
{
    DeleteReport report;
    const QString local = localPath(folder);
    if (local.isEmpty() || !QFileInfo(local).isDir())
        return report;
    if (isProtected(local, protectedFolders)) {
        report.refused = true;
        return report;
    }
    const Descriptor dir(::open(encoded(local).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto fail = [&report](const QString &name, const QString &reason) {
        if (report.failed++ == 0)
            report.firstFailure = name + QStringLiteral(": ") + reason;
    };
    if (dir.get() < 0) {
        fail(local, errorText(errno));
        return report;
    }
    const int listed = ::dup(dir.get());
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        fail(local, errorText(errno));
        return report;
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(entries))
        names.append(QByteArray(entry->d_name));
    ::closedir(entries);
    for (const QByteArray &raw : names) {
        const QString name = QFile::decodeName(raw);
        const bool leftover = isCopyLeftover(name);
        const bool matches = !name.startsWith(QLatin1Char('.')) && wildcardMatch(pattern, name);
        if (!leftover && !matches)
            continue;
        struct stat info
        {
        };
        if (::fstatat(dir.get(), raw.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
            || S_ISDIR(info.st_mode))
            continue;
        ++report.matched;
        if (!S_ISREG(info.st_mode))
            fail(name, QStringLiteral("not an ordinary file"));
        else if (::unlinkat(dir.get(), raw.constData(), 0) != 0)
            fail(name, errorText(errno));
    }
    return report;
}

FolderCreation createFolder(const QString &contentPath, QString *error)
{
    const QString local = localPath(contentPath);
    if (local.isEmpty()) {
        *error = errorText(ENOENT);
        return FolderCreation::Failed;
    }
    if (::mkdir(encoded(local).constData(), 0777) == 0)
        return FolderCreation::Created;
    const int code = errno;
    struct stat info
    {
    };
    if (code == EEXIST && ::stat(encoded(local).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return FolderCreation::Exists;
    *error = errorText(code == EEXIST ? ENOTDIR : code);
    return FolderCreation::Failed;
}

bool isProtectedFolder(const QString &folder, const QStringList &protectedFolders)
{
    const QString local = localPath(folder);
    return !local.isEmpty() && isProtected(local, protectedFolders);
}

namespace {

QByteArray markPath(const QString &folder)
{
    const QString local = localPath(folder);
    if (local.isEmpty())
        return QByteArray();
    return encoded(local + QLatin1Char('/') + QLatin1String(IncompleteMarkName));
}

} // namespace

bool markCopyIncomplete(const QString &folder)
{
    const QByteArray path = markPath(folder);
    if (path.isEmpty())
        return false;
    Descriptor fd(::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666));
    return fd.get() >= 0 && fd.close() == 0;
}

void clearCopyIncomplete(const QString &folder)
{
    const QByteArray path = markPath(folder);
    if (!path.isEmpty())
        ::unlink(path.constData());
}

bool isCopyIncomplete(const QString &folder)
{
    const QByteArray path = markPath(folder);
    struct stat info
    {
    };
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0;
}

namespace {

QElapsedTimer &lastFrame()
{
    static QElapsedTimer clock;
    return clock;
}

} // namespace

CopyYield::CopyYield(const QList<QWidget *> &widgets, bool restore,
                     std::function<void()> beforeFrame)
    : m_restore(restore)
    , m_beforeFrame(std::move(beforeFrame))
{
    for (QWidget *widget : widgets)
        m_widgets.append(widget);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    m_frameNs = qint64(1e9 / rate);
}

CopyYield::~CopyYield()
{
    if (!m_restore)
        return;
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets)) {
        if (widget)
            widget->setUpdatesEnabled(true);
    }
}

void CopyYield::yield()
{
    QElapsedTimer &clock = lastFrame();
    const bool paint = !clock.isValid() || clock.nsecsElapsed() >= m_frameNs;
    if (paint) {
        clock.restart();
        if (m_beforeFrame)
            m_beforeFrame();
    }
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets)) {
        if (widget && widget->updatesEnabled() != paint)
            widget->setUpdatesEnabled(paint);
    }
    QCoreApplication::processEvents();
}

} // namespace vxp
