/*
 * Serves the read-only registry from a file that loadKeys parses in full on every call. It adds a
 * default system-information path when the file gives none. keyExists and read join a root
 * constant and a key name into one normalised path. RegOpenKeyExA copies that key's values under a
 * new handle in a static map. RegQueryValueExA reads only that copy, so an open handle does not
 * see later changes to the file, and RegCloseKey drops the copy.
 */
#include "platform/machine_registry.h"

#include "platform/test_hooks.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <cstring>
#include <map>

namespace vxp {

namespace {

using ValueTable = QHash<QString, RegistryValue>; // by lower-case value name
using KeyTable = QHash<QString, ValueTable>; // by normalised full key path

// Already in normalised form and with a lower-case value name, so it matches the tables loadKeys
// builds.
const QString SystemInfoKey
    = QStringLiteral("hkey_local_machine\\software\\microsoft\\shared tools\\msinfo");
const QString SystemInfoValue = QStringLiteral("path");

Hook<QString> &fileOverride()
{
    static Hook<QString> hook;
    return hook;
}

QString rootName(RegistryHandle root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("hkey_classes_root");
    case HKEY_CURRENT_USER:
        return QStringLiteral("hkey_current_user");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("hkey_local_machine");
    case HKEY_USERS:
        return QStringLiteral("hkey_users");
    case HKEY_CURRENT_CONFIG:
        return QStringLiteral("hkey_current_config");
    default:
        return QString();
    }
}

// Lower case, single backslashes, none at either end.
QString normalisedPath(const QString &path)
{
    // Parts are trimmed after the split, so spaces inside a name are kept; for example "
    // \Software\\Foo \" gives "software\foo".
    QStringList parts = path.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\\'));
}

QString joinPath(const QString &parent, const QString &child)
{
    // The parent must already be normalised; an empty child gives back the parent itself.
    const QString below = normalisedPath(child);
    return below.isEmpty() ? parent : parent + QLatin1Char('\\') + below;
}

// Reads a quoted string starting at pos (on the opening quote); pos ends after the
// closing quote. False when the string is not closed.
bool readQuoted(const QString &line, qsizetype &pos, QString *text)
{
    // A backslash makes the next character literal, so \" does not close the string; a backslash
    // in last place is kept as it stands. For example, "a\"b" gives a"b.
    text->clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar ch = line.at(pos);
        if (ch == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (ch == QLatin1Char('\\') && pos + 1 < line.size())
            ++pos;
        text->append(line.at(pos));
    }
    return false;
}

// Blank text means zero bytes; every comma-separated item must be hex no greater than FF, so "05,"
// fails on its empty last item.
bool parseHexBytes(const QString &text, QByteArray *bytes)
{
    bytes->clear();
    if (text.trimmed().isEmpty())
        return true;
    for (const QString &item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint byte = item.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF)
            return false;
        bytes->append(char(byte));
    }
    return true;
}

bool parseData(const QString &text, RegistryValue *value)
{
    const QString data = text.trimmed();
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        QString string;
        // Any text after the closing quote rejects the whole value.
        if (!readQuoted(data, pos, &string) || !data.mid(pos).trimmed().isEmpty())
            return false;
        value->type = REG_SZ;
        // The text "ab" is stored as 3 bytes: its UTF-8 and one NUL.
        value->data = string.toUtf8();
        value->data.append('\0');
        return true;
    }
    const qsizetype colon = data.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString kind = data.left(colon).trimmed().toLower();
    const QString rest = data.mid(colon + 1);
    if (kind == QLatin1String("dword")) {
        bool ok = false;
        const QString digits = rest.trimmed();
        const quint32 number = digits.toUInt(&ok, 16);
        // More than 8 digits fails even when the number is zero; for example, "00000105" becomes
        // the bytes 05 01 00 00.
        if (!ok || digits.size() > 8)
            return false;
        value->type = REG_DWORD;
        value->data = QByteArray(4, '\0');
        for (int i = 0; i < 4; ++i)
            value->data[i] = char((number >> (8 * i)) & 0xFF);
        return true;
    }
    if (kind == QLatin1String("hex")) {
        value->type = REG_BINARY;
        return parseHexBytes(rest, &value->data);
    }
    if (kind.startsWith(QLatin1String("hex(")) && kind.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        // The type number is read as hex from between the parentheses: "hex(4)" gives mid(4, 1),
        // which is "4".
        value->type = kind.mid(4, kind.size() - 5).toUInt(&ok, 16);
        return ok && parseHexBytes(rest, &value->data);
    }
    return false;
}

