#include "platform/paths.h"

#include "platform/file_faults.h"
#include "platform/file_service.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QStorageInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vxp {

namespace {

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QHash<QChar, QString> &driveTable()
{
    static QHash<QChar, QString> table;
    return table;
}

QString &contentFolder()
{
    static QString folder;
    return folder;
}

QStringList splitComponents(QStringView path)
{
    QString normal = path.toString();
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Appends the components of the content part of a path: "." stands for nothing, and ".."
// is refused, so that the path cannot climb out of the folder it starts from.
bool appendContentComponents(QStringView path, QStringList *components)
{
    for (QString &component : splitComponents(path)) {
        if (component == QLatin1String(".."))
            return false;
        if (component != QLatin1String("."))
            components->append(std::move(component));
    }
    return true;
}

// Splits a content path into the local folder it starts from and the components below.
// After a drive letter everything is content; a local folder (absolute or relative) is
// content from its first backslash on, which is where the program appends content names.
// *confine names the root that links below it must not lead out of: the drive's folder,
// or the content folder of the drive table; empty for other local folders.
bool splitRoot(const QString &contentPath, QString *root, QStringList *components,
               bool *refused = nullptr, QString *confine = nullptr)
{
    components->clear();
    if (refused)
        *refused = false;
    if (confine)
        confine->clear();
    const auto content = [&](QStringView path) {
        const bool ok = appendContentComponents(path, components);
        if (refused)
            *refused = !ok;
        return ok;
    };
    if (contentPath.size() >= 2 && contentPath.at(1) == QLatin1Char(':')
        && contentPath.at(0).isLetter()) {
        const QString folder = DriveMap::folderFor(contentPath.at(0));
        if (folder.isEmpty())
            return false;
        *root = folder;
        if (confine)
            *confine = folder;
        return content(QStringView(contentPath).mid(2));
    }
    if (contentPath.isEmpty())
        return false;
    const bool absolute
        = contentPath.startsWith(QLatin1Char('/')) || contentPath.startsWith(QLatin1Char('\\'));
    *root = absolute ? QStringLiteral("/") : QDir::currentPath();
    const qsizetype firstBackslash = contentPath.indexOf(QLatin1Char('\\'));
    if (firstBackslash < 0) {
        *components = splitComponents(contentPath);
        return true;
    }
    *components = splitComponents(QStringView(contentPath).left(firstBackslash));
    if (confine && !contentFolder().isEmpty()
        && QDir::cleanPath(contentPath.left(firstBackslash)) == QDir::cleanPath(contentFolder()))
        *confine = contentFolder();
    return content(QStringView(contentPath).mid(firstBackslash));
}

// Whether a local path is root or lies below it, compared as real paths (links resolved).
// A path that does not exist is placed by the folder that would hold it; a link to nothing
// lies nowhere.
bool realPathWithin(const QString &root, const QString &path)
{
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    QString realPath = QFileInfo(path).canonicalFilePath();
    struct stat info
    {
    };
    if (realPath.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        realPath = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
    if (realRoot.isEmpty() || realPath.isEmpty())
        return false;
    return realPath == realRoot
        || realPath.startsWith(realRoot.endsWith(QLatin1Char('/')) ? realRoot
                                                                   : realRoot + QLatin1Char('/'));
}

// Whether a local path that the look-ups found below root (root followed by the names they
// matched) stays inside root: no link on the way below root leads out of it. Without a link
// on the way this costs one status query for each name.
bool staysWithin(const QString &root, const QString &path)
{
    const QString base = QDir::cleanPath(root);
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (path == base)
        return true;
    if (!path.startsWith(prefix))
        return realPathWithin(root, path);
    for (qsizetype end = prefix.size() - 1; end < path.size();) {
        end = path.indexOf(QLatin1Char('/'), end + 1);
        if (end < 0)
            end = path.size();
        struct stat info
        {
        };
        // What does not exist leads nowhere, and nothing below it exists.
        if (::lstat(QFile::encodeName(path.left(end)).constData(), &info) != 0)
            return true;
        if (S_ISLNK(info.st_mode))
            return realPathWithin(root, path);
    }
    return true;
}

// Identity and change times of a folder: any entry added, removed or renamed changes
// them, and another disc mounted on the same folder changes the device.
struct FolderStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;
    bool operator==(const FolderStamp &) const = default;
};

bool readStamp(const QString &folder, FolderStamp *stamp)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    stamp->device = info.st_dev;
    stamp->inode = info.st_ino;
    stamp->modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp->changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

// Whether a local path names something that exists (a link counts when its target does).
bool localExists(const QString &path)
{
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), F_OK) == 0;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Whether the entry of an open folder (local path folder) is an ordinary file or a link to
// one; below a root that links must keep to (confine, when not empty), a link counts only
// while it leads to a place inside it.
bool isOrdinaryFile(DIR *dir, const dirent *entry, const QString &folder, const QString &confine)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info
    {
    };
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISLNK(info.st_mode))
        return S_ISREG(info.st_mode);
    if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
        return false;
    return confine.isEmpty()
        || realPathWithin(confine, folder + QLatin1Char('/') + QFile::decodeName(entry->d_name));
}

