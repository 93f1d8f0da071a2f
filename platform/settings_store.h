#pragma once

#include <QString>

// The per-user settings store: application, section, key, string value. Kept in INI
// files under the user's configuration folder ($XDG_CONFIG_HOME).
namespace vxp {

// The application name of the program's own settings (the main window's place, the drives,
// the folders, the maker), which is also the program's title.
inline const QString ProgramSettingsName = QStringLiteral("The Vexora Compendra 2001");

QString getSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void saveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value);
void deleteSetting(const QString &appName, const QString &section, const QString &key);

} // namespace vxp
