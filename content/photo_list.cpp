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
        name = std::move(name).toUpper(); // in place
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });

    const int16_t count = static_cast<int16_t>(names.size());
    QStringList files;
    QStringList numbers;
    files.reserve(count + 2);
    numbers.reserve(count + 2);
    files.append(QString());
    numbers.append(QString());
    // Most numbers repeat from code to code: their texts are made once and shared.
    QStringList numberTexts;
    int counter = 0;
    const QString prefix = s.PhotoRoot + PhotoFolder;
    for (const QString &name : std::as_const(names)) {
        const QStringView code = QStringView(name).left(2);
        if (code != s.PrevPhotoCode) {
            counter = 1;
            s.PrevPhotoCode = code.toString();
        } else {
            ++counter;
        }
        while (numberTexts.size() < counter)
            numberTexts.append(QString::number(numberTexts.size() + 1));
        numbers.append(numberTexts.at(counter - 1));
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

int16_t vxc::PhotoDirPosIn(const QString &path)
{
    return static_cast<int16_t>(path.lastIndexOf(PhotoFolder) + 1);
}

QStringView vxc::PhotoCodeOf(const QString &path, int photoDirPos)
{
    const qsizetype start = photoDirPos + 8;
    if (start < 0 || start >= path.size())
        return {};
    return QStringView(path).mid(start, 2);
}

QString vxc::PhotoFileNameOf(const QString &path, int photoDirPos)
{
    const qsizetype start = photoDirPos + 8;
    if (start < 0 || start >= path.size())
        return QString();
    return path.mid(start, 12);
}

namespace {

// The first index from 1 to PhotoCount whose code is not below code (above it when after
// is set). The list is sorted by file name, so the photos of one code lie together and
// their codes ascend.
int codeBound(QStringView code, int dirPos, bool after)
{
    const SharedState &s = S();
    int low = 1;
    int high = s.PhotoCount + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = vxc::PhotoCodeOf(s.PhotoFiles.at(middle), dirPos).compare(code);
        if (order < 0 || (after && order == 0))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

int vxc::FirstPhotoOfCode(QStringView code, int dirPos)
{
    const SharedState &s = S();
    const int first = codeBound(code, dirPos, false);
    return first <= s.PhotoCount && vxc::PhotoCodeOf(s.PhotoFiles.at(first), dirPos) == code ? first
                                                                                             : 0;
}

int vxc::LastPhotoOfCode(QStringView code, int dirPos)
{
    const SharedState &s = S();
    const int last = codeBound(code, dirPos, true) - 1;
    return last >= 1 && vxc::PhotoCodeOf(s.PhotoFiles.at(last), dirPos) == code ? last : 0;
}
