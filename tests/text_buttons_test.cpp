/*
 * Checks that the main form's text buttons and menu entries open the right RTF document in the
 * txtForm viewer, or report a missing one. The fixture starts the program on a disc and then
 * installs a modal hook: each time the viewer opens modally, the hook records its caption, loaded
 * file name and plain text into m_shown and closes it. run() clears that list, calls one handler,
 * flushes deferred deletions and returns what was recorded. Each test then checks the recorded
 * entries and the shared state S() (TextFile, TextTitle, ErrorCode, YearCode), the message boxes,
 * the focus and whether the viewer is still loaded.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "platform/screen.h"
#include "support/fixture.h"
#include "viewers/txtForm.h"

#include <QAction>
#include <QTest>

#include <functional>

namespace {

// The two caption prefixes differ only in their trailing spaces. The cases show which prefix each
// text gets; for example, the 2000 and 2001 descriptions and every Nostalgia caption take
// ShortPrefix.
const QString LongPrefix = QStringLiteral("The Vexora Compendra       ");
const QString ShortPrefix = QStringLiteral("The Vexora Compendra     ");

// An RTF document whose plain text is the given words.
QByteArray rtf(const QString &text)
{
    // The words are added as Latin-1 after the font setup. The relative paths passed in use
    // forward slashes and no braces, so no RTF control word appears and the viewer's plain text
    // equals the path. That lets the tests compare the shown text with fileOnDisc.
    return QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ")
        + text.toLatin1() + QByteArrayLiteral("\\par}");
}

// What the viewer showed while it was open.
struct Shown
{
    // Read from viewer->Caption() while the viewer is open.
    QString caption;
    // The name the rich text box loaded, in the program's "E:\…" form rather than the
    // disc-relative path.
    QString file;
    // The box's plain text, which for texts made by rtf() is their own relative path.
    QString text;
};

// Each test gets a started program with the recording hook in place; tests that need a different
// hook replace it.
class TextButtonsTest : public AppTest
{
protected:
    void SetUp() override
    {
        // The base setup must run first so that startOnDisc() has a disc and an application to
        // start on.
        AppTest::SetUp();
        startOnDisc();
        // Installed after the start so that any modal window the start opens is not recorded.
        // ASSERT_NE inside the lambda only leaves the lambda: a window that is not a txtForm fails
        // the test but is neither recorded nor closed.
        vxp::setModalHook([this](QWidget *window) {
            auto *viewer = qobject_cast<txtForm *>(window);
            ASSERT_NE(viewer, nullptr);
            m_shown.append(
                {viewer->Caption(), viewer->rtbText->fileName(), viewer->rtbText->Text()});
            // Closing through the viewer's own button lets the handler's modal call return, so
            // run() can go on.
            viewer->SSCommand1_Click();
        });
    }
    void TearDown() override
    {
        // Closed viewers are deleted later; flushing here destroys them before the base teardown
        // runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    // A text on the disc, its plain text being its own relative path.
    void addText(const QString &relativePath) { tree.addFile(relativePath, rtf(relativePath)); }

    // The year panel's caption is the key the handlers look up. 19 is the year button used unless
    // a test asks for another one.
    void show(const QString &key, int yearButton = 19)
    {
        form().panYear->setCaption(key);
        S().CurrentYearButton = int16_t(yearButton);
    }

    // Runs a handler and returns what the viewer showed (nothing when it was not shown).
    QList<Shown> run(const std::function<void()> &handler)
    {
        m_shown.clear();
        handler();
        // Without this flush the closed viewer would still exist, and Windows::isLoaded<txtForm>()
        // would report it loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_shown;
    }

    QList<Shown> m_shown;
};

// One row: the year panel key, the file created on the disc, the expected program path and the
// expected caption.
struct ButtonCase
{
    const char *key;
    const char *fileOnDisc; // relative to the disc
    const char *textFile; // TextFile afterwards
    QString caption;
};

// "1985" and "1985 " must behave alike, so a trailing space on a year key changes nothing. The
// last row shows an item that is not listed falling back to a year description.
TEST_F(TextButtonsTest, DescriptionOpensTheTextOfTheYearOrItem)
{
    const ButtonCase cases[] = {
        {"panYear", "RichText/Introduction.rtf", "E:\\richtext\\Introduction.rtf",
         LongPrefix + "Introduction"},
        {"1985", "RichText/85desc.rtf", "E:\\richtext\\85desc.rtf",
         LongPrefix + "1985 Description"},
        {"1985 ", "RichText/85desc.rtf", "E:\\richtext\\85desc.rtf",
         LongPrefix + "1985 Description"},
        {"1967", "RichText/67DESC.RTF", "E:\\richtext\\67DESC.RTF",
         LongPrefix + "1967 Description"},
        {"2000", "RichText/a0desc.rtf", "E:\\richtext\\a0desc.rtf",
         ShortPrefix + "2000 Description"},
        {"2001", "RichText/A1Desc.rtf", "E:\\richtext\\A1Desc.rtf",
         ShortPrefix + "2001 Description"},
        {"Vexora Postage Stamps ", "RichText/stamps.rtf", "E:\\richtext\\stamps.rtf",
         LongPrefix + "Vexora Postage Stamps "},
        {"Vexora Calendars ", "RichText/carstuff.rtf", "E:\\richtext\\carstuff.rtf",
         LongPrefix + "Vexora Calendars "},
        {"Franklin Mint Collector Knives ", "RichText/knives.rtf", "E:\\richtext\\knives.rtf",
         LongPrefix + "Franklin Mint Collector Knives "},
        {"Franklin Mint Collector Plates ", "RichText/plates.rtf", "E:\\richtext\\plates.rtf",
         LongPrefix + "Franklin Mint Collector Plates "},
        {"Franklin Mint Die Cast Models ", "RichText/franklin.rtf", "E:\\richtext\\franklin.rtf",
         LongPrefix + "Franklin Mint Die Cast Models "},
        {"Danbury Mint Die Cast Models ", "RichText/danbury.rtf", "E:\\richtext\\danbury.rtf",
         LongPrefix + "Danbury Mint Die Cast Models "},
        {"The Vexora Monopoly Game ", "RichText/monopoly.rtf", "E:\\richtext\\monopoly.rtf",
         LongPrefix + "The Vexora Monopoly Game "},
        {"Vexora Metal Signs ", "RichText/desperat.rtf", "E:\\richtext\\desperat.rtf",
         LongPrefix + "Vexora Metal Signs "},
        {"Early Vexora Prototypes ", "RichText/ptdesc.rtf", "E:\\richtext\\ptdesc.rtf",
         LongPrefix + "Early Vexora Prototypes Description "},
        // An item without a text of its own is taken for a year.
        {"Vexora Mach III ", "RichText/xodesc.rtf", "E:\\richtext\\xodesc.rtf",
         LongPrefix + "19xo Description"},
    };
    // Files added in earlier iterations stay on the disc, and each case looks up only its own
    // file.
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.key);
        addText(QLatin1String(c.fileOnDisc));
        show(QLatin1String(c.key));
        const QList<Shown> shown = run([this] { form().cmdDesc_Click(); });
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_EQ(shown[0].file, QLatin1String(c.textFile));
        EXPECT_EQ(shown[0].text, QLatin1String(c.fileOnDisc));
        EXPECT_EQ(S().TextFile, QLatin1String(c.textFile));
        // Description leaves ER002 behind even on success; Nostalgia and the menu entries leave
        // the code untouched.
        EXPECT_EQ(S().ErrorCode, QStringLiteral("ER002"));
        EXPECT_FALSE(Windows::isLoaded<txtForm>());
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// Colors and Options build their paths with "RichText" capitalised, while Description uses lower
// case.
TEST_F(TextButtonsTest, ColorsAndOptionsOpenTheTextOfTheYear)
{
    struct Case
    {
        bool colors;
        ButtonCase row;
    };
    const Case cases[] = {
        {true,
         {"1985", "RichText/85colors.rtf", "E:\\RichText\\85colors.rtf",
          LongPrefix + "1985 Colors"}},
        {true,
         {"1985 ", "RichText/85colors.rtf", "E:\\RichText\\85colors.rtf",
          LongPrefix + "1985 Colors"}},
        {true,
         {"2001", "RichText/a1colors.rtf", "E:\\RichText\\a1colors.rtf",
          ShortPrefix + "2001 Colors"}},
        {true,
         {"The Classic Shelby ", "RichText/sbcolors.rtf", "E:\\RichText\\sbcolors.rtf",
          LongPrefix + "The Classic Shelby  Colors"}},
        {false,
         {"1985", "RichText/85opts.rtf", "E:\\RichText\\85opts.rtf", LongPrefix + "1985 Options"}},
        {false,
         {"2000", "RichText/a0OPTS.rtf", "E:\\RichText\\a0OPTS.rtf", ShortPrefix + "2000 Options"}},
        {false,
         {"2001", "RichText/a1OPTS.rtf", "E:\\RichText\\a1OPTS.rtf", ShortPrefix + "2001 Options"}},
        {false,
         {"The Classic Shelby ", "RichText/SBOPTS.RTF", "E:\\RichText\\SBOPTS.RTF",
          LongPrefix + "The Classic Shelby  Options"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.textFile);
        addText(QLatin1String(c.row.fileOnDisc));
        show(QLatin1String(c.row.key));
        // c is captured by reference; this is fine because run() calls the handler before the loop
        // moves on.
        const QList<Shown> shown = run([this, &c] {
            if (c.colors)
                form().cmdColors_Click();
            else
                form().cmdOptions_Click();
        });
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, c.row.caption);
        // The title the handler hands to the viewer is also kept in TextTitle.
        EXPECT_EQ(S().TextTitle, c.row.caption);
        EXPECT_EQ(shown[0].file, QLatin1String(c.row.textFile));
        EXPECT_EQ(shown[0].text, QLatin1String(c.row.fileOnDisc));
        EXPECT_EQ(S().ErrorCode, c.colors ? QStringLiteral("ER029") : QStringLiteral("ER026"));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(TextButtonsTest, NostalgiaLoadsTheTextStraightAway)
{
    const ButtonCase cases[] = {
        {"1985", "RichText/nostalgia85.rtf", "E:\\richtext\\nostalgia85.rtf",
         ShortPrefix + "Nostalgia 1985"},
        {"1985 ", "RichText/nostalgia85.rtf", "E:\\richtext\\nostalgia85.rtf",
         ShortPrefix + "Nostalgia 1985"},
        {"2000", "RichText/nostalgia00.rtf", "E:\\richtext\\nostalgia00.rtf",
         ShortPrefix + "Nostalgia 2000"},
        {"2001", "RichText/nostalgia01.rtf", "E:\\richtext\\nostalgia01.rtf",
         ShortPrefix + "Nostalgia 2001"},
    };
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.key);
        addText(QLatin1String(c.fileOnDisc));
        show(QLatin1String(c.key));
        S().ErrorCode = QStringLiteral("ER023");
        const QList<Shown> shown = run([this] { form().cmdNostalgia_Click(); });
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_EQ(S().TextFile, QLatin1String(c.textFile));
        // The year code is two characters from index 2 of the key. For example, "1985" gives "85",
        // "2001" gives "01", and "1985 " still gives "85".
        EXPECT_EQ(S().YearCode, QString::fromLatin1(c.key).mid(2, 2));
        // Nostalgia sets its code only when it fails.
        EXPECT_EQ(S().ErrorCode, QStringLiteral("ER023"));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// Caption "panYear" with year button 0 means no year is selected. All three handlers must return
// without opening anything, showing a box, changing the codes or moving the focus.
TEST_F(TextButtonsTest, WithNothingSelectedColorsOptionsAndNostalgiaDoNothing)
{
    addText(QStringLiteral("RichText/nostalgianY.rtf"));
    show(QStringLiteral("panYear"), 0);
    // Setting the focus first makes a focus move detectable.
    form().cmdYR[5]->setFocus();
    S().ErrorCode = QStringLiteral("ER012");
    S().YearCode = QStringLiteral("keep");
    const QList<Shown> shown = run([this] {
        form().cmdColors_Click();
        form().cmdOptions_Click();
        form().cmdNostalgia_Click();
    });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(S().ErrorCode, QStringLiteral("ER012"));
    EXPECT_EQ(S().YearCode, QStringLiteral("keep"));
    EXPECT_FALSE(Windows::isLoaded<txtForm>());
    EXPECT_EQ(form().focusWidget(), form().cmdYR[5]);
}

// No texts are added in this test, so every look-up fails. This covers each of the three kinds of
// key: an ordinary year, a later year and a named item.
TEST_F(TextButtonsTest, AMissingTextIsReportedWithTheButtonsCode)
{
    struct Case
    {
        const char *name;
        void (Form1::*handler)();
        const char *code;
        // When true, the failed look-up moves the focus to cmdYR[21]; when false, it stays on
        // cmdYR[3].
        bool focusMoves; // a look-up that finds nothing, not a trapped error
    };
    const Case cases[] = {
        {"Description", &Form1::cmdDesc_Click, "ER002", true},
        {"Colors", &Form1::cmdColors_Click, "ER029", true},
        {"Options", &Form1::cmdOptions_Click, "ER026", true},
        {"Nostalgia", &Form1::cmdNostalgia_Click, "ER005", false},
    };
    for (const char *key : {"1986", "2001", "The Classic Shelby "}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2")
                             .arg(QLatin1String(key), QLatin1String(c.name))
                             .toStdString());
            clearBoxes();
            show(QLatin1String(key), 20);
            form().cmdYR[3]->setFocus();
            // The busy pointer is switched on before each call and off after it, so no case
            // inherits it from another. Only Nostalgia's failure path is expected to clear it.
            vxp::setBusyPointer(true);
            const QList<Shown> shown = run([this, &c] { (form().*c.handler)(); });
            EXPECT_TRUE(shown.isEmpty());
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral("Error number: ")
                                                     + QLatin1String(c.code) + "\r\n"));
            // The box is the critical-error style with only an OK button.
            EXPECT_EQ(boxes()[0].style, vxp::vbOKOnly | vxp::vbCritical);
            EXPECT_EQ(S().ErrorCode, QLatin1String(c.code));
            EXPECT_EQ(form().focusWidget(), form().cmdYR[c.focusMoves ? 21 : 3]);
            EXPECT_FALSE(Windows::isLoaded<txtForm>());
            if (c.handler == &Form1::cmdNostalgia_Click) {
                EXPECT_FALSE(vxp::isBusyPointer());
            }
            vxp::setBusyPointer(false);
        }
    }
}

// Real mouse clicks check that each button's signal reaches its handler. Each button is enabled
// first in case the design starts it disabled.
TEST_F(TextButtonsTest, TheButtonsAreWiredToTheirHandlers)
{
    for (const char *name : {"85desc", "85colors", "85opts", "nostalgia85"})
        addText(QStringLiteral("RichText/%1.rtf").arg(QLatin1String(name)));
    show(QStringLiteral("1985"));
    Form1 &f = form();
    const std::pair<vxp::SSCommand *, QString> buttons[] = {
        {f.cmdDesc, LongPrefix + "1985 Description"},
        {f.cmdColors, LongPrefix + "1985 Colors"},
        {f.cmdOptions, LongPrefix + "1985 Options"},
        {f.cmdNostalgia, ShortPrefix + "Nostalgia 1985"},
    };
    // A single 1985 key and disc serve all four buttons, since each uses a different file.
    for (const auto &[button, caption] : buttons) {
        SCOPED_TRACE(caption.toStdString());
        button->setEnabled(true);
        const QList<Shown> shown = run([button] { QTest::mouseClick(button, Qt::LeftButton); });
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, caption);
    }
}

// The menu entries: how to choose one, its file, title and code.
struct MenuCase
{
    // The label printed by SCOPED_TRACE.
    const char *name;
    // Picks the QAction from the form, which exists only after the start.
    std::function<QAction *(Form1 &)> entry;
    // Appended to "E:" to get the expected TextFile. Its folder spelling varies between entries.
    const char *file; // after "E:"
    QString title;
    // The error code a missing document reports.
    const char *code;
};

// Built as a function because the entry pickers need a started Form1, which the fixture only has
// after SetUp. Two tests share the list.
QList<MenuCase> menuCases()
{
    return {
        {"Books", [](Form1 &f) { return f.mnuBooks; }, "\\RichText\\books.rtf",
         LongPrefix + "Books", "ER004"},
        {"Catalogs", [](Form1 &f) { return f.mnuCatalogs; }, "\\richtext\\catalogs.rtf",
         LongPrefix + "Catalogs", "ER005"},
        {"Magazine 1", [](Form1 &f) { return f.mnuMag[1]; }, "\\richtext\\magmi.rtf",
         LongPrefix + "Magazines", "ER008"},
        {"Magazine 2", [](Form1 &f) { return f.mnuMag[2]; }, "\\richtext\\magmm.rtf",
         LongPrefix + "Magazines", "ER008"},
        {"Magazine 3", [](Form1 &f) { return f.mnuMag[3]; }, "\\richtext\\magmmff.rtf",
         LongPrefix + "Magazines", "ER008"},
        {"Magazine 4", [](Form1 &f) { return f.mnuMag[4]; }, "\\richtext\\mag4.rtf",
         LongPrefix + "Magazines", "ER008"},
        {"Magazine 5", [](Form1 &f) { return f.mnuMag[5]; }, "\\richtext\\mag5.rtf",
         LongPrefix + "Magazines", "ER008"},
        {"Advertising checklist", [](Form1 &f) { return f.mnuAdsList; },
         "\\RichText\\VexoraAdsList.rtf", ShortPrefix + "Vexora Advertising Checklist ", "ER004"},
        {"Press release 1", [](Form1 &f) { return f.mnuPR[1]; }, "\\richtext\\PRIntro.rtf",
         LongPrefix + "1964 Press Release", "ER030"},
        {"Press release 2", [](Form1 &f) { return f.mnuPR[2]; }, "\\richtext\\PRMarket.rtf",
         LongPrefix + "1964 Press Release", "ER030"},
        {"Press release 3", [](Form1 &f) { return f.mnuPR[3]; }, "\\richtext\\PROptions.rtf",
         LongPrefix + "1964 Press Release", "ER030"},
        {"Engines", [](Form1 &f) { return f.mnuMisc[1]; }, "\\richtext\\stats.rtf",
         LongPrefix + "Statistics", "ER009"},
        {"Glossary", [](Form1 &f) { return f.mnuMisc[2]; }, "\\richtext\\glossary.rtf",
         LongPrefix + "Glossary", "ER009"},
        {"Identification guide", [](Form1 &f) { return f.mnuMisc[3]; }, "\\richtext\\idVexora.rtf",
         LongPrefix + "Identification Guide", "ER009"},
        {"Timeline", [](Form1 &f) { return f.mnuMisc[4]; }, "\\richtext\\timeline.rtf",
         LongPrefix + "Timeline", "ER009"},
        {"Registration form", [](Form1 &f) { return f.mnuRegister; }, "\\RichText\\Register.rtf",
         "Zentrel Software Registration Form", "ER008"},
        {"What's new", [](Form1 &f) { return f.mnuWhatsNew; }, "\\richtext\\whatsnew.rtf",
         LongPrefix + "What's New", "ER056"},
        {"Introduction", [](Form1 &f) { return f.mnuIntro; }, "\\RichText\\introduction.rtf",
         LongPrefix + "Introduction", "ER007"},
        {"Notice", [](Form1 &f) { return f.mnuNotice; }, "\\richtext\\notice.rtf",
         LongPrefix + "Notice", "ER025"},
        {"Credits", [](Form1 &f) { return f.mnuCredits; }, "\\richtext\\credits.rtf",
         LongPrefix + "Credits", "ER010"},
        {"Contributions", [](Form1 &f) { return f.mnuContrib; }, "\\richtext\\contrib.rtf",
         LongPrefix + "Contributions", "ER053"},
    };
}

// Chooses an entry, switching it on for the moment when the window's design has it off.
void choose(QAction *entry)
{
    // The entry's own enabled state is put back afterwards, so one test's choice does not change
    // the menu for the next.
    const bool enabled = entry->isEnabled();
    entry->setEnabled(true);
    entry->trigger();
    entry->setEnabled(enabled);
}

TEST_F(TextButtonsTest, EveryTextMenuEntryOpensItsDocumentUnderItsTitle)
{
    const QList<MenuCase> cases = menuCases();
    // Guards against the list losing or gaining rows unnoticed.
    ASSERT_EQ(cases.size(), 21);
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The disc spells its folder one way; the entries spell it both ways.
        addText(QStringLiteral("RichText/") + QString::fromLatin1(c.file).section('\\', 2));
        // Preset so that an unchanged code proves success set none.
        S().ErrorCode = QStringLiteral("ER023");
        const QList<Shown> shown = run([this, &c] { choose(c.entry(form())); });
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, c.title);
        EXPECT_EQ(S().TextFile, QStringLiteral("E:") + QLatin1String(c.file));
        EXPECT_EQ(shown[0].file, S().TextFile);
        // The code is set only on failure.
        EXPECT_EQ(S().ErrorCode, QStringLiteral("ER023"));
        EXPECT_FALSE(Windows::isLoaded<txtForm>());
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(TextButtonsTest, AMissingMenuDocumentIsReportedWithTheEntrysCode)
{
    // No texts are added here, so every entry's document is missing. TextFile is still expected to
    // hold the path tried.
    for (const MenuCase &c : menuCases()) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        show(QStringLiteral("1985"), 19);
        form().cmdYR[3]->setFocus();
        const QList<Shown> shown = run([this, &c] { choose(c.entry(form())); });
        EXPECT_TRUE(shown.isEmpty());
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].prompt.startsWith(QStringLiteral("Error number: ")
                                                 + QLatin1String(c.code) + "\r\n"));
        EXPECT_EQ(S().ErrorCode, QLatin1String(c.code));
        EXPECT_EQ(S().TextFile, QStringLiteral("E:") + QLatin1String(c.file));
        // A trapped failure leaves the focus where it was.
        EXPECT_EQ(form().focusWidget(), form().cmdYR[3]);
        EXPECT_FALSE(Windows::isLoaded<txtForm>());
    }
}

// Key "panYear" makes Description open the same Introduction file that the Help entry opens.
TEST_F(TextButtonsTest, IntroductionFromHelpAndFromDescriptionIsTheSameDocument)
{
    addText(QStringLiteral("RichText/Introduction.rtf"));
    show(QStringLiteral("panYear"), 0);
    const QList<Shown> fromButton = run([this] { form().cmdDesc_Click(); });
    const QList<Shown> fromMenu = run([this] { choose(form().mnuIntro); });
    ASSERT_EQ(fromButton.size(), 1);
    ASSERT_EQ(fromMenu.size(), 1);
    EXPECT_EQ(fromButton[0].caption, fromMenu[0].caption);
    EXPECT_EQ(fromButton[0].text, fromMenu[0].text);
}

TEST_F(TextButtonsTest, EachOpeningShowsItsOwnTitleEvenAfterAFailure)
{
    addText(QStringLiteral("RichText/85colors.rtf"));
    addText(QStringLiteral("RichText/credits.rtf"));
    addText(QStringLiteral("RichText/timeline.rtf"));
    show(QStringLiteral("1985"));
    // Two openings in one run prove that the second does not reuse the first one's caption.
    QList<Shown> shown = run([this] {
        choose(form().mnuCredits);
        choose(form().mnuMisc[4]);
    });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].caption, LongPrefix + "Credits");
    EXPECT_EQ(shown[1].caption, LongPrefix + "Timeline");

    // The description is missing, after its caption went to the viewer; the colours then
    // come under their own title, handed over through TextTitle.
    shown = run([this] {
        form().cmdDesc_Click();
        form().cmdColors_Click();
    });
    // Only the colours reach the viewer. The one box comes from the missing 85desc.rtf, which was
    // never added.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, LongPrefix + "1985 Colors");
    EXPECT_EQ(boxTexts().size(), 1);
}

TEST_F(TextButtonsTest, PrintingFromAMenuTextAsksAboutItsTitle)
{
    addText(QStringLiteral("RichText/VexoraAdsList.rtf"));
    // This hook prints from inside the viewer before closing it, so the print question is asked
    // while the viewer is open.
    vxp::setModalHook([](QWidget *window) {
        auto *viewer = qobject_cast<txtForm *>(window);
        ASSERT_NE(viewer, nullptr);
        viewer->cmdPrint_Click();
        viewer->SSCommand1_Click();
    });
    // Declining the question means nothing is printed. The test only checks that the prompt names
    // the entry's title, which ends in a space before the question mark.
    answerNext(vxp::vbNo);
    run([this] { choose(form().mnuAdsList); });
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].prompt,
              QStringLiteral("Would you like to print the \r\n\r\n") + ShortPrefix
                  + "Vexora Advertising Checklist ?");
}

} // namespace
