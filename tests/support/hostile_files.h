#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that a damaged or hostile disc may hold in place of a picture or a text.

// A named pipe: opening it for reading waits for a writer that never comes.
inline void makeFifo(const QString &path)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// A file of the given length that holds no data blocks (reads give zeros).
inline void makeSparse(const QString &path, qint64 length)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::ftruncate(fd, off_t(length)), 0);
    ::close(fd);
}

// A link to the endless device /dev/zero.
inline void makeZeroLink(const QString &path)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)) << path.toStdString();
}

// Everything below a folder, links not followed: each entry's relative path with what it is
// (a folder, a link and where it leads, or a file and the checksum of its bytes), in order.
inline QStringList treeSnapshot(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            entries.append(relative + QStringLiteral(": link to ") + info.symLinkTarget());
        } else if (info.isDir()) {
            entries.append(relative + QStringLiteral(": folder"));
        } else {
            QFile file(info.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
            const QByteArray sum
                = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
            entries.append(relative + QStringLiteral(": file ") + QString::fromLatin1(sum));
        }
    }
    entries.sort();
    return entries;
}
