#pragma once

#include "platform/disk_space.h"

// Stands in the free space of every file system: freeKB x 1,000 one-byte clusters, so that
// the copy panel's figure is freeKB x 1,000 bytes.
inline void fakeFreeKB(qint64 freeKB)
{
    vxp::setDiskFreeSpaceProvider([freeKB](const QString &, vxp::DiskFreeSpace *space) {
        space->sectorsPerCluster = 1;
        space->bytesPerSector = 1;
        space->freeClusters = freeKB * 1000;
        return true;
    });
}
