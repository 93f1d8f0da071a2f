/*
 * Checks that each error code maps to its catalogue text and is shown in one message box.
 * expectShown builds the expected prompt from a table row, runs ShowErrorMessage and compares the
 * text, title, box style and the answer kept in S().MessageResult. The later tests use the shared
 * state in S() (ErrorCode, SoundFile, CurrentYearButton) to cover the ER032 sound-file text, the
 * Retry and Cancel answers, and where focus lands after a notice.
 */
#include "content/app.h"
#include "content/error_catalogue.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "support/fixture.h"

#include <QTest>

#include <iterator>

namespace {

// Picks the box a code gets: Notice expects an OK-only critical box, RetryCancel a Retry/Cancel
// box.
enum class Kind { Notice, RetryCancel };

struct CatalogueEntry
{
    const char *code;
    const char *text;
    Kind kind;
    // Whether the CDROM reminder follows the text; in the table only ER034 and ER036 leave it out.
    bool reminder;
};

// One-letter aliases keep each catalogue row on a single line.
constexpr Kind N = Kind::Notice;
constexpr Kind RC = Kind::RetryCancel;

// The whole catalogue, blanks included. ER032 names the sound file of SoundFileForTable.
const CatalogueEntry Catalogue[] = {
    {"ER001", " Unable to detect the Vexora Compendra CDROM.", RC, true},
    {"ER002", " Unable to load  Description  for year selected.", N, true},
    {"ER003", " Unable to load Intel Video driver install software.", N, true},
    {"ER004", " Unable to load the text file.", N, true},
    {"ER005", " Unable to load the text file.", N, true},
    {"ER006", " Unable to load the text file.", N, true},
    {"ER007", " Unable to load the text file.", N, true},
    {"ER008", " Unable to load the text file.", N, true},
    {"ER009", " Unable to load the text file.", N, true},
    {"ER010", " Unable to load the text file.", N, true},
    {"ER011", " Unable to load Slide Show photo.", N, true},
    {"ER012", " Unable to load photo.", N, true},
    {"ER013", " Unable to load Slide Show photo.", N, true},
    {"ER014", " Unable to load Slide Show photo.", N, true},
    {"ER015", " Unable to load Slide Show photo.", N, true},
    {"ER016", " Unable to load Slide Show photo.", N, true},
    {"ER017", " Unable to load Slide Show photo.", N, true},
    {"ER018", " Unable to load Slide Show photo.", N, true},
    {"ER019", "", N, true},
    {"ER020", " Error loading text file.", N, true},
    {"ER021", " Unable to load  Script  for year selected.", N, true},
    {"ER022", " Unable to load  Emblem  for year selected.", N, true},
    {"ER023", " Vexora photo not found for year selected.", N, true},
    {"ER024", " Vexora clip art not found for year selected.", N, true},
    {"ER025", " Unable to load the text file.", N, true},
    {"ER026", " Unable to load the text file.", N, true},
    {"ER027", " Unable to load the text file.", N, true},
    {"ER028", " Unable to load the text file.", N, true},
    {"ER029", " Unable to load the text file.", N, true},
    {"ER030", " Unable to load the text file.", N, true},
    {"ER031", " Unable to load the text file.", N, true},
    {"ER032", " Unable to load sound file: v\\horns.wav", N, true},
    {"ER033", " Unable to load 'Postage Stamps' text file.", N, true},
    {"ER034", " You must select both a Start Year and an End Year. ", N, false},
    {"ER035", " Vexora clip art not found for year selected.", N, true},
    {"ER036", " 'TO' year may not be earlier than 'FROM' year.", N, false},
    {"ER037", " Unable to load the photo array.", RC, true},
    {"ER038", " Unable to load the 'Sound Effects' file.", N, true},
    {"ER039", " Unable to load Slide Show photo.", N, true},
    {"ER040", " Unable to load file for printing.", N, true},
    {"ER041", " Unable to load  Rear Emblem for year selected.", N, true},
    {"ER042", " Unable to load  Side Emblem for year selected.", N, true},
    {"ER043", "  ", N, true},
    {"ER044", " Unable to load Vexora Ad.", N, true},
    {"ER045", " Unable to load Vexora Movie.", N, true},
    {"ER046", " ", N, true},
    {"ER047", " ", N, true},
    {"ER048", " ", N, true},
    {"ER049", " Unable to find Screen Saver.", N, true},
    {"ER050", " Unable to load 'Identification Guide' text file.", N, true},
    {"ER051", " ", N, true},
    {"ER052", " Unable to load 'Install Screen Saver Help' text file.", N, true},
    {"ER053", " Unable to load 'Contributions' text file.", N, true},
    {"ER054", "       ", N, true},
    {"ER055", " Unable to detect the Vexora Compendra CDROM.", RC, true},
    {"ER056", " Unable to load 'What's New' text file.", N, true},
};
// A row added or dropped without updating this count fails the build.
static_assert(std::size(Catalogue) == 56);

// ER032's text drops this path's first five characters, "E:\wa", leaving "v\horns.wav" as in the
// table.
const QString SoundFileForTable = QStringLiteral("E:\\wav\\horns.wav");

// Codes without an entry of their own: nothing, or the text-file range by sort order.
const CatalogueEntry Unlisted[] = {
    {"ER099", "", N, true},  {"ER000", "", N, true},
    {"er023", "", N, true},  {"ER0255", " Unable to load the text file.", N, true},
    {"ER031A", "", N, true}, {"", "", N, true},
};

// The fixture supplies S(), the recorded boxes() and the box-answer helpers used below.
class ErrorCatalogueTest : public AppTest
{
protected:
    // Shows the code's message; checks the text, the box and the answer kept.
    void expectShown(const CatalogueEntry &entry)
    {
        // Tags every failure with the code, because one loop runs many entries.
        SCOPED_TRACE(entry.code);
        clearBoxes();
        // A sentinel that shows whether ShowErrorMessage wrote an answer; notices must leave it as
        // it is.
        S().MessageResult = QStringLiteral("unchanged");
        S().ErrorCode = QLatin1String(entry.code);
        // The lookup is checked on its own, so a wrong text is not hidden by a matching prompt.
        EXPECT_EQ(ErrorCatalogueText(S().ErrorCode), QLatin1String(entry.text));
        ShowErrorMessage();
        QString expected = QStringLiteral("Error number: ") + QLatin1String(entry.code)
            + QStringLiteral("\r\n\r\n") + QLatin1String(entry.text);
        if (entry.reminder)
            expected += QStringLiteral(
                "\r\n\r\nMake sure that the Vexora Compendra is in the CDROM drive.");
        EXPECT_EQ(S().MessageText, expected);
        // Splitting on CRLF gives "Error number: ...", "", text, "", reminder, so 5 parts with the
        // reminder and 3 without; a CRLF inside a text would break this count.
        EXPECT_EQ(S().MessageText.split(QStringLiteral("\r\n")).size(), entry.reminder ? 5 : 3);
        // A fatal check, so at(0) below is never read from an empty list.
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).prompt, expected);
        EXPECT_EQ(boxes().at(0).title, QStringLiteral("The Vexora Compendra"));
        // With no answer queued, the Retry/Cancel box is expected to keep "4".
        if (entry.kind == Kind::RetryCancel) {
            EXPECT_EQ(boxes().at(0).style, vxp::vbRetryCancel);
            EXPECT_EQ(S().MessageResult, QStringLiteral("4"));
        } else {
            EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly | vxp::vbCritical);
            EXPECT_EQ(S().MessageResult, QStringLiteral("unchanged"));
        }
    }
};

