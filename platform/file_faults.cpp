/*
 * Sends folder reads and copy writes to the system, while letting tests install functions in three
 * hook slots. These hooks can inject listing errors, replace each write, or run when a copy is
 * fully written. Each setter stores its function in a function-local static hook, and the matching
 * call reads that hook on every use.
 */
#include "platform/file_faults.h"

#include "platform/test_hooks.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace vxp {

namespace {

Hook<ListingFault> &listingFault()
{
    static Hook<ListingFault> hook;
    return hook;
}

Hook<CopyWrite> &copyWrite()
{
    static Hook<CopyWrite> hook;
    return hook;
}

Hook<CopyWritten> &copyWrittenHook()
{
    static Hook<CopyWritten> hook;
    return hook;
}

} // namespace

void setListingFault(ListingFault fault)
{
    listingFault().set(std::move(fault));
}

void setCopyWrite(CopyWrite write)
{
    copyWrite().set(std::move(write));
}

void setCopyWrittenHook(CopyWritten hook)
{
    copyWrittenHook().set(std::move(hook));
}

const dirent *readFolderEntry(DIR *dir, const QString &localFolder, int *error)
{
    if (const ListingFault &fault = listingFault().get()) {
        // A nonzero fault code ends the listing as a failure without reading from dir.
        if (const int code = fault(localFolder)) {
            *error = code;
            return nullptr;
        }
    }
    // readdir() tells the end from a failure only by errno.
    errno = 0;
    const dirent *entry = ::readdir(dir);
    *error = entry ? 0 : errno;
    return entry;
}

bool writeWhole(int fd, const char *data, size_t size)
{
    const CopyWrite &replaced = copyWrite().get();
    while (size > 0) {
        const ssize_t put = replaced ? replaced(fd, data, size) : ::write(fd, data, size);
        // An interrupted write is tried again with the same data and size.
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // Nothing written without an error would repeat for ever.
            if (put == 0)
                errno = EIO;
            return false;
        }
        // A short write moves on to the rest. For example, with 10 bytes and 4 accepted, the loop
        // continues with 6 bytes from data+4.
        data += put;
        size -= size_t(put);
    }
    return true;
}

bool copyWriteReplaced()
{
    return bool(copyWrite().get());
}

void copyWritten(const QString &target)
{
    if (const CopyWritten &hook = copyWrittenHook().get())
        hook(target);
}

} // namespace vxp
