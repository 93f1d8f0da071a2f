#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The paths of the photo list, indexed as the program indexes the list: entry 0 is unused,
// entries 1 to PhotoCount are the photos, one empty entry follows, and any index outside
// the list reads as an empty path. The paths are kept in one text, each a stretch of it, so
// that a list of tens of thousands of photos is one allocation: a caller reads an entry as
// a view of that text, or takes a string of its own.
class PhotoFileList
{
public:
    // Where one entry lies in the text.
    struct Span
    {
        quint32 at = 0;
        quint32 size = 0;
    };

    // Entry 0 and one empty entry, as before any photo has been listed.
    PhotoFileList();
    // The entries as given, entry 0 included.
    explicit PhotoFileList(const QStringList &entries);
    // The entries lie in text where spans say, entry 0 included.
    PhotoFileList(QString text, QList<Span> spans);

    // How many entries the list holds, entry 0 and the empty entry after the photos included.
    qsizetype size() const { return m_spans.size(); }

    // Entry i, valid until the list is changed or destroyed.
    QStringView view(qsizetype i) const
    {
        if (i < 0 || i >= m_spans.size())
            return {};
        const Span span = m_spans.at(i);
        return QStringView(m_text).mid(span.at, span.size);
    }
    // Entry i as a string of the caller's own.
    QString value(qsizetype i) const { return view(i).toString(); }
    QString at(qsizetype i) const { return value(i); }

private:
    QString m_text;
    QList<Span> m_spans;
};