TEST_F(ErrorCatalogueTest, EveryCodeShowsItsNumberTextAndReminder)
{
    // Must be set before the loop, because ER032's text is built from SoundFile.
    S().SoundFile = SoundFileForTable;
    for (const CatalogueEntry &entry : Catalogue)
        expectShown(entry);
}

TEST_F(ErrorCatalogueTest, CodesWithoutAnEntryShowAnEmptyText)
{
    // Each unlisted row expects the reminder and an OK-only box, whatever its text.
    for (const CatalogueEntry &entry : Unlisted)
        expectShown(entry);
}

TEST_F(ErrorCatalogueTest, SoundFileTextDropsFiveCharacters)
{
    S().ErrorCode = QStringLiteral("ER032");
    const struct
    {
        QString soundFile;
        QString shown;
    } cases[] = {
        {QStringLiteral("D:\\WAV\\PASSBY.WAV"), QStringLiteral("V\\PASSBY.WAV")},
        {QStringLiteral("E:\\ab"), QString()},
        {QString(), QString()},
    };
    // Traced: "D:\WAV\PASSBY.WAV" loses "D:\WA" and leaves "V\PASSBY.WAV"; "E:\ab" is exactly five
    // characters, so nothing is left; an empty path also gives an empty tail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.soundFile.toStdString());
        S().SoundFile = c.soundFile;
        EXPECT_EQ(ErrorCatalogueText(S().ErrorCode),
                  QStringLiteral(" Unable to load sound file: ") + c.shown);
    }
}

