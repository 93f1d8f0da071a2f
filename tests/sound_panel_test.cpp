/*
 * Tests the sound panel of the main window against a table of its 29 buttons: each button shows
 * its label at a set place and plays its file from the disc's "wav" folder, Stop and Close behave
 * as described, and any sound that cannot be played gives the ER038 box. Each test builds a disc
 * tree, opens the panel through the "Sound Effects" menu action and then compares the multimedia
 * commands recorded in mmCommands, the boxes raised and the state of the main window's MMControl1.
 * Two parameterised suites run the table rows and the kinds of unplayable file.
 */
#include "content/app.h"
#include "main/form1.h"
#include "main/panels/sound_panel.h"
#include "platform/controls.h"
#include "platform/mm_control.h"
#include "platform/wav_file.h"
#include "support/fixture.h"
#include "support/riff_writer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// Ends every ER038 prompt that soundMessage builds.
const QString Reminder
    = QStringLiteral("Make sure that the Vexora Compendra is in the CDROM drive.");

// A small WAV made by WavFile::pcmWav from 2,205 16-bit samples, all 1000; tests use it wherever a
// button must find a file that plays.
QByteArray shortSound()
{
    return vxp::WavFile::pcmWav(QList<qint16>(2205, 1000), 1, 11025);
}

// The sound table as the panel must follow it: index, label, file in the disc's "wav", and
// where the button and its label stand in the panel, in pixels. Three columns of buttons
// at 360, 3,240 and 5,520 twips (24, 216 and 368 pixels), each label 360 twips (24 pixels)
// right of its button; a row every 360 twips (24 pixels) from 600 (40 pixels).
struct SoundRow
{
    // Position of the button in SSCommand2 and of its label in lblSound.
    int index;
    const char *label;
    const char *file;
    // Expected top-left of the button; the label shares its y, so row 13 (first of the second
    // column) sits at y 40 like row 0.
    QPoint button;
    // Label x, always 24 pixels right of the button: 24 + 24 = 48, 216 + 24 = 240, 368 + 24 = 392.
    int labelLeft;
};

// Lets a failing row print as its file name instead of raw bytes.
void PrintTo(const SoundRow &c, std::ostream *os)
{
    *os << c.file;
}

// Columns hold 13, 8 and 8 rows; y runs 40 + 24 × row within a column, so row 12 is at 40 + 24 ×
// 12 = 328.
const SoundRow SoundTable[29] = {
    {0, "Backfiring", "backfrng.wav", {24, 40}, 48},
    {1, "Car Door", "car_door.wav", {24, 64}, 48},
    {2, "Car Horns", "carhorns.wav", {24, 88}, 48},
    {3, "Traffic", "horns.wav", {24, 112}, 48},
    {4, "Police Car", "cop-car.wav", {24, 136}, 48},
    {5, "Taxi Horns", "taxi.wav", {24, 160}, 48},
    {6, "Sport Car", "sportcar.wav", {24, 184}, 48},
    {7, "18 Wheeler", "18wheelr.wav", {24, 208}, 48},
    {8, "Race Car Takeoff", "peel-out.wav", {24, 232}, 48},
    {9, "At the Track", "Track2.wav", {24, 256}, 48},
    {10, "Race Car Passby", "nascar.wav", {24, 280}, 48},
    {11, "Race Car 1", "racecar.wav", {24, 304}, 48},
    {12, "Race Car 2", "indy-car.wav", {24, 328}, 48},
    {13, "Motorcycle", "mcycle.wav", {216, 40}, 240},
    {14, "Batmobile", "batmoble.wav", {216, 64}, 240},
    {15, "Mustang", "62rezod.wav", {216, 88}, 240},
    {16, "Vexora", "63rezod.wav", {216, 112}, 240},
    {17, "Cars Starting", "vetstart.wav", {216, 136}, 240},
    {18, "Passby", "passby.wav", {216, 160}, 240},
    {19, "Ruvizira C5", "ruvizira.wav", {216, 184}, 240},
    {20, "ZR-1 Starting", "zr1start.wav", {216, 208}, 240},
    {21, "Motorcycle 2", "motorcyc2.wav", {368, 40}, 392},
    {22, "Hot Rod", "hot_rod.wav", {368, 64}, 392},
    {23, "Red Light", "red_lght.wav", {368, 88}, 392},
    {24, "Mustang Mach I", "porche.wav", {368, 112}, 392},
    {25, "Ford Cobra", "stealth.wav", {368, 136}, 392},
    {26, "Stuck on Ice", "stuck.wav", {368, 160}, 392},
    {27, "Rev n' Run", "revnrun.wav", {368, 184}, 392},
    {28, "Going By", "goingby.wav", {368, 208}, 392},
};

