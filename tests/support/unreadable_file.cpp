#include "support/unreadable_file.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The capabilities that pass over read permissions.
constexpr quint32 PassOverPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Takes the capabilities that pass over permissions out of this thread's effective set, or
// puts them back; false when that fails.
bool setPassingOver(bool on)
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective = on ? (data[0].effective | (data[0].permitted & PassOverPermissions))
                           : (data[0].effective & ~PassOverPermissions);
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

UnreadableFile::UnreadableFile(const QString &path)
    : m_path(path)
    , m_permissions(QFile::permissions(path))
{
    if (!QFile::setPermissions(
            path,
            m_permissions
                & ~(QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther)))
        return;
    if (::geteuid() == 0) {
        m_capabilitiesSetAside = setPassingOver(false);
        m_active = m_capabilitiesSetAside;
        return;
    }
    m_active = true;
}

UnreadableFile::~UnreadableFile()
{
    if (m_capabilitiesSetAside)
        setPassingOver(true);
    QFile::setPermissions(m_path, m_permissions);
}
