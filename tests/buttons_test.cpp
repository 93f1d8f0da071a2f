// Every push button of the main window, its panels and the viewers, pressed with the
// mouse the way a user presses it. Each press has one visible effect of its own, so a
// button that lost its handler, or got another one's, shows up here.
#include "content/app.h"
#include "content/saver_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/panels/booklet_panel.h"
#include "main/panels/copy_panel.h"
#include "main/panels/saver_panel.h"
#include "main/panels/sound_panel.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/rich_text_box.h"
#include "platform/settings_store.h"
#include "support/fixture.h"
#include "support/free_space.h"
#include "support/web_recorder.h"
#include "viewers/frmAbout.h"
#include "viewers/frmMovie.h"
#include "viewers/frmSSPhoto.h"
#include "viewers/frmScroll.h"
#include "viewers/frmSlide.h"
#include "viewers/txtForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace {

// Expected file names for sound buttons 0 to 28, in button order; row i of the sound table below
// checks button i against entry i.
const char *const SoundFiles[29] = {
    "backfrng.wav", "car_door.wav", "carhorns.wav", "horns.wav",     "cop-car.wav", "taxi.wav",
    "sportcar.wav", "18wheelr.wav", "peel-out.wav", "Track2.wav",    "nascar.wav",  "racecar.wav",
    "indy-car.wav", "mcycle.wav",   "batmoble.wav", "62rezod.wav",   "63rezod.wav", "vetstart.wav",
    "passby.wav",   "ruvizira.wav", "zr1start.wav", "motorcyc2.wav", "hot_rod.wav", "red_lght.wav",
    "porche.wav",   "stealth.wav",  "stuck.wav",    "revnrun.wav",   "goingby.wav",
};

// The exact text the movie player's Help button must show, line breaks included.
const QString VideoQuestion
    = QStringLiteral("If you are experiencing difficulties running the Vexora movies,\r\n"
                     "you may need to install the Intel Indeo Video Software.\r\n\r\n"
                     "Would you like to install this software now?");

// Runs pending deleteLater deletions now, so Windows::isLoaded checks see windows that have just
// closed as gone.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The year text of year button i.
QString yearText(int i)
{
    // Button 1 gives "19" + 67, that is 1967, and 33 gives 1999; button 34 gives "200" + 0 and 35
    // gives 2001.
    return i <= 33 ? QStringLiteral("19") + QString::number(i + 66)
                   : QStringLiteral("200") + QString::number(i - 34);
}

