/*
 * Drives the movie player window through the Movies menu and through direct loading, and checks
 * its caption, layout, the media commands it records in mmCommands, the message boxes it raises
 * and how it hands the main form back. The fixture builds a content tree on a simulated disc,
 * writes five small AVI movies from the colours in Colours, and points MovieDir at the disc's
 * movies folder before the player loads. Decoding tests switch real playback on and recognise
 * frames by their centre colour. Later tests close the player at awkward moments, send back-end
 * errors late and make choices faster than the movies load.
 */
#include "content/app.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/file_service.h"
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "support/fixture.h"
#include "support/movie_files.h"
#include "viewers/frmMovie.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

using vxp::MMControl;

// The frames of the test movies are built from these colours, and the decoding tests expect them
// in this order, so a frame's index here tells where the player is: 0 is the first frame and 4 the
// last.
const QList<QColor> Colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::white};

const QString Reminder
    = QStringLiteral("Make sure that the Vexora Compendra is in the CDROM drive.");

// Builds the exact prompt of a catalogued error, with CR LF line ends. For example, ("ER045", "
// Unable to load Vexora Movie.") gives "Error number: ER045", a blank line, the text with its
// leading space kept, another blank line, then Reminder.
QString catalogueMessage(const char *code, const char *text)
{
    return QStringLiteral("Error number: %1\r\n\r\n%2\r\n\r\n")
               .arg(QLatin1String(code), QLatin1String(text))
        + Reminder;
}

// These are in option order: optMovie[i] opens MovieFiles[i], as
// OptionOpensItsMovieUnderItsCaption checks for each i.
const char *const MovieFiles[5]
    = {"Vexora67.avi", "Vexora69.avi", "TheSuperHugger.avi", "Z28.avi", "RocknRoll.avi"};

class MoviePlayerTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every test starts with one photo under year code "67". Tests that skip addMovies
        // therefore have content but no movies folder, which FirstMovieMissingStillOpensThePlayer
        // relies on.
        tree.addPhotos(QStringLiteral("67"), 1);
    }

    void addMovies(const QString &folder = QStringLiteral("movies"))
    {
        // The files are placed relative to the disc tree. Adding a file at the same path again
        // replaces its bytes, which is how the bad-movie and codec cases swap one movie out.
        for (const char *file : MovieFiles)
            tree.addFile(folder + QLatin1Char('/') + QLatin1String(file),
                         movies::mjpegAvi(Colours));
    }

    // Loads the player on the disc's movies, as the Movies menu would before showing it.
    frmMovie &loadPlayer()
    {
        startOnDisc();
        // This is set before Windows::get loads the player and opens the first movie from
        // MovieDir. Paths on E: lead into tree.discFolder(), as the tests that remove files there
        // and then get ER045 show.
        S().MovieDir = QStringLiteral("E:\\movies\\");
        return Windows::get<frmMovie>();
    }

    // Shows the player from the Movies menu and runs body inside the modal showing.
    void showFromMenu(const std::function<void(frmMovie &)> &body)
    {
        startOnDisc();
        // The hook receives the window that the menu shows modally. Body runs while that window is
        // showing, and the assertion ends this call early if some other window arrives.
        vxp::setModalHook([&body](QWidget *window) {
            auto *player = qobject_cast<frmMovie *>(window);
            ASSERT_NE(player, nullptr);
            body(*player);
        });
        // This returns only after the modal showing has ended, so the checks that follow see the
        // state after the player has gone.
        form().mnuMovies->trigger();
    }
};

