/*
 * Builds the photo path list in one of three ways: empty, from separate strings joined into one
 * text with a span per entry, or from a ready text and its spans.
 */
#include "content/photo_files.h"

#include <utility>

PhotoFileList::PhotoFileList()
    : m_spans(2)
{
}

PhotoFileList::PhotoFileList(const QStringList &entries)
{
    m_spans.reserve(entries.size());
    for (const QString &entry : entries) {
        m_spans.append(Span {quint32(m_text.size()), quint32(entry.size())});
        m_text.append(entry);
    }
}

PhotoFileList::PhotoFileList(QString text, QList<Span> spans)
    : m_text(std::move(text))
    , m_spans(std::move(spans))
{
}