// How a listing of a folder ended: the platform's error code of opening the folder or of
// reading it (a read that fails in the middle of the folder ends the listing short), or
// neither when it was read to its end or to where its visitor stopped it.
struct ListingEnd
{
    int openError = 0;
    int readError = 0;
    bool complete() const { return openError == 0 && readError == 0; }
};

// Calls visit(dir, entry) for each entry of a local folder but "." and "..", in the order
// the file system returns them, until visit returns false.
template<typename Visit> ListingEnd forEachEntry(const QString &folder, Visit visit)
{
    ListingEnd end;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        end.openError = errno ? errno : EIO;
        return end;
    }
    while (const dirent *entry = readFolderEntry(dir, folder, &end.readError)) {
        if (!isDotOrDotDot(entry->d_name) && !visit(dir, entry))
            break;
    }
    ::closedir(dir);
    return end;
}

// A folder's entries by case-folded name (the first of names that differ only in case).
struct FolderListing
{
    FolderStamp stamp;
    QHash<QString, QString> entries;
    // Whether the folder had stopped changing when it was listed. File times are kept at
    // a coarse resolution, so a change just before or after the listing may leave the
    // times as they were; only a settled listing answers that a name is missing.
    bool settled = false;
};

// How long a folder must have stood unchanged before its listing is trusted for misses.
constexpr qint64 SettleNanoseconds = 2'000'000'000;

// Listings of the folders looked up without regard to case, so that a disc with
// lower-case names costs one listing per folder instead of one per lookup.
QHash<QString, FolderListing> &listingCache()
{
    static QHash<QString, FolderListing> cache;
    return cache;
}

quint64 &listingCounter()
{
    static quint64 count = 0;
    return count;
}

const FolderListing &listFolder(const QString &folder, const FolderStamp &stamp)
{
    // A few folders are in use at a time; forget them all rather than grow without end.
    QHash<QString, FolderListing> &cache = listingCache();
    if (cache.size() >= 32 && !cache.contains(folder))
        cache.clear();
    FolderListing &listing = cache[folder];
    listing.stamp = stamp;
    listing.entries.clear();
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
    listing.settled = now - qMax(stamp.modified, stamp.changed) > SettleNanoseconds;
    ++listingCounter();
    const ListingEnd end = forEachEntry(folder, [&listing](DIR *, const dirent *entry) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isSingleComponent(name))
            return true;
        const QString folded = name.toCaseFolded();
        if (!listing.entries.contains(folded))
            listing.entries.insert(folded, name);
        return true;
    });
    // A listing cut short is not trusted later to say that a name is missing.
    if (!end.complete())
        listing.settled = false;
    return listing;
}

// Finds the entry of folder whose name equals name without regard to case; an exact
// match wins. A cached listing answers while the folder is unchanged and the entry it
// names still exists. A miss lists the folder again before the entry counts as missing,
// so that changes within the file system's time resolution are seen too, unless the
// listing was taken of a settled folder that has not changed since.
QString matchEntry(const QString &folder, const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return name;
    if (localExists(folder + QLatin1Char('/') + name))
        return name;
    FolderStamp stamp;
    if (!readStamp(folder, &stamp)) {
        listingCache().remove(folder);
        return QString();
    }
    const QString folded = name.toCaseFolded();
    const auto cached = listingCache().constFind(folder);
    if (cached != listingCache().cend() && cached->stamp == stamp) {
        const QString found = cached->entries.value(folded);
        if (!found.isEmpty() && localExists(folder + QLatin1Char('/') + found))
            return found;
        if (found.isEmpty() && cached->settled)
            return QString();
    }
    return listFolder(folder, stamp).entries.value(folded);
}