TEST_F(MoviePlayerTest, OpensCentredWithTheFirstMovieOpenedAndStopped)
{
    addMovies();
    // 800 by 600 pixels is 12,000 by 9,000 twips at 15 twips a pixel, which fixes the centring
    // figures checked below.
    vxp::setScreenSizeOverride(QSize(800, 600));
    bool shown = false;
    showFromMenu([&](frmMovie &player) {
        shown = true;
        EXPECT_EQ(player.windowTitle(), QStringLiteral("Vexora Movies - The 1967 Vexora"));
        // 329 by 419 pixels is 4,935 by 6,285 twips, the sizes used in the centring sum.
        EXPECT_EQ(player.size(), QSize(329, 419));
        // Left (12,000 - 4,935) x 0.5 = 3,532.5 twips, top (9,000 - 6,285) x 0.5 = 1,357.5
        // twips: pixels 235 and 90.
        EXPECT_EQ(player.pos(), QPoint(235, 90));
        // The main form stays disabled for as long as the player is showing.
        EXPECT_FALSE(form().isEnabled());
        EXPECT_TRUE(player.optMovie[0]->isChecked());
        EXPECT_FALSE(player.PicMovie->isHidden());
        EXPECT_FALSE(player.MMControl1->isHidden());
        for (const QToolButton *button : player.MMControl1->findChildren<QToolButton *>())
            EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        // PicMovie is the surface that the control draws its frames onto.
        EXPECT_EQ(player.MMControl1->hWndDisplay(), player.PicMovie);
        EXPECT_TRUE(player.MMControl1->isOpen());
        // The first movie is opened but not started. The next three checks fix the control's wait,
        // notify and shareable settings.
        EXPECT_NE(player.MMControl1->playbackState(), QMediaPlayer::PlayingState);
        EXPECT_TRUE(player.MMControl1->wait());
        EXPECT_FALSE(player.MMControl1->notify());
        EXPECT_FALSE(player.MMControl1->shareable());
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(S().MovieDir, QStringLiteral("E:\\movies\\"));
    // Opening a movie records four commands in this order: close any previous device, then the
    // device type, then the full file name, then open.
    EXPECT_EQ(mmCommands, QStringList({"close", "AVIVideo", "E:\\movies\\Vexora67.avi", "open"}));
    EXPECT_TRUE(boxes().isEmpty());
    // No box was raised and the busy pointer is gone once loading finishes.
    EXPECT_FALSE(vxp::isBusyPointer());
}

TEST_F(MoviePlayerTest, DesignedControls)
{
    addMovies();
    frmMovie &player = loadPlayer();
    // The options lie in two columns: indices 0, 1 and 2 run down the left at x 16, and 3 and 4
    // run down the right at x 168, so the array index is not the screen order.
    struct Expected
    {
        QWidget *control;
        QString caption;
        QRect pixels;
    };
    // The designed places in twips, divided by 15: every one is a whole number of pixels.
    const Expected controls[] = {
        {player.optMovie[0], QStringLiteral("1967 \"Volcano\""), QRect(16, 56, 145, 17)},
        {player.optMovie[3], QStringLiteral("Z28 \"Shadows\""), QRect(168, 56, 121, 18)},
        {player.optMovie[1], QStringLiteral("1969 Vexora"), QRect(16, 80, 145, 18)},
        {player.optMovie[4], QStringLiteral("Rock and Roll"), QRect(168, 80, 137, 17)},
        {player.optMovie[2], QStringLiteral("The Super Hugger"), QRect(16, 104, 129, 17)},
        {player.SSCommand2, QStringLiteral("Help"), QRect(16, 136, 137, 25)},
        {player.SSCommand1, QStringLiteral("Exit"), QRect(160, 136, 137, 25)},
        {player.MMControl1, QString(), QRect(16, 16, 279, 25)},
        {player.SSPanel1, QString(), QRect(8, 232, 313, 177)},
        {player.PicMovie, QString(), QRect(8, 8, 313, 217)},
    };
    for (const Expected &e : controls) {
        EXPECT_EQ(e.control->geometry(), e.pixels) << e.control->metaObject()->className();
        // Only the option buttons and the two command buttons have captions to compare. The
        // display, panel and control bar pass an empty string that is never checked.
        if (auto *button = qobject_cast<QAbstractButton *>(e.control)) {
            EXPECT_EQ(button->text(), e.caption);
        }
    }
    EXPECT_EQ(player.SSPanel1->parentWidget(), &player);
    // MMControl1 sits inside SSPanel1, so its position (16,16) is measured from the panel.
    // SSPanel1 and PicMovie are measured from the player window.
    EXPECT_EQ(player.MMControl1->parentWidget(), player.SSPanel1);
    Windows::unload<frmMovie>();
}

class MovieChoiceTest : public MoviePlayerTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(MovieChoiceTest, OptionOpensItsMovieUnderItsCaption)
{
    const char *const captions[5] = {
        "Vexora Movies - The 1967 Vexora", "Vexora Movies - The 1969 Vexora",
        "Vexora Movies - The Super Hugger", "Vexora Movies - Z28", "Vexora Movies - Rock and Roll"};
    const int index = GetParam();
    addMovies();
    frmMovie &player = loadPlayer();
    // Clicking a radio button that is already checked changes nothing. So option 0 is first moved
    // away from, which makes the click below a real choice that reopens the first movie.
    if (index == 0)
        player.optMovie[1]->click();
    // Clearing here leaves only the commands of the chosen movie for the comparison below.
    mmCommands.clear();
    player.optMovie[index]->click();
    EXPECT_EQ(player.windowTitle(), QLatin1String(captions[index]));
    const QString path = QStringLiteral("E:\\movies\\") + QLatin1String(MovieFiles[index]);
    EXPECT_EQ(mmCommands, QStringList({"close", "AVIVideo", path, "open"}));
    EXPECT_EQ(player.MMControl1->fileName(), path);
    EXPECT_TRUE(player.MMControl1->isOpen());
    EXPECT_TRUE(boxes().isEmpty());
    Windows::unload<frmMovie>();
}

// Range(0, 5) yields 0 to 4, one run for each option.
INSTANTIATE_TEST_SUITE_P(AllMovies, MovieChoiceTest, ::testing::Range(0, 5));

TEST_F(MoviePlayerTest, MissingMovieGivesER045AndClosesTheMovieBefore)
{
    addMovies();
    // Z28.avi is option 3. It is removed after all five were written, so only that choice fails.
    QFile::remove(tree.discFolder() + QStringLiteral("/movies/Z28.avi"));
    frmMovie &player = loadPlayer();
    // The first movie must be open here, so that the check after the failed choice shows the
    // failure closed it.
    ASSERT_TRUE(player.MMControl1->isOpen());
    player.optMovie[3]->click();
    // The caption moves to the new choice even though its movie cannot be loaded.
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Vexora Movies - Z28"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt, catalogueMessage("ER045", " Unable to load Vexora Movie."));
    EXPECT_FALSE(vxp::isBusyPointer());
    // Nothing plays under the new caption that does not belong to it.
    EXPECT_FALSE(player.MMControl1->isOpen());

    // The player goes on: another movie opens.
    player.optMovie[4]->click();
    EXPECT_TRUE(player.MMControl1->isOpen());
    // The count stays at one: the successful open of option 4 raises no further box.
    EXPECT_EQ(boxes().size(), 1);
    Windows::unload<frmMovie>();
}

// Movies are read whole up to 256 MB.
TEST_F(MoviePlayerTest, MovieOverTheSizeLimitGivesER045)
{
    addMovies();
    const QString z28 = tree.discFolder() + QStringLiteral("/movies/Z28.avi");
    // 256 × 1024 × 1024 + 1 = 268,435,457 bytes, one byte past the limit. Resizing only extends
    // the file, so the movie content does not matter for this check.
    ASSERT_TRUE(QFile::resize(z28, 256LL * 1024 * 1024 + 1));
    frmMovie &player = loadPlayer();
    player.optMovie[3]->click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt, catalogueMessage("ER045", " Unable to load Vexora Movie."));
    EXPECT_FALSE(player.MMControl1->isOpen());
    Windows::unload<frmMovie>();
}

TEST_F(MoviePlayerTest, FirstMovieMissingStillOpensThePlayer)
{
    // No addMovies call, so the first movie is missing while the player loads; the window still
    // shows with its first caption.
    showFromMenu([&](frmMovie &player) {
        EXPECT_EQ(player.windowTitle(), QStringLiteral("Vexora Movies - The 1967 Vexora"));
        EXPECT_FALSE(player.MMControl1->isOpen());
    });
    // The ER045 box is counted after the modal showing has ended, and it is the only box.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt, catalogueMessage("ER045", " Unable to load Vexora Movie."));
}

// Where the movies come from: the hard-disk copy once it holds an AVI file.
struct MovieDirCase
{
    const char *name;
    // Changes the tree's program folder after the disc movies exist and before the menu is
    // triggered.
    std::function<void(ContentTree &)> prepare;
    // Whether MovieDir should end up in the program folder rather than on the disc.
    bool fromProgramFolder;
};

// Lets the test framework print a case by its name instead of its raw bytes; the other PrintTo
// overloads below do the same.
void PrintTo(const MovieDirCase &c, std::ostream *os)
{
    *os << c.name;
}

class MovieDirTest : public MoviePlayerTest, public ::testing::WithParamInterface<MovieDirCase>
{
};

TEST_P(MovieDirTest, TheCopyOnTheHardDiskTakesPrecedence)
{
    addMovies();
    GetParam().prepare(tree);
    showFromMenu([](frmMovie &) {});
    // The program folder is joined with backslashes, the same form MovieDir uses on the disc.
    const QString expected = GetParam().fromProgramFolder
        ? vxp::programFolder() + QStringLiteral("\\movies\\")
        : QStringLiteral("E:\\movies\\");
    EXPECT_EQ(S().MovieDir, expected);
    // Index 2 is the file name, after close and the device type. value() gives an empty string if
    // fewer commands were recorded, so the check fails instead of crashing.
    EXPECT_EQ(mmCommands.value(2), expected + QStringLiteral("Vexora67.avi"));
}

// Only OneMovie switches to the program folder. An empty folder, a folder with a non-AVI file, and
// an AVI in a folder marked incomplete all keep the disc.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovieDirTest,
    ::testing::Values(
        MovieDirCase {"NoFolder", [](ContentTree &) {}, false},
        MovieDirCase {"EmptyFolder",
                      [](ContentTree &t) { QDir(t.programFolder()).mkpath("movies"); }, false},
        MovieDirCase {"OtherFilesOnly",
                      [](ContentTree &t) { t.addProgramFile("movies/readme.txt", "x"); }, false},
        MovieDirCase {"OneMovie",
                      [](ContentTree &t) {
                          t.addProgramFile("movies/Vexora67.avi", movies::mjpegAvi(Colours));
                      },
                      true},
        MovieDirCase {"CopyNotWhole",
                      [](ContentTree &t) {
                          t.addProgramFile("movies/Vexora67.avi", movies::mjpegAvi(Colours));
                          vxp::markCopyIncomplete(t.programFolder() + "/movies");
                      },
                      false}),
    [](const auto &info) { return std::string(info.param.name); });

