// Speed of the photo list build, the year loader and a photo step.
#include "content/app.h"
#include "content/photo_list.h"
#include "content/photo_stepping.h"
#include "content/year_loader.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QApplication>
#include <QBuffer>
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
    QImage image(776, 470, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 776, 470);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::lightGray);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(120);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("2001 #1"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// A disc with count photos: the years first, then the items; the last code "ZZ" has
// three real 776 by 470 photos, the others are empty files (the list does not read them).
class Disc
{
public:
    explicit Disc(int count)
    {
        const QString folder = m_dir.path() + QStringLiteral("/Vexoras");
        QDir().mkpath(folder);
        const QStringList codes = {"67", "75", "85", "99", "A0", "A1", "TD", "TF", "VM"};
        for (int i = 0; i < count - 3; ++i) {
            QFile file(folder
                       + QStringLiteral("/%1%2.JPG")
                             .arg(codes.at(i % codes.size()))
                             .arg(i, 6, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
        }
        const QByteArray photo = photoBytes();
        for (int i = 1; i <= 3; ++i) {
            QFile file(folder + QStringLiteral("/ZZPHOTO%1.JPG").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(photo);
        }
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

Disc &discOf(int count)
{
    static std::map<int, std::unique_ptr<Disc>> discs;
    auto &disc = discs[count];
    if (!disc)
        disc = std::make_unique<Disc>(count);
    return *disc;
}

void useDisc(int count)
{
    App::reset();
    vxp::DriveMap::map(QLatin1Char('E'), discOf(count).path());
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
    Form1 &form = App::instance().form1();
    for (auto _ : state) {
        form.panYear->setCaption(QStringLiteral("Vexora Postage Stamps "));
        ShowYearPhoto();
    }
    App::reset();
}
BENCHMARK(BM_ShowYearPhotoLastCode)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ShowNextPhoto(benchmark::State &state)
{
    useDisc(static_cast<int>(state.range(0)));
    BuildPhotoList();
    Form1 &form = App::instance().form1();
    form.panYear->setCaption(QStringLiteral("Vexora Postage Stamps "));
    ShowYearPhoto();
    S().PhotoIndex = 0;
    for (auto _ : state)
        ShowNextPhoto();
    App::reset();
}
BENCHMARK(BM_ShowNextPhoto)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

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
