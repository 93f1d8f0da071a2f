#pragma once

#include <QString>

#include <dirent.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

// Where the file layer reads folders and writes copies through the system, with the
// stand-ins that tests put in place to make such a call fail the way a scratched disc, a
// slow disk or a signal makes it fail.
namespace vxp {

// Runs before each entry that a listing reads from a local folder; a result other than 0
// is the error that this read fails with.
using ListingFault = std::function<int(const QString &localFolder)>;
void setListingFault(ListingFault fault);

// Stands in for each write of a copy, with the contract of write(). While one is set,
// copies go through read and write, never through a copy inside the kernel.
using CopyWrite = std::function<ssize_t(int fd, const void *data, size_t size)>;
void setCopyWrite(CopyWrite write);

// Runs when a copy has written its last byte, just before the copy takes its target's
// name: the step that a slow disk draws out.
using CopyWritten = std::function<void(const QString &target)>;
void setCopyWrittenHook(CopyWritten hook);

// The calls themselves, for the file layer.

// The next entry of an open folder, as readdir() gives it: null at the end, with *error 0,
// and on a failure, with *error the platform's error code.
const dirent *readFolderEntry(DIR *dir, const QString &localFolder, int *error);

// Writes all size bytes: a write cut short goes on with the rest, and one interrupted by a
// signal is made again. False with errno set on failure.
bool writeWhole(int fd, const char *data, size_t size);

// Whether copies must go through read and write (see setCopyWrite).
bool copyWriteReplaced();

void copyWritten(const QString &target);

} // namespace vxp
