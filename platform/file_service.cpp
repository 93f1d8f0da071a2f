#include "platform/file_service.h"

#include "platform/file_faults.h"
#include "platform/paths.h"
#include "platform/test_hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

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

} // namespace

// The folders of a copy session: the targets' folder, open, with its names by case-folded
// name, and the sources' folder, open, in which a source is first opened by its exact name.
struct CopyFolders
{
    QString targetContent; // the content path as given, without trailing separators
    QString local; // empty when the folder cannot be resolved
    QHash<QString, QString> names;
    Descriptor targetDir;
    QString sourceContent;
    Descriptor sourceDir;
};

namespace {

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

// A copy's target: inside the session's folder (folders, when not null), the name its
// listing gives, relative to the open folder; *listed says whether the folder held that name
// (in any letter case) before. Elsewhere the resolved local path, and listed is true.
bool targetOf(CopyFolders *folders, const QString &target, TargetName *out, bool *listed)
{
    const qsizetype start = nameStart(target);
    const QString name = target.mid(start);
    *listed = true;
    if (!folders || folders->local.isEmpty() || !isSingleComponent(name)
        || !liesIn(target, start, folders->targetContent, folders->local)) {
        const QString local = localPath(target);
        *out = {AT_FDCWD, encoded(local)};
        return !local.isEmpty();
    }
    const QString folded = name.toCaseFolded();
    QString entry = name;
    const auto found = folders->names.constFind(folded);
    if (found != folders->names.cend())
        entry = *found;
    else
        folders->names.insert(folded, name);
    *listed = found != folders->names.cend();
    if (folders->targetDir.get() >= 0)
        *out = {folders->targetDir.get(), encoded(entry)};
    else
        *out = {AT_FDCWD, encoded(folders->local + QLatin1Char('/') + entry)};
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

// Opens a copy's source for reading: inside the session's source folder (folders, when not
// null) by its exact name first, else (and when that fails) after matching the path without
// regard to case. -1 with errno set on failure.
int openSource(const CopyFolders *folders, const QString &source)
{
    const qsizetype start = nameStart(source);
    if (folders && folders->sourceDir.get() >= 0
        && liesIn(source, start, folders->sourceContent, QString())) {
        const QString name = source.mid(start);
        if (isSingleComponent(name)) {
            const int fd = openOrdinary(folders->sourceDir.get(), encoded(name));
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

// Device and inode of a folder.
struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity &) const = default;
};

size_t qHash(const Identity &identity, size_t seed = 0)
{
    return qHashMulti(seed, quint64(identity.device), quint64(identity.inode));
}

bool identityOf(int fd, Identity *identity)
{
    struct stat info
    {
    };
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return false;
    *identity = {info.st_dev, info.st_ino};
    return true;
}

// The open folder and every folder above it, to the root of the file system.
QSet<Identity> foldersAbove(int fd)
{
    QSet<Identity> above;
    Descriptor current(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    Identity identity;
    // The root is its own parent.
    while (identityOf(current.get(), &identity) && !above.contains(identity)) {
        above.insert(identity);
        current.reset(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return above;
}

// How many folders a search of the protected trees looks at, at most, before it takes the
// folder it looks for as one of theirs.
constexpr int TreeSearchLimit = 20000;

// Whether the open folder lies in one of the trees: at or below one of their folders, links
// followed. The trees are searched for links that lead to the folder or above it.
bool liesInTrees(int fd, const QStringList &trees)
{
    if (trees.isEmpty())
        return false;
    const QSet<Identity> above = foldersAbove(fd);
    QList<QByteArray> pending;
    for (const QString &tree : trees) {
        const QString local = localPath(tree);
        if (!local.isEmpty())
            pending.append(encoded(local));
    }
    QSet<Identity> seen;
    while (!pending.isEmpty()) {
        const QByteArray folder = pending.takeLast();
        struct stat info
        {
        };
        if (::stat(folder.constData(), &info) != 0)
            continue;
        const Identity identity {info.st_dev, info.st_ino};
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        if (above.contains(identity) || seen.size() > TreeSearchLimit)
            return true;
        DIR *entries = ::opendir(folder.constData());
        // A folder that cannot be read is passed over (its links cannot be seen); any other
        // failure may hide a link, and counts as holding the folder.
        if (!entries && errno != EACCES && errno != ENOENT && errno != ENOTDIR)
            return true;
        if (!entries)
            continue;
        for (;;) {
            errno = 0;
            const dirent *entry = ::readdir(entries);
            if (!entry)
                break;
            const char *name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            if (entry->d_type == DT_DIR
                || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
                    && ::fstatat(::dirfd(entries), name, &info, 0) == 0 && S_ISDIR(info.st_mode)))
                pending.append(folder + '/' + name);
        }
        const int failure = errno;
        ::closedir(entries);
        // A tree that cannot be read to its end may hold the folder.
        if (failure != 0)
            return true;
    }
    return false;
}

// What a removal says of an entry that it leaves in place.
QString leftInPlace(mode_t mode)
{
    const char *kind = S_ISLNK(mode) ? "a link"
        : S_ISDIR(mode)              ? "a folder"
        : S_ISFIFO(mode)             ? "a pipe"
        : S_ISSOCK(mode)             ? "a socket"
                                     : "a device";
    return QStringLiteral("it is %1, which a removal leaves in place").arg(QLatin1String(kind));
}

Hook<std::function<void()>> &folderCheckedHook()
{
    static Hook<std::function<void()>> hook;
    return hook;
}

// A copy in chunks (see copyInChunks), in the session's folders when folders is not null.
CopyOutcome copyFile(CopyFolders *folders, const QString &source, const QString &target,
                     qint64 chunkSize, const ChunkDone &afterChunk, QString *error)
{
    TargetName to;
    bool listed = true;
    if (!targetOf(folders, target, &to, &listed)) {
        *error = errorText(ENOENT);
        return CopyOutcome::Failed;
    }
    Descriptor in(openSource(folders, source));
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
    // A name new to the session's folder cannot be the source itself.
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
            ++reported;
            if (afterChunk && !afterChunk(reported, length))
                return CopyOutcome::Stopped;
        }
    }
    if (!transfer(in.get(), out.fd(), length - moved, &kernel, error))
        return CopyOutcome::Failed;
    copyWritten(target);
    return out.commit(error) ? CopyOutcome::Copied : CopyOutcome::Failed;
}

} // namespace

CopyOutcome copyInChunks(const QString &source, const QString &target, qint64 chunkSize,
                         const ChunkDone &afterChunk, QString *error)
{
    return copyFile(nullptr, source, target, chunkSize, afterChunk, error);
}

CopySession::CopySession(const QString &targetFolder, const QString &sourceFolder)
    : m_folders(std::make_unique<CopyFolders>())
{
    CopyFolders &folders = *m_folders;
    folders.targetContent = withoutTrailingSeparators(targetFolder);
    folders.local = withoutTrailingSeparators(localPath(targetFolder));
    const QStringList entries
        = QDir(folders.local)
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        folders.names.insert(entry.toCaseFolded(), entry);
    folders.targetDir.reset(openFolder(folders.local));
    if (!sourceFolder.isEmpty()) {
        folders.sourceContent = withoutTrailingSeparators(sourceFolder);
        folders.sourceDir.reset(openFolder(localPath(sourceFolder)));
    }
}

CopySession::~CopySession() = default;

CopyOutcome CopySession::copy(const QString &source, const QString &target, qint64 chunkSize,
                              const ChunkDone &afterChunk, QString *error)
{
    return copyFile(m_folders.get(), source, target, chunkSize, afterChunk, error);
}

FolderRefusal CopySession::refusalIn(const OwnedFolder &folder) const
{
    if (folder.refusal() != FolderRefusal::None || !folder.isOpen())
        return folder.refusal();
    Identity session;
    Identity owned;
    return identityOf(m_folders->targetDir.get(), &session)
            && identityOf(folder.descriptor(), &owned) && session == owned
        ? FolderRefusal::None
        : FolderRefusal::Link;
}

namespace {

// Whether name is a temporary file that a copy writes before it takes its target's name.
bool isCopyLeftover(const QString &name)
{
    if (!name.startsWith(QLatin1Char('.')))
        return false;
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isDigit())
        --end;
    return end > 6 && QStringView(name).left(end).endsWith(QLatin1String(".part"));
}

} // namespace

OwnedFolder::OwnedFolder(const QString &contentFolder, const QStringList &protectedTrees)
{
    const QString local = withoutTrailingSeparators(localPath(contentFolder));
    m_local = local;
    const qsizetype slash = local.lastIndexOf(QLatin1Char('/'));
    if (local.isEmpty() || slash < 0)
        return;
    const Descriptor parent(openFolder(slash == 0 ? QStringLiteral("/") : local.left(slash)));
    const QByteArray name = encoded(local.mid(slash + 1));
    if (parent.get() < 0)
        return;
    m_fd
        = ::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int failure = m_fd < 0 ? errno : 0;
    struct stat info
    {
    };
    if (failure == ELOOP
        || (failure == ENOTDIR
            && ::fstatat(parent.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISLNK(info.st_mode))) {
        // Where the link leads decides only which refusal is reported.
        m_refusal = FolderRefusal::Link;
        const Descriptor target(
            ::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (target.get() >= 0 && liesInTrees(target.get(), protectedTrees))
            m_refusal = FolderRefusal::Protected;
        return;
    }
    // A folder that is not there would be made in its parent.
    const int checked = m_fd >= 0 ? m_fd : failure == ENOENT ? parent.get() : -1;
    if (checked >= 0 && liesInTrees(checked, protectedTrees)) {
        m_refusal = FolderRefusal::Protected;
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }
    if (m_fd >= 0 && folderCheckedHook().get())
        folderCheckedHook().get()();
}

OwnedFolder::~OwnedFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DeleteReport OwnedFolder::deleteFiles(const std::function<bool(const QString &)> &matches) const
{
    DeleteReport report;
    report.refused = m_refusal;
    if (m_fd < 0)
        return report;
    const auto fail = [&report](const QString &name, const QString &reason) {
        if (report.failed++ == 0)
            report.firstFailure = name + QStringLiteral(": ") + reason;
    };
    const int listed = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    // A folder that cannot be read (to its end) counts as one entry that stayed: what it
    // holds unread is not gone.
    const auto folderFailed = [&](int error) {
        ++report.matched;
        fail(QStringLiteral("The folder"), errorText(error));
    };
    if (!entries) {
        const int failure = errno;
        if (listed >= 0)
            ::close(listed);
        folderFailed(failure);
        return report;
    }
    // The copy of the descriptor shares its place in the folder: read from the start.
    ::rewinddir(entries);
    QList<QByteArray> names;
    int readError = 0;
    while (const dirent *entry = readFolderEntry(entries, m_local, &readError))
        names.append(QByteArray(entry->d_name));
    ::closedir(entries);
    if (readError != 0)
        folderFailed(readError);
    for (const QByteArray &raw : names) {
        const QString name = QFile::decodeName(raw);
        const bool leftover = isCopyLeftover(name);
        if (!leftover && (name.startsWith(QLatin1Char('.')) || !matches || !matches(name)))
            continue;
        struct stat info
        {
        };
        if (::fstatat(m_fd, raw.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        ++report.matched;
        if (!S_ISREG(info.st_mode))
            fail(name, leftInPlace(info.st_mode));
        else if (::unlinkat(m_fd, raw.constData(), 0) != 0)
            fail(name, errorText(errno));
    }
    return report;
}

int OwnedFolder::removeLeftovers() const
{
    const DeleteReport report = deleteFiles(nullptr);
    return report.matched - report.failed;
}

bool OwnedFolder::markIncomplete() const
{
    if (m_fd < 0)
        return false;
    Descriptor mark(
        ::openat(m_fd, IncompleteMarkName, O_CREAT | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666));
    return mark.get() >= 0 && mark.close() == 0;
}

void OwnedFolder::clearIncomplete() const
{
    if (m_fd >= 0)
        ::unlinkat(m_fd, IncompleteMarkName, 0);
}

void setFolderCheckedHook(std::function<void()> hook)
{
    folderCheckedHook().set(std::move(hook));
}

int removeCopyLeftovers(const QString &folder)
{
    return OwnedFolder(folder, {}).removeLeftovers();
}

DeleteReport deleteOwnedFiles(const QString &folder, const QString &pattern,
                              const QStringList &protectedFolders)
{
    return OwnedFolder(folder, protectedFolders).deleteFiles([&pattern](const QString &name) {
        return wildcardMatch(pattern, name);
    });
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
    return OwnedFolder(folder, {}).markIncomplete();
}

bool isCopyIncomplete(const QString &folder)
{
    const QByteArray path = markPath(folder);
    struct stat info
    {
    };
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0;
}

} // namespace vxp