QString resolveFolder(const QString &root, const QStringList &components, bool *ok)
{
    QString current = root;
    for (const QString &component : components) {
        const QString found = matchEntry(current, component);
        if (found.isEmpty()) {
            *ok = false;
            return QString();
        }
        current = QDir::cleanPath(current + QLatin1Char('/') + found);
    }
    *ok = true;
    return current;
}

} // namespace

quint64 folderListings()
{
    return listingCounter();
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

void DriveMap::map(QChar letter, const QString &folder)
{
    driveTable().insert(letter.toUpper(), folder);
}

void DriveMap::unmap(QChar letter)
{
    driveTable().remove(letter.toUpper());
}

void DriveMap::clear()
{
    driveTable().clear();
    contentFolder().clear();
}

void DriveMap::setContentFolder(const QString &folder)
{
    contentFolder() = folder;
}

QString DriveMap::folderFor(QChar letter)
{
    return driveTable().value(letter.toUpper());
}

void DriveMap::loadDefaults()
{
    // VEXORA_DRIVES="D=/path/to/disc;E=/media/cdrom" maps letters for this run.
    const QString fromEnvironment = qEnvironmentVariable("VEXORA_DRIVES");
    bool any = false;
    for (const QString &entry : fromEnvironment.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals != 1 || !entry.at(0).isLetter())
            continue;
        const QChar letter = entry.at(0).toUpper();
        if (letter < QLatin1Char('D') || letter > QLatin1Char('Z'))
            continue;
        map(letter, entry.mid(2));
        any = true;
    }
    if (any)
        return;
    for (char c = 'D'; c <= 'Z'; ++c) {
        const QString folder
            = getSetting(ProgramSettingsName, QStringLiteral("Drives"), QString(QLatin1Char(c)));
        if (!folder.isEmpty()) {
            map(QLatin1Char(c), folder);
            any = true;
        }
    }
    if (any)
        return;
    // Removable media mounted by the desktop, in the order they were mounted.
    char letter = 'D';
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (letter > 'Z')
            break;
        if (root.startsWith(QLatin1String("/media/"))
            || root.startsWith(QLatin1String("/run/media/"))
            || root.startsWith(QLatin1String("/mnt/"))) {
            map(QLatin1Char(letter), root);
            ++letter;
        }
    }
}

QString localPath(const QString &contentPath)
{
    QString root;
    QStringList components;
    QString confine;
    if (!splitRoot(contentPath, &root, &components, nullptr, &confine))
        return QString();
    if (components.isEmpty())
        return root;
    const QString last = components.takeLast();
    bool ok = false;
    const QString folder = resolveFolder(root, components, &ok);
    if (!ok)
        return QString();
    const QString found = matchEntry(folder, last);
    const QString local
        = QDir::cleanPath(folder + QLatin1Char('/') + (found.isEmpty() ? last : found));
    if (!confine.isEmpty() && !staysWithin(confine, local))
        return QString();
    return local;
}

QString withoutTrailingSeparators(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))))
        path.chop(1);
    return path;
}

