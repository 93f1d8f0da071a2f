/*
 * Each call opens a fresh QSettings in INI format and user scope, under the organisation "vexora"
 * and the given application name. Section and key are joined with '/' into a group path.
 */
#include "platform/settings_store.h"

#include <QSettings>

namespace vxp {

QString getSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexora"),
                       appName);
    const QVariant value = settings.value(section + QLatin1Char('/') + key);
    // Only an absent key yields defaultValue; a stored empty string comes back as an empty string.
    return value.isValid() ? value.toString() : defaultValue;
}

void saveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexora"),
                       appName);
    settings.setValue(section + QLatin1Char('/') + key, value);
    // sync writes the file at once, so other QSettings objects and other processes see the change.
    settings.sync();
}

void deleteSetting(const QString &appName, const QString &section, const QString &key)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vexora"),
                       appName);
    settings.remove(section + QLatin1Char('/') + key);
    settings.sync();
}

} // namespace vxp
