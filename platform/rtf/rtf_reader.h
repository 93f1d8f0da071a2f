#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextDocument;

// Our own reader for Rich Text Format documents (WordPad and Word of the 1990s and later)
// into a QTextDocument.
namespace vxp::rtf {

struct ReadLimits
{
    int maxGroupDepth = 1000; // deeper groups are read as text of the outer group
    qint64 maxPictureBytes = 64 << 20; // larger pictures become placeholders
    int maxTableCells = 100000; // cells beyond this are dropped
};

// Reads data into doc (whose previous content is replaced). Returns false, with a reason
// in *error, when the data is not an RTF document at all; a damaged or truncated document
// is read as far as it goes and returns true.
bool readRtf(const QByteArray &data, QTextDocument *doc, QString *error = nullptr,
             const ReadLimits &limits = {});

// Reads plain text into doc (whose previous content is replaced), a paragraph a line, cut
// off where it would grow too tall to lay out, as an RTF document would be.
void readPlainText(QStringView text, QTextDocument *doc);

} // namespace vxp::rtf