// One value line: @=data or "name"=data.
void parseValueLine(const QString &line, ValueTable *values)
{
    QString name;
    qsizetype pos = 0;
    // An @ leaves the name empty, so the key's default value is stored under the empty name.
    if (line.startsWith(QLatin1Char('@')))
        pos = 1;
    else if (!line.startsWith(QLatin1Char('"')) || !readQuoted(line, pos, &name))
        return;
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return;
    RegistryValue value;
    // A later line with the same name replaces the earlier one; a line whose data fails to parse
    // is dropped.
    if (parseData(line.mid(pos + 1), &value))
        values->insert(name.toLower(), value);
}

QString systemInfoProgram()
{
    for (const QString &name : MachineRegistry::systemInfoCandidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

KeyTable loadKeys()
{
    KeyTable keys;
    QFile file(MachineRegistry::file());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QString content = QString::fromUtf8(file.readAll());
        // A value may go on over several lines, each but the last ending in a backslash.
        content.replace(QLatin1String("\\\r\n"), QString());
        content.replace(QLatin1String("\\\n"), QString());
        ValueTable *values = nullptr;
        for (const QString &rawLine : content.split(QLatin1Char('\n'))) {
            const QString line = rawLine.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';'))
                || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                // keys[path] creates the key even when it has no values, and repeated sections
                // merge into it. A header that normalises to empty sets values to null, so value
                // lines are dropped until the next valid header.
                const QString path = normalisedPath(line.mid(1, line.size() - 2));
                values = path.isEmpty() ? nullptr : &keys[path];
                continue;
            }
            if (values)
                parseValueLine(line, values);
        }
    }

    // The default is added only when the value is missing, and also when the file could not be
    // opened.
    if (!keys.value(SystemInfoKey).contains(SystemInfoValue)) {
        const QString program = systemInfoProgram();
        if (!program.isEmpty()) {
            RegistryValue value {REG_SZ, program.toUtf8()};
            value.data.append('\0');
            keys[SystemInfoKey].insert(SystemInfoValue, value);
        }
    }
    return keys;
}

bool hasKey(const KeyTable &keys, const QString &path)
{
    if (keys.contains(path))
        return true;
    // The trailing backslash keeps "software\foo" from matching a key such as "software\foobar".
    const QString prefix = path + QLatin1Char('\\');
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (it.key().startsWith(prefix))
            return true;
    }
    return false;
}

struct OpenKey
{
    QString path;
    ValueTable values;
};

std::map<RegistryHandle, OpenKey> &openKeys()
{
    static std::map<RegistryHandle, OpenKey> keys;
    return keys;
}

// The full path of a root constant or of an opened key; empty when unknown.
QString pathOf(RegistryHandle handle)
{
    // Root constants are checked first. Generated handles are masked to 31 bits, so they never
    // equal the 0x8000000x constants.
    const QString root = rootName(handle);
    if (!root.isEmpty())
        return root;
    const auto it = openKeys().find(handle);
    return it == openKeys().end() ? QString() : it->second.path;
}

} // namespace

QString MachineRegistry::file()
{
    return fileOverride().get().isEmpty() ? systemFile() : fileOverride().get();
}

void MachineRegistry::setFile(const QString &path)
{
    fileOverride().set(path);
}

