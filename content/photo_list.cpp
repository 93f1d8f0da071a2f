#include "content/photo_list.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "platform/paths.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// A listed name, upper-cased, as it lies in the list's text after the prefix. The first
// eight characters of an ASCII name are also read as one number (the first in the high
// byte), so that most comparisons of the sort take one step: the names on a disc mostly
// differ within their first eight.
struct ListedName
{
    quint64 head = 0;
    quint32 at = 0; // where the entry (prefix and name) begins in the text
    quint32 size = 0; // of the name
};

// The photo folder's names, upper-cased, each written after the prefix into one text in the
// order they are read. Names beyond ASCII (none on a disc) are decoded, and sort the whole
// list by its text.
struct ListedNames
{
    explicit ListedNames(const QString &prefix)
        : prefix(prefix)
    {
    }
    const QString prefix;
    QString text;
    qsizetype used = 0;
    QList<ListedName> names; // grows by realloc, which moves large blocks without copying
    bool ascii = true;

    QStringView nameOf(const ListedName &name) const
    {
        return QStringView(text).mid(name.at + prefix.size(), name.size);
    }
    // Room after the text written so far for size more characters.
    QChar *append(qsizetype size)
    {
        if (used + size > text.size())
            text.resize(std::max(used + size, 2 * text.size()));
        QChar *out = text.data() + used;
        used += size;
        return out;
    }
};

