// Speed of the slide show's steps: Next and Previous with the load of a 776 by 470 JPEG,
// the playback tick, and a step with the repaint of the stretched photo; and what the
// window costs while it is open and idle.
#include "content/app.h"
#include "content/photo_list.h"
#include "content/windows.h"
#include "main/form1.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "support/picture_files.h"
#include "viewers/frmSlide.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int SlideCount = 40;

QByteArray photoBytes(int number)
{
    const QImage photo = labelledPhoto(QColor::fromHsv((number * 29) % 360, 180, 120),
                                       QStringLiteral("19%1").arg(67 + number % 33));
    return encodedPicture(photo, "JPG", 85);
}

// A disc of real 776 by 470 photos, a few of each year.
class Disc
{
public:
    Disc()
    {
        const QString folder = m_dir.path() + QStringLiteral("/Vexoras");
        QDir().mkpath(folder);
        for (int i = 0; i < SlideCount; ++i) {
            QFile file(folder + QStringLiteral("/%1PHOT%2.JPG").arg(67 + i / 3).arg(i % 3 + 1));
            file.open(QIODevice::WriteOnly);
            file.write(photoBytes(i));
        }
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

frmSlide &slideShowOnDisc()
{
    static std::unique_ptr<Disc> disc;
    if (!disc)
        disc = std::make_unique<Disc>();
    App::reset();
    vxp::DriveMap::map(QLatin1Char('E'), disc->path());
    S().DiscRoot = QStringLiteral("E:");
    S().PhotoRoot = QStringLiteral("E:");
    BuildPhotoList();
    // The slide show opens from the main window, which the slide window updates.
    Form1::instance();
    S().SlideFromMain = true;
    S().SlideInterval = 1000;
    S().PhotoIndex = 0;
    return Windows::get<frmSlide>();
}

void BM_SlideNext(benchmark::State &state)
{
    frmSlide &w = slideShowOnDisc();
    for (auto _ : state)
        w.ShowNextSlide();
    state.counters["slides"] = S().PhotoCount;
    App::reset();
}
BENCHMARK(BM_SlideNext)->Unit(benchmark::kMillisecond);

void BM_SlidePrevious(benchmark::State &state)
{
    frmSlide &w = slideShowOnDisc();
    for (auto _ : state)
        w.ShowPreviousSlide();
    App::reset();
}
BENCHMARK(BM_SlidePrevious)->Unit(benchmark::kMillisecond);

// One tick in SlideCount + 1 is the extra delay after the last slide, which loads nothing.
void BM_SlidePlaybackTick(benchmark::State &state)
{
    frmSlide &w = slideShowOnDisc();
    w.mmSlide_PlayClick();
    for (auto _ : state)
        w.Timer1_Timer();
    w.mmSlide_PauseClick();
    App::reset();
}
BENCHMARK(BM_SlidePlaybackTick)->Unit(benchmark::kMillisecond);

// Next as the user sees it: the load and the repaint of the photo stretched into its box.
void BM_SlideNextAndRepaint(benchmark::State &state)
{
    frmSlide &w = slideShowOnDisc();
    w.show();
    for (auto _ : state) {
        w.ShowNextSlide();
        w.Image1->repaint();
    }
    w.hide();
    App::reset();
}
BENCHMARK(BM_SlideNextAndRepaint)->Unit(benchmark::kMillisecond);

// The clock's tick within a second it already shows: what a wake that changes nothing costs.
void BM_SlideClockTickWithinTheSecond(benchmark::State &state)
{
    frmSlide &w = slideShowOnDisc();
    for (auto _ : state)
        w.Timer3_Timer();
    App::reset();
}
BENCHMARK(BM_SlideClockTickWithinTheSecond);

// The slide show open and stopped, left alone for a second: the CPU time it takes and how
// often its timers wake the program.
void BM_SlideIdleSecond(benchmark::State &state)
{
    frmSlide &w = slideShowOnDisc();
    w.show();
    QCoreApplication::processEvents();
    int wakes = 0;
    QObject::connect(w.Timer1, &vxp::Timer::Tick, &w, [&wakes] { ++wakes; });
    QObject::connect(w.Timer3, &vxp::Timer::Tick, &w, [&wakes] { ++wakes; });
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["wakes_per_second"]
        = benchmark::Counter(double(wakes) / double(state.iterations()));
    w.hide();
    App::reset();
}
BENCHMARK(BM_SlideIdleSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
