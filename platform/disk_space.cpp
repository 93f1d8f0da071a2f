/*
 * Measures the free space for a folder, either through a provider that tests install or through
 * QStorageInfo on the nearest existing local folder. The result is given as clusters of one sector
 * each, where a sector is the file system's block size.
 */
#include "platform/disk_space.h"

#include "platform/paths.h"
#include "platform/test_hooks.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace vxp {

namespace {

Hook<DiskFreeSpaceProvider> &provider()
{
    static Hook<DiskFreeSpaceProvider> hook;
    return hook;
}

// The folder itself when it exists, else its nearest existing parent (local path).
QString existingFolder(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (!folder.isEmpty()) {
        const QString local = localPath(folder);
        if (!local.isEmpty() && QFileInfo(local).isDir())
            return local;
        // Trailing slashes are dropped so that lastIndexOf finds the parent's separator. For
        // example, "/a/b/" becomes "/a/b", and a cut at 2 leaves "/a".
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        const qsizetype cut = folder.lastIndexOf(QLatin1Char('/'));
        // A cut at 0 or no separator means no parent is left to try.
        if (cut <= 0)
            return QString();
        folder.truncate(cut);
    }
    return QString();
}

} // namespace

bool getDiskFreeSpace(const QString &folder, DiskFreeSpace *space)
{
    if (provider().get())
        return provider().get()(folder, space);
    const QString local = existingFolder(folder);
    if (local.isEmpty())
        return false;
    const QStorageInfo storage(local);
    if (!storage.isValid() || !storage.isReady())
        return false;
    // If the block size is 0, 512 is used instead. For example, 4096-byte blocks and 10000 free
    // bytes give 2 free clusters, and the remainder is dropped.
    const qint64 block = storage.blockSize() > 0 ? storage.blockSize() : 512;
    space->sectorsPerCluster = 1;
    space->bytesPerSector = block;
    space->freeClusters = storage.bytesAvailable() / block;
    // A negative byte count gives false, even though the fields were already filled.
    return storage.bytesAvailable() >= 0;
}

void setDiskFreeSpaceProvider(DiskFreeSpaceProvider provider_)
{
    provider().set(std::move(provider_));
}

} // namespace vxp
