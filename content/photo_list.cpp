#include "content/photo_list.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "platform/paths.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

const QString PhotoFolder = QStringLiteral("\\Vexoras\\");

// An ASCII name of the photo folder, upper-cased in the names' buffer, with its first
// eight bytes read as one number (high byte first) so that most comparisons of the sort
// take one step: names on a disc mostly differ within their first eight characters.
struct AsciiName
{
    quint64 head = 0;
    quint32 at = 0;
    quint32 size = 0;
};

// The names of the photo folder, upper-cased. ASCII names (every name on a disc) stay
// bytes in one buffer; other names are decoded, and any one of them makes the whole list
// QStrings.
struct ListedNames
{
    QByteArray bytes;
    QList<AsciiName> ascii; // grows by realloc, which moves large blocks without copying
    QStringList other;
    qsizetype count() const { return qsizetype(ascii.size()) + other.size(); }
};

// Adds a listed name, upper-cased as QString::toUpper does.
void addName(ListedNames &names, const char *name, size_t size)
{
    bool ascii = true;
    for (size_t i = 0; i < size; ++i)
        ascii = ascii && static_cast<unsigned char>(name[i]) < 0x80;
    if (!ascii) {
        names.other.append(
            QFile::decodeName(QByteArray::fromRawData(name, qsizetype(size))).toUpper());
        return;
    }
    AsciiName key;
    key.at = quint32(names.bytes.size());
    key.size = quint32(size);
    names.bytes.resize(names.bytes.size() + qsizetype(size));
    char *upper = names.bytes.data() + key.at;
    for (size_t i = 0; i < size; ++i) {
        const char c = name[i];
        upper[i] = c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
        if (i < 8)
            key.head |= quint64(static_cast<unsigned char>(upper[i])) << (56 - 8 * i);
    }
    names.ascii.append(key);
}

// The order of QString::compare on the upper-cased names. Names hold no NUL byte, so equal
// heads with either name at most eight bytes long leave only the lengths to compare.
void sortAsciiNames(ListedNames &names)
{
    const char *bytes = names.bytes.constData();
    std::sort(
        names.ascii.begin(), names.ascii.end(), [bytes](const AsciiName &a, const AsciiName &b) {
            if (a.head != b.head)
                return a.head < b.head;
            if (a.size > 8 && b.size > 8) {
                const int order
                    = std::memcmp(bytes + a.at + 8, bytes + b.at + 8, std::min(a.size, b.size) - 8);
                if (order != 0)
                    return order < 0;
            }
            return a.size < b.size;
        });
}

// The list's entries: the prefix followed by each name, in sorted order. The entries of an
// ASCII listing share a single allocation, the way QStrings share their text: each entry
// is a QString over its own NUL-terminated part of one block and holds a reference to the
// block, so that a change to an entry copies it first, as for any shared QString. Tens of
// thousands of small allocations would cost the start-up more than reading the folder.
QStringList sortedEntries(ListedNames &names, const QString &prefix)
{
    QStringList files;
    files.reserve(names.count() + 2);
    files.append(QString());
    if (!names.other.isEmpty()) {
        for (const AsciiName &name : std::as_const(names.ascii))
            names.other.append(
                QString::fromLatin1(names.bytes.constData() + name.at, qsizetype(name.size)));
        std::sort(names.other.begin(), names.other.end(),
                  [](const QString &a, const QString &b) { return a.compare(b) < 0; });
        for (const QString &name : std::as_const(names.other))
            files.append(prefix + name);
        return files;
    }
    sortAsciiNames(names);
    const qsizetype prefixSize = prefix.size();
    qsizetype total = 0;
    for (const AsciiName &name : std::as_const(names.ascii))
        total += prefixSize + qsizetype(name.size) + 1;
    QString block(total, Qt::Uninitialized);
    QString::DataPointer &shared = block.data_ptr();
    char16_t *out = shared.data();
    for (const AsciiName &name : std::as_const(names.ascii)) {
        std::copy_n(QStringView(prefix).utf16(), prefixSize, out);
        const char *in = names.bytes.constData() + name.at;
        for (quint32 i = 0; i < name.size; ++i)
            out[prefixSize + i] = char16_t(static_cast<unsigned char>(in[i]));
        const qsizetype size = prefixSize + qsizetype(name.size);
        out[size] = 0;
        shared.d_ptr()->ref();
        files.append(QString(QString::DataPointer(shared.d_ptr(), out, size)));
        out += size + 1;
    }
    return files;
}

void buildOnce(SharedState &s)
{
    ListedNames names;
    names.bytes.reserve(16 * 1024);
    names.ascii.reserve(1024);
    const bool ok = vxp::listFileNames(
        s.PhotoRoot + QStringLiteral("\\Vexoras\\*.jpg"),
        [&names](const char *name, size_t size) { addName(names, name, size); });
    if (!ok)
        throw RuntimeError(QStringLiteral("Device unavailable"));
    // The cursor is 16-bit and ends one past the last photo.
    if (names.count() >= std::numeric_limits<int16_t>::max())
        throw RuntimeError(QStringLiteral("Overflow"));

    const int16_t count = static_cast<int16_t>(names.count());
    const QString prefix = s.PhotoRoot + PhotoFolder;
    QStringList files = sortedEntries(names, prefix);
    QStringList numbers;
    numbers.reserve(count + 2);
    numbers.append(QString());
    // Most numbers repeat from code to code: their texts are made once and shared.
    QStringList numberTexts;
    int counter = 0;
    for (qsizetype i = 1; i <= count; ++i) {
        const QStringView code = QStringView(files.at(i)).mid(prefix.size(), 2);
        if (code != s.PrevPhotoCode) {
            counter = 1;
            s.PrevPhotoCode = code.toString();
        } else {
            ++counter;
        }
        while (numberTexts.size() < counter)
            numberTexts.append(QString::number(numberTexts.size() + 1));
        numbers.append(numberTexts.at(counter - 1));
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