TEST_F(ErrorCatalogueTest, RetryReturnsWithoutTouchingTheWindow)
{
    Form1 &form = startOnDisc();
    // The window is disabled first, so a Retry that changed it would show up as enabled.
    form.setEnabled(false);
    for (const char *code : {"ER001", "ER037", "ER055"}) {
        SCOPED_TRACE(code);
        clearBoxes();
        S().ErrorCode = QLatin1String(code);
        ShowErrorMessage();
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().at(0).style, vxp::vbRetryCancel);
        EXPECT_EQ(S().MessageResult, QStringLiteral("4"));
        EXPECT_FALSE(form.isEnabled());
    }
}

TEST_F(ErrorCatalogueTest, CancelEndsTheProgramWithoutSavingTheWindow)
{
    startOnDisc();
    for (const char *code : {"ER001", "ER037", "ER055"}) {
        SCOPED_TRACE(code);
        // Queues Cancel for the next box; the run then throws ProgramEnded and keeps "2".
        answerNext(vxp::vbCancel);
        S().ErrorCode = QLatin1String(code);
        EXPECT_THROW(ShowErrorMessage(), ProgramEnded);
        EXPECT_EQ(S().MessageResult, QStringLiteral("2"));
    }
    // Checked once after all three codes, because the window's closing steps must not have run for
    // any of them.
    EXPECT_FALSE(form().closingStepsRan());
}

TEST_F(ErrorCatalogueTest, NoticeFocusesTheNextYearButtonAndEnablesTheWindow)
{
    Form1 &form = startOnDisc();
    // Focus only settles on a button once the window is active, so the focus checks below need
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    struct FocusCase
    {
        int current;
        int focused;
    };
    // Focus goes to the button after the current one, wrapping to 1: 7 gives 8, while 35 and 0
    // both give 1.
    for (const FocusCase c : {FocusCase {35, 1}, FocusCase {7, 8}, FocusCase {0, 1}}) {
        SCOPED_TRACE(c.current);
        form.setEnabled(false);
        S().CurrentYearButton = static_cast<int16_t>(c.current);
        S().ErrorCode = QStringLiteral("ER023");
        // ErrorPending::No is the path that moves the focus.
        ShowErrorMessage(ErrorPending::No);
        EXPECT_TRUE(form.isEnabled());
        EXPECT_EQ(form.focusWidget(), form.cmdYR[c.focused]);
    }
}

TEST_F(ErrorCatalogueTest, TrappedErrorLeavesTheFocusButEnablesTheWindow)
{
    Form1 &form = startOnDisc();
    form.cmdYR[20]->setFocus();
    S().CurrentYearButton = 7;
    S().ErrorCode = QStringLiteral("ER021");
    // With ErrorPending::Yes the focus stays on button 20 even though CurrentYearButton is 7.
    ShowErrorMessage(ErrorPending::Yes);
    EXPECT_EQ(form.focusWidget(), form.cmdYR[20]);
    form.setEnabled(false);
    // The window is disabled again first, so the enabling is seen even on the trapped path.
    ShowErrorMessage(ErrorPending::Yes);
    EXPECT_TRUE(form.isEnabled());
}

} // namespace
