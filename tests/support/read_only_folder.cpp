/*
 * Makes a folder read-only for an object's lifetime. For the super-user it sets the immutable flag
 * through the Linux file-system flags ioctl, and for anyone else it removes the write permissions.
 * The destructor undoes whichever of the two was set.
 */
#include "support/read_only_folder.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the immutable flag of a folder; false when the file system or the
// caller's rights do not allow it.
bool setImmutable(const QString &path, bool on)
{
    // O_DIRECTORY makes open fail on anything but a folder, and read-only access is enough for the
    // flags ioctl.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first, so only the immutable bit changes and every other flag is
    // kept.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : m_path(path)
{
    // An effective user id of 0 is the super-user. If the flag cannot be set, m_how stays None and
    // permissions are not tried either.
    if (::geteuid() == 0) {
        if (setImmutable(path, true))
            m_how = How::Flag;
        return;
    }
    const QFile::Permissions permissions = QFile::permissions(path);
    // Every write bit (owner, user, group and other) is cleared and all other bits are kept.
    if (QFile::setPermissions(
            path,
            permissions
                & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther)))
        m_how = How::Permissions;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Only what the constructor set is undone. The permission path gives back owner write alone,
    // so the group and other write bits stay cleared.
    if (m_how == How::Flag)
        setImmutable(m_path, false);
    else if (m_how == How::Permissions)
        QFile::setPermissions(m_path,
                              QFile::permissions(m_path) | QFile::WriteOwner | QFile::WriteUser);
}
