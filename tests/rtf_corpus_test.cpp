// Reads the public RTF corpus and compares the text with LibreOffice's plain-text export.

#include "platform/rtf/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

const QString kCorpusDir = QStringLiteral(VX_CORPUS_DIR);

QStringList corpusFiles()
{
    return QDir(kCorpusDir).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
}

// Files LibreOffice exported text for (it refuses two of the corpus).
std::vector<std::string> referencedFiles()
{
    std::vector<std::string> names;
    for (const QString &file : corpusFiles()) {
        const QString base = QFileInfo(file).completeBaseName();
        if (QFile::exists(kCorpusDir + QStringLiteral("/reference-lo/") + base
                          + QStringLiteral(".txt"))) {
            names.push_back(base.toStdString());
        }
    }
    if (names.empty())
        names.push_back("(no corpus)");
    return names;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// NFC-normalised words: whitespace, the object replacement character of pictures and the
// byte order mark all separate words. Characters that stand for undecodable input (U+FFFD
// here, '?' in LibreOffice's export) are left out of the comparison.
QStringList words(const QString &text)
{
    QString normalised = text.normalized(QString::NormalizationForm_C);
    normalised.remove(QChar::ReplacementCharacter);
    normalised.remove(QLatin1Char('?'));
    for (QChar &ch : normalised) {
        if (ch == QChar::ObjectReplacementCharacter || ch == QChar(0xFEFF) || ch.isSpace())
            ch = QLatin1Char(' ');
    }
    return normalised.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// LibreOffice's text export includes hidden (\v) text, which the reader leaves out: this is
// the hidden text of the corpus, taken out of LibreOffice's text (first occurrence) before
// comparing.
QString hiddenText(const QString &base)
{
    if (base == QLatin1String("pandoc_word_formatting"))
        return QStringLiteral("secret");
    if (base == QLatin1String("rtfjs_word2003_sample"))
        return QStringLiteral("hidden");
    return {};
}

qsizetype commonSubsequence(const QStringList &a, const QStringList &b)
{
    std::vector<int> previous(size_t(b.size()) + 1, 0);
    std::vector<int> current(size_t(b.size()) + 1, 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1
                                              : std::max(previous[j], current[j - 1]);
        }
        std::swap(previous, current);
    }
    return previous[size_t(b.size())];
}

QString extractedText(const QString &base)
{
    QTextDocument doc;
    QString error;
    const bool ok = vxp::rtf::readRtf(
        readAll(kCorpusDir + QLatin1Char('/') + base + QStringLiteral(".rtf")), &doc, &error);
    EXPECT_TRUE(ok) << error.toStdString();
    return doc.toPlainText();
}

TEST(RtfCorpus, EveryFileIsReadAndLaidOut)
{
    const QStringList files = corpusFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << kCorpusDir.toStdString();
    EXPECT_GE(files.size(), 40);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QTextDocument doc;
        QString error;
        EXPECT_TRUE(vxp::rtf::readRtf(readAll(kCorpusDir + QLatin1Char('/') + file), &doc, &error));
        EXPECT_TRUE(error.isEmpty());
        doc.setTextWidth(600); // and it lays out
        EXPECT_GT(doc.size().height(), 0);
    }
}

class RtfCorpusText : public ::testing::TestWithParam<std::string>
{
};

// At least 98% of LibreOffice's words come out, in order, and at most 2% of ours are
// words LibreOffice does not show. Headers, footers and footnotes are shown by neither.
TEST_P(RtfCorpusText, MatchesLibreOfficeWords)
{
    const QString base = QString::fromStdString(GetParam());
    if (corpusFiles().isEmpty())
        GTEST_SKIP() << "no corpus";
    QString reference = QString::fromUtf8(
        readAll(kCorpusDir + QStringLiteral("/reference-lo/") + base + QStringLiteral(".txt")));
    const QString hidden = hiddenText(base);
    if (!hidden.isEmpty()) {
        const qsizetype at = reference.indexOf(hidden);
        ASSERT_GE(at, 0);
        reference.remove(at, hidden.size());
    }
    const QStringList expectedShown = words(reference);
    const QStringList actual = words(extractedText(base));
    const qsizetype common = commonSubsequence(expectedShown, actual);
    const double recall = expectedShown.isEmpty() ? 1.0 : double(common) / expectedShown.size();
    const double precision
        = actual.isEmpty() ? (expectedShown.isEmpty() ? 1.0 : 0.0) : double(common) / actual.size();
    std::cout << "[corpus] " << base.toStdString() << ": " << common << " of "
              << expectedShown.size() << " LibreOffice words (" << qRound(recall * 1000) / 10.0
              << "%), " << actual.size() << " words read (" << qRound(precision * 1000) / 10.0
              << "% of them matched)" << std::endl;
    EXPECT_GE(recall, 0.98) << "read: " << actual.join(QLatin1Char(' ')).left(2000).toStdString()
                            << "\nexpected: "
                            << expectedShown.join(QLatin1Char(' ')).left(2000).toStdString();
    // LibreOffice drops the cells a row has beyond its cell definitions, and the whole of
    // a table whose nesting levels skip one; the reader keeps that text.
    if (base != QLatin1String("pandoc_table_simple")
        && base != QLatin1String("pandoc_malformed_nested_itap")) {
        EXPECT_GE(precision, 0.98)
            << "read: " << actual.join(QLatin1Char(' ')).left(2000).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RtfCorpusText, ::testing::ValuesIn(referencedFiles()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             return info.param == "(no corpus)" ? std::string("none") : info.param;
                         });

} // namespace
