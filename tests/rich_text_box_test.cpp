/*
 * Tests the rich-text box end to end: loading files through a drive letter, the plain text it
 * reports, its click signals, the chained formatRange calls that split text across drawing
 * surfaces, and printing to PDF files that are read back for pages, words and word positions.
 * Before each test the fixture maps drive Q onto a fresh temporary folder and sends the printer's
 * PDF output into a folder inside it, and it undoes both afterwards, so paths such as Q:\notes.txt
 * reach files the test wrote with writeFile. Printing goes through printed(), which returns the
 * PDF the job produced. The checks then count numbered words, which can be looked up one by one,
 * in that PDF.
 */
#include "content/print_rich_text.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"
#include "support/numbered_words.h"
#include "support/pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Twips per inch: 1440 twips make one inch, the same margin the PDF checks later measure as 72
// points.
constexpr int OneInch = 1440;

// Prints the whole box with the program's rich-text printing, inside a margin measured from
// every edge of the sheet; the PDF file the job became.
QString printed(vxp::RichTextBox &box, int margin)
{
    PrintRichText(&box, margin, margin, margin, margin);
    // Reads the output file straight after the print call, so the path is the one from the job
    // just run.
    return vxp::printer().outputFile();
}

class RichTextBoxTest : public ::testing::Test
{
protected:
    // Runs before every test; the temporary folder must exist because both the PDF folder and
    // drive Q point into it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // PDFs go into a prints subfolder, apart from the files writeFile puts at the folder's top
        // level.
        vxp::Printer::setPdfFolder(m_dir.filePath(QStringLiteral("prints")));
        // Drive Q stands for the temporary folder, so Q:\name paths reach the files written by
        // writeFile.
        vxp::DriveMap::map(QLatin1Char('Q'), m_dir.path());
    }
    // Undoes SetUp in reverse order, so the next test starts with no drive Q and hands an empty
    // path back to the printer.
    void TearDown() override
    {
        vxp::DriveMap::unmap(QLatin1Char('Q'));
        vxp::Printer::setPdfFolder(QString());
    }

    // Writes data to a file at the top of the temporary folder, replacing any earlier file of that
    // name, and returns its full path. A failed open counts as a test failure, but the path is
    // still returned.
    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // Deleted with everything in it when the fixture is destroyed, so tests never see each other's
    // files.
    QTemporaryDir m_dir;
    // Each test gets a new box with an empty document.
    vxp::RichTextBox m_box;
};

TEST_F(RichTextBoxTest, ReadsAnRtfFileThroughAContentPath)
{
    writeFile(QStringLiteral("intro.rtf"),
              "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 "
              "Hello {\\b bold} world\\par Second line\\par}");
    QString error;
    // The file was written as intro.rtf but is opened as INTRO.RTF, so lookup through the mapped
    // drive must ignore case. fileName() still returns the path exactly as it was given.
    ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\INTRO.RTF"), &error)) << error.toStdString();
    EXPECT_EQ(m_box.fileName(), QStringLiteral("Q:\\INTRO.RTF"));
    // The braces of the \b group disappear from the text, so the bold word and the words around it
    // read as one phrase.
    EXPECT_TRUE(m_box.Text().contains(QStringLiteral("Hello bold world")));
    EXPECT_TRUE(m_box.Text().contains(QStringLiteral("Second line")));
    // A box that shows a loaded file is read-only.
    EXPECT_TRUE(m_box.isReadOnly());
}

TEST_F(RichTextBoxTest, ShowsAFileThatIsNotRtfAsPlainText)
{
    writeFile(QStringLiteral("notes.txt"), "Just some words\nand a second line");
    ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\notes.txt")));
    // Content that is not RTF is shown as plain text, with its line break kept as \n.
    EXPECT_EQ(m_box.Text(), QStringLiteral("Just some words\nand a second line"));
}

