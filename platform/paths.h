#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

// Content paths are written the way the program always wrote them: a drive letter, a
// colon and backslashes ("E:\Vexoras\67ABCDEF.JPG"), or a path under the program folder
// with backslashes appended ("/opt/vexora\Vexoras\67ABCDEF.JPG"). This module maps such a
// path onto the local file system: drive letters come from a drive table, both slashes
// separate components, and every component is matched without regard to letter case.
namespace vxp {

// The folder of the executable, without a trailing separator.
QString programFolder();
// Tests and the run script point the program folder elsewhere.
void setProgramFolder(const QString &folder);

// Drive table: letters D to Z mapped to local folders.
class DriveMap
{
public:
    static void map(QChar letter, const QString &folder);
    static void unmap(QChar letter);
    static void clear();
    static QString folderFor(QChar letter); // empty when unmapped
    // A local folder that holds the content as a drive does (the program folder when the
    // content is taken from it): paths that begin with it keep inside it as paths on a drive
    // do. Empty for none; clear() forgets it too.
    static void setContentFolder(const QString &folder);
    // Fills the table from the environment variable VEXORA_DRIVES
    // ("D=/path/to/disc;E=/media/cdrom"), else from the settings store (section "Drives",
    // keys "D" to "Z"), else with the mounted removable media in mount order.
    static void loadDefaults();
};

// Resolves a content path to an existing local path, matching each component without
// regard to case. When the last component does not exist, the result names it under the
// resolved parent folder (so that it can be created). Empty when the drive is unmapped
// or a parent folder does not exist.
//
// A content path never leaves its root: a ".." component after the drive (or, for a
// local folder with backslashes appended, after the first backslash) resolves to nothing,
// so that no name found on a disc can reach outside it. Below a drive (or the content
// folder of the drive table) a link counts only while it leads to a place inside that
// root: a path through a link that leads out of it (or to nothing) resolves to nothing, as
// a missing file; listings leave such names out.
QString localPath(const QString &contentPath);

// The local path a content path names, for messages: with the platform's separators and
// without a trailing one. Where it does not resolve, the path as written, its separators
// made the platform's.
QString nativePath(const QString &contentPath);

// The path (content or local) without its trailing separators; a path of one character
// stays as it is.
QString withoutTrailingSeparators(QString path);

// True when a name read from a folder can stand as one component of a content path: not
// empty, not "." or "..", and without the slash or backslash that a content path takes
// for a separator. Listings leave out every other name.
bool isSingleComponent(const QString &name);

// How many folder listings the case-insensitive lookups above have made so far.
quint64 folderListings();

// True when the path names an existing ordinary file or folder.
bool pathExists(const QString &contentPath);

// Matches a file name against a DOS wildcard pattern ("*.jpg", "67*.*", "?A.RTF"),
// without regard to case.
bool wildcardMatch(const QString &pattern, const QString &name);

// Directory listing with a wildcard in the last component: the names (not paths) of the
// ordinary, non-hidden files that match, in the order the file system returns them.
// A folder that does not exist gives an empty list; *ok is false when the drive is not
// mapped or the folder cannot be read to its end (the names read before are listed).
QStringList listFiles(const QString &contentPattern, bool *ok = nullptr);

// The first name that listFiles lists, read without the rest of the folder: it says whether
// a folder holds a matching file at no more cost than finding one. Empty when none does;
// *ok as for listFiles, up to the first match.
QString firstFileName(const QString &contentPattern, bool *ok = nullptr);

// The same listing without a QString for each name: visit receives every name that
// listFiles lists, in the same order, as the bytes the file system holds (not
// terminated). Returns what listFiles leaves in *ok.
using NameVisitor = std::function<void(const char *bytes, size_t size)>;
bool listFileNames(const QString &contentPattern, const NameVisitor &visit);

// Dir-like listing: the first call with a pattern returns the first name, later calls
// without a pattern return the next names, an empty string at the end.
class DirListing
{
public:
    QString first(const QString &contentPattern, bool *ok = nullptr);
    QString next();

private:
    QStringList m_names;
    int m_pos = 0;
};

// The largest content files read whole: pictures (photos, overlays, advertisements) and
// texts.
constexpr qint64 MaxPictureFileBytes = 64LL * 1024 * 1024;
constexpr qint64 MaxTextFileBytes = 64LL * 1024 * 1024;

// Reads a whole content file without ever waiting on it: only an ordinary file (or a link
// to one) of at most maxBytes is read; a pipe, a device, a folder or a larger file fails
// at once, before any of it is read. Fills *error with the reason on failure.
bool readContentFile(const QString &contentPath, qint64 maxBytes, QByteArray *data,
                     QString *error = nullptr);
// The same for a path of this system's own.
bool readLocalFile(const QString &path, qint64 maxBytes, QByteArray *data,
                   QString *error = nullptr);
// The same into the memory that allot() gives for the file's size (null: none to be had);
// *length is what was read, less than the size when the file shrank meanwhile. Where
// stopped is given, it is asked between slices of the file, and the read fails once it
// answers true.
bool readLocalFile(const QString &path, qint64 maxBytes,
                   const std::function<char *(qint64 size)> &allot, qint64 *length,
                   QString *error = nullptr, const std::function<bool()> &stopped = {});

// Folders on content paths; each returns false and fills *error with the platform's error
// text on failure. Copies and deletes of files: file_service.h.
bool makeFolder(const QString &contentPath, QString *error = nullptr);
bool removeFolder(const QString &contentPath, QString *error = nullptr);

} // namespace vxp
