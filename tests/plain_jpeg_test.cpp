/*
 * Checks that the program's picture decoding gives exactly what QImageReader gives, and that its
 * direct JPEG route, vxp::decodePlainJpeg, accepts only plain colour JPEGs. Each case writes a
 * picture with QImageWriter and reads the bytes back through both Qt and vxp::decodePicture. The
 * two results are then compared for format, pixels, resolution, colour space and texts. Separate
 * tests cover damaged data, the pixel limit and the error messages of the general route. A last
 * test decodes on several threads at once and checks that the logging filter rules are left as the
 * test set them.
 */
#include "platform/controls.h"
#include "platform/plain_jpeg.h"
#include "support/fixture.h"
#include "support/picture_files.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QThread>

#include <atomic>
#include <functional>

namespace {

class PlainJpegTest : public AppTest
{
};

// The largest picture the program reads.
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

// A picture whose every pixel differs from its neighbours, so that any difference in the
// decoder's colour conversion or upsampling shows.
QImage noisePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed and a linear congruential step make every run produce the same noise. The top
    // 24 bits of the state become the RGB value, and 0xff000000 makes each pixel opaque.
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xff000000u | (state >> 8));
        }
    }
    return image;
}

// Encodes the image as JPEG into memory after setUp has changed the quality, progressive or
// optimised writing. A failed write is only reported, so the bytes may be empty; the caller's null
// check on Qt's read then stops that case.
QByteArray written(const QImage &image, const std::function<void(QImageWriter &)> &setUp)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    setUp(writer);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return bytes;
}

QImage readByQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Auto transform is off, so the reference is the picture as stored, with no orientation
    // applied.
    reader.setAutoTransform(false);
    return reader.read();
}

