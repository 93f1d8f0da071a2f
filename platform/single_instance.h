#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The single-instance check: every running copy of the program holds a lock file in the
// user's runtime folder. A lock left by a copy that was killed does not count.
namespace vxp {

class SingleInstance
{
public:
    // Tries to take the lock named by key ("<key>.lock" in the runtime folder). The lock is
    // held for as long as this object lives.
    explicit SingleInstance(const QString &key = defaultKey());
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when another copy of the program was already running (it holds the lock).
    bool anotherIsRunning() const { return m_anotherIsRunning; }
    explicit operator bool() const { return m_anotherIsRunning; }

    QString lockFilePath() const { return m_path; }

    static QString defaultKey();
    static QString lockFilePathFor(const QString &key);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_anotherIsRunning = false;
};

} // namespace vxp
