#include "content/app.h"
#include "content/main_view.h"
#include "content/windows.h"
#include "main/form1.h"
#include "main/form2.h"
#include "main/panels/booklet_panel.h"
#include "platform/controls.h"
#include "platform/file_faults.h"
#include "platform/file_service.h"
#include "platform/mm_control.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "platform/wav_file.h"
#include "support/fixture.h"
#include "support/movie_files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMediaPlayer>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QToolButton>
#include <QWindow>

namespace {

class SplashTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vxp::DriveMap::clear();
        Form2::setCommandLine(QString());
    }
    void TearDown() override
    {
        Form2::setCommandLine(QString());
        AppTest::TearDown();
    }
    // A second disc tree for another drive.
    QString makeDisc(const QString &name, int photos)
    {
        const QString folder = tree.root() + QLatin1Char('/') + name;
        QDir().mkpath(folder + QStringLiteral("/Vexoras"));
        for (int i = 1; i <= photos; ++i) {
            QFile file(folder + QStringLiteral("/Vexoras/67DISC%1.JPG").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(ContentTree::jpegBytes());
        }
        return folder;
    }
    Form2 &start() { return Windows::get<Form2>(); }
};

TEST_F(SplashTest, SwitchTakesEverythingFromTheProgramFolder)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 2));
    Form2::setCommandLine(QStringLiteral("QZW"));
    start();
    EXPECT_EQ(S().DiscRoot, vxp::programFolder());
    EXPECT_EQ(S().PhotoRoot, vxp::programFolder());
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(S().FirstClickPending);
}

TEST_F(SplashTest, OtherCommandLinesSearchTheDrives)
{
    for (const char *commandLine : {"qzw", " QZW", "QZW x", ""}) {
        SCOPED_TRACE(commandLine);
        App::reset();
        vxp::DriveMap::clear();
        vxp::DriveMap::map(QLatin1Char('F'), makeDisc(QStringLiteral("f"), 1));
        Form2::setCommandLine(QLatin1String(commandLine));
        start();
        EXPECT_EQ(S().DiscRoot, QStringLiteral("F:"));
        EXPECT_EQ(S().PhotoRoot, QStringLiteral("F:"));
    }
}

TEST_F(SplashTest, FirstDriveWithPhotosWins)
{
    vxp::DriveMap::map(QLatin1Char('C'), makeDisc(QStringLiteral("c"), 1));
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 2));
    vxp::DriveMap::map(QLatin1Char('E'), makeDisc(QStringLiteral("e"), 3));
    start();
    EXPECT_EQ(S().DiscRoot, QStringLiteral("D:"));
    EXPECT_EQ(S().PhotoCount, 2);
    EXPECT_EQ(S().LoopIndex, 1);
}

TEST_F(SplashTest, HardDiskCopyBecomesThePhotoRoot)
{
    vxp::DriveMap::map(QLatin1Char('G'), makeDisc(QStringLiteral("g"), 2));
    tree.addProgramFile(QStringLiteral("Vexoras/67COPY01.JPG"), ContentTree::jpegBytes());
    start();
    EXPECT_EQ(S().DiscRoot, QStringLiteral("G:"));
    EXPECT_EQ(S().PhotoRoot, vxp::programFolder());
    EXPECT_EQ(S().PhotoCount, 1);
}

TEST_F(SplashTest, ACopyThatIsNotWholeLeavesTheDiscThePhotoRoot)
{
    vxp::DriveMap::map(QLatin1Char('G'), makeDisc(QStringLiteral("g"), 2));
    tree.addProgramFile(QStringLiteral("Vexoras/67COPY01.JPG"), ContentTree::jpegBytes());
    vxp::markCopyIncomplete(vxp::programFolder() + QStringLiteral("\\Vexoras\\"));
    start();
    EXPECT_EQ(S().DiscRoot, QStringLiteral("G:"));
    EXPECT_EQ(S().PhotoRoot, QStringLiteral("G:"));
    EXPECT_EQ(S().PhotoCount, 2);
}

// The start-up asks of a photo folder only whether it holds a photo: the disc's folder is
// read up to its first photo, and the copies' folder is listed in full only for the list.
TEST_F(SplashTest, TheSearchReadsAPhotoFolderOnlyUpToItsFirstPhoto)
{
    const int photos = 150;
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), photos));
    for (int i = 1; i <= photos; ++i)
        tree.addProgramFile(QStringLiteral("Vexoras/67COPY%1.JPG").arg(i, 3, 10, QLatin1Char('0')),
                            QByteArray());
    int discReads = 0;
    int copyReads = 0;
    vxp::setListingFault([&](const QString &folder) {
        if (folder.endsWith(QLatin1String("/d/Vexoras")))
            ++discReads;
        else if (folder.endsWith(QLatin1String("/program/Vexoras")))
            ++copyReads;
        return 0;
    });
    start();
    EXPECT_EQ(S().DiscRoot, QStringLiteral("D:"));
    EXPECT_EQ(S().PhotoRoot, vxp::programFolder());
    EXPECT_EQ(S().PhotoCount, photos);
    // "." and ".." may come before the first photo; the list reads every entry and the end.
    EXPECT_LE(discReads, 3);
    EXPECT_LE(copyReads, 3 + photos + 3);
}