TEST_F(RichTextBoxTest, ShowsPlainTextAndEmptyFiles)
{
    // Each case pairs the raw bytes of a file with the text the box must show. CRLF becomes LF and
    // the DOS end mark is dropped. Bytes that are not valid UTF-8 are read as Latin-1, so both
    // spellings of café give the same character, and an empty file gives empty text.
    const struct
    {
        QByteArray data;
        QString text;
    } cases[] = {
        {"", QString()},
        {"Windows lines\r\nwith\ta tab\r\n", QStringLiteral("Windows lines\nwith\ta tab\n")},
        {"DOS text with its end mark\r\n\x1A", QStringLiteral("DOS text with its end mark\n")},
        {"caf\xC3\xA9 in UTF-8", QStringLiteral("caf\u00E9 in UTF-8")},
        {"caf\xE9 in Latin-1", QStringLiteral("caf\u00E9 in Latin-1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        // Every case rewrites the same file, so each load must replace whatever the previous case
        // showed.
        writeFile(QStringLiteral("plain.txt"), c.data);
        QString error;
        ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\plain.txt"), &error))
            << error.toStdString();
        EXPECT_EQ(m_box.Text(), c.text);
    }
}

TEST_F(RichTextBoxTest, RefusesBinaryData)
{
    writeFile(QStringLiteral("first.txt"), "first content");
    ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\first.txt")));

    // 4096 pseudo-random bytes from a linear congruential generator. The seed is fixed, so every
    // run tests the same data; each byte is the top byte of the 32-bit state.
    QByteArray random(4096, '\0');
    quint32 seed = 12345;
    for (char &byte : random) {
        seed = seed * 1103515245 + 12345;
        byte = char(seed >> 24);
    }
    // The same bytes with every NUL changed to 0x01, so the box cannot refuse binary data only
    // because it holds NUL bytes.
    QByteArray randomWithoutNul = random;
    randomWithoutNul.replace('\0', '\1');
    // Random data with and without NULs, text with one NUL in it (the explicit length keeps the
    // bytes after the NUL), a run of a single control byte, and text made mostly of control
    // characters.
    const QByteArray binary[] = {
        random,
        randomWithoutNul,
        QByteArray("text with a NUL\0 byte", 22),
        QByteArray(100, '\x02'),
        "Mostly\x01\x02\x03\x04\x05\x06\x07 control\x10\x11\x12\x13\x14\x15 characters",
    };
    for (const QByteArray &data : binary) {
        // Each case is traced by its first 32 bytes in hex, since the data itself may not print.
        SCOPED_TRACE(data.left(32).toHex().toStdString());
        writeFile(QStringLiteral("disc.txt"), data);
        QString error;
        // A refused file must leave the box as it was: it keeps the text and the name of
        // first.txt.
        EXPECT_FALSE(m_box.setFileName(QStringLiteral("Q:\\disc.txt"), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(m_box.Text(), QStringLiteral("first content"));
        EXPECT_EQ(m_box.fileName(), QStringLiteral("Q:\\first.txt"));
    }
}

TEST_F(RichTextBoxTest, AFailedLoadKeepsTheContent)
{
    writeFile(QStringLiteral("first.txt"), "first content");
    ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\first.txt")));
    const QString folder = QStringLiteral("Q:\\a folder");
    ASSERT_TRUE(vxp::makeFolder(folder));

    // A missing file, a drive that is not mapped, a folder that does not exist, a folder in place
    // of a file, and an empty path. Each one must report an error and leave the box unchanged.
    const QStringList bad = {QStringLiteral("Q:\\missing.rtf"), QStringLiteral("Z:\\unmapped.rtf"),
                             QStringLiteral("Q:\\no such folder\\x.rtf"), folder, QString()};
    for (const QString &path : bad) {
        QString error;
        EXPECT_FALSE(m_box.setFileName(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
        EXPECT_EQ(m_box.Text(), QStringLiteral("first content"));
        EXPECT_EQ(m_box.fileName(), QStringLiteral("Q:\\first.txt"));
    }
}

TEST_F(RichTextBoxTest, LoadingReplacesTheWholeContent)
{
    writeFile(QStringLiteral("one.txt"), "one one one");
    writeFile(QStringLiteral("two.txt"), "two");
    ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\one.txt")));
    ASSERT_TRUE(m_box.setFileName(QStringLiteral("Q:\\two.txt")));
    EXPECT_EQ(m_box.Text(), QStringLiteral("two"));
    // characterCount() includes the final paragraph mark, so 3 means the three letters of "two"
    // and nothing left over from one.txt.
    EXPECT_EQ(m_box.document()->characterCount() - 1, 3);
}

TEST_F(RichTextBoxTest, TextCountsOneCharacterPerDocumentPosition)
{
    // Builds text with a no-break space, a 2×2 table, an image and a line separator, then checks
    // that Text() has exactly one character for each document position. With that, an index into
    // Text() is also a document position.
    QTextDocument *doc = m_box.document();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), picture);
    QTextCursor cursor(doc);
    // U+00A0 must come back as an ordinary space, as the startsWith check shows.
    cursor.insertText(QStringLiteral("Before\u00a0the table"));
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(2, 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
            cell.insertText(QStringLiteral("cell %1 %2").arg(row).arg(column));
        }
    }
    cursor.movePosition(QTextCursor::End);
    QTextImageFormat image;
    image.setName(QStringLiteral("pic"));
    // The image takes up one document position, so it needs one character in Text() too.
    cursor.insertImage(image);
    // U+2028 is expected back as \n.
    cursor.insertText(QStringLiteral("after\u2028line"));

    const QString text = m_box.Text();
    // characterCount() counts the final paragraph mark, which Text() leaves out, hence the minus
    // one.
    EXPECT_EQ(text.size(), doc->characterCount() - 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Before the table\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("cell 1 1")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("after\nline")));
}

TEST_F(RichTextBoxTest, ClickAndDoubleClick)
{
    // The box needs a size so that clicks at (10,10) and (30,10) land inside its viewport.
    m_box.resize(200, 100);
    m_box.document()->setPlainText(QStringLiteral("Some text to click on"));
    QSignalSpy clicks(&m_box, &vxp::RichTextBox::Click);
    QSignalSpy doubleClicks(&m_box, &vxp::RichTextBox::DblClick);

    // Mouse events are sent to the viewport, which is where the box receives them.
    QTest::mouseClick(m_box.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(doubleClicks.size(), 0);

    clicks.clear();
    QTest::mouseDClick(m_box.viewport(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(doubleClicks.size(), 1);
    // The first press of a double click may or may not produce a Click, so at most one is allowed.
    EXPECT_LE(clicks.size(), 1);

    clicks.clear();
    doubleClicks.clear();
    // A right-button click raises neither signal.
    QTest::mouseClick(m_box.viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_EQ(doubleClicks.size(), 0);
}

// The formatter on a plain picture surface: the replies form a chain that ends exactly at
// the length of the text, and measuring gives the same chain as drawing.
TEST_F(RichTextBoxTest, ReplyChainEndsAtTheTextLength)
{
    QTextDocument *doc = m_box.document();
    // 1500 numbered words followed by a 12×3 table whose cells wrap, so the chain runs through
    // both plain text and table rows.
    fillNumberedWords(doc, 1500);
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(12, 3);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 3; ++column) {
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(QStringLiteral("row %1 column %2 with a few more words to wrap")
                                .arg(row)
                                .arg(column));
        }
    }
    // The chain must end at this length, which is one character per document position.
    const int textLength = int(m_box.Text().size());

    QImage page(800, 1000, QImage::Format_RGB32);
    // Calls formatRange again and again from character 0, each call starting where the last reply
    // ended; render chooses between drawing on the page image and only measuring. The loop stops
    // at the end of the text or when a reply does not move past firstChar, which would otherwise
    // repeat forever. The guard caps it at 1000 calls.
    const auto chain = [&](bool render) {
        QList<int> replies;
        QPainter painter(&page);
        vxp::FormatRange range;
        range.surface = &painter;
        range.rect = {600, 600, 10000, 12000};
        for (int guard = 0; guard < 1000; ++guard) {
            const int next = m_box.formatRange(render, &range);
            replies << next;
            if (next >= textLength || next <= range.firstChar)
                break;
            range.firstChar = next;
        }
        return replies;
    };
    const QList<int> drawn = chain(true);
    const QList<int> measured = chain(false);
    // Measuring must split the text at exactly the same places as drawing.
    EXPECT_EQ(drawn, measured);
    // More than three replies shows that the text really ran over several surfaces.
    ASSERT_GT(drawn.size(), 3);
    EXPECT_EQ(drawn.last(), textLength);
    for (int i = 1; i < drawn.size(); ++i)
        EXPECT_GT(drawn[i], drawn[i - 1]);
    // A null range gives 0.
    EXPECT_EQ(m_box.formatRange(false, nullptr), 0);
}

TEST_F(RichTextBoxTest, NothingToDrawOrNowhereToDraw)
{
    m_box.document()->setPlainText(QStringLiteral("some text"));
    QImage page(100, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    vxp::FormatRange range;
    range.surface = &painter;
    range.rect = {0, 0, 1440, 1440};

    // firstChar equals the text's length (9 characters), so nothing is left to draw and the reply
    // is that same position.
    range.firstChar = 9;
    EXPECT_EQ(m_box.formatRange(true, &range), 9);
    range.firstChar = 0;
    range.rect = {100, 100, 100, 2000}; // no width
    // With no width nothing fits, so the reply stays at firstChar, which is 0.
    EXPECT_EQ(m_box.formatRange(true, &range), 0);
    range.rect = {0, 0, 1440, 1440};
    range.surface = nullptr;
    // With no surface to draw on, the reply is also firstChar.
    EXPECT_EQ(m_box.formatRange(true, &range), 0);
    range.surface = &painter;
    range.lastChar = 4;
    // lastChar ends the range early: the reply stops at 4.
    EXPECT_EQ(m_box.formatRange(true, &range), 4);
}

TEST_F(RichTextBoxTest, ShortTextPrintsOnOnePage)
{
    m_box.document()->setPlainText(QStringLiteral("A short text for one page."));
    const QString file = printed(m_box, OneInch);
    // The words read back from the PDF, joined with single spaces, must give the sentence
    // unchanged and in order.
    EXPECT_EQ(pdfPageCount(file), 1);
    QStringList words;
    for (const PdfWord &word : pdfWords(file))
        words << word.text;
    EXPECT_EQ(words.join(QLatin1Char(' ')), QStringLiteral("A short text for one page."));
}

TEST_F(RichTextBoxTest, EmptyBoxPrintsOnePage)
{
    // Even an empty box produces a one-page PDF, with no words on it.
    const QString file = printed(m_box, OneInch);
    EXPECT_EQ(pdfPageCount(file), 1);
    EXPECT_TRUE(pdfWords(file).isEmpty());
}

// Fifty pages of numbered words: every word is printed exactly once, one inch from every
// edge of the sheet.
TEST_F(RichTextBoxTest, ManyPagesPrintEveryWordOnceInsideTheMargins)
{
    // At about 440 words a page, 22000 words come to the 45 to 60 pages allowed below.
    constexpr int WordCount = 22000;
    fillNumberedWords(m_box.document(), WordCount);
    const QString file = printed(m_box, OneInch);
    const int pages = pdfPageCount(file);
    EXPECT_GE(pages, 45);
    EXPECT_LE(pages, 60);

    const QList<PdfWord> words = pdfWords(file);
    // Every sheet is taken to be the size of the first page.
    const QSizeF sheet = pdfPages(file).value(0).size;
    QHash<QString, int> seen;
    for (const PdfWord &word : words)
        ++seen[word.text];
    int missing = 0;
    int twice = 0;
    // Counts, for each numbered word from 1 to WordCount, whether it never appears or appears more
    // than once.
    for (int n = 1; n <= WordCount; ++n) {
        const int count = seen.value(numberedWord(n));
        missing += count == 0;
        twice += count > 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(twice, 0);
    // With no word missing or doubled, an equal total means nothing else was printed.
    EXPECT_EQ(words.size(), WordCount);

    // One inch in PDF points, the same margin that OneInch gives in twips.
    const double margin = 72.0;
    constexpr double Slack = 0.75; // points
    // Indexed by page number starting at 1, hence pages + 1 entries; 1e9 and 0 are starting values
    // that any real word box replaces.
    QList<double> top(pages + 1, 1e9), bottom(pages + 1, 0);
    double left = 1e9;
    double right = 0;
    for (const PdfWord &word : words) {
        left = std::min(left, word.box.left());
        right = std::max(right, word.box.right());
        top[word.page] = std::min(top[word.page], word.box.top());
        bottom[word.page] = std::max(bottom[word.page], word.box.bottom());
    }
    // The leftmost word on any page must sit on the left margin, within Slack.
    EXPECT_NEAR(left, margin, Slack);
    EXPECT_LE(right, sheet.width() - margin + Slack);
    // Lines must reach to within 40 points of the right margin, so the text uses the full width of
    // the page.
    EXPECT_GT(right, sheet.width() - margin - 40);
    for (int page = 1; page <= pages; ++page) {
        // Every page starts at the top margin, with a looser allowance of 2 points.
        EXPECT_NEAR(top[page], margin, 2.0) << "page " << page;
        EXPECT_LE(bottom[page], sheet.height() - margin + Slack) << "page " << page;
        if (page < pages) {
            // Every page except the last must be filled to within 40 points of the bottom margin,
            // so no page ends early.
            EXPECT_GT(bottom[page], sheet.height() - margin - 40) << "page " << page;
        }
    }
}

TEST_F(RichTextBoxTest, TableRowsSplitAcrossPagesPrintEachCellOnce)
{
    QTextCursor cursor(m_box.document());
    cursor.insertText(QStringLiteral("Heading before the table"));
    cursor.insertBlock();
    constexpr int Rows = 60;
    QTextTable *table = cursor.insertTable(Rows, 3);
    int n = 1;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells of different heights, so that rows break inside their cells.
            QStringList words;
            // Cells hold from 3 to 25 words; row 0 gives 3, 8 and 13 words in columns 0, 1 and 2.
            // The uneven heights make page breaks fall inside cells.
            const int count = 3 + (row * 7 + column * 5) % 23;
            for (int i = 0; i < count; ++i)
                words << numberedWord(n++);
            table->cellAt(row, column)
                .firstCursorPosition()
                .insertText(words.join(QLatin1Char(' ')));
        }
    }
    // n has moved one past the last word, so n - 1 words were placed.
    const int wordCount = n - 1;
    const QString file = printed(m_box, OneInch);
    const int pages = pdfPageCount(file);
    EXPECT_GT(pages, 2);

    QHash<QString, int> seen;
    for (const PdfWord &word : pdfWords(file))
        ++seen[word.text];
    // Each word appears exactly once: a row split across pages must neither print its start again
    // on the next page nor lose its end.
    for (int i = 1; i <= wordCount; ++i)
        EXPECT_EQ(seen.value(numberedWord(i)), 1) << numberedWord(i).toStdString();
}

TEST_F(RichTextBoxTest, PictureTallerThanThePageDoesNotStopThePrinting)
{
    QTextDocument *doc = m_box.document();
    // 2000 pixels tall, more than a page, so the picture can never fit; printing must still go on
    // to "below".
    QImage tall(200, 2000, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall")), tall);
    QTextCursor cursor(doc);
    cursor.insertText(QStringLiteral("above"));
    cursor.insertBlock();
    QTextImageFormat image;
    image.setName(QStringLiteral("tall"));
    cursor.insertImage(image);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("below"));

    const QString file = printed(m_box, OneInch);
    const int pages = pdfPageCount(file);
    // At least two pages, and the words above and below the picture must each print once, in
    // order.
    EXPECT_GE(pages, 2);
    QStringList words;
    for (const PdfWord &word : pdfWords(file))
        words << word.text;
    EXPECT_EQ(words, QStringList({QStringLiteral("above"), QStringLiteral("below")}));
}

} // namespace

// Counts of each letter and digit (without regard to case, ligatures spelt out) in a text.
QHash<QChar, int> letterCounts(const QString &text)
{
    QHash<QChar, int> counts;
    // NFKC normalisation turns a ligature into its separate letters before counting, so a ligature
    // on paper matches the letters in the text.
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (c.isLetterOrNumber())
            ++counts[c.toCaseFolded()];
    }
    return counts;
}

// Real documents of every kind (tables, pictures, code pages, damaged files) print to the
// end, and nothing of them comes out twice. (Whether everything comes out depends on the
// fonts at hand and on tables that fit the paper.)
TEST_F(RichTextBoxTest, CorpusDocumentsPrintNothingTwice)
{
    const QDir corpus(QStringLiteral(VX_CORPUS_DIR));
    const QStringList files = corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QString error;
        // Corpus files are opened by their real path, not through drive Q.
        ASSERT_TRUE(m_box.setFileName(corpus.filePath(name), &error)) << name.toStdString();
        const QString file = printed(m_box, OneInch);
        EXPECT_GE(pdfPageCount(file), 1) << name.toStdString();

        // Words are joined with no spaces, since only letter counts are compared below.
        QString printed;
        for (const PdfWord &word : pdfWords(file))
            printed += word.text;
        const QHash<QChar, int> inText = letterCounts(m_box.Text());
        const QHash<QChar, int> onPaper = letterCounts(printed);
        // Only letters found on paper are checked: a count higher than in the text means something
        // printed twice, while a lower count is allowed.
        for (auto it = onPaper.cbegin(); it != onPaper.cend(); ++it) {
            EXPECT_LE(it.value(), inText.value(it.key()))
                << name.toStdString() << ": " << QString(it.key()).toStdString();
        }
    }
}