QString MachineRegistry::systemFile()
{
    const QString relative = QStringLiteral("/vexora/registry.ini");
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    const QStringList folders = dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The first folder in XDG_CONFIG_DIRS that holds the file wins; otherwise the /etc/xdg path is
    // returned even if it does not exist, and loadKeys then finds only the default value.
    for (const QString &folder : folders) {
        if (QFile::exists(folder + relative))
            return folder + relative;
    }
    return QStringLiteral("/etc/xdg") + relative;
}

QStringList MachineRegistry::systemInfoCandidates()
{
    return {QStringLiteral("hardinfo"),
            QStringLiteral("hardinfo2"),
            QStringLiteral("kinfocenter"),
            QStringLiteral("lshw-gtk"),
            QStringLiteral("gnome-system-monitor"),
            QStringLiteral("mate-system-monitor")};
}

bool MachineRegistry::keyExists(RegistryHandle root, const QString &keyName)
{
    const QString rootPath = rootName(root);
    // Only root constants are accepted here, unlike RegOpenKeyExA, which also accepts opened keys.
    return !rootPath.isEmpty() && hasKey(loadKeys(), joinPath(rootPath, keyName));
}

std::optional<RegistryValue> MachineRegistry::read(RegistryHandle root, const QString &keyName,
                                                   const QString &valueName)
{
    const QString rootPath = rootName(root);
    if (rootPath.isEmpty())
        return std::nullopt;
    const KeyTable keys = loadKeys();
    // The key itself must have a section; a key known only through the keys below it gives
    // nothing, although keyExists reports it.
    const auto key = keys.constFind(joinPath(rootPath, keyName));
    if (key == keys.cend())
        return std::nullopt;
    const auto value = key->constFind(valueName.toLower());
    if (value == key->cend())
        return std::nullopt;
    return *value;
}

long RegOpenKeyExA(RegistryHandle root, const QString &subKey, quint32 samDesired,
                   RegistryHandle *result)
{
    Q_UNUSED(samDesired);
    // Cleared first, so any failure leaves 0 in *result.
    if (result)
        *result = 0;
    const QString parent = pathOf(root);
    if (parent.isEmpty())
        return ERROR_INVALID_HANDLE;
    const QString path = joinPath(parent, subKey);
    const KeyTable keys = loadKeys();
    if (!hasKey(keys, path))
        return ERROR_FILE_NOT_FOUND;
    static RegistryHandle lastHandle = 0;
    // Counts up within 31 bits and skips 0 and handles still open: after 0x7FFFFFFF comes 0, which
    // is skipped, so the next handle is 1.
    do {
        lastHandle = (lastHandle + 1) & 0x7FFFFFFFu;
    } while (lastHandle == 0 || openKeys().count(lastHandle));
    // A key known only through the keys below it opens with an empty table.
    openKeys()[lastHandle] = OpenKey {path, keys.value(path)};
    if (result)
        *result = lastHandle;
    return ERROR_SUCCESS;
}

long RegQueryValueExA(RegistryHandle key, const QString &valueName, quint32 *type, char *data,
                      quint32 *dataSize)
{
    const auto it = openKeys().find(key);
    if (it == openKeys().end())
        return ERROR_INVALID_HANDLE;
    const auto value = it->second.values.constFind(valueName.toLower());
    if (value == it->second.values.cend())
        return ERROR_FILE_NOT_FOUND;
    // *type is set before the size check, so it is filled in even when ERROR_MORE_DATA is
    // returned.
    if (type)
        *type = value->type;
    const auto length = quint32(value->data.size());
    if (data) {
        // A data buffer given without dataSize also gets ERROR_MORE_DATA. For example, the 3-byte
        // "ab" with *dataSize 2 gives ERROR_MORE_DATA and 3, and nothing is copied.
        if (!dataSize || *dataSize < length) {
            if (dataSize)
                *dataSize = length;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value->data.constData(), length);
    }
    if (dataSize)
        *dataSize = length;
    return ERROR_SUCCESS;
}

long RegCloseKey(RegistryHandle key)
{
    // Closing a handle twice, or closing a root constant, gives ERROR_INVALID_HANDLE, since
    // neither is in the map.
    return openKeys().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace vxp