// The button bar: each click sends its commands; Prev, Pause and Step have no handler.
struct ButtonCase
{
    MMControl::Button button;
    QStringList commands;
};

void PrintTo(const ButtonCase &c, std::ostream *os)
{
    *os << "button " << int(c.button) << " sends "
        << (c.commands.isEmpty() ? std::string("nothing")
                                 : c.commands.join(QLatin1Char(' ')).toStdString());
}

class MovieButtonTest : public MoviePlayerTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(MovieButtonTest, ClickSendsItsCommands)
{
    addMovies();
    frmMovie &player = loadPlayer();
    mmCommands.clear();
    // A real mouse click through QTest, so the button's own click handling runs.
    QTest::mouseClick(player.MMControl1->button(GetParam().button), Qt::LeftButton);
    EXPECT_EQ(mmCommands, GetParam().commands);
    Windows::unload<frmMovie>();
}

// Stop sends "stop" and then "prev". The second command rewinds, which is why
// StopThenPlayPlaysFromTheStart finds position 0 after Stop.
INSTANTIATE_TEST_SUITE_P(Buttons, MovieButtonTest,
                         ::testing::Values(ButtonCase {MMControl::Button::Back, {"back"}},
                                           ButtonCase {MMControl::Button::Next, {"next"}},
                                           ButtonCase {MMControl::Button::Play, {"play"}},
                                           ButtonCase {MMControl::Button::Stop, {"stop", "prev"}},
                                           ButtonCase {MMControl::Button::Prev, {}},
                                           ButtonCase {MMControl::Button::Pause, {}},
                                           ButtonCase {MMControl::Button::Step, {}}));

