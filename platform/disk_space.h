#pragma once

#include <QString>

#include <functional>

// The free space of a file system, in the units the program has always counted it in:
// clusters of sectors of bytes.
namespace vxp {

struct DiskFreeSpace
{
    qint64 sectorsPerCluster = 0;
    qint64 bytesPerSector = 0;
    qint64 freeClusters = 0;
};

// The free space of the file system that holds the folder (a content path or a local
// path); a folder that does not exist yet is measured at its nearest existing parent.
// False when the platform cannot tell.
bool getDiskFreeSpace(const QString &folder, DiskFreeSpace *space);

// Tests stand in a provider of their own (an empty function restores the real one).
using DiskFreeSpaceProvider = std::function<bool(const QString &folder, DiskFreeSpace *space)>;
void setDiskFreeSpaceProvider(DiskFreeSpaceProvider provider);

} // namespace vxp
