#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The machine-wide registry, read-only. Linux has none, so the program keeps its own: a
// system-wide file (vexora/registry.ini under $XDG_CONFIG_DIRS, normally
// /etc/xdg/vexora/registry.ini) in the layout of a registry export:
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   "PATH"="/usr/bin/hardinfo"
//   "Count"=dword:00000105
//   "Raw"=hex(4):05,01,00,00
//   @="the key's default value"
//
// Text values ("...", with \\ and \" escapes) read back as their UTF-8 bytes followed by one
// NUL, type 1; dword:XXXXXXXX values as four little-endian bytes, type 4; hex:... as the
// given bytes, type 3; hex(N):... as the given bytes with type N. Key paths and value names
// are matched without regard to case; a key exists when it or a key below it has a section.
// Lines that do not fit this layout are ignored.
//
// When the file has no "PATH" value under HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared
// Tools\MSINFO, the registry supplies one: the full path of the first system-information
// program found on the PATH (see systemInfoCandidates()).
namespace vxp {

using RegistryHandle = quint32;

constexpr RegistryHandle HKEY_CLASSES_ROOT = 0x80000000u;
constexpr RegistryHandle HKEY_CURRENT_USER = 0x80000001u;
constexpr RegistryHandle HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr RegistryHandle HKEY_USERS = 0x80000003u;
constexpr RegistryHandle HKEY_CURRENT_CONFIG = 0x80000005u;

constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;

constexpr quint32 KEY_READ = 0x20019u;
constexpr quint32 KEY_ALL_ACCESS = 0x2003Fu;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_MORE_DATA = 234;

struct RegistryValue
{
    quint32 type = REG_NONE;
    QByteArray data; // the value's bytes as the registry holds them
};

class MachineRegistry
{
public:
    // The file in use: the one set for tests, else the system-wide file.
    static QString file();
    // Points the registry at another file (tests); an empty path restores the system file.
    static void setFile(const QString &path);
    static QString systemFile();

    // Programs tried, in this order, for the system-information tool's default entry.
    static QStringList systemInfoCandidates();

    static bool keyExists(RegistryHandle root, const QString &keyName);
    // The value's type and bytes; nothing when the key or the value does not exist.
    static std::optional<RegistryValue> read(RegistryHandle root, const QString &keyName,
                                             const QString &valueName);
};

// The classic calls on top of it. The registry cannot be written, but any access mask is
// accepted when opening a key, since nothing can change it anyway.
//
// Opens subKey under root (an HKEY_ constant or an opened key): ERROR_SUCCESS and a new
// handle in *result, or ERROR_FILE_NOT_FOUND (ERROR_INVALID_HANDLE for an unknown root).
long RegOpenKeyExA(RegistryHandle root, const QString &subKey, quint32 samDesired,
                   RegistryHandle *result);
// Reads a value of an opened key. On entry *dataSize is the size of data (data may be null
// to ask for the size only); on success the value's bytes are copied to data, *type and
// *dataSize receive its type and length. A buffer that is too small gives ERROR_MORE_DATA
// with the needed length in *dataSize. A missing value gives ERROR_FILE_NOT_FOUND.
long RegQueryValueExA(RegistryHandle key, const QString &valueName, quint32 *type, char *data,
                      quint32 *dataSize);
long RegCloseKey(RegistryHandle key);

} // namespace vxp