TEST_F(MoviePlayerTest, ExitEnablesTheMainWindowFocusesTheNextYearAndReleasesTheDevice)
{
    addMovies();
    frmMovie &player = loadPlayer();
    // With year button 7 current, focus should go back to cmdYR[8], the button after it.
    S().CurrentYearButton = 7;
    // A guarded pointer becomes null when the control is deleted, which the check at the end
    // relies on.
    QPointer<MMControl> device = player.MMControl1;
    mmCommands.clear();
    QTest::mouseClick(player.SSCommand1, Qt::LeftButton);
    EXPECT_FALSE(Windows::isLoaded<frmMovie>());
    EXPECT_TRUE(form().isEnabled());
    EXPECT_EQ(form().focusWidget(), form().cmdYR[8]);
    // Exit only closes the device; it sends no stop first.
    EXPECT_EQ(mmCommands, QStringList({"close"}));
    // Runs the pending deleteLater calls, so the check below shows the control is destroyed and
    // not only hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(device.isNull());
}

TEST_F(MoviePlayerTest, ClosingTheWindowUnloadsIt)
{
    addMovies();
    frmMovie &player = loadPlayer();
    player.show();
    // Closing the window directly, rather than through Exit, also unloads the player and
    // re-enables the main form.
    player.close();
    EXPECT_FALSE(Windows::isLoaded<frmMovie>());
    EXPECT_TRUE(form().isEnabled());
}

TEST_F(MoviePlayerTest, HelpAnsweredNoChangesNothing)
{
    addMovies();
    frmMovie &player = loadPlayer();
    int runs = 0;
    // The runner counts launches in place of starting a real program. It must stay at zero when
    // the answer is No.
    vxp::setProgramRunner([&](const QString &, const QStringList &) {
        ++runs;
        return std::optional<int>(0);
    });
    // Answers the next message box, the installer question, with No.
    answerNext(vxp::vbNo);
    mmCommands.clear();
    player.SSCommand2->click();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(S().MsgAnswer, int(vxp::vbNo));
    EXPECT_EQ(Windows::ifLoaded<frmMovie>(), &player);
    EXPECT_TRUE(mmCommands.isEmpty());
    // After No, the player stays loaded and the main form stays disabled, just as before Help was
    // clicked.
    EXPECT_FALSE(form().isEnabled());
    Windows::unload<frmMovie>();
}