// Every photo the program reads comes out as QImageReader makes it: the same format, the
// same pixels, resolution, colour space and texts, whether it takes the direct way or not.
TEST_F(PlainJpegTest, PicturesAreWhatQImageReaderMakesOfThem)
{
    // A set-up that keeps the writer's defaults.
    const auto none = [](QImageWriter &) {};
    struct Case
    {
        const char *name;
        QImage image;
        std::function<void(QImageWriter &)> setUp;
        // Whether decodePlainJpeg must accept the bytes. The last three cases carry a text, a
        // colour profile or a single grey channel, and must go to the general reader while still
        // matching Qt.
        bool direct;
    };
    // 3937 and 5906 dots per metre are about 100 and 150 per inch, and 5000 and 2000 below are 50
    // and 20 per centimetre. This covers both kinds of density the case names refer to.
    QImage dense = noisePicture(QSize(777, 471));
    dense.setDotsPerMeterX(3937);
    dense.setDotsPerMeterY(5906);
    QImage perCentimetre = noisePicture(QSize(64, 48));
    perCentimetre.setDotsPerMeterX(5000);
    perCentimetre.setDotsPerMeterY(2000);
    QImage described = noisePicture(QSize(40, 30));
    described.setText(QStringLiteral("Description"), QStringLiteral("A stamp"));
    QImage profiled = noisePicture(QSize(40, 30));
    profiled.setColorSpace(QColorSpace::SRgb);
    const QImage grey = noisePicture(QSize(50, 20)).convertToFormat(QImage::Format_Grayscale8);
    const Case cases[] = {
        {"photo", labelledPhoto(Qt::darkBlue, QStringLiteral("2001 #1")), none, true},
        {"noise", noisePicture(QSize(777, 471)), none, true},
        {"noise at quality 100", noisePicture(QSize(301, 199)),
         [](QImageWriter &w) { w.setQuality(100); }, true},
        {"noise at quality 5", noisePicture(QSize(301, 199)),
         [](QImageWriter &w) { w.setQuality(5); }, true},
        {"progressive", noisePicture(QSize(333, 222)),
         [](QImageWriter &w) { w.setProgressiveScanWrite(true); }, true},
        {"optimised", noisePicture(QSize(333, 222)),
         [](QImageWriter &w) { w.setOptimizedWrite(true); }, true},
        {"one pixel", noisePicture(QSize(1, 1)), none, true},
        {"odd sizes", noisePicture(QSize(17, 9)), none, true},
        {"dots per inch", dense, none, true},
        {"dots per centimetre", perCentimetre, none, true},
        {"comment", described, none, false},
        {"colour profile", profiled, none, false},
        {"grey", grey, none, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = written(c.image, c.setUp);
        const QImage expected = readByQt(bytes);
        ASSERT_FALSE(expected.isNull());
        QImage picture;
        QString error;
        // The general entry point must succeed for every case, whichever route it takes inside.
        ASSERT_TRUE(vxp::decodePicture(bytes, &picture, &error)) << qPrintable(error);
        EXPECT_EQ(picture.format(), expected.format());
        EXPECT_EQ(picture.size(), expected.size());
        // QImage's == compares size, format and every pixel, so any difference in colour
        // conversion or upsampling fails here.
        EXPECT_TRUE(picture == expected);
        EXPECT_EQ(picture.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(picture.dotsPerMeterY(), expected.dotsPerMeterY());
        EXPECT_EQ(picture.colorSpace(), expected.colorSpace());
        EXPECT_EQ(picture.textKeys(), expected.textKeys());
        for (const QString &key : expected.textKeys())
            EXPECT_EQ(picture.text(key), expected.text(key));
        // The direct route is then asked on its own: it must accept exactly the plain cases and
        // leave its output null when it refuses.
        QImage direct;
        EXPECT_EQ(vxp::decodePlainJpeg(bytes, MaxPixels, &direct), c.direct);
        EXPECT_EQ(direct.isNull(), !c.direct);
    }
}

// Damaged or foreign data never takes the direct way: the general one reports it, as it
// always did.
TEST_F(PlainJpegTest, DamagedDataIsLeftToTheGeneralReader)
{
    // A 300 × 200 JPEG at quality 90, from which the damaged variants below are cut.
    const QByteArray good = encodedPicture(noisePicture(QSize(300, 200)), "JPG", 90);
    QByteArray corruptScan = good;
    // Overwriting 200 bytes in the middle of the file with 0xFF damages the compressed data and
    // leaves the start of the file as it was.
    for (qsizetype i = corruptScan.size() / 2; i < corruptScan.size() / 2 + 200; ++i)
        corruptScan[i] = char(0xFF);
    QByteArray badHeader = good;
    badHeader[3] = char(0x01); // no marker where the first segment begins
    // The variants are truncated at two thirds, after 300 bytes and after 2 bytes, then corrupted,
    // a bad marker, plain text, empty data, a PNG, and a header claiming a huge size.
    const QByteArray cases[] = {
        good.left(good.size() * 2 / 3),
        good.left(300),
        good.left(2),
        corruptScan,
        badHeader,
        QByteArray("no picture at all"),
        QByteArray(),
        encodedPicture(noisePicture(QSize(30, 20)), "PNG"),
        pictureClaimingHugeSize("JPG"),
    };
    int index = 0;
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(index++);
        // The output is filled red beforehand, so the checks below can see that a refusal leaves
        // both its size and its pixels untouched.
        QImage picture(QSize(2, 2), QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_FALSE(vxp::decodePlainJpeg(bytes, MaxPixels, &picture));
        EXPECT_EQ(picture.size(), QSize(2, 2));
        EXPECT_EQ(picture.pixel(1, 1), QColor(Qt::red).rgb());
    }
    QImage picture;
    // The pixel limit is inclusive: a limit of exactly 300 × 200 = 60,000 pixels accepts the
    // picture, and one fewer refuses the same bytes.
    EXPECT_TRUE(vxp::decodePlainJpeg(good, 300 * 200, &picture));
    EXPECT_FALSE(vxp::decodePlainJpeg(good, 300 * 200 - 1, &picture));
    QString error;
    // Through the general entry point, damaged data still fails with an error that starts with the
    // common prefix. An oversized header gets its own fixed message.
    for (const QByteArray &damaged : {corruptScan, good.left(good.size() * 2 / 3)}) {
        error.clear();
        EXPECT_FALSE(vxp::decodePicture(damaged, &picture, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Invalid picture: "))) << qPrintable(error);
    }
    EXPECT_FALSE(vxp::decodePicture(pictureClaimingHugeSize("JPG"), &picture, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid picture: too large"));
}

// The decoders' complaints are caught for the decode on the calling thread only: pictures
// decoded on several threads at once are each judged by their own stream, and the
// program's own logging rules are left as they were.
TEST_F(PlainJpegTest, DamageIsJudgedPerDecodeAndLeavesTheLoggingRules)
{
    // Grey pictures are no plain colour JPEG: they take the general decoder, which only warns.
    const QImage grey = noisePicture(QSize(120, 80)).convertToFormat(QImage::Format_Grayscale8);
    // The grey copy is damaged the same way as above.
    const QByteArray good = encodedPicture(grey, "JPG");
    QByteArray damaged = good;
    for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 200; ++i)
        damaged[i] = char(0xFF);
    // On one thread first, the intact copy must decode and the damaged one must fail. The threaded
    // run below then tests only that each decode keeps its own outcome.
    QImage probe;
    ASSERT_TRUE(vxp::decodePicture(good, &probe));
    ASSERT_FALSE(vxp::decodePicture(damaged, &probe));

    // A filter rule set by the test; the check after the threads shows that decoding left it in
    // force.
    QLoggingCategory::setFilterRules(QStringLiteral("vx.probe.warning=false"));
    std::atomic<int> wrong = 0;
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads.append(QThread::create([&, t] {
            for (int i = 0; i < 25; ++i) {
                // (i + t) % 2 puts neighbouring threads out of step, so intact and damaged decodes
                // run side by side. A complaint caught for one decode must not fail another.
                const bool intact = (i + t) % 2 == 0;
                QImage picture;
                if (vxp::decodePicture(intact ? good : damaged, &picture) != intact)
                    ++wrong;
            }
        }));
        threads.last()->start();
    }
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(wrong, 0);
    const QLoggingCategory category("vx.probe");
    EXPECT_FALSE(category.isWarningEnabled());
    // An empty rule string removes the test's rule for the tests that follow.
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