// Adds a listed name, upper-cased as QString::toUpper does.
void addName(ListedNames &names, const char *name, size_t size)
{
    bool ascii = true;
    for (size_t i = 0; i < size; ++i)
        ascii = ascii && static_cast<unsigned char>(name[i]) < 0x80;
    const qsizetype prefixSize = names.prefix.size();
    ListedName key;
    key.at = quint32(names.used);
    if (!ascii) {
        const QString upper
            = QFile::decodeName(QByteArray::fromRawData(name, qsizetype(size))).toUpper();
        key.size = quint32(upper.size());
        QChar *out = names.append(prefixSize + upper.size());
        std::copy_n(names.prefix.constData(), prefixSize, out);
        std::copy_n(upper.constData(), upper.size(), out + prefixSize);
        names.ascii = false;
        names.names.append(key);
        return;
    }
    key.size = quint32(size);
    QChar *out = names.append(prefixSize + qsizetype(size));
    std::copy_n(names.prefix.constData(), prefixSize, out);
    out += prefixSize;
    for (size_t i = 0; i < size; ++i) {
        const char c = name[i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
        out[i] = QLatin1Char(upper);
        if (i < 8)
            key.head |= quint64(static_cast<unsigned char>(upper)) << (56 - 8 * i);
    }
    names.names.append(key);
}

// Sorts the names in the order of QString::compare. Names hold no NUL, so equal heads with
// either name at most eight characters long leave only the lengths to compare.
void sortNames(ListedNames &names)
{
    if (!names.ascii) {
        std::sort(names.names.begin(), names.names.end(),
                  [&names](const ListedName &a, const ListedName &b) {
                      return names.nameOf(a).compare(names.nameOf(b)) < 0;
                  });
        return;
    }
    const QChar *text = names.text.constData() + names.prefix.size();
    std::sort(names.names.begin(), names.names.end(),
              [text](const ListedName &a, const ListedName &b) {
                  if (a.head != b.head)
                      return a.head < b.head;
                  if (a.size > 8 && b.size > 8) {
                      const QChar *x = text + a.at;
                      const QChar *y = text + b.at;
                      const quint32 common = std::min(a.size, b.size);
                      for (quint32 i = 8; i < common; ++i) {
                          if (x[i] != y[i])
                              return x[i] < y[i];
                      }
                  }
                  return a.size < b.size;
              });
}

// The list of the sorted names' paths over the names' text. The text keeps the room it was
// given: the part never written to is never backed by memory, and shrinking the block would
// only move it.
PhotoFileList sortedEntries(ListedNames &names)
{
    QList<PhotoFileList::Span> spans;
    spans.reserve(names.names.size() + 2);
    spans.append(PhotoFileList::Span());
    const quint32 prefixSize = quint32(names.prefix.size());
    for (const ListedName &name : std::as_const(names.names))
        spans.append(PhotoFileList::Span {name.at, prefixSize + name.size});
    spans.append(PhotoFileList::Span());
    names.text.truncate(names.used);
    return PhotoFileList(std::move(names.text), std::move(spans));
}

// The cursor is 16-bit and ends one past the last photo.
constexpr qsizetype MaxPhotos = std::numeric_limits<int16_t>::max() - 1;

void buildOnce(SharedState &s)
{
    const QString prefix = s.PhotoRoot + PhotoFolder;
    ListedNames names(prefix);
    // Room for the most photos the list holds, with names of the disc's length: memory not
    // written to costs nothing, and the text is never moved while it is written.
    names.names.reserve(MaxPhotos + 1);
    names.text.reserve((MaxPhotos + 1) * (prefix.size() + 13));
    const bool ok = vxp::listFileNames(
        s.PhotoRoot + PhotoFolder + QStringLiteral("*.jpg"),
        [&names](const char *name, size_t size) { addName(names, name, size); });
    if (!ok)
        throw RuntimeError(QStringLiteral("Device unavailable"));
    if (names.names.size() > MaxPhotos)
        throw RuntimeError(QStringLiteral("Overflow"));

    const int16_t count = static_cast<int16_t>(names.names.size());
    sortNames(names);
    QStringList numbers;
    numbers.reserve(count + 2);
    numbers.append(QString());
    // The photos of each code are numbered from 1. Most numbers repeat from code to code:
    // their texts are made once and shared. The code of an ASCII name is the top two
    // bytes of its head, so the text is read only where the code changes.
    QStringList numberTexts;
    int counter = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const ListedName &name = names.names.at(i);
        const bool sameCode = names.ascii && i > 0
            ? name.head >> 48 == names.names.at(i - 1).head >> 48
            : names.nameOf(name).left(2) == s.PrevPhotoCode;
        if (!sameCode) {
            counter = 1;
            s.PrevPhotoCode = names.nameOf(name).left(2).toString();
        } else {
            ++counter;
        }
        while (numberTexts.size() < counter)
            numberTexts.append(QString::number(numberTexts.size() + 1));
        numbers.append(numberTexts.at(counter - 1));
    }
    numbers.append(count == 0 ? QStringLiteral("1") : QString());
    s.PhotoFiles = sortedEntries(names);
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

int16_t vxc::PhotoDirPosIn(QStringView path)
{
    return static_cast<int16_t>(path.lastIndexOf(PhotoFolder) + 1);
}

QStringView vxc::PhotoCodeOf(QStringView path, int photoDirPos)
{
    const qsizetype start = photoDirPos + 8;
    if (start < 0 || start >= path.size())
        return {};
    return path.mid(start, 2);
}

QString vxc::PhotoFileNameOf(QStringView path, int photoDirPos)
{
    const qsizetype start = photoDirPos + 8;
    if (start < 0 || start >= path.size())
        return QString();
    return path.mid(start, 12).toString();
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
        const int order = vxc::PhotoCodeOf(s.PhotoFiles.view(middle), dirPos).compare(code);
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
    return first <= s.PhotoCount && vxc::PhotoCodeOf(s.PhotoFiles.view(first), dirPos) == code
        ? first
        : 0;
}

int vxc::LastPhotoOfCode(QStringView code, int dirPos)
{
    const SharedState &s = S();
    const int last = codeBound(code, dirPos, true) - 1;
    return last >= 1 && vxc::PhotoCodeOf(s.PhotoFiles.view(last), dirPos) == code ? last : 0;
}