TEST_F(SplashTest, NoDiscAsksRetryAndStartsOnceWhenItAppears)
{
    const QString disc = makeDisc(QStringLiteral("h"), 2);
    int questions = 0;
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &request) {
        ++questions;
        EXPECT_TRUE(request.prompt.startsWith(QStringLiteral("Error number: ER001")));
        EXPECT_EQ(request.style, vxp::vbRetryCancel);
        EXPECT_FALSE(Windows::get<Form2>().Timer1->isRunning());
        EXPECT_TRUE(Windows::get<Form2>().isHidden());
        if (questions == 2)
            vxp::DriveMap::map(QLatin1Char('H'), disc);
        return int(vxp::vbRetry);
    });
    Form2 &splash = start();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(S().DiscRoot, QStringLiteral("H:"));
    EXPECT_FALSE(splash.isHidden());
    EXPECT_EQ(splash.Timer1->Interval(), 5000);
    EXPECT_EQ(S().PhotoCount, 2);
}

TEST_F(SplashTest, NoDiscCancelEndsTheProgram)
{
    answerNext(vxp::vbCancel);
    EXPECT_THROW(start(), ProgramEnded);
    EXPECT_FALSE(vxc::IsMainLoaded());
}

TEST_F(SplashTest, SecondCopyIsRefused)
{
    vxp::SingleInstance running;
    ASSERT_FALSE(running.anotherIsRunning());
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    EXPECT_THROW(start(), ProgramEnded);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().at(0).prompt, QStringLiteral("The Vexora Compendra is already running!"));
    EXPECT_EQ(boxes().at(0).style, vxp::vbOKOnly | vxp::vbCritical | vxp::vbSystemModal);
    EXPECT_EQ(boxes().at(0).title, QStringLiteral("The Vexora Compendra 2001"));
    EXPECT_TRUE(S().DiscRoot.isEmpty());
}

// While the "already running" box is open nothing of this copy runs: its splash timer is
// stopped, so the main window cannot open behind the box; after OK the program ends.
TEST_F(SplashTest, SecondCopyRunsNothingWhileTheBoxIsOpen)
{
    vxp::SingleInstance running;
    ASSERT_FALSE(running.anotherIsRunning());
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    int shown = 0;
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &) {
        ++shown;
        const Form2 &splash = Windows::get<Form2>();
        EXPECT_FALSE(splash.Timer1->isRunning());
        EXPECT_FALSE(vxc::IsMainLoaded());
        return int(vxp::vbOK);
    });
    EXPECT_THROW(start(), ProgramEnded);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(vxc::IsMainLoaded());
    EXPECT_TRUE(mmCommands.isEmpty());
}

// Counts the paints and the showings of the splash window.
class SplashWatcher : public QObject
{
public:
    int paints = 0;
    int shows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && qobject_cast<Form2 *>(widget->window())) {
            if (event->type() == QEvent::Paint)
                ++paints;
            else if (event->type() == QEvent::Show && widget->isWindow())
                ++shows;
        }
        return false;
    }
};

// The splash is drawn before the start-up goes on to its slow steps (here the first of
// them answers the box of a second copy). On X11 the window is exposed a little after it
// is shown, so the start-up must wait for it.
TEST_F(SplashTest, SplashIsDrawnBeforeTheStartUpGoesOn)
{
    vxp::SingleInstance running;
    SplashWatcher watcher;
    qApp->installEventFilter(&watcher);
    int paintsAtTheBox = -1;
    bool exposedAtTheBox = false;
    vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &) {
        paintsAtTheBox = watcher.paints;
        const QWindow *window = Windows::get<Form2>().windowHandle();
        exposedAtTheBox = window && window->isExposed();
        return int(vxp::vbOK);
    });
    EXPECT_THROW(start(), ProgramEnded);
    qApp->removeEventFilter(&watcher);
    EXPECT_TRUE(exposedAtTheBox);
    EXPECT_GT(paintsAtTheBox, 0);
}

