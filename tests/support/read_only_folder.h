#pragma once

#include <QString>

// Makes a folder refuse new entries and the removal of its entries for as long as the
// object lives. The super-user passes over permissions, so for it the folder gets the file
// system's immutable flag (its permissions stay as they are); everybody else loses the
// write permission. active() is false when neither could be set.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool active() const { return m_how != How::None; }
    // The folder keeps its permissions (only the flag stops writes).
    bool keepsPermissions() const { return m_how == How::Flag; }

private:
    enum class How { None, Flag, Permissions };
    QString m_path;
    How m_how = How::None;
};