QString nativePath(const QString &contentPath)
{
    const QString path = withoutTrailingSeparators(contentPath);
    const QString local = localPath(path);
    if (!local.isEmpty())
        return QDir::toNativeSeparators(local);
    const bool drive = path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
    if (drive)
        return path;
    return QDir::toNativeSeparators(
        QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
}

bool pathExists(const QString &contentPath)
{
    const QString local = localPath(contentPath);
    return !local.isEmpty() && QFileInfo::exists(local);
}

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

char16_t codeUnit(QChar c)
{
    return c.unicode();
}

char16_t codeUnit(QLatin1Char c)
{
    return c.unicode();
}

// The DOS matching rules on names already upper-cased (or compared through asciiUpper).
// The name is UTF-16 text or, when it is ASCII, the file system's bytes.
template<typename Name, typename Upper> bool matchUpper(QStringView p, Name n, Upper upper)
{
    qsizetype pi = 0, ni = 0, starP = -1, starN = 0;
    while (ni < n.size()) {
        const char16_t pc = pi < p.size() ? upper(p[pi].unicode()) : 0;
        if (pi < p.size() && (pc == u'?' || pc == upper(codeUnit(n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && pc == u'*') {
            starP = pi++;
            starN = ni;
        } else if (starP >= 0) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    // "NAME.*" also matches a name without an extension.
    if (pi + 2 == p.size() && p[pi] == u'.' && p[pi + 1] == u'*')
        return true;
    return pi == p.size();
}

bool isAsciiBytes(const char *bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

bool isSingleComponent(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool wildcardMatch(const QString &pattern, const QString &name)
{
    // DOS rules: "*.*" matches every name, "*" matches any run, "?" one character.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    if (isAscii(pattern) && isAscii(name))
        return matchUpper(pattern, name, asciiUpper);
    return matchUpper(pattern.toUpper(), name.toUpper(), [](char16_t c) { return c; });
}

namespace {

// The listing of listFileNames; visit(bytes, size) returns false to end it there.
template<typename Visit> bool visitFileNames(const QString &contentPattern, Visit visit)
{
    QString root;
    QStringList components;
    bool refused = false;
    QString confine;
    // A pattern that climbs out of its root names nothing.
    if (!splitRoot(contentPattern, &root, &components, &refused, &confine))
        return refused;
    if (components.isEmpty())
        return true;
    const QString pattern = components.takeLast();
    bool found = false;
    const QString folder = resolveFolder(root, components, &found);
    // Nor does a folder reached through a link that leads out of the root.
    if (!found || (!confine.isEmpty() && !staysWithin(confine, folder)))
        return true;
    // A name without wildcards is looked up, not listed.
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?'))) {
        if (!QFileInfo(folder).isDir())
            return true;
        if (!QFileInfo(folder).isReadable())
            return false;
        const QString name = matchEntry(folder, pattern);
        const QString file = folder + QLatin1Char('/') + name;
        if (!name.isEmpty() && QFileInfo(file).isFile()
            && (confine.isEmpty() || staysWithin(confine, file))) {
            const QByteArray bytes = QFile::encodeName(name);
            visit(bytes.constData(), size_t(bytes.size()));
        }
        return true;
    }
    // Ordinary files (links to them included) whose names are not hidden and can be named
    // by a content path. ASCII names are matched as they are read, others once decoded.
    const bool everyName = pattern == QLatin1String("*.*") || pattern == QLatin1String("*");
    const bool asciiPattern = isAscii(pattern);
    const ListingEnd end = forEachEntry(folder, [&](DIR *dir, const dirent *entry) {
        const char *bytes = entry->d_name;
        if (bytes[0] == '.' || std::strchr(bytes, '\\')
            || !isOrdinaryFile(dir, entry, folder, confine))
            return true;
        const size_t size = std::strlen(bytes);
        if (everyName
            || (asciiPattern && isAsciiBytes(bytes, size)
                    ? matchUpper(pattern, QLatin1String(bytes, qsizetype(size)), asciiUpper)
                    : wildcardMatch(pattern, QFile::decodeName(bytes))))
            return visit(bytes, size);
        return true;
    });
    // A folder that is not there holds no files; one that cannot be read to its end is a
    // failure, whatever was listed before.
    return end.readError == 0
        && (end.openError == 0 || end.openError == ENOENT || end.openError == ENOTDIR);
}

} // namespace

bool listFileNames(const QString &contentPattern, const NameVisitor &visit)
{
    return visitFileNames(contentPattern, [&visit](const char *bytes, size_t size) {
        visit(bytes, size);
        return true;
    });
}

QString firstFileName(const QString &contentPattern, bool *ok)
{
    QString first;
    const bool read = visitFileNames(contentPattern, [&first](const char *bytes, size_t size) {
        first = QFile::decodeName(QByteArray(bytes, qsizetype(size)));
        return false;
    });
    if (ok)
        *ok = read;
    return first;
}

QStringList listFiles(const QString &contentPattern, bool *ok)
{
    QStringList result;
    const bool read = listFileNames(contentPattern, [&result](const char *bytes, size_t size) {
        result.append(QFile::decodeName(QByteArray::fromRawData(bytes, qsizetype(size))));
    });
    if (ok)
        *ok = read;
    return result;
}

QString DirListing::first(const QString &contentPattern, bool *ok)
{
    m_names = listFiles(contentPattern, ok);
    m_pos = 0;
    return next();
}

QString DirListing::next()
{
    if (m_pos >= m_names.size())
        return QString();
    return m_names.at(m_pos++);
}

namespace {

// Reads the whole file at a local path, named shownName in the messages, into the memory
// that allot() gives for the file's size; see readLocalFile().
bool readFileAt(const QString &local, const QString &shownName, qint64 maxBytes,
                const std::function<char *(qint64 size)> &allot, qint64 *length, QString *error,
                const std::function<bool()> &stopped)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray encoded = QFile::encodeName(local);
    struct stat info
    {
    };
    if (local.isEmpty() || ::stat(encoded.constData(), &info) != 0)
        return fail(QStringLiteral("File not found: ") + shownName);
    // Decided before opening: a device or a pipe is never opened, let alone read.
    const auto checkKind = [&](const struct stat &kind) {
        if (!S_ISREG(kind.st_mode))
            return fail(QStringLiteral("Not an ordinary file: ") + shownName);
        if (kind.st_size > maxBytes)
            return fail(QStringLiteral("File too large: %1 (%2 bytes; at most %3 MB are read)")
                            .arg(shownName)
                            .arg(qint64(kind.st_size))
                            .arg(maxBytes / (1024 * 1024)));
        return true;
    };
    if (!checkKind(info))
        return false;
    // The file may have been swapped since: the open must not wait for a writer, and what
    // was opened is checked again.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(QStringLiteral("Cannot read %1: %2")
                        .arg(shownName, QString::fromLocal8Bit(std::strerror(errno))));
    const auto closeAfter = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0)
        return fail(QStringLiteral("Cannot read %1: %2")
                        .arg(shownName, QString::fromLocal8Bit(std::strerror(errno))));
    if (!checkKind(info))
        return false;
    char *bytes = allot(qint64(info.st_size));
    if (!bytes && info.st_size > 0)
        return fail(QStringLiteral("No memory to read %1").arg(shownName));
    // In slices, so that a reader that is no longer wanted stops soon.
    constexpr qint64 Slice = 1024 * 1024;
    qint64 filled = 0;
    while (filled < info.st_size) {
        if (stopped && stopped())
            return fail(QStringLiteral("Reading %1 was stopped").arg(shownName));
        const size_t wanted = size_t(std::min<qint64>(info.st_size - filled, Slice));
        const ssize_t got = ::read(fd, bytes + filled, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(QStringLiteral("Cannot read %1: %2")
                            .arg(shownName, QString::fromLocal8Bit(std::strerror(errno))));
        if (got == 0)
            break; // shrunk while read
        filled += got;
    }
    *length = filled;
    return true;
}

bool readFileAt(const QString &local, const QString &shownName, qint64 maxBytes, QByteArray *data,
                QString *error, const std::function<bool()> &stopped)
{
    QByteArray bytes;
    qint64 length = 0;
    const auto allot = [&bytes](qint64 size) {
        bytes.resize(qsizetype(size));
        return bytes.data();
    };
    if (!readFileAt(local, shownName, maxBytes, allot, &length, error, stopped))
        return false;
    bytes.truncate(qsizetype(length));
    *data = std::move(bytes);
    return true;
}

} // namespace

bool readContentFile(const QString &contentPath, qint64 maxBytes, QByteArray *data, QString *error)
{
    return readFileAt(localPath(contentPath), contentPath, maxBytes, data, error, {});
}

bool readLocalFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *error)
{
    return readFileAt(path, path, maxBytes, data, error, {});
}

bool readLocalFile(const QString &path, qint64 maxBytes,
                   const std::function<char *(qint64 size)> &allot, qint64 *length, QString *error,
                   const std::function<bool()> &stopped)
{
    return readFileAt(path, path, maxBytes, allot, length, error, stopped);
}

bool makeFolder(const QString &contentPath, QString *error)
{
    QString reason;
    if (createFolder(contentPath, &reason) == FolderCreation::Created)
        return true;
    if (error)
        *error = reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(EEXIST)) : reason;
    return false;
}

bool removeFolder(const QString &contentPath, QString *error)
{
    const QString local = localPath(contentPath);
    if (local.isEmpty() || !QFileInfo(local).isDir()) {
        if (error)
            *error = QStringLiteral("Path not found");
        return false;
    }
    if (!QDir().rmdir(local)) {
        if (error)
            *error = QStringLiteral("Path/File access error");
        return false;
    }
    return true;
}

} // namespace vxp