class SoundPanelTest : public AppTest
{
protected:
    // A test that adds no sounds sees a disc with one photo and no "wav" folder.
    void SetUp() override
    {
        AppTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 1);
    }

    // Every file gets the same short sound, so any button can play.
    void addAllSounds()
    {
        for (const SoundRow &row : SoundTable)
            tree.addFile(QStringLiteral("wav/") + QLatin1String(row.file), shortSound());
    }

    SoundPanel &openPanel()
    {
        Form1 &f = startOnDisc();
        // Opens the panel the way the user does, so placing and focus run as in use.
        f.mnuSound->trigger();
        // Commands from starting the program are dropped, so later comparisons see only what the
        // panel sends.
        mmCommands.clear();
        return *f.pnlSound;
    }

    // The full sequence one playing button sends: close whatever runs, set the device type and the
    // file under E:\wav\, open, play.
    static QStringList playSequence(const QString &file)
    {
        return {"close", "WaveAudio", QStringLiteral("E:\\wav\\") + file, "open", "play"};
    }

    QString soundMessage() const
    {
        // Lines are separated by CRLF pairs; a prompt with other breaks will not match.
        return QStringLiteral("Error number: ER038\r\n\r\n Unable to load the 'Sound Effects' "
                              "file.\r\n\r\n")
            + Reminder;
    }
};

class SoundTableTest : public SoundPanelTest, public ::testing::WithParamInterface<SoundRow>
{
};

TEST_P(SoundTableTest, ButtonPlaysTheFileOfItsRowBesideItsLabel)
{
    const SoundRow row = GetParam();
    addAllSounds();
    SoundPanel &panel = openPanel();
    EXPECT_EQ(panel.lblSound[row.index]->text(), QLatin1String(row.label));

    // Both positions are checked before the click, with the panel as shown by the menu.
    EXPECT_EQ(panel.SSCommand2[row.index]->pos(), row.button);
    EXPECT_EQ(panel.lblSound[row.index]->pos(), QPoint(row.labelLeft, row.button.y()));

    QTest::mouseClick(panel.SSCommand2[row.index], Qt::LeftButton);
    EXPECT_EQ(mmCommands, playSequence(QLatin1String(row.file)));
    EXPECT_EQ(S().SoundFile, QStringLiteral("E:\\wav\\") + QLatin1String(row.file));
    // A good file raises no box and leaves the control open.
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(form().MMControl1->isOpen());
}

// Instances are named by index, so a failure names the button number.
INSTANTIATE_TEST_SUITE_P(AllSounds, SoundTableTest, ::testing::ValuesIn(SoundTable),
                         [](const auto &info) { return std::to_string(info.param.index); });

TEST_F(SoundPanelTest, OpensAtThePhotoCentredLeftOfTheExitButtonWithTheFocusOnClose)
{
    Form1 &f = startOnDisc();
    SoundPanel &panel = *f.pnlSound;
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(panel.Label10->text(), QStringLiteral("Automobile Sound Effects"));
    EXPECT_EQ(panel.SSCommand3->text(), QStringLiteral("Stop"));
    EXPECT_EQ(panel.SSCommand1->text(), QStringLiteral("Close"));
    // 7,935 by 5,895 twips.
    EXPECT_EQ(panel.size(), QSize(529, 393));

    // The photo's top, and centred left of the Exit button (worked out below).
    const QPoint expected(125, 24);
    // Moving to (0, 0) first proves the second trigger sets the place again rather than leaving
    // it.
    for (int round = 0; round < 2; ++round) {
        // A second "Sound Effects" while the panel is open places it again.
        panel.move(0, 0);
        f.mnuSound->trigger();
        EXPECT_FALSE(panel.isHidden());
        EXPECT_EQ(panel.pos(), expected);
        EXPECT_EQ(f.focusWidget(), panel.SSCommand1);
    }
}

