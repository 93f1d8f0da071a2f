#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace vxp {

SingleInstance::SingleInstance(const QString &key)
    : m_path(lockFilePathFor(key))
    , m_lock(std::make_unique<QLockFile>(m_path))
{
    // A running copy keeps its lock however long it runs: only a lock whose process is
    // gone is stale. (By default QLockFile takes over a lock older than 30 seconds where
    // the file system has no native locks to stop it.)
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;
    // A lock that was found stale but could not be taken over, or a folder that cannot be
    // written: no other copy holds it, so the program may run.
    m_anotherIsRunning = m_lock->error() == QLockFile::LockFailedError;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey()
{
    return QStringLiteral("vexora-compendra");
}

QString SingleInstance::lockFilePathFor(const QString &key)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QString name = key;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

} // namespace vxp
