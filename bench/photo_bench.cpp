// Speed of the photo list build, the year loader and a photo step.
#include "content/app.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/year_loader.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "support/picture_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

QByteArray photoBytes()
{
    return encodedPicture(labelledPhoto(Qt::darkBlue, QStringLiteral("2001 #1")), "JPG", 85);
}

// A disc with count photos: the years first, then the items; the last code "ZZ" has
// three real 776 by 470 photos, the others are empty files (the list does not read them).
// A lower-case disc names its files as Linux mounts a plain ISO 9660 disc.
class Disc
{
public:
    Disc(int count, bool lowerCase)
    {
        const QString folder = m_dir.path() + QStringLiteral("/Vexoras");
        QDir().mkpath(folder);
        const QStringList codes = {"67", "75", "85", "99", "A0", "A1", "TD", "TF", "VM"};
        for (int i = 0; i < count - 3; ++i) {
            const QString name = QStringLiteral("%1%2.JPG")
                                     .arg(codes.at(i % codes.size()))
                                     .arg(i, 6, 10, QLatin1Char('0'));
            QFile file(folder + QLatin1Char('/') + (lowerCase ? name.toLower() : name));
            file.open(QIODevice::WriteOnly);
        }
        const QByteArray photo = photoBytes();
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("ZZPHOTO%1.JPG").arg(i);
            QFile file(folder + QLatin1Char('/') + (lowerCase ? name.toLower() : name));
            file.open(QIODevice::WriteOnly);
            file.write(photo);
        }
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

Disc &discOf(int count, bool lowerCase)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Disc>> discs;
    auto &disc = discs[{count, lowerCase}];
    if (!disc)
        disc = std::make_unique<Disc>(count, lowerCase);
    return *disc;
}

void useDisc(int count, bool lowerCase = false)
{
    App::reset();
    vxp::DriveMap::map(QLatin1Char('E'), discOf(count, lowerCase).path());
    S().DiscRoot = QStringLiteral("E:");
    S().PhotoRoot = QStringLiteral("E:");
}

void BM_BuildPhotoList(benchmark::State &state)
{
    useDisc(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BuildPhotoList();
        benchmark::DoNotOptimize(S().PhotoCount);
    }
    state.counters["photos"] = S().PhotoCount;
}
BENCHMARK(BM_BuildPhotoList)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ShowYearPhotoLastCode(benchmark::State &state)
{
    useDisc(static_cast<int>(state.range(0)));
    BuildPhotoList();
    Form1 &form = Form1::instance();
    for (auto _ : state) {
        form.panYear->setCaption(QStringLiteral("Vexora Postage Stamps "));
        ShowYearPhoto();
    }
    App::reset();
}
BENCHMARK(BM_ShowYearPhotoLastCode)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

// A period press on a year button; the second argument 1 steps on a lower-case disc.
void BM_ShowNextPhoto(benchmark::State &state)
{
    useDisc(static_cast<int>(state.range(0)), state.range(1) != 0);
    BuildPhotoList();
    Form1 &form = Form1::instance();
    form.panYear->setCaption(QStringLiteral("Vexora Postage Stamps "));
    ShowYearPhoto();
    S().PhotoIndex = 0;
    const quint64 listingsBefore = vxp::folderListings();
    for (auto _ : state)
        ShowNextPhoto();
    state.counters["listings"] = benchmark::Counter(double(vxp::folderListings() - listingsBefore),
                                                    benchmark::Counter::kAvgIterations);
    App::reset();
}
BENCHMARK(BM_ShowNextPhoto)
    ->ArgNames({"photos", "lower"})
    ->ArgsProduct({{1000, 10000, 30000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_JpegDecodeAlone(benchmark::State &state)
{
    const QByteArray bytes = photoBytes();
    for (auto _ : state) {
        QImage image;
        vxp::decodePicture(bytes, &image);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_JpegDecodeAlone)->Unit(benchmark::kMillisecond);

} // namespace