// After Retry the splash stays away while the drives are searched again; it comes back
// once, when the disc is found.
TEST_F(SplashTest, RetryShowsTheSplashAgainOnlyOnSuccess)
{
    const QString disc = makeDisc(QStringLiteral("h"), 1);
    struct Case
    {
        QList<int> answers; // Retry or Cancel, one per question
        int discAtQuestion; // the disc appears while this question is open (0: never)
        int showsAfterTheFirstQuestion;
    };
    const Case cases[] = {
        {{vxp::vbRetry, vxp::vbRetry}, 2, 1},
        {{vxp::vbRetry, vxp::vbRetry, vxp::vbRetry}, 3, 1},
        {{vxp::vbRetry, vxp::vbCancel}, 0, 0},
        {{vxp::vbCancel}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.answers.size() << " questions");
        App::reset();
        vxp::DriveMap::clear();
        SplashWatcher watcher;
        int question = 0;
        vxp::setMsgBoxHandler([&](const vxp::MsgBoxRequest &) {
            if (question++ == 0)
                qApp->installEventFilter(&watcher);
            EXPECT_TRUE(Windows::get<Form2>().isHidden());
            if (question == c.discAtQuestion)
                vxp::DriveMap::map(QLatin1Char('H'), disc);
            return c.answers.value(question - 1, int(vxp::vbCancel));
        });
        const bool cancelled = c.discAtQuestion == 0;
        if (cancelled) {
            EXPECT_THROW(start(), ProgramEnded);
        } else {
            Form2 &splash = start();
            EXPECT_FALSE(splash.isHidden());
            EXPECT_EQ(splash.Timer1->Interval(), 5000);
        }
        qApp->removeEventFilter(&watcher);
        EXPECT_EQ(question, c.answers.size());
        EXPECT_EQ(watcher.shows, c.showsAfterTheFirstQuestion);
    }
}

TEST_F(SplashTest, IntroSoundPlaysFromTheProgramFolder)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    start();
    EXPECT_TRUE(mmCommands.isEmpty());
    App::reset();
    mmCommands.clear();
    tree.addProgramFile(QStringLiteral("passby.wav"), QByteArray("RIFF"));
    start();
    const QString sound = vxp::programFolder() + QStringLiteral("\\passby.wav");
    EXPECT_EQ(S().SoundFile, sound);
    EXPECT_EQ(mmCommands, QStringList({"close", "WaveAudio", sound, "open", "play"}));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SplashTest, IntroSoundStartsWithoutHoldingTheStartUp)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    tree.addProgramFile(QStringLiteral("passby.wav"),
                        vxp::WavFile::pcmWav(QList<qint16>(800, 0), 1, 8000));
    vxp::MMControl::setPlaybackEnabled(true);
    // The media back end's start (seconds on a first run) is held until the test lets go.
    QSemaphore held;
    vxp::MMControl::setBackEndStartHook([&held] { held.acquire(); });
    const auto letGo = qScopeGuard([&held] { held.release(); });
    Form2 &splash = start();
    // The start-up steps have finished and the timer runs, while the back end still starts.
    EXPECT_EQ(splash.Timer1->Interval(), 5000);
    EXPECT_EQ(S().PhotoCount, 1);
    const QString sound = vxp::programFolder() + QStringLiteral("\\passby.wav");
    EXPECT_EQ(mmCommands, QStringList({"close", "WaveAudio", sound, "open", "play"}));
    EXPECT_TRUE(splash.MMControl1->isOpen());
    EXPECT_EQ(splash.MMControl1->lastError(), vxp::MMControl::Error::None);
    EXPECT_EQ(splash.MMControl1->findChild<QMediaPlayer *>(), nullptr);

    // Once the back end is ready, the sound plays.
    held.release();
    EXPECT_TRUE(movies::waitFor(
        [&] {
            const auto *player = splash.MMControl1->findChild<QMediaPlayer *>();
            return player
                && (player->playbackState() == QMediaPlayer::PlayingState
                    || player->mediaStatus() == QMediaPlayer::EndOfMedia);
        },
        20000));
}

TEST_F(SplashTest, TickOnAnotherScreenFitsTheWindowAndFillsTheYearLists)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    vxp::setScreenSizeOverride(QSize(1024, 768));
    Form2 &splash = start();
    splash.Timer1_Timer();
    ASSERT_TRUE(vxc::IsMainLoaded());
    EXPECT_FALSE(Windows::isLoaded<Form2>());
    Form1 &f = form();
    EXPECT_FALSE(f.mnuHideStatus->isEnabled());
    EXPECT_EQ(f.Width(), 11994 / 15 * 15);
    EXPECT_EQ(f.Height(), 9100 / 15 * 15);
    EXPECT_EQ(f.Frame1->y(), 504);
    for (QListWidget *list : f.pnlPrint->List1) {
        ASSERT_EQ(list->count(), 35);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("1967"));
        EXPECT_EQ(list->item(32)->text(), QStringLiteral("1999"));
        EXPECT_EQ(list->item(33)->text(), QStringLiteral("2000"));
        EXPECT_EQ(list->item(34)->text(), QStringLiteral("2001"));
    }
}