// In numbers: the exit button's right edge is 9,000 + 2,685 twips = 779 pixels, the panel
// 7,935 twips = 529 pixels wide, so its left is (779 - 529) / 2; its top is the photo's.
TEST_F(SoundPanelTest, OpensAtTheDesignedPlace)
{
    // Worked through: (779 - 529) / 2 = 125 for the left, 24 for the top.
    Form1 &f = startOnDisc();
    f.mnuSound->trigger();
    EXPECT_EQ(f.pnlSound->geometry(), QRect(125, 24, 529, 393));
}

TEST_F(SoundPanelTest, AnotherButtonClosesTheRunningSoundAndPlaysOnlyItsOwn)
{
    addAllSounds();
    SoundPanel &panel = openPanel();
    // Each click sends its own whole sequence starting with close, so the Vexora sound is closed
    // and only porche.wav is left playing.
    panel.SSCommand2_Click(16);
    panel.SSCommand2_Click(24);
    EXPECT_EQ(mmCommands,
              playSequence(QStringLiteral("63rezod.wav"))
                  + playSequence(QStringLiteral("porche.wav")));
    EXPECT_EQ(form().MMControl1->fileName(), QStringLiteral("E:\\wav\\porche.wav"));
    EXPECT_EQ(form().MMControl1->playbackState(), QMediaPlayer::PlayingState);
}

TEST_F(SoundPanelTest, StopClosesThenPlaysWhichFindsNoDevice)
{
    addAllSounds();
    SoundPanel &panel = openPanel();
    // Runs once after starting a sound and once with nothing playing; both must give the same two
    // commands.
    for (bool playing : {true, false}) {
        // With nothing playing Stop is just as quiet.
        if (playing)
            panel.SSCommand2_Click(0);
        mmCommands.clear();
        QTest::mouseClick(panel.SSCommand3, Qt::LeftButton);
        // Stop sends play with no file after close, which finds no device yet raises no box.
        EXPECT_EQ(mmCommands, QStringList({"close", "play"}));
        EXPECT_FALSE(form().MMControl1->isOpen());
        EXPECT_TRUE(boxes().isEmpty());
    }
}

TEST_F(SoundPanelTest, CloseEnablesTheMainWindowAndHidesThePanelWhileTheSoundPlaysOn)
{
    addAllSounds();
    SoundPanel &panel = openPanel();
    panel.SSCommand2_Click(5);
    // A panel of the main window cannot be clicked while the window is disabled: the
    // handler runs directly.
    QTest::mouseClick(panel.SSCommand1, Qt::LeftButton);
    EXPECT_TRUE(panel.isHidden());
    panel.show();
    form().setEnabled(false);
    // With the window disabled, clicks cannot reach the panel, so the handler is called directly.
    panel.SSCommand1_Click();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(form().isEnabled());
    // Closing the panel does not stop the sound.
    EXPECT_EQ(form().MMControl1->playbackState(), QMediaPlayer::PlayingState);
}

// Sounds that cannot be played give ER038; the panel stays open and the next button plays.
struct BadSound
{
    const char *name;
    // Changes the tree before the panel opens; car_door.wav is always present so the second button
    // can play.
    std::function<void(ContentTree &)> prepare;
};

void PrintTo(const BadSound &c, std::ostream *os)
{
    *os << c.name;
}

class BadSoundTest : public SoundPanelTest, public ::testing::WithParamInterface<BadSound>
{
};

TEST_P(BadSoundTest, ReportsER038AndTheNextButtonStillPlays)
{
    tree.addFile(QStringLiteral("wav/car_door.wav"), shortSound());
    GetParam().prepare(tree);
    SoundPanel &panel = openPanel();
    // Button 0 asks for backfrng.wav, the file each case spoils or leaves out.
    panel.SSCommand2_Click(0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().prompt, soundMessage());
    EXPECT_EQ(boxes().first().title, CatalogueTitle);
    EXPECT_FALSE(panel.isHidden());

    clearBoxes();
    mmCommands.clear();
    // The panel must still work after the error: button 1 plays car_door.wav normally.
    panel.SSCommand2_Click(1);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(mmCommands, playSequence(QStringLiteral("car_door.wav")));
}