// A left click in the middle of a button that a user can see and press.
void press(QAbstractButton *button)
{
    // A failed ASSERT here only returns from press, but gtest still records it, so the test fails
    // with the button's text in the message.
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

class ButtonsTest : public AppTest
{
public:
    void SetUp() override
    {
        AppTest::SetUp();
        // Five photos for 1967, so the slide show has five photos to step through.
        tree.addPhotos(QStringLiteral("67"), 5);
        const QByteArray text = QByteArrayLiteral("{\\rtf1\\ansi Text\\par}");
        // Every text viewer the buttons open gets a small RTF file of its own under RichText.
        for (const char *name : {"67desc.rtf", "67opts.rtf", "67stats.rtf", "67colors.rtf",
                                 "nostalgia67.rtf", "sshelp.rtf"})
            tree.addFile(QStringLiteral("RichText/") + QLatin1String(name), text);
        tree.addPicture(QStringLiteral("ClipArt/67clip.jpg"));
        tree.addPicture(QStringLiteral("scripts/scri67.jpg"));
        tree.addPicture(QStringLiteral("emblems/emb67.jpg"));
        // The 1967 ad picture is given an explicit size, unlike the other pictures.
        tree.addPicture(QStringLiteral("ads/67gmvx00.jpg"), QSize(300, 200));
        // The play-list folder exists before the program starts, so panels that write into it find
        // it ready.
        tree.addProgramFile(QStringLiteral("ssVexoras/.keep"), QByteArray());
        // A large amount of free space is reported, so copying and installing do not stop on a
        // space check.
        fakeFreeKB(1000000);
        // Every modal window is recorded by name; it then runs the current inside action, or is
        // hidden at once so the modal call returns and the test goes on.
        vxp::setModalHook([this](QWidget *window) {
            modal.append(describe(window));
            if (inside)
                inside(window);
            else
                window->hide();
        });
    }
    void TearDown() override
    {
        // Pending deletions run before the fixture tears down, so no closed window outlives the
        // test.
        flushDeletes();
        AppTest::TearDown();
    }

    static QString describe(QWidget *window)
    {
        // Text viewers are told apart by the base name of the file they show; backslashes are
        // first turned into slashes, so a path ending in \RichText\67desc.rtf gives "txtForm
        // 67desc.rtf".
        if (auto *viewer = qobject_cast<txtForm *>(window)) {
            QString file = viewer->rtbText->fileName();
            file.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return QStringLiteral("txtForm ") + file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
        }
        return QString::fromLatin1(window->metaObject()->className());
    }
    QStringList shownBoxes() const { return boxTexts(); }
    void answer(int button) { answerNext(button); }
    void forgetBoxes() { clearBoxes(); }
    QStringList &commands() { return mmCommands; }
    QString programFile(const QString &relative) const
    {
        return tree.programFolder() + QLatin1Char('/') + relative;
    }
    // Runs open, which shows a Viewer modally, and act while it is on show; true when it
    // was shown.
    template<typename Viewer>
    bool whileShown(const std::function<void()> &open, const std::function<void(Viewer &)> &act)
    {
        bool shown = false;
        // Captures shown by reference; the ASSERT inside returns only from this lambda, so act is
        // skipped when the window is of another type.
        inside = [&](QWidget *window) {
            auto *viewer = qobject_cast<Viewer *>(window);
            ASSERT_NE(viewer, nullptr);
            shown = true;
            act(*viewer);
        };
        open();
        // Cleared at once, so later modal windows fall back to being hidden.
        inside = nullptr;
        flushDeletes();
        return shown;
    }

    // Filled by the modal hook, in the order the windows appear.
    QStringList modal; // the windows shown modally
    std::function<void(QWidget *)> inside; // runs while a modal window is shown
    WebRecorder web;
};

// ---- The main window ------------------------------------------------------------------

struct MainButton
{
    // Also the parameter name of the generated test, so it may hold only letters, digits and
    // underscores.
    std::string name;
    std::function<QAbstractButton *(Form1 &f)> button;
    // Optional; an empty prepare means the button is pressed straight after start-up.
    std::function<void(ButtonsTest &t, Form1 &f)> prepare;
    std::function<void(ButtonsTest &t, Form1 &f)> check;
};

// Failure messages name the button.
void PrintTo(const MainButton &button, std::ostream *os)
{
    *os << button.name;
}

void selectFirstYear(ButtonsTest &t, Form1 &f)
{
    // Selecting 1967 gives the text, overlay and ad buttons a year to work on, and any boxes it
    // raised are dropped before the press is checked.
    f.cmdYR_Click(1);
    t.forgetBoxes();
}

MainButton textButton(const char *name, vxp::SSCommand *Form1::*button, const char *file)
{
    // The pointer to member picks the button from whatever Form1 the test starts.
    return {name, [button](Form1 &f) { return f.*button; }, selectFirstYear,
            [file](ButtonsTest &t, Form1 &) {
                EXPECT_EQ(t.modal, QStringList({QStringLiteral("txtForm ") + file}));
            }};
}

MainButton overlayButton(const char *name, vxp::SSCommand *Form1::*button,
                         vxp::PictureBox *Form1::*pane)
{
    return {name, [button](Form1 &f) { return f.*button; }, selectFirstYear,
            [pane](ButtonsTest &t, Form1 &f) {
                // An overlay button must uncover its own picture pane without raising any message
                // box.
                EXPECT_FALSE((f.*pane)->isHidden());
                EXPECT_TRUE(t.shownBoxes().isEmpty());
            }};
}

std::vector<MainButton> mainButtons()
{
    std::vector<MainButton> rows;
    // Year buttons 1 to 35 need no preparation; each must show its own year text.
    for (int i = 1; i <= 35; ++i) {
        rows.push_back(
            {"cmdYR_" + std::to_string(i),
             [i](Form1 &f) { return f.cmdYR[i]; },
             {},
             [i](ButtonsTest &, Form1 &f) { EXPECT_EQ(f.panYear->Caption(), yearText(i)); }});
    }
    rows.push_back(
        {"cmdSlide",
         [](Form1 &f) { return f.cmdSlide; },
         {},
         [](ButtonsTest &t, Form1 &) { EXPECT_EQ(t.modal, QStringList({"frmSlide"})); }});
    rows.push_back(textButton("cmdDesc", &Form1::cmdDesc, "67desc.rtf"));
    rows.push_back(textButton("cmdOptions", &Form1::cmdOptions, "67opts.rtf"));
    rows.push_back(textButton("cmdStats", &Form1::cmdStats, "67stats.rtf"));
    rows.push_back(textButton("cmdColors", &Form1::cmdColors, "67colors.rtf"));
    rows.push_back(textButton("cmdNostalgia", &Form1::cmdNostalgia, "nostalgia67.rtf"));
    rows.push_back(overlayButton("cmdClipArt", &Form1::cmdClipArt, &Form1::picClipArt));
    rows.push_back(overlayButton("cmdScript", &Form1::cmdScript, &Form1::picScript));
    rows.push_back(overlayButton("cmdEmblem", &Form1::cmdEmblem, &Form1::picEmblem));
    rows.push_back(
        {"cmdAd", [](Form1 &f) { return f.cmdAd; }, selectFirstYear,
         [](ButtonsTest &t, Form1 &) { EXPECT_EQ(t.modal, QStringList({"frmScroll"})); }});

    // The sound effects panel.
    const auto openSounds = [](ButtonsTest &t, Form1 &f) {
        f.mnuSound->trigger();
        t.forgetBoxes();
    };
    // The expected SoundFile is the fixed wav folder path followed by the table entry for that
    // button.
    for (int i = 0; i < 29; ++i) {
        const QString file = QStringLiteral("E:\\wav\\") + QLatin1String(SoundFiles[i]);
        rows.push_back({"pnlSound_SSCommand2_" + std::to_string(i),
                        [i](Form1 &f) { return f.pnlSound->SSCommand2[i]; }, openSounds,
                        [file](ButtonsTest &, Form1 &) { EXPECT_EQ(S().SoundFile, file); }});
    }
    rows.push_back({"pnlSound_Stop", [](Form1 &f) { return f.pnlSound->SSCommand3; },
                    [openSounds](ButtonsTest &t, Form1 &f) {
                        openSounds(t, f);
                        // Commands sent while the panel opened are dropped, so only the Stop press
                        // is compared: a close followed by a play.
                        t.commands().clear();
                    },
                    [](ButtonsTest &t, Form1 &) {
                        EXPECT_EQ(t.commands(), QStringList({"close", "play"}));
                    }});
    rows.push_back({"pnlSound_Close", [](Form1 &f) { return f.pnlSound->SSCommand1; }, openSounds,
                    [](ButtonsTest &, Form1 &f) { EXPECT_TRUE(f.pnlSound->isHidden()); }});

    // The copy panel.
    const auto openCopy = [](ButtonsTest &, Form1 &f) { f.mnuCopy->trigger(); };
    rows.push_back({"pnlProgress_Copy", [](Form1 &f) { return f.pnlProgress->cmdCopy; }, openCopy,
                    [](ButtonsTest &t, Form1 &f) {
                        // Copy must report success, put the 1967 photo into the Vexoras folder
                        // under the program folder, and close the panel.
                        EXPECT_TRUE(t.shownBoxes().contains("Photos successfully copied!\r\n"));
                        EXPECT_TRUE(QFileInfo::exists(t.programFile("Vexoras/67PHOTO1.JPG")));
                        EXPECT_TRUE(f.pnlProgress->isHidden());
                    }});
    rows.push_back({"pnlProgress_Cancel", [](Form1 &f) { return f.pnlProgress->cmdCancel; },
                    openCopy,
                    [](ButtonsTest &t, Form1 &f) {
                        EXPECT_TRUE(f.pnlProgress->isHidden());
                        // Cancel closes the panel before anything is copied, so the Vexoras folder
                        // is never made.
                        EXPECT_FALSE(QFileInfo::exists(t.programFile("Vexoras")));
                    }});

    // The booklet panel, with " Description" checked and no years chosen.
    const auto openBooklet = [](ButtonsTest &, Form1 &f) {
        f.mnuPrnt->trigger();
        // One box is ticked so that Print gets past the check on ticked boxes and reaches the
        // missing year range.
        f.pnlPrint->Check1[3]->setChecked(true);
    };
    rows.push_back({"pnlPrint_Print", [](Form1 &f) { return f.pnlPrint->cmdPrint; }, openBooklet,
                    [](ButtonsTest &t, Form1 &) {
                        ASSERT_EQ(t.shownBoxes().size(), 1);
                        EXPECT_TRUE(t.shownBoxes().first().contains(
                            "You must select both a Start Year and an End Year."));
                    }});
    // Clear unticks the box but keeps the panel open.
    rows.push_back({"pnlPrint_Clear", [](Form1 &f) { return f.pnlPrint->SSCommand7; }, openBooklet,
                    [](ButtonsTest &, Form1 &f) {
                        EXPECT_FALSE(f.pnlPrint->Check1[3]->isChecked());
                        EXPECT_FALSE(f.pnlPrint->isHidden());
                    }});
    // On this panel cmdOK is the button that cancels.
    rows.push_back({"pnlPrint_Cancel", [](Form1 &f) { return f.pnlPrint->cmdOK; }, openBooklet,
                    [](ButtonsTest &, Form1 &f) { EXPECT_TRUE(f.pnlPrint->isHidden()); }});

    // The screen-saver installer panel.
    const auto openSaver = [](ButtonsTest &, Form1 &f) { f.mnuSaver->trigger(); };
    rows.push_back({"pnlSSaver_Install", [](Form1 &f) { return f.pnlSSaver->SSCommand4; },
                    [openSaver](ButtonsTest &t, Form1 &f) {
                        openSaver(t, f);
                        // The installer first asks whether to copy the photos; the queued No skips
                        // that copy.
                        t.answer(vxp::vbNo); // no copy of the photos first
                    },
                    [](ButtonsTest &, Form1 &) {
                        // A finished install stores an interval of 1 under the screen saver's
                        // settings key.
                        EXPECT_EQ(vxp::getSetting(QStringLiteral("SCRNSAVE: ") + AppTitle,
                                                  QStringLiteral("Settings"),
                                                  QStringLiteral("Interval")),
                                  QStringLiteral("1"));
                    }});
    rows.push_back(
        {"pnlSSaver_Help", [](Form1 &f) { return f.pnlSSaver->SSCommand5; }, openSaver,
         [](ButtonsTest &t, Form1 &) { EXPECT_EQ(t.modal, QStringList({"txtForm sshelp.rtf"})); }});
    rows.push_back({"pnlSSaver_Cancel", [](Form1 &f) { return f.pnlSSaver->SSCommand6; }, openSaver,
                    [](ButtonsTest &, Form1 &f) { EXPECT_TRUE(f.pnlSSaver->isHidden()); }});
    return rows;
}

class MainButtonTest : public ButtonsTest, public ::testing::WithParamInterface<MainButton>
{
};

TEST_P(MainButtonTest, PressingTheButtonDoesWhatItSays)
{
    const MainButton &row = GetParam();
    Form1 &f = startOnDisc();
    if (row.prepare)
        row.prepare(*this, f);
    // Windows opened while preparing are forgotten, so check sees only what the press itself
    // opened.
    modal.clear();
    press(row.button(f));
    row.check(*this, f);
}

// Each row becomes its own test, named after the button it presses.
INSTANTIATE_TEST_SUITE_P(EveryButton, MainButtonTest, ::testing::ValuesIn(mainButtons()),
                         [](const auto &info) { return info.param.name; });

TEST_F(ButtonsTest, ExitEndsTheProgramAndStoresThePlace)
{
    Form1 &f = startOnDisc();
    f.setLeft(1500);
    // The block runs in a child process; with the end handler removed, Exit really ends it, and
    // the _Exit(3) after it runs only when the press did not, so the exit code 0 check fails.
    EXPECT_EXIT(
        {
            vxp::setEndProgramHandler(nullptr);
            press(f.cmdExit);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent reads the setting after the child has gone, so Exit must have stored the window
    // position where the parent can see it.
    EXPECT_EQ(vxp::getSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainLeft")),
              QStringLiteral("1500"));
}

// ---- The viewers ------------------------------------------------------------------------

TEST_F(ButtonsTest, SlideShowButtons)
{
    Form1 &f = startOnDisc();
    EXPECT_TRUE(
        whileShown<frmSlide>([&] { press(f.cmdSlide); },
                             [](frmSlide &v) {
                                 // Middle steps five photos to photo 2, then Beginning goes back
                                 // to photo 1 of 1967.
                                 press(v.SSCommand2); // Middle: half of five, to the even neighbour
                                 EXPECT_EQ(v.pnlPhotoNumber->Caption(), QStringLiteral("2 of 5"));
                                 press(v.SSCommand1); // Beginning
                                 EXPECT_EQ(v.pnlPhotoNumber->Caption(), QStringLiteral("1 of 5"));
                                 EXPECT_EQ(v.panYear->Caption(), QStringLiteral("1967"));
                                 press(v.cmdExit);
                             }));
    // Leaving the slide show must unload it, not just hide it.
    EXPECT_FALSE(Windows::isLoaded<frmSlide>());
}

TEST_F(ButtonsTest, TextViewerButtons)
{
    Form1 &f = startOnDisc();
    selectFirstYear(*this, f);
    EXPECT_TRUE(whileShown<txtForm>([&] { press(f.cmdDesc); },
                                    [this](txtForm &v) {
                                        // Queues No for the print question, so pressing Print
                                        // shows the question and prints nothing.
                                        answerNext(vxp::vbNo);
                                        press(v.cmdPrint);
                                        ASSERT_EQ(shownBoxes().size(), 1);
                                        EXPECT_TRUE(shownBoxes()[0].startsWith(
                                            QStringLiteral("Would you like to print the ")));
                                        press(v.SSCommand1);
                                        EXPECT_TRUE(v.isHidden());
                                    }));
    EXPECT_FALSE(Windows::isLoaded<txtForm>());
    // The main window is enabled again once the viewer has closed.
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(ButtonsTest, AboutBoxButtons)
{
    Form1 &f = startOnDisc();
    EXPECT_TRUE(whileShown<frmAbout>([&] { f.mnuAbout->trigger(); },
                                     [this](frmAbout &v) {
                                         press(v.SSCommand2);
                                         // The web recorder shows the link button opened one
                                         // address while the box stayed open.
                                         EXPECT_EQ(web.opened.size(), 1);
                                         EXPECT_TRUE(v.isVisible());
                                         press(v.SSCommand1);
                                     }));
    EXPECT_FALSE(Windows::isLoaded<frmAbout>());
}

TEST_F(ButtonsTest, AdvertisementViewerButton)
{
    Form1 &f = startOnDisc();
    selectFirstYear(*this, f);
    EXPECT_TRUE(
        whileShown<frmScroll>([&] { press(f.cmdAd); }, [](frmScroll &v) { press(v.SSCommand1); }));
    EXPECT_FALSE(Windows::isLoaded<frmScroll>());
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(ButtonsTest, MoviePlayerButtons)
{
    Form1 &f = startOnDisc();
    const char *const captions[] = {
        "Vexora Movies - The 1967 Vexora", "Vexora Movies - The 1969 Vexora",
        "Vexora Movies - The Super Hugger", "Vexora Movies - Z28", "Vexora Movies - Rock and Roll"};
    EXPECT_TRUE(whileShown<frmMovie>([&] { f.mnuMovies->trigger(); },
                                     [&](frmMovie &v) {
                                         // Buttons 1 to 4 and then 0, so moving back to the first
                                         // movie is checked too; each choice sets its own window
                                         // title.
                                         for (int i : {1, 2, 3, 4, 0}) {
                                             SCOPED_TRACE(i);
                                             press(v.optMovie[i]);
                                             EXPECT_EQ(v.windowTitle(), QLatin1String(captions[i]));
                                         }
                                         // Earlier boxes are dropped and No is queued, so Help
                                         // shows exactly the video question and installs nothing.
                                         clearBoxes();
                                         answerNext(vxp::vbNo);
                                         press(v.SSCommand2); // Help
                                         EXPECT_EQ(shownBoxes(), QStringList({VideoQuestion}));
                                         EXPECT_TRUE(v.isVisible());
                                         press(v.SSCommand1); // Exit
                                     }));
    EXPECT_FALSE(Windows::isLoaded<frmMovie>());
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(ButtonsTest, PlayListButtons)
{
    Form1 &f = startOnDisc();
    selectFirstYear(*this, f);
    // A right click with 1967 on show opens the play-list window, which stays on screen after the
    // handler returns.
    f.Image4_MouseDown(2, 0, 10, 10);
    frmSSPhoto &w = SaverPhotoList();
    ASSERT_TRUE(w.isVisible());

    // Add copies the current photo into the play-list folder and Remove deletes it again, each
    // with its own box.
    press(w.SSCommand7); // Add
    EXPECT_EQ(shownBoxes(), QStringList({"Photo Successfully Copied!"}));
    EXPECT_TRUE(QFileInfo::exists(programFile("ssVexoras/67PHOTO1.JPG")));
    clearBoxes();
    press(w.SSCommand8); // Remove
    EXPECT_EQ(shownBoxes(), QStringList({"Photo Successfully Removed!"}));
    EXPECT_FALSE(QFileInfo::exists(programFile("ssVexoras/67PHOTO1.JPG")));
    clearBoxes();
    // The Remove all question is answered No, so the list stays as it is.
    answerNext(vxp::vbNo);
    press(w.SSCommand2); // Remove all
    EXPECT_EQ(shownBoxes(),
              QStringList({"Would you like to remove all photos from the Vexora "
                           "Compendra Screen Saver list?"}));
    clearBoxes();
    vxp::clearClipboard();
    // The image on the clipboard must have the size of the photo on show.
    press(w.SSCommand3); // Copy to clipboard
    EXPECT_EQ(vxp::clipboardImage().size(), f.Image4->Picture().size());
    press(w.SSCommand1); // Help
    ASSERT_EQ(shownBoxes().size(), 1);
    EXPECT_TRUE(shownBoxes().first().startsWith(
        QStringLiteral("Use this form to add or remove Vexora photos from the")));
    // Exit closes the window, and the pending deletions must run before the check that it is
    // unloaded.
    press(w.SSCommand9); // Exit
    flushDeletes();
    EXPECT_FALSE(Windows::isLoaded<SaverPhotoView>());
}

} // namespace