TEST_F(MoviePlayerTest, HelpRunsTheInstallerThenShowsAFreshPlayer)
{
    addMovies();
    // The installer file must exist on the disc for Help to run it. The runner stub below stands
    // in for actually running it.
    tree.addFile(QStringLiteral("IndeoVideo/iv5play.exe"), "#!/bin/sh\nexit 0\n");
    QStringList ran;
    vxp::setProgramRunner([&](const QString &program, const QStringList &) {
        ran.append(program);
        // The main form is still disabled while the installer runs.
        EXPECT_FALSE(form().isEnabled());
        return std::optional<int>(0);
    });
    QList<frmMovie *> shown;
    showFromMenu([&](frmMovie &player) {
        shown.append(&player);
        // The first showing picks a movie other than the first and asks for help. The player
        // closes, the installer runs, and a second showing follows within the same menu trigger.
        if (shown.size() == 1) {
            player.optMovie[2]->click();
            player.SSCommand2->click(); // answered Yes
            return;
        }
        // The fresh player opened the first movie again.
        EXPECT_EQ(player.windowTitle(), QStringLiteral("Vexora Movies - The 1967 Vexora"));
        EXPECT_FALSE(form().isEnabled());
        EXPECT_EQ(Windows::ifLoaded<frmMovie>(), &player);
    });
    ASSERT_EQ(shown.size(), 2);
    // The second showing is a new player object, not the first one shown again.
    EXPECT_NE(shown[0], shown[1]);
    // The installer is run from the disc folder, with the path joined by forward slashes.
    EXPECT_EQ(ran, QStringList({tree.discFolder() + QStringLiteral("/IndeoVideo/iv5play.exe")}));
    ASSERT_EQ(boxes().size(), 1);
    // The only box is the Yes/No question; a successful install raises nothing more.
    EXPECT_EQ(boxes().first().buttons(), int(vxp::vbYesNo));
}

TEST_F(MoviePlayerTest, HelpWithoutAnInstallerGivesER003AndThePlayerStaysOpen)
{
    addMovies();
    frmMovie &player = loadPlayer();
    player.SSCommand2->click(); // answered Yes
    // Two boxes are raised: the Yes/No question first, then ER003 because no installer exists on
    // the disc.
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes().at(1).prompt,
              catalogueMessage("ER003", " Unable to load Intel Video driver install software."));
    EXPECT_EQ(Windows::ifLoaded<frmMovie>(), &player);
    // The player stays loaded, yet after the failed install the main form is enabled again.
    EXPECT_TRUE(form().isEnabled());
    Windows::unload<frmMovie>();
}

// ---- Real decoding ----------------------------------------------------------------------

class MovieDecodingTest : public MoviePlayerTest
{
protected:
    void SetUp() override
    {
        MoviePlayerTest::SetUp();
        // Real playback is turned on for every test of this fixture, so frames are actually
        // decoded.
        MMControl::setPlaybackEnabled(true);
    }

    // Samples the centre pixel and returns the index of the first colour in Colours within a
    // summed RGB distance under 120, or -1 for a null frame or no match. The closest pair in
    // Colours, such as red and yellow, lies 255 apart, so no pixel can be within 120 of two
    // colours. For example, (250,5,3) against red gives 5 + 5 + 3 = 13, which is index 0.
    static int colourAt(const QImage &frame)
    {
        if (frame.isNull())
            return -1;
        const QColor pixel = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        for (int i = 0; i < Colours.size(); ++i) {
            const QColor &c = Colours[i];
            if (std::abs(c.red() - pixel.red()) + std::abs(c.green() - pixel.green())
                    + std::abs(c.blue() - pixel.blue())
                < 120)
                return i;
        }
        return -1;
    }
};

TEST_F(MovieDecodingTest, StopThenPlayPlaysFromTheStart)
{
    addMovies();
    frmMovie &player = loadPlayer();
    MMControl &mm = *player.MMControl1;
    // Each wait polls for up to 20,000 ms.
    ASSERT_TRUE(movies::waitFor([&] { return colourAt(mm.currentFrame()) == 0; }, 20000));
    // Next moves one frame forward, to colour 1, and Back returns to colour 0, without playing.
    QTest::mouseClick(mm.button(MMControl::Button::Next), Qt::LeftButton);
    ASSERT_TRUE(movies::waitFor([&] { return colourAt(mm.currentFrame()) == 1; }, 20000));
    QTest::mouseClick(mm.button(MMControl::Button::Back), Qt::LeftButton);
    ASSERT_TRUE(movies::waitFor([&] { return colourAt(mm.currentFrame()) == 0; }, 20000));

    QTest::mouseClick(mm.button(MMControl::Button::Play), Qt::LeftButton);
    ASSERT_TRUE(movies::waitFor([&] { return colourAt(mm.currentFrame()) >= 2; }, 20000));
    // Stop must land on the first frame at position 0, because its "prev" command rewinds after
    // stopping.
    QTest::mouseClick(mm.button(MMControl::Button::Stop), Qt::LeftButton);
    ASSERT_TRUE(movies::waitFor([&] { return colourAt(mm.currentFrame()) == 0; }, 20000));
    EXPECT_EQ(mm.position(), 0);

    QList<int> seen;
    QTest::mouseClick(mm.button(MMControl::Button::Play), Qt::LeftButton);
    // Records each change of colour, skipping repeats and unmatched frames, until the media status
    // reaches its end. The first and last entries show the movie played through from its start to
    // its final frame.
    ASSERT_TRUE(movies::waitFor(
        [&] {
            const int colour = colourAt(mm.currentFrame());
            if (colour >= 0 && (seen.isEmpty() || seen.last() != colour))
                seen.append(colour);
            return mm.mediaStatus() == QMediaPlayer::EndOfMedia;
        },
        20000));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 4);
    // The frames appear in PicMovie.
    const QImage shown = player.PicMovie->grab().toImage();
    EXPECT_EQ(colourAt(shown), 4);
    Windows::unload<frmMovie>();
}

