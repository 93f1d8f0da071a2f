#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

namespace demo {

// Writes the files of one tree (the disc or the program folder) and counts them.
// Relative paths use forward slashes; folders are created on the way.
class OutputTree
{
public:
    explicit OutputTree(const QString &root);

    QString root() const { return m_root; }

    // Each returns false (and records the first error) when the file cannot be written.
    bool writeFile(const QString &relativePath, const QByteArray &data);
    bool writeText(const QString &relativePath, const QString &text);
    // format "JPG" (quality 80) or "BMP"
    bool writeImage(const QString &relativePath, const QImage &image, const char *format = "JPG");
    bool makeExecutable(const QString &relativePath);

    int fileCount() const { return m_files; }
    qint64 byteCount() const { return m_bytes; }
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QString absolute(const QString &relativePath) const;
    void fail(const QString &message);

    QString m_root;
    int m_files = 0;
    qint64 m_bytes = 0;
    QString m_error;
};

// Small deterministic random source, so that every run writes the same bytes.
class Dice
{
public:
    explicit Dice(quint32 seed)
        : m_state(seed * 2654435761u + 0x9e3779b9u)
    {
        next();
    }

    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        quint32 x = m_state;
        x ^= x >> 16;
        x *= 0x7feb352du;
        x ^= x >> 15;
        return x;
    }
    // 0 .. n-1
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    template<typename List> const auto &pick(const List &list)
    {
        return list[below(int(list.size()))];
    }

private:
    quint32 m_state;
};

} // namespace demo
