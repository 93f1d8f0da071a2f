/*
 * Reads a PDF's text, word boxes and page count by running the poppler tools and parsing what they
 * print. pdfPages streams the XML of pdftotext -bbox, opening a page at each page element and
 * giving it the word elements that follow. pdfWords flattens those pages into one list in page
 * order. Every text passes through plain() first.
 */
#include "support/pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QString plain(const QString &text)
{
    // Form KC maps compatibility characters to their plain forms, so a ligature reads as its
    // separate letters.
    return text.normalized(QString::NormalizationForm_KC);
}

} // namespace

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // There is no time limit on the wait. Only standard output is kept, so a tool that cannot
    // start yields an empty string.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &file)
{
    // The "-" argument makes pdftotext write to standard output instead of a file.
    return plain(runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}));
}

QList<PdfPage> pdfPages(const QString &file)
{
    QList<PdfPage> pages;
    QXmlStreamReader xml(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        // Only start elements are acted on; a word's text is taken below with readElementText.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(a.value(QLatin1String("width")).toDouble(),
                                 a.value(QLatin1String("height")).toDouble()),
                          {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            PdfWord word;
            // The number of pages read so far is the 1-based number of the current page.
            word.page = int(pages.size());
            word.box = QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(),
                                      a.value(QLatin1String("yMin")).toDouble()),
                              QPointF(a.value(QLatin1String("xMax")).toDouble(),
                                      a.value(QLatin1String("yMax")).toDouble()));
            word.text = plain(xml.readElementText());
            pages.last().words.append(word);
        }
    }
    return pages;
}

QList<PdfWord> pdfWords(const QString &file)
{
    QList<PdfWord> words;
    for (const PdfPage &page : pdfPages(file))
        words += page.words;
    return words;
}

int pdfPageCount(const QString &file)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    // pdfinfo prints a line such as "Pages: 12"; when no such line appears, for example because
    // the tool could not run, the result is -1.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
