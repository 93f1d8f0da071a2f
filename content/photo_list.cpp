#include "content/photo_list.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "platform/paths.h"

#include <algorithm>
#include <limits>

namespace {

const QString PhotoFolder = QStringLiteral("\\Vexoras\\");

void buildOnce(SharedState &s)
{
    bool ok = true;
    QStringList names = vxp::listFiles(s.PhotoRoot + QStringLiteral("\\Vexoras\\*.jpg"), &ok);
    if (!ok)
        throw RuntimeError(QStringLiteral("Device unavailable"));
    // The cursor is 16-bit and ends one past the last photo.
    if (names.size() >= std::numeric_limits<int16_t>::max())
        throw RuntimeError(QStringLiteral("Overflow"));

    for (QString &name : names)
        name = name.toUpper();
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });

    const int16_t count = static_cast<int16_t>(names.size());
    QStringList files;
    QStringList numbers;
    files.reserve(count + 2);
    numbers.reserve(count + 2);
    files.append(QString());
    numbers.append(QString());
    int counter = 0;
    const QString prefix = s.PhotoRoot + PhotoFolder;
    for (const QString &name : std::as_const(names)) {
        const QString code = name.left(2);
        counter = code != s.PrevPhotoCode ? 1 : counter + 1;
        s.PrevPhotoCode = code;
        numbers.append(QString::number(counter));
        files.append(prefix + name);
    }
    files.append(QString());
    numbers.append(count == 0 ? QStringLiteral("1") : QString());
    s.PhotoFiles = std::move(files);
    s.PhotoNumbers = std::move(numbers);
    s.PhotoCount = count;
    s.PhotoIndex = static_cast<int16_t>(count + 1);
}

} // namespace

void BuildPhotoList()
{
    SharedState &s = S();
    s.ErrorCode = QStringLiteral("ER037");
    for (;;) {
        try {
            buildOnce(s);
            return;
        } catch (const RuntimeError &) {
            // Retry returns here and builds again; Cancel ends the program.
            ShowErrorMessage(ErrorPending::Yes);
        }
    }
}

int16_t PhotoDirPosIn(const QString &path)
{
    return static_cast<int16_t>(path.lastIndexOf(PhotoFolder) + 1);
}

QStringView PhotoCodeOf(const QString &path, int photoDirPos)
{
    const qsizetype start = photoDirPos + 8;
    if (start < 0 || start >= path.size())
        return {};
    return QStringView(path).mid(start, 2);
}

QString PhotoFileNameOf(const QString &path, int photoDirPos)
{
    const qsizetype start = photoDirPos + 8;
    if (start < 0 || start >= path.size())
        return QString();
    return path.mid(start, 12);
}
