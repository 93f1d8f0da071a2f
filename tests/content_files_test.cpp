/*
 * Tests every content reader against disc files that never end or are too large to read: a pipe, a
 * link to /dev/zero and a 3 GB sparse file. Each reader is driven through the same form step a
 * user would take, after select1967 puts the form on 1967. It must end with a message box that
 * begins with that reader's own error text rather than stalling, and the advertisement must not
 * open its window. A second test checks that a photo of realistic size still loads normally.
 */
#include "content/app.h"
#include "content/photo_stepping.h"
#include "content/windows.h"
#include "content/year_loader.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "support/fixture.h"
#include "support/hostile_files.h"
#include "support/picture_files.h"
#include "viewers/frmScroll.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <functional>

namespace {

// A photo of the disc's size and of the size its files have (well over 100 KB): grain on a
// labelled gradient, as a film scan has, keeps the encoder from squeezing it small.
QByteArray realisticPhoto()
{
    // The photo is built from a gradient with a caption, and grain is then added to every pixel.
    QImage photo = labelledPhoto(Qt::darkRed, QStringLiteral("1967 #1"));
    // A fixed seed gives the same grain, and so the same encoded size, on every run.
    QRandomGenerator grain(1967);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // bounded(33) yields 0..32, so d lies in -16..16.
            const int d = int(grain.bounded(33)) - 16;
            // Each channel is clamped to 0..255, so a pixel near black or white cannot wrap
            // around.
            line[x] = qRgb(qBound(0, qRed(line[x]) + d, 255), qBound(0, qGreen(line[x]) + d, 255),
                           qBound(0, qBlue(line[x]) + d, 255));
        }
    }
    // Quality 90 keeps the grain; the test below requires the result to be over 100000 and under
    // 200000 bytes.
    return encodedPicture(photo, "JPG", 90);
}

// A disc whose pictures and texts may be pipes, links to endless devices or huge sparse
// files: every reader refuses them at once and reports its own failure.
class ContentFilesTest : public AppTest
{
protected:
    // Each reader's file is placed on the disc: three 1967 photos, the script, emblem and ad
    // pictures, and the details text for photo 2. The program starts only after the tree is
    // complete.
    void SetUp() override
    {
        AppTest::SetUp();
        tree.addPhotos(QStringLiteral("67"), 3);
        tree.addPicture(QStringLiteral("scripts/scri67.jpg"), QSize(150, 40));
        tree.addPicture(QStringLiteral("emblems/emb67.jpg"), QSize(90, 60));
        tree.addPicture(QStringLiteral("ads/67gmvx00.jpg"), QSize(400, 300));
        tree.addFile(QStringLiteral("RichText/67PHOTO2.rtf"), "{\\rtf1 Details}");
        startOnDisc();
    }
    // This drops a modal hook that a failed case may have left and runs the deferred deletions of
    // closed windows before the base fixture tears down.
    void TearDown() override
    {
        vxp::setModalHook(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }
    // The photo is loaded through ShowYearPhoto, and then the index, step flags and year button
    // are reset, so that ShowNextPhoto starts from the first photo.
    void select1967()
    {
        form().panYear->setCaption(QStringLiteral("1967"));
        ShowYearPhoto();
        S().PhotoIndex = 0;
        S().LastStepForward = false;
        S().LastStepBack = false;
        S().CurrentYearButton = 1;
    }
};

TEST_F(ContentFilesTest, EveryReaderRefusesFilesThatNeverEndWithItsOwnMessage)
{
    // The advertisement reader reports this notice instead of an error number.
    const QString notice = QStringLiteral("Sorry!") + CRLF + CRLF
        + QStringLiteral("The Year 2001 ad has not yet been released by Chevrolet.") + CRLF;
    struct Reader
    {
        const char *name;
        const char *file; // under the disc folder
        std::function<void()> act;
        QString message; // how the message box begins
    };
    Form1 &f = form();
    // Set only by the modal hook, this flag shows whether the ad window was opened.
    bool adShown = false;
    const Reader readers[] = {
        {"year loader", "Vexoras/67PHOTO1.JPG", [&] { select1967(); },
         QStringLiteral("Error number: ER023")},
        {"photo step", "Vexoras/67PHOTO2.JPG",
         [&] {
             select1967();
             ShowNextPhoto();
         },
         QStringLiteral("Error number: ER012")},
        {"details text", "RichText/67PHOTO2.rtf",
         [&] {
             select1967();
             // The details box is shown so that the step also reads the RTF file of photo 2.
             f.rtbDetails->show();
             ShowNextPhoto();
         },
         QStringLiteral("Error number: ER012")},
        {"script logo", "scripts/scri67.jpg",
         [&] {
             select1967();
             f.cmdScript_Click();
         },
         QStringLiteral("Error number: ER021")},
        {"emblem", "emblems/emb67.jpg",
         [&] {
             select1967();
             f.cmdEmblem_Click();
         },
         QStringLiteral("Error number: ER022")},
        {"advertisement", "ads/67gmvx00.jpg",
         [&] {
             select1967();
             // If the ad opens a modal window, the hook records it instead of blocking; the hook
             // is removed at 278 right after the action.
             vxp::setModalHook([&](QWidget *) { adShown = true; });
             f.cmdAd_Click();
         },
         notice},
    };
    struct Kind
    {
        const char *name;
        std::function<void(const QString &)> make;
    };
    const Kind kinds[] = {
        {"pipe", makeFifo},
        {"link to /dev/zero", makeZeroLink},
        {"3 GB sparse file", [](const QString &path) { makeSparse(path, 3LL << 30); }},
    };
    for (const Reader &reader : readers) {
        const QString path = tree.discFolder() + QLatin1Char('/') + QLatin1String(reader.file);
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The original bytes are read before any kind replaces the file, so they can be written
        // back once all three kinds are done.
        const QByteArray content = original.readAll();
        original.close();
        for (const Kind &kind : kinds) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(reader.name), QLatin1String(kind.name))
                             .toStdString());
            // The reader's file is replaced with this kind of non-ending or oversized entry.
            kind.make(path);
            clearBoxes();
            adShown = false;
            reader.act();
            vxp::setModalHook(nullptr);
            // Only the last box is checked, and its prompt is printed when the check fails.
            ASSERT_FALSE(boxes().isEmpty());
            EXPECT_TRUE(boxes().constLast().prompt.startsWith(reader.message))
                << boxes().constLast().prompt.toStdString();
            EXPECT_FALSE(adShown);
        }
        // Whatever the last kind left is removed and the original bytes are written back, so the
        // next reader's select1967 finds normal files.
        QFile::remove(path);
        tree.addFile(QLatin1String(reader.file), content);
    }
}

// A photo of the size the disc's photos have (50 to 150 KB) is shown like any other.
TEST_F(ContentFilesTest, APhotoOfTheSizeTheDiscHoldsLoads)
{
    // Built to the size range of the disc's photos, this checks that the limits which refuse huge
    // files do not refuse real photos.
    const QByteArray photo = realisticPhoto();
    ASSERT_GT(photo.size(), 100000) << "a photo of the size the disc holds";
    ASSERT_LT(photo.size(), 200000);
    tree.addFile(QStringLiteral("Vexoras/67PHOTO1.JPG"), photo);
    select1967();
    EXPECT_TRUE(boxes().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    // Image4 holds the loaded picture at 776 by 470.
    EXPECT_EQ(form().Image4->Picture().size(), QSize(776, 470));
}

} // namespace
