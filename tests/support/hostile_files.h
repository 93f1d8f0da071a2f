#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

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
