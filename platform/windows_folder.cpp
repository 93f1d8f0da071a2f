/*
 * Returns the folder standing for the Windows folder: the trimmed Folders/Windows setting when it
 * is not empty, otherwise a fixed subfolder of the per-user data location, created and cleaned.
 */
#include "platform/windows_folder.h"

#include "platform/settings_store.h"

#include <QDir>
#include <QStandardPaths>

namespace vxp {

QString windowsFolder()
{
    const QString configured
        = getSetting(ProgramSettingsName, QStringLiteral("Folders"), QStringLiteral("Windows"))
              .trimmed();
    // A setting of only blanks trims to empty and so falls back to the per-user folder.
    const QString folder = !configured.isEmpty()
        ? configured
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/vexora/Windows");
    // The Windows folder always exists.
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

} // namespace vxp
