#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The file work of the copy and remove commands, on content paths (see paths.h): a copy
// in chunks that never leaves a half-written file (alone, or in a session of copies into
// one folder), a delete that stays inside the folder it is given, the creation of a folder,
// and the marks that say a folder's copy is whole.
namespace vxp {

// Called after each whole chunk of a copy with the chunk's number (from 1) and the length
// of the source. Returning false stops the copy.
using ChunkDone = std::function<bool(qint64 chunk, qint64 length)>;

enum class CopyOutcome {
    Copied,
    SameFile, // the source is the target itself: left in place
    Stopped, // the chunk callback asked to stop
    Failed,
};

// Copies source to target: afterChunk runs once for every whole chunk of chunkSize bytes,
// in order, after that chunk has been written; the tail is copied without a call. The copy
// is written as a file without a name (or a hidden one) in the target's folder and takes
// the target's name only once it is complete, replacing an earlier file of that name, so
// a failure, a stop or the end of the process leaves no partial file and the earlier copy
// as it was. On Failed, *error holds the platform's error text.
CopyOutcome copyInChunks(const QString &source, const QString &target, qint64 chunkSize,
                         const ChunkDone &afterChunk, QString *error);

// Why copies or removals may not work in a folder.
enum class FolderRefusal {
    None,
    Link, // the folder's own entry is a symbolic link (wherever it leads)
    Protected, // the folder lies in one of the protected trees
};

class OwnedFolder;
struct CopyFolders; // a session's open folders and names

// Copies of many files into one folder, as a job makes them. The session resolves and opens
// its target folder once, and matches the targets of its copies into that folder, without
// regard to case, against one listing of the folder taken when the session began (and kept
// up to date by its copies), instead of a look-up of the folder for every file. Sources in
// sourceFolder, when given, are opened there by the exact name they are given (names taken
// from a listing of that folder) before they are looked up without regard to case. The
// session holds its folders open until it ends; copies outside it (copyInChunks, or another
// session's) neither see nor change them.
class CopySession
{
public:
    // targetFolder and sourceFolder are content paths (see paths.h).
    explicit CopySession(const QString &targetFolder, const QString &sourceFolder = QString());
    ~CopySession();
    CopySession(const CopySession &) = delete;
    CopySession &operator=(const CopySession &) = delete;

    // Why the copies of this session may not go into folder, the folder checked for them:
    // the folder's own refusal, or Link when the session's folder is no longer the folder
    // checked (a link put in its place since the check). None when they may.
    FolderRefusal refusalIn(const OwnedFolder &folder) const;

    // copyInChunks, with the session's folders: a target or a source elsewhere is resolved
    // as copyInChunks resolves it.
    CopyOutcome copy(const QString &source, const QString &target, qint64 chunkSize,
                     const ChunkDone &afterChunk, QString *error);

private:
    std::unique_ptr<CopyFolders> m_folders;
};

// Deletes the temporary files that unfinished copies (a process that was killed) left in
// folder (a real folder; see OwnedFolder); how many were deleted.
int removeCopyLeftovers(const QString &folder);

// What a delete did: how many files it took on (those matching, and leftovers of unfinished
// copies), how many of them stayed, which stayed first and why. refused: the folder was
// refused (see OwnedFolder), and nothing was deleted.
struct DeleteReport
{
    int matched = 0;
    int failed = 0;
    QString firstFailure;
    FolderRefusal refused = FolderRefusal::None;
};

// A folder that copies are written into or deleted from, opened once and checked as it was
// opened: the work is then done through that same descriptor, so a link put in its place
// afterwards changes nothing. Copies and removals work only in real folders: when the
// folder's own entry is a link, it is refused (its parents may be links). It is refused too
// when it lies in one of the protected trees: at or below one of those folders, links
// followed (a link anywhere in a protected tree brings the folder it leads to, and all below
// that, into the tree; a tree too large to search counts as holding the folder). A folder
// that does not exist is checked through the folder it would be made in.
class OwnedFolder
{
public:
    // contentFolder and protectedTrees are content paths (see paths.h).
    OwnedFolder(const QString &contentFolder, const QStringList &protectedTrees);
    ~OwnedFolder();
    OwnedFolder(const OwnedFolder &) = delete;
    OwnedFolder &operator=(const OwnedFolder &) = delete;

    FolderRefusal refusal() const { return m_refusal; }
    // Whether the folder exists, is not refused and is open to work in.
    bool isOpen() const { return m_fd >= 0; }
    // The open folder; -1 when it is not open.
    int descriptor() const { return m_fd; }

    // Deletes the regular files directly inside the folder whose names matches accepts
    // (hidden files never match), and the leftovers of unfinished copies. A matching entry
    // that is not a regular file (a link, a folder, a device) is never deleted and counts
    // as a failure that says what it is.
    DeleteReport deleteFiles(const std::function<bool(const QString &name)> &matches) const;
    // Deletes the leftovers of unfinished copies; how many were deleted.
    int removeLeftovers() const;
    // The mark that the folder's copy is not whole (see markCopyIncomplete).
    bool markIncomplete() const;
    void clearIncomplete() const;

private:
    int m_fd = -1;
    QString m_local; // the folder's local path, as the file layer's stand-ins know it
    FolderRefusal m_refusal = FolderRefusal::None;
};

// Tests: runs each time an OwnedFolder has been opened and checked, before any work in it.
void setFolderCheckedHook(std::function<void()> hook);

// Deletes the regular files directly inside folder whose names match pattern (a DOS
// wildcard), and the leftovers of unfinished copies, with the rules of OwnedFolder: nothing
// is deleted from a folder that is a link or lies in one of protectedFolders' trees.
DeleteReport deleteOwnedFiles(const QString &folder, const QString &pattern,
                              const QStringList &protectedFolders);

enum class FolderCreation {
    Created,
    Exists, // a folder (or a link to one) stands there already
    Failed,
};

// Creates the folder (a content path; its parent must exist). On Failed, *error holds the
// platform's error text.
FolderCreation createFolder(const QString &contentPath, QString *error);

// The mark that a folder's copy is not whole: a hidden file in it, written before a copy
// or a removal changes the folder and deleted only once the folder is whole again.
bool markCopyIncomplete(const QString &folder);
bool isCopyIncomplete(const QString &folder);

} // namespace vxp