// The fields follow the WAVE "fmt " layout: format 1, channels, rate, byte rate, block align, bits
// per sample; only the channel count of 0 makes it unplayable.
QByteArray zeroChannelSound()
{
    QByteArray fmt;
    riff::put16(fmt, 1);
    riff::put16(fmt, 0); // no channels
    riff::put32(fmt, 11025);
    riff::put32(fmt, 22050);
    riff::put16(fmt, 2);
    riff::put16(fmt, 16);
    return riff::wave(riff::chunk("fmt ", fmt) + riff::chunk("data", QByteArray(400, '\0')));
}

// A sound of the given size in bytes, made as a sparse file: 8-bit PCM whose "data" chunk
// fills the file.
void addSparseSound(ContentTree &t, const QString &relativePath, qint64 size)
{
    // Mono 8-bit PCM at 11,025 Hz, so one byte per sample.
    QByteArray fmt;
    riff::put16(fmt, 1);
    riff::put16(fmt, 1);
    riff::put32(fmt, 11025);
    riff::put32(fmt, 11025);
    riff::put16(fmt, 1);
    riff::put16(fmt, 8);
    // The header is 44 bytes (12 for RIFF/WAVE, 24 for the fmt chunk, 8 for the data header),
    // hence size - 8 and size - 44; for 16,777,217 bytes the data chunk claims 16,777,173.
    const QByteArray head = "RIFF" + riff::le32(quint32(size - 8)) + "WAVE"
        + riff::chunk("fmt ", fmt) + "data" + riff::le32(quint32(size - 44));
    t.addFile(relativePath, head);
    // Resizing extends the file with zero bytes without writing them; on failure the ASSERT
    // returns from this function only.
    ASSERT_TRUE(QFile::resize(t.discFolder() + QLatin1Char('/') + relativePath, size));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSoundTest,
    ::testing::Values(
        BadSound {"Missing", [](ContentTree &) {}},
        BadSound {"Truncated",
                  [](ContentTree &t) {
                      // Cut at 200 bytes, inside the sample data.
                      t.addFile(QStringLiteral("wav/backfrng.wav"), shortSound().left(200));
                  }},
        BadSound {"ZeroChannels",
                  [](ContentTree &t) {
                      t.addFile(QStringLiteral("wav/backfrng.wav"), zeroChannelSound());
                  }},
        BadSound {"Empty",
                  [](ContentTree &t) { t.addFile(QStringLiteral("wav/backfrng.wav"), {}); }},
        BadSound {"Garbage",
                  [](ContentTree &t) {
                      t.addFile(QStringLiteral("wav/backfrng.wav"), QByteArray(500, 'x'));
                  }},
        // Sounds are read whole up to 16 MB.
        BadSound {"JustOverTheSizeLimit",
                  [](ContentTree &t) {
                      // One byte past 16,777,216; the next test plays exactly that size.
                      addSparseSound(t, QStringLiteral("wav/backfrng.wav"), 16 * 1024 * 1024 + 1);
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SoundPanelTest, ASoundOfTheLargestSizePlays)
{
    addSparseSound(tree, QStringLiteral("wav/backfrng.wav"), 16 * 1024 * 1024);
    SoundPanel &panel = openPanel();
    panel.SSCommand2_Click(0);
    // On failure the texts of any boxes are printed to show why.
    EXPECT_TRUE(boxes().isEmpty()) << qPrintable(boxTexts().join(QLatin1Char('\n')));
    EXPECT_EQ(mmCommands, playSequence(QStringLiteral("backfrng.wav")));
    EXPECT_TRUE(form().MMControl1->isOpen());
    EXPECT_EQ(form().MMControl1->playbackState(), QMediaPlayer::PlayingState);
}

TEST_F(SoundPanelTest, WithoutTheWavFolderEveryButtonGivesER038)
{
    SoundPanel &panel = openPanel();
    // All 29 clicks are done before any check, one box each.
    for (int i = 0; i < 29; ++i)
        QTest::mouseClick(panel.SSCommand2[i], Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 29);
    for (const vxp::MsgBoxRequest &box : boxes())
        EXPECT_EQ(box.prompt, soundMessage());
    // No command reaches the control, so the panel checks the file before it closes or opens
    // anything.
    EXPECT_TRUE(mmCommands.isEmpty());
    EXPECT_FALSE(panel.isHidden());
}

} // namespace
