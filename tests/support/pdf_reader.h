#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What a PDF file says, read back with the poppler tools. Texts are given after Unicode
// compatibility normalisation: the ligatures and other presentation forms that a font on
// the machine may bring in ("ﬁ" for "fi") read as the plain letters.

struct PdfWord
{
    int page = 0; // from 1
    QRectF box; // points, from the top left corner of the sheet
    QString text;
};

struct PdfPage
{
    QSizeF size; // points
    QList<PdfWord> words;
};

// The output of a command-line tool (empty when it cannot be run).
QString runTool(const QString &tool, const QStringList &arguments);

QString pdfText(const QString &file);
QList<PdfPage> pdfPages(const QString &file);
QList<PdfWord> pdfWords(const QString &file);
int pdfPageCount(const QString &file); // -1 when unknown