// The codecs of the era's AVI movies, written with ffmpeg in one colour, with the colour
// that ffmpeg itself decodes at the frame's centre (ffmpeg -i movie.avi -pix_fmt rgb24).
struct CodecCase
{
    const char *name;
    // Extra ffmpeg arguments that pick the codec and, where needed, the pixel format or the codec
    // tag.
    QStringList encoder;
    // The colour ffmpeg decodes at the centre; the player's frame must lie within 3 of it on each
    // channel.
    QColor decoded;
};

void PrintTo(const CodecCase &c, std::ostream *os)
{
    *os << c.name;
}

// The colour of the codec movies: a green whose levels show a range mistake.
const QColor CodecColour(126, 208, 86);

class CodecTest : public MovieDecodingTest, public ::testing::WithParamInterface<CodecCase>
{
};

TEST_P(CodecTest, MovieShowsItsFirstFrameInTheColoursItWasDecodedTo)
{
    // The codec movies are written at run time, so without ffmpeg the case is skipped instead of
    // failed.
    if (!movies::haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is needed to write the test movies (scripts/setup installs it)";
    QDir().mkpath(tree.discFolder() + QStringLiteral("/movies"));
    QString error;
    ASSERT_TRUE(movies::writeWithFfmpeg(tree.discFolder() + QStringLiteral("/movies/Vexora67.avi"),
                                        GetParam().encoder, CodecColour, &error))
        << qPrintable(error);
    frmMovie &player = loadPlayer();
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxTexts().join(QLatin1Char('\n')));
    EXPECT_EQ(player.MMControl1->lastError(), MMControl::Error::None)
        << qPrintable(player.MMControl1->lastErrorString());
    ASSERT_TRUE(
        movies::waitFor([&] { return !player.MMControl1->currentFrame().isNull(); }, 20000));
    const QImage frame = player.MMControl1->currentFrame();
    // The written movie is 64 by 48 pixels, so (32,24) is its centre.
    EXPECT_EQ(frame.size(), QSize(64, 48));
    const QColor centre = frame.pixelColor(32, 24);
    const QColor &expected = GetParam().decoded;
    // The largest single-channel difference is used. For example, Cinepak expects (124,207,86); a
    // shown (126,208,86) gives 2, which passes.
    const int off = std::max({std::abs(centre.red() - expected.red()),
                              std::abs(centre.green() - expected.green()),
                              std::abs(centre.blue() - expected.blue())});
    EXPECT_LE(off, 3) << "shown " << centre.red() << "," << centre.green() << "," << centre.blue()
                      << "; ffmpeg decodes " << expected.red() << "," << expected.green() << ","
                      << expected.blue();
    Windows::unload<frmMovie>();
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, CodecTest,
    ::testing::Values(
        CodecCase {"Mjpeg", {"-c:v", "mjpeg"}, QColor(126, 208, 86)},
        CodecCase {"Cinepak", {"-c:v", "cinepak"}, QColor(124, 207, 86)},
        CodecCase {"MsVideo1", {"-c:v", "msvideo1"}, QColor(132, 214, 90)},
        CodecCase {
            "UncompressedRgb", {"-c:v", "rawvideo", "-pix_fmt", "bgr24"}, QColor(126, 207, 87)},
        CodecCase {"Mpeg4Xvid", {"-c:v", "mpeg4", "-vtag", "XVID"}, QColor(126, 207, 87)},
        CodecCase {"Mpeg4DivX", {"-c:v", "mpeg4", "-vtag", "DX50"}, QColor(126, 207, 87)}),
    [](const auto &info) { return std::string(info.param.name); });

// Movies that cannot be decoded give ER045; the player goes on.
struct BadMovie
{
    const char *name;
    // The bytes are made when the test runs, from the same movie builder as the good files.
    std::function<QByteArray()> bytes;
};

void PrintTo(const BadMovie &c, std::ostream *os)
{
    *os << c.name;
}

class BadMovieTest : public MovieDecodingTest, public ::testing::WithParamInterface<BadMovie>
{
};

TEST_P(BadMovieTest, GivesER045AndThePlayerGoesOn)
{
    addMovies();
    // Replaces Z28.avi, option 3, after the good files were written.
    tree.addFile(QStringLiteral("movies/Z28.avi"), GetParam().bytes());
    frmMovie &player = loadPlayer();
    player.optMovie[3]->click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt, catalogueMessage("ER045", " Unable to load Vexora Movie."));
    EXPECT_FALSE(player.MMControl1->isOpen());
    EXPECT_FALSE(vxp::isBusyPointer());
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Vexora Movies - Z28"));

    // Option 1 loads normally afterwards, with no new box, and shows its first frame.
    player.optMovie[1]->click();
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(player.MMControl1->isOpen());
    EXPECT_TRUE(
        movies::waitFor([&] { return colourAt(player.MMControl1->currentFrame()) == 0; }, 20000));
    Windows::unload<frmMovie>();
}

