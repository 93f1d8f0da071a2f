/*
 * Implements OutputTree, which writes files below one root folder, counts the files and bytes
 * written, and keeps the first error it meets. Every write passes through writeFile, which creates
 * the parent folders, truncates the target and writes the bytes. writeText and writeImage only
 * convert their input to bytes first. No method throws: each returns false, and fail keeps only
 * the first message, so a caller can write many files and check ok() once at the end.
 */
#include "output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace demo {

OutputTree::OutputTree(const QString &root)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
}

QString OutputTree::absolute(const QString &relativePath) const
{
    return m_root + QLatin1Char('/') + relativePath;
}

void OutputTree::fail(const QString &message)
{
    // Later failures leave the message unchanged, so error() reports the first failure only.
    if (m_error.isEmpty())
        m_error = message;
}

bool OutputTree::writeFile(const QString &relativePath, const QByteArray &data)
{
    const QString path = absolute(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail(QStringLiteral("cannot create the folder of %1").arg(path));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // A short write counts as a failure. The counters are updated only after a complete write, so
    // fileCount and byteCount include complete files only.
    if (file.write(data) != data.size()) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    ++m_files;
    m_bytes += data.size();
    return true;
}

bool OutputTree::writeText(const QString &relativePath, const QString &text)
{
    // The text is stored as Latin-1, one byte per character.
    return writeFile(relativePath, text.toLatin1());
}

bool OutputTree::writeImage(const QString &relativePath, const QImage &image, const char *format)
{
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        // Only the exact string "JPG" sets quality 80; any other format uses the writer's default.
        if (qstrcmp(format, "JPG") == 0)
            writer.setQuality(80);
        if (!writer.write(image)) {
            fail(QStringLiteral("cannot encode %1: %2").arg(relativePath, writer.errorString()));
            return false;
        }
    }
    return writeFile(relativePath, data);
}

bool OutputTree::makeExecutable(const QString &relativePath)
{
    QFile file(absolute(relativePath));
    // The execute bits for owner, group and others are added to the file's current permissions,
    // and the other bits are kept.
    const bool done = file.setPermissions(file.permissions() | QFileDevice::ExeOwner
                                          | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    if (!done)
        fail(QStringLiteral("cannot make %1 executable").arg(file.fileName()));
    return done;
}

} // namespace demo
