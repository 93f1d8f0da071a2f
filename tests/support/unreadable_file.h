#pragma once

#include <QFile>
#include <QString>

// Makes a file refuse to be opened for reading for as long as the object lives: it loses
// its read permissions. The super-user passes over permissions, so for it this thread also
// sets aside the capabilities that let it do so (its files stay its own, and only files
// without permissions for their owner are refused). active() is false when either could
// not be done.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    bool active() const { return m_active; }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_active = false;
    bool m_capabilitiesSetAside = false;
};