// The cases cover an unknown codec tag in place of the MJPG tag, the movie cut at 1,500 or 300
// bytes, an empty file, and 4,000 bytes that are not a movie at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMovieTest,
    ::testing::Values(BadMovie {"UnknownCodec",
                                [] { return movies::mjpegAvi(Colours).replace("MJPG", "QZQZ"); }},
                      BadMovie {"Truncated", [] { return movies::mjpegAvi(Colours).left(1500); }},
                      BadMovie {"HeaderOnly", [] { return movies::mjpegAvi(Colours).left(300); }},
                      BadMovie {"Empty", [] { return QByteArray(); }},
                      BadMovie {"NotAMovie", [] { return QByteArray(4000, 'x'); }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Closing at any time, one installer, each movie's own errors ----------------------

// The window manager's close request (WM_DELETE_WINDOW) is user input to Qt's X11 platform:
// it arrives while a movie loads. Runs under Xvfb (QT_QPA_PLATFORM=xcb).
TEST_F(MovieDecodingTest, WindowManagerCloseWhileAMovieLoadsClosesThePlayer)
{
    // The close request is sent over the X connection itself, so the case is skipped on other
    // platforms.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        GTEST_SKIP() << "needs an X server";
    addMovies();
    frmMovie &player = loadPlayer();
    player.show();
    // The window must be mapped and exposed before it has an X window to send the message to.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    xcb_connection_t *connection = x11->connection();
    // Interns an atom by name. The reply is allocated by xcb and must be freed; without a reply
    // the result is XCB_ATOM_NONE.
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, quint16(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    // WM_DELETE_WINDOW is sent the way window managers send it: a 32-bit WM_PROTOCOLS client
    // message whose first data word names the protocol.
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(player.winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask, the event goes to the client that created the window, which is
    // this application.
    xcb_send_event(connection, false, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    // A round trip: the request has come back as an event waiting in the queue.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // Choosing a movie starts a load, and the queued close request is handled during it. The
    // player must then end up closed with no box.
    player.optMovie[2]->click();
    EXPECT_FALSE(Windows::isLoaded<frmMovie>());
    EXPECT_TRUE(form().isEnabled());
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxTexts().join(QLatin1Char('\n')));
}

TEST_F(MovieDecodingTest, ClosingThePlayerEndsItsMediaPipelineAtOnce)
{
    addMovies();
    frmMovie &player = loadPlayer();
    // The media back end is a child of the control; a guarded pointer shows when it is destroyed.
    QPointer<QMediaPlayer> pipeline = player.MMControl1->findChild<QMediaPlayer *>();
    ASSERT_FALSE(pipeline.isNull());
    QTest::mouseClick(player.SSCommand1, Qt::LeftButton);
    // Gone with the close, not only once the window itself is destroyed.
    EXPECT_TRUE(pipeline.isNull());
}

// The back end reports on an earlier movie while the next one loads: its player has gone
// with its movie, or what it reports no longer reaches the control.
TEST_F(MovieDecodingTest, ALateErrorOfAnEarlierMovieIsNotChargedToTheNext)
{
    addMovies();
    frmMovie &player = loadPlayer();
    player.optMovie[1]->click();
    ASSERT_TRUE(player.MMControl1->isOpen());
    // The back end of the 1969 movie is remembered, to send an error from it after the next
    // choice.
    QPointer<QMediaPlayer> earlier = player.MMControl1->findChild<QMediaPlayer *>();
    ASSERT_FALSE(earlier.isNull());
    bool reported = false;
    // A zero timer fires only once events are processed, which happens while option 2 loads. The
    // guard skips the emit when the earlier back end is already gone.
    QTimer::singleShot(0, &player, [&] {
        reported = true;
        if (earlier)
            emit earlier->errorOccurred(QMediaPlayer::FormatError, QStringLiteral("late"));
    });
    player.optMovie[2]->click();
    EXPECT_TRUE(reported) << "the late report was never made while the next movie loaded";
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxTexts().join(QLatin1Char('\n')));
    EXPECT_TRUE(player.MMControl1->isOpen());
    // The late error of the earlier movie leaves no box and no error on the control, and the new
    // movie stays open.
    EXPECT_EQ(player.MMControl1->lastError(), MMControl::Error::None);
    Windows::unload<frmMovie>();
}

// A movie on a slow medium: the player takes Exit while the movie is held up, at once.
TEST_F(MovieDecodingTest, ExitWhileTheMediumHoldsAMovieUpClosesThePlayerAtOnce)
{
    addMovies();
    frmMovie &player = loadPlayer();
    // Year button 7 again, so focus should return to cmdYR[8].
    S().CurrentYearButton = 7;
    QPointer<frmMovie> window = &player;
    bool heldAtExit = false;
    // The callback runs while the medium is holding a movie's reads. It records whether a read was
    // held at that moment, then clicks Exit if the window still exists.
    movies::HeldMovieReads medium([&] {
        heldAtExit = medium.holding();
        if (window)
            QTest::mouseClick(window->SSCommand1, Qt::LeftButton);
    });
    player.optMovie[2]->click();
    // The choice returned while its movie was still held up.
    EXPECT_TRUE(heldAtExit);
    // Exit did not wait for the held read: the read is still held after the player has gone.
    EXPECT_TRUE(medium.holding());
    EXPECT_FALSE(Windows::isLoaded<frmMovie>());
    EXPECT_TRUE(form().isEnabled());
    EXPECT_EQ(form().focusWidget(), form().cmdYR[8]);
    EXPECT_FALSE(vxp::isBusyPointer());

    // Releasing the read afterwards must not raise a box for the player that has already closed.
    medium.release();
    ASSERT_TRUE(movies::waitFor([&] { return !medium.holding(); }, 20000));
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxTexts().join(QLatin1Char('\n')));
}

// Choices faster than the movies load: each comes while the one before it loads.
TEST_F(MovieDecodingTest, RapidChoicesEndWithTheLastChosenMovieLoaded)
{
    addMovies();
    // The Super Hugger is replaced by three blue frames, so a loaded frame of colour index 2 and a
    // length of 300 identify this file.
    tree.addFile(QStringLiteral("movies/TheSuperHugger.avi"),
                 movies::mjpegAvi({Qt::blue, Qt::blue, Qt::blue}));
    frmMovie &player = loadPlayer();
    // Each click comes as soon as the movie before it has begun to load in the back end.
    MMControl &mm = *player.MMControl1;
    int clicks = 0;
    // Odd counts choose option 1 and even counts option 2: the first click picks 1969 and the
    // twentieth picks The Super Hugger.
    const auto click = [&] {
        ++clicks;
        player.optMovie[clicks % 2 ? 1 : 2]->click();
    };
    // Each time a load begins, the next click is queued through a zero timer, so it runs from the
    // event loop and not inside the status signal. The queueing stops after twenty clicks.
    QObject::connect(&mm, &MMControl::mediaStatusChanged, &player,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::LoadingMedia && clicks < 20)
                             QTimer::singleShot(0, &player, click);
                     });
    // All twenty clicks have happened by the time this first one returns, because each load
    // processes events while it runs.
    click();
    // The last choice: "The Super Hugger", whose frames are all blue.
    EXPECT_TRUE(player.optMovie[2]->isChecked());
    EXPECT_EQ(clicks, 20);
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Vexora Movies - The Super Hugger"));
    EXPECT_EQ(mm.fileName(), QStringLiteral("E:\\movies\\TheSuperHugger.avi"));
    EXPECT_TRUE(mm.isOpen());
    EXPECT_EQ(mm.lastError(), MMControl::Error::None) << qPrintable(mm.lastErrorString());
    EXPECT_TRUE(movies::waitFor([&] { return colourAt(mm.currentFrame()) == 2; }, 20000));
    EXPECT_EQ(mm.length(), 300);
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxTexts().join(QLatin1Char('\n')));
    EXPECT_FALSE(vxp::isBusyPointer());
    Windows::unload<frmMovie>();
}

