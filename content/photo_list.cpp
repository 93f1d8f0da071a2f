#include "content/photo_list.h"

#include "content/app.h"
#include "content/error_catalogue.h"
#include "platform/paths.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// An ASCII entry of the list, written whole (the prefix, then the name upper-cased, then a
// NUL) into the text that all such entries share. Its name's first eight characters are
// also read as one number (the first in the high byte), so that most comparisons of the
// sort take one step: the names on a disc mostly differ within their first eight.
struct AsciiName
{
    quint64 head = 0;
    quint32 at = 0; // where the entry begins in the text
    quint32 size = 0; // of the name
};

// The entries of the photo folder's names, upper-cased. The entries of ASCII names (every
// name on a disc) are written one after another into one text, in the order they are
// read; other names are decoded, and any one of them makes the whole list QStrings.
struct ListedNames
{
    explicit ListedNames(const QString &prefix)
        : prefix(prefix)
    {
    }
    const QString prefix;
    QString text;
    qsizetype used = 0;
    QList<AsciiName> ascii; // grows by realloc, which moves large blocks without copying
    QStringList other;
    qsizetype count() const { return qsizetype(ascii.size()) + other.size(); }
    const char16_t *textAt(quint32 at) const { return QStringView(text).utf16() + at; }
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
    const qsizetype prefixSize = names.prefix.size();
    const qsizetype needed = prefixSize + qsizetype(size) + 1;
    if (names.used + needed > names.text.size())
        names.text.resize(std::max(names.used + needed, 2 * names.text.size()));
    AsciiName key;
    key.at = quint32(names.used);
    key.size = quint32(size);
    char16_t *out = names.text.data_ptr().data() + names.used;
    std::copy_n(QStringView(names.prefix).utf16(), prefixSize, out);
    out += prefixSize;
    for (size_t i = 0; i < size; ++i) {
        const char c = name[i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
        out[i] = char16_t(upper);
        if (i < 8)
            key.head |= quint64(static_cast<unsigned char>(upper)) << (56 - 8 * i);
    }
    out[size] = 0;
    names.used += needed;
    names.ascii.append(key);
}

// The order of QString::compare on the upper-cased names. Names hold no NUL, so equal heads
// with either name at most eight characters long leave only the lengths to compare.
void sortAsciiNames(ListedNames &names)
{
    const char16_t *text = names.textAt(quint32(names.prefix.size()));
    std::sort(names.ascii.begin(), names.ascii.end(),
              [text](const AsciiName &a, const AsciiName &b) {
                  if (a.head != b.head)
                      return a.head < b.head;
                  if (a.size > 8 && b.size > 8) {
                      const char16_t *x = text + a.at;
                      const char16_t *y = text + b.at;
                      const quint32 common = std::min(a.size, b.size);
                      for (quint32 i = 8; i < common; ++i) {
                          if (x[i] != y[i])
                              return x[i] < y[i];
                      }
                  }
                  return a.size < b.size;
              });
}

// The list's entries in sorted order. The entries of an ASCII listing stay in the text
// they were written to, the way QStrings share their text: each entry is a QString over
// its own NUL-terminated part of it and holds a reference to it, so that a change to an
// entry copies it first, as for any shared QString. Tens of thousands of small
// allocations would cost the start-up more than reading the folder.
QStringList sortedEntries(ListedNames &names)
{
    QStringList files;
    files.reserve(names.count() + 2);
    files.append(QString());
    const qsizetype prefixSize = names.prefix.size();
    if (!names.other.isEmpty()) {
        for (const AsciiName &name : std::as_const(names.ascii))
            names.other.append(
                QStringView(names.textAt(name.at) + prefixSize, qsizetype(name.size)).toString());
        std::sort(names.other.begin(), names.other.end(),
                  [](const QString &a, const QString &b) { return a.compare(b) < 0; });
        for (const QString &name : std::as_const(names.other))
            files.append(names.prefix + name);
        return files;
    }
    if (names.ascii.isEmpty())
        return files;
    sortAsciiNames(names);
    QString::DataPointer &shared = names.text.data_ptr();
    for (const AsciiName &name : std::as_const(names.ascii)) {
        shared.d_ptr()->ref();
        files.append(QString(QString::DataPointer(shared.d_ptr(), shared.data() + name.at,
                                                  prefixSize + qsizetype(name.size))));
    }
    return files;
}

// The cursor is 16-bit and ends one past the last photo.
constexpr qsizetype MaxPhotos = std::numeric_limits<int16_t>::max() - 1;

void buildOnce(SharedState &s)
{
    const QString prefix = s.PhotoRoot + PhotoFolder;
    ListedNames names(prefix);
    // Room for the most photos the list holds, with names of the disc's length: memory not
    // written to costs nothing, and the text is never moved while it is written.
    names.ascii.reserve(MaxPhotos + 1);
    names.text.reserve((MaxPhotos + 1) * (prefix.size() + 13));
    const bool ok = vxp::listFileNames(
        s.PhotoRoot + PhotoFolder + QStringLiteral("*.jpg"),
        [&names](const char *name, size_t size) { addName(names, name, size); });
    if (!ok)
        throw RuntimeError(QStringLiteral("Device unavailable"));
    if (names.count() > MaxPhotos)
        throw RuntimeError(QStringLiteral("Overflow"));

    const int16_t count = static_cast<int16_t>(names.count());
    QStringList files = sortedEntries(names);
    QStringList numbers;
    numbers.reserve(count + 2);
    numbers.append(QString());
    // The photos of each code are numbered from 1. Most numbers repeat from code to code:
    // their texts are made once and shared. The code of an ASCII entry is the top two
    // bytes of its head, so the entries' text is read only where the code changes.
    const bool ascii = names.other.isEmpty();
    QStringList numberTexts;
    int counter = 0;
    for (qsizetype i = 1; i <= count; ++i) {
        const bool sameCode = ascii && i > 1
            ? names.ascii.at(i - 1).head >> 48 == names.ascii.at(i - 2).head >> 48
            : QStringView(files.at(i)).mid(prefix.size(), 2) == s.PrevPhotoCode;
        if (!sameCode) {
            counter = 1;
            s.PrevPhotoCode = QStringView(files.at(i)).mid(prefix.size(), 2).toString();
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