// Whether two pictures show the same pixels, whatever their memory layout.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The splash shows its pictures as Qt reads and converts them for the window's surface.
TEST_F(SplashTest, SplashShowsItsPictures)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    const Form2 &splash = start();
    const QImage banner = QImage(QStringLiteral(":/banner.png"))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage picture = QImage(QStringLiteral(":/splash.png"))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(banner.isNull());
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(samePixels(splash.Picture3->Picture(), banner));
    EXPECT_TRUE(samePixels(splash.Image1->Picture(), picture));
    EXPECT_EQ(splash.Picture3->size(), QSize(606, 72));
    EXPECT_EQ(splash.Image1->size(), QSize(576, 348));
}

// The main window that the splash built, hidden, while it waited; null when there is none.
Form1 *preparedMain()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<Form1 *>(window))
            return form;
    }
    return nullptr;
}

// While the splash waits the main window is built, hidden and not yet loaded; the tick
// opens that window.
TEST_F(SplashTest, MainWindowIsBuiltWhileTheSplashWaits)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    Form2 &splash = start();
    EXPECT_EQ(preparedMain(), nullptr);
    QCoreApplication::processEvents();
    Form1 *prepared = preparedMain();
    ASSERT_NE(prepared, nullptr);
    EXPECT_TRUE(prepared->isHidden());
    EXPECT_FALSE(vxc::IsMainLoaded());
    EXPECT_TRUE(splash.Timer1->isRunning());
    splash.Timer1_Timer();
    ASSERT_TRUE(vxc::IsMainLoaded());
    EXPECT_EQ(&form(), prepared);
    EXPECT_TRUE(prepared->isVisible());
    EXPECT_FALSE(Windows::isLoaded<Form2>());
}

// A splash that goes before its tick takes the window it built with it; a splash that
// refused a second copy builds none.
TEST_F(SplashTest, UnloadedSplashLeavesNoMainWindow)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    start();
    QCoreApplication::processEvents();
    const QPointer<Form1> prepared = preparedMain();
    ASSERT_FALSE(prepared.isNull());
    Windows::unload<Form2>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prepared.isNull());
    EXPECT_FALSE(vxc::IsMainLoaded());

    App::reset();
    Form2::releaseInstanceLock();
    vxp::SingleInstance running;
    ASSERT_FALSE(running.anotherIsRunning());
    EXPECT_THROW(start(), ProgramEnded);
    QCoreApplication::processEvents();
    EXPECT_EQ(preparedMain(), nullptr);
}

// The sound controls of the splash and of the main window are never seen: their buttons
// get their pictures (a few milliseconds of theme look-ups) only when first shown.
TEST_F(SplashTest, HiddenSoundControlsMakeTheirButtonPicturesOnlyWhenShown)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    Form2 &splash = start();
    QCoreApplication::processEvents();
    Form1 *prepared = preparedMain();
    ASSERT_NE(prepared, nullptr);
    for (vxp::MMControl *control : {splash.MMControl1, prepared->MMControl1}) {
        const QList<QToolButton *> buttons = control->findChildren<QToolButton *>();
        ASSERT_EQ(buttons.size(), 7);
        for (const QToolButton *button : buttons)
            EXPECT_TRUE(button->icon().isNull()) << button->objectName().toStdString();
    }
    splash.MMControl1->show();
    for (const QToolButton *button : splash.MMControl1->findChildren<QToolButton *>())
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
}

TEST_F(SplashTest, TickOnTheOptimumScreenKeepsTheRestoredPlace)
{
    vxp::DriveMap::map(QLatin1Char('D'), makeDisc(QStringLiteral("d"), 1));
    vxp::setScreenSizeOverride(QSize(800, 600));
    const std::pair<const char *, const char *> place[] = {
        {"MainLeft", "1500"}, {"MainTop", "1500"}, {"MainWidth", "9000"}, {"MainHeight", "6000"}};
    for (const auto &[key, value] : place)
        vxp::saveSetting(AppTitle, QStringLiteral("Settings"), QLatin1String(key),
                         QLatin1String(value));
    Form2 &splash = start();
    splash.Timer1_Timer();
    Form1 &f = form();
    EXPECT_TRUE(f.mnuHideStatus->isEnabled());
    EXPECT_EQ(QRect(f.Left(), f.Top(), f.Width(), f.Height()), QRect(1500, 1500, 9000, 6000));
}

} // namespace
