/*
 * Exercises the rich-text viewer window: its designed layout, centring on the screen, every way of
 * closing it, focus, restoring after a state change, printing, and the hand-over that loads a text
 * file. SetUp writes two RTF files into the disc tree and points the printer at a temporary
 * folder, so each printed job lands as a PDF file that pdfFiles can list. openDescription sets the
 * year key, installs a modal hook and clicks the description button. The hook runs the test's
 * action while the viewer is shown, and deferred deletions are flushed afterwards so that an
 * unloaded viewer is gone before the next check.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/printer.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"
#include "support/fixture.h"
#include "support/page_margins.h"
#include "support/pdf_reader.h"
#include "viewers/txtForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A caption prefix padded with spaces; tests append the description's name, e.g. LongPrefix +
// "1985 Description".
const QString LongPrefix = QStringLiteral("The Vexora Compendra       ");

// Wraps text in a minimal RTF document with one Times New Roman font at 11 points, since \fs
// counts half-points. toLatin1 cannot represent characters outside Latin-1.
QByteArray rtf(const QString &text)
{
    return QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                             "\\f0\\fs22 ")
        + text.toLatin1() + QByteArrayLiteral("\\par}");
}

// Delivers pending deleteLater events at once, so objects scheduled for deletion are destroyed
// before the next step. Tests call it after the viewer is unloaded.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TextViewerTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Without the temporary folder no PDF path would be valid, so the test stops here.
        ASSERT_TRUE(m_prints.isValid());
        vxp::Printer::setPdfFolder(m_prints.path());
        // Two texts the viewer can load: the 1985 description and the introduction.
        tree.addFile(QStringLiteral("RichText/85desc.rtf"),
                     rtf(QStringLiteral("Eighty-five brought the fuel-injected V8 back.")));
        tree.addFile(QStringLiteral("RichText/Introduction.rtf"),
                     rtf(QStringLiteral("Welcome to the Vexora Compendra.")));
        // The files are added before startOnDisc, so they exist when the application starts.
        startOnDisc();
    }
    void TearDown() override
    {
        // Teardown order: deferred deletions are flushed, any open print job is ended, and the PDF
        // folder is cleared before the base fixture tears down.
        flushDeletes();
        vxp::printer().KillDoc();
        vxp::Printer::setPdfFolder(QString());
        AppTest::TearDown();
    }

    txtForm &viewer() { return Windows::get<txtForm>(); }
    // Returns full paths of the PDF files in the print folder; an empty list means nothing was
    // printed.
    QStringList pdfFiles() const
    {
        QStringList files;
        const QDir dir(m_prints.path());
        for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            files.append(dir.filePath(name));
        return files;
    }

    // Shows 1985 (or key) and opens its description, running act inside the viewer.
    void openDescription(const std::function<void(txtForm &)> &act,
                         const QString &key = QStringLiteral("1985"))
    {
        form().panYear->setCaption(key);
        S().CurrentYearButton = 19;
        m_opened = false;
        // The hook receives the window shown modally. It requires a viewer and runs act while that
        // viewer is open. It captures act by reference, which stays valid because cmdDesc_Click
        // returns before openDescription does.
        vxp::setModalHook([&](QWidget *window) {
            auto *shown = qobject_cast<txtForm *>(window);
            ASSERT_NE(shown, nullptr);
            m_opened = true;
            act(*shown);
        });
        form().cmdDesc_Click();
        // False here means the description button showed no viewer.
        EXPECT_TRUE(m_opened);
        flushDeletes();
    }

    QTemporaryDir m_prints;
    bool m_opened = false;
};

TEST_F(TextViewerTest, DesignedWindowAndControls)
{
    txtForm design;
    // A viewer constructed directly has not been loaded through Windows, so it keeps its designed
    // caption.
    EXPECT_EQ(design.Caption(), QStringLiteral("txtForm"));

    S().TextTitle = QStringLiteral("Some title");
    txtForm &v = viewer();
    const Qt::WindowFlags flags = v.windowFlags();
    // A tool window with only a title: no close, minimise or maximise buttons, and a fixed size
    // because its minimum equals its maximum.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(v.minimumSize(), v.maximumSize());
    // Width and Height are in twips. At 15 twips per pixel, 7965 x 6840 is 531 x 456 pixels.
    EXPECT_EQ(v.Width(), 7965);
    EXPECT_EQ(v.Height(), 6840);

    EXPECT_EQ(v.rtbText->geometry(), QRect(8, 8, 513, 409));
    EXPECT_EQ(v.rtbText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(v.rtbText->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(v.SSCommand1->Caption(), QStringLiteral("OK"));
    EXPECT_TRUE(v.SSCommand1->font().bold());
    EXPECT_EQ(v.cmdPrint->Caption(), QString());
    EXPECT_FALSE(v.cmdPrint->icon().isNull());
    // One row under the text: OK 484 pixels wide, 4 pixels before the print button,
    // whose right edge is the text's.
    EXPECT_EQ(v.SSCommand1->geometry(), QRect(8, 424, 484, 25));
    EXPECT_EQ(v.cmdPrint->geometry(), QRect(496, 424, 25, 25));
    EXPECT_EQ(v.SSCommand1->x() + v.SSCommand1->width() + 4, v.cmdPrint->x());
    EXPECT_EQ(v.cmdPrint->geometry().right(), v.rtbText->geometry().right());
    // The text comes first in the tab order, then OK.
    QWidget *next = v.rtbText->nextInFocusChain();
    // Skips the text box's own children and any widget without tab focus, so the loop finds the
    // next real tab stop.
    const auto skipped = [&v](QWidget *w) {
        return v.rtbText->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus);
    };
    // The loop also stops if the chain comes back round to the text box.
    while (next != v.rtbText && skipped(next))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, v.SSCommand1);
}

TEST_F(TextViewerTest, LoadingCentresOnTheScreenAndTakesTheTitle)
{
    struct Case
    {
        QSize screen;
        const char *title;
    };
    const Case cases[] = {
        {{800, 600}, "First title"},
        {{1024, 768}, ""},
        {{1920, 1080}, "The Vexora Compendra       1985 Description"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Windows::unload<txtForm>();
        flushDeletes();
        vxp::setScreenSizeOverride(c.screen);
        // The main window lies elsewhere and is smaller than the screen.
        form().setGeometry(40, 30, 320, 240);
        // The main window is placed off-centre, so a viewer centred on it instead of on the screen
        // fails the position checks.
        S().TextTitle = QLatin1String(c.title);
        txtForm &v = viewer();
        EXPECT_EQ(v.Caption(), QLatin1String(c.title));
        // On 800x600: (12000 - 7965) / 2 = 2017 twips in integer division, and 2017 / 15 = 134
        // pixels. The y position is (9000 - 6840) / 2 / 15 = 72.
        EXPECT_EQ(v.pos().x(), (c.screen.width() * 15 - 7965) / 2 / 15);
        EXPECT_EQ(v.pos().y(), (c.screen.height() * 15 - 6840) / 2 / 15);
        // The OK button keeps its designed width at every screen size.
        EXPECT_EQ(v.SSCommand1->width(), 484);
    }
}

TEST_F(TextViewerTest, EveryWayOfClosingUnloadsEnablesAndMovesTheFocus)
{
    const std::pair<const char *, std::function<void(txtForm &)>> ways[] = {
        {"OK clicked", [](txtForm &v) { QTest::mouseClick(v.SSCommand1, Qt::LeftButton); }},
        {"Esc in the text", [](txtForm &v) { QTest::keyClick(v.rtbText, Qt::Key_Escape); }},
        {"Esc on OK", [](txtForm &v) { QTest::keyClick(v.SSCommand1, Qt::Key_Escape); }},
        {"Esc on print", [](txtForm &v) { QTest::keyClick(v.cmdPrint, Qt::Key_Escape); }},
        {"double click in the text",
         [](txtForm &v) { QTest::mouseDClick(v.rtbText->viewport(), Qt::LeftButton); }},
        {"closed by the window manager", [](txtForm &v) { v.close(); }},
    };
    for (const auto &[name, way] : ways) {
        SCOPED_TRACE(name);
        // Focus is moved elsewhere and the main window disabled before the viewer opens, so
        // re-enabling and the focus on cmdYR[20] afterwards must come from closing the viewer.
        form().cmdYR[3]->setFocus();
        form().setEnabled(false);
        // Read inside the action, because the viewer has been deleted by the time openDescription
        // returns.
        bool stillOpenAfterAction = true;
        openDescription([&](txtForm &v) {
            EXPECT_FALSE(v.isHidden());
            way(v);
            stillOpenAfterAction = !v.isHidden();
        });
        EXPECT_FALSE(stillOpenAfterAction);
        EXPECT_FALSE(Windows::isLoaded<txtForm>());
        EXPECT_TRUE(form().isEnabled());
        EXPECT_EQ(form().focusWidget(), form().cmdYR[20]);
    }
    // No way of closing may show a message box.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(TextViewerTest, ASingleClickInTheTextDoesNotClose)
{
    openDescription([](txtForm &v) {
        QTest::mouseClick(v.rtbText->viewport(), Qt::LeftButton);
        EXPECT_FALSE(v.isHidden());
        EXPECT_TRUE(Windows::isLoaded<txtForm>());
        // Closed through OK so the test ends with the viewer unloaded.
        v.SSCommand1_Click();
    });
    EXPECT_FALSE(Windows::isLoaded<txtForm>());
}

TEST_F(TextViewerTest, BecomingActiveGivesTheFocusToOk)
{
    openDescription([](txtForm &v) {
        // Once the shown viewer is active, OK must hold the focus. Form_Activate is then called
        // after the focus has moved to the text, and must put it back on OK.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        EXPECT_EQ(QApplication::focusWidget(), v.SSCommand1);
        v.rtbText->setFocus();
        v.Form_Activate();
        EXPECT_EQ(v.focusWidget(), v.SSCommand1);
        v.SSCommand1_Click();
    });
}

TEST_F(TextViewerTest, AMinimisedOrMaximisedViewerComesBackAsDesigned)
{
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(state));
        openDescription([state](txtForm &v) {
            const QRect designed = v.geometry();
            v.setWindowState(state);
            // A short wait lets the state change be delivered and undone before the checks.
            QTest::qWait(20);
            EXPECT_FALSE(v.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
            EXPECT_FALSE(v.isHidden());
            EXPECT_EQ(v.size(), designed.size());
            v.SSCommand1_Click();
        });
        EXPECT_FALSE(Windows::isLoaded<txtForm>());
    }
}

TEST_F(TextViewerTest, PrintQuestionNamesTheCurrentCaptionAndNoPrintsNothing)
{
    // The description of a year gets its caption set directly, the introduction through
    // the title hand-over.
    const std::pair<const char *, QString> cases[] = {
        {"1985", LongPrefix + QStringLiteral("1985 Description")},
        {"panYear", LongPrefix + QStringLiteral("Introduction")},
    };
    for (const auto &[key, caption] : cases) {
        SCOPED_TRACE(key);
        clearBoxes();
        // The print question is answered No, so nothing may be printed.
        answerNext(vxp::vbNo);
        openDescription(
            [](txtForm &v) {
                v.cmdPrint->click();
                EXPECT_FALSE(v.isHidden());
                v.SSCommand1_Click();
            },
            QLatin1String(key));
        // The prompt has two CR-LF pairs between the sentence and the caption, then a question
        // mark.
        const QString question = QStringLiteral("Would you like to print the \r\n\r\n") + caption
            + QStringLiteral("?");
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].prompt, question);
        EXPECT_EQ(boxes()[0].style, vxp::vbYesNo | vxp::vbQuestion);
        EXPECT_EQ(boxes()[0].title, QStringLiteral("The Vexora Compendra"));
        EXPECT_EQ(S().MessageText, question);
        EXPECT_EQ(S().MessageResult, QStringLiteral("7"));
        EXPECT_TRUE(pdfFiles().isEmpty());
    }
}

TEST_F(TextViewerTest, YesPrintsTheTextAndSaysPrintingComplete)
{
    answerNext(vxp::vbYes);
    openDescription([](txtForm &v) {
        v.cmdPrint->click();
        EXPECT_FALSE(v.isHidden());
        v.SSCommand1_Click();
    });
    // Two boxes: the print question first, then the completion notice.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes()[1].prompt, QStringLiteral("Printing complete!"));
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly | vxp::vbExclamation);
    EXPECT_EQ(boxes()[1].title, QStringLiteral("The Vexora Compendra"));
    EXPECT_EQ(S().MessageResult, QStringLiteral("6"));
    ASSERT_EQ(pdfFiles().size(), 1);
    // The PDF holds the RTF's plain text, whitespace aside.
    EXPECT_EQ(pdfText(pdfFiles().first()).simplified(),
              QStringLiteral("Eighty-five brought the fuel-injected V8 back."));
    EXPECT_FALSE(vxp::printer().isJobOpen());
}

// A printed text keeps one inch from every edge of the sheet, the bottom one included,
// and a full page reaches down close to that margin.
TEST_F(TextViewerTest, PrintedPagesKeepAnInchFromEveryEdge)
{
    // A long text, so that at least one page is full; it replaces the short 1985 description added
    // in SetUp.
    tree.addFile(QStringLiteral("RichText/85desc.rtf"), rtf(numberedWords(2500)));
    answerNext(vxp::vbYes);
    openDescription([](txtForm &v) {
        v.cmdPrint->click();
        v.SSCommand1_Click();
    });
    ASSERT_EQ(pdfFiles().size(), 1);
    expectOneInchMargins(pdfFiles().first());
}

TEST_F(TextViewerTest, AFailingPrinterIsReportedWithoutCompletionNotice)
{
    // A plain file named blocker is created and the PDF folder is set beneath it. No folder can be
    // created inside a file, so printing fails.
    QFile blocker(m_prints.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    vxp::Printer::setPdfFolder(blocker.fileName() + QStringLiteral("/sub"));
    answerNext(vxp::vbYes);
    openDescription([](txtForm &v) {
        v.cmdPrint->click();
        EXPECT_FALSE(v.isHidden());
        v.SSCommand1_Click();
    });
    ASSERT_EQ(boxes().size(), 2);
    // The failure is shown as a critical box with some message, but never the completion notice.
    EXPECT_EQ(boxes()[1].style, vxp::vbOKOnly | vxp::vbCritical);
    EXPECT_FALSE(boxes()[1].prompt.isEmpty());
    EXPECT_NE(boxes()[1].prompt, QStringLiteral("Printing complete!"));
    EXPECT_FALSE(vxp::printer().isJobOpen());
}

TEST_F(TextViewerTest, HandOffLoadsOrThrowsAndDropsOnlyAnUnshownViewer)
{
    S().TextTitle = QStringLiteral("Kept title");
    // Loading a missing file throws but leaves a hidden viewer loaded, which DropUnshownTextViewer
    // then unloads.
    EXPECT_THROW(LoadTextViewer(QStringLiteral("E:\\richtext\\missing.rtf")), RuntimeError);
    ASSERT_TRUE(Windows::isLoaded<txtForm>());
    EXPECT_TRUE(viewer().isHidden());
    DropUnshownTextViewer();
    EXPECT_FALSE(Windows::isLoaded<txtForm>());
    flushDeletes();

    // The path's case and separators differ from the tree's file name, and the text still loads.
    LoadTextViewer(QStringLiteral("E:\\RICHTEXT\\85DESC.RTF"));
    // The caption is taken from TextTitle, which was set before loading.
    EXPECT_EQ(viewer().Caption(), QStringLiteral("Kept title"));
    EXPECT_EQ(viewer().rtbText->Text(),
              QStringLiteral("Eighty-five brought the fuel-injected V8 back."));
    viewer().show();
    // Once the viewer is shown, dropping leaves it loaded.
    DropUnshownTextViewer();
    EXPECT_TRUE(Windows::isLoaded<txtForm>());
    viewer().SSCommand1_Click();
}

// The viewer as a user sees it on an 800 x 600 screen, with a text of several lines.
TEST_F(TextViewerTest, ShowsALongTextAtItsDesignedSize)
{
    QString text;
    // Repeats the sentence until the text is at least 600 characters long.
    while (text.size() < 600)
        text += QStringLiteral("Sixty-seven gave the coupe a wider grille and new wheels. ");
    tree.addFile(QStringLiteral("RichText/67desc.rtf"), rtf(text));
    vxp::setScreenSizeOverride(QSize(800, 600));
    S().TextTitle = LongPrefix + QStringLiteral("1967 Description");
    txtForm viewer;
    viewer.Form_Load();
    // Loads the file by name directly, outside the hand-over.
    ASSERT_TRUE(viewer.rtbText->setFileName(QStringLiteral("E:\\RichText\\67desc.rtf")));
    viewer.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_GT(viewer.rtbText->Text().size(), 500);
    // The grabbed size is the designed 7965 x 6840 twips at 15 twips per pixel.
    EXPECT_EQ(viewer.grab().size(), QSize(531, 456));
    viewer.hide();
}

} // namespace