TEST_F(MoviePlayerTest, ClosingThePlayerWhileTheInstallerRunsShowsNoFreshPlayer)
{
    addMovies();
    tree.addFile(QStringLiteral("IndeoVideo/iv5play.exe"), "#!/bin/sh\nexit 0\n");
    int runs = 0;
    bool mainWindowEnabledMeanwhile = true;
    int shown = 0;
    // On the first run only, the user clicks Help again while the installer is still running, and
    // then Exit.
    vxp::setProgramRunner([&](const QString &, const QStringList &) {
        ++runs;
        frmMovie *player = Windows::ifLoaded<frmMovie>();
        if (runs == 1 && player) {
            // While it runs, the user clicks Help once more, then Exit.
            player->SSCommand2->click();
            QTest::mouseClick(player->SSCommand1, Qt::LeftButton);
            // The main form is still disabled during the install, even after Exit.
            mainWindowEnabledMeanwhile = form().isEnabled();
        }
        return std::optional<int>(0);
    });
    showFromMenu([&](frmMovie &player) {
        if (++shown == 1)
            player.SSCommand2->click(); // answered Yes
    });
    EXPECT_EQ(shown, 1);
    // The second Help click starts no second installer run.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(mainWindowEnabledMeanwhile);
    EXPECT_FALSE(Windows::isLoaded<frmMovie>());
    EXPECT_TRUE(form().isEnabled());
    // The single box is the first Help click's Yes/No question, and no fresh player is shown after
    // the installer.
    ASSERT_EQ(boxes().size(), 1);
}

} // namespace
