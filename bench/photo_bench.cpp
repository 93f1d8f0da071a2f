// Speed of the photo list build, the year loader and a photo step, each beside an anchor
// measured in the same run: a plain C listing (readdir, upper-casing, sorting) for the
// list, and a plain libjpeg-turbo decode of the same photo for the step.
#include "content/app.h"
#include "content/copy_to_disk.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <jpeglib.h>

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

// The anchor of the list: the names of a folder read with readdir, upper-cased and sorted.
std::vector<char *> readdirUpperSort(const QString &folder)
{
    std::vector<char *> names;
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_type != DT_REG)
            continue;
        char *name = strdup(entry->d_name);
        for (char *c = name; *c; ++c)
            *c = char(toupper(static_cast<unsigned char>(*c)));
        names.push_back(name);
    }
    closedir(dir);
    qsort(names.data(), names.size(), sizeof(char *), [](const void *a, const void *b) {
        return strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
    });
    return names;
}

// The first build of a process is what the start-up pays: each is measured in a process
// of its own, started afresh, beside the anchor in another fresh process.
const char *const ChildJobVariable = "VX_PHOTO_BENCH_CHILD";

// In a child process: runs one job ("list" or "anchor", a folder, the case) once and
// prints its time in nanoseconds.
void BM_ChildJob(benchmark::State &state)
{
    const QStringList job = QString::fromLocal8Bit(qgetenv(ChildJobVariable)).split('\n');
    qint64 nanoseconds = -1;
    for (auto _ : state) {
        if (job.value(0) == QLatin1String("anchor")) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<char *> names = readdirUpperSort(job.value(1) + "/Vexoras");
            nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
            if (names.size() != size_t(job.value(2).toInt()))
                nanoseconds = -1;
        } else {
            App::reset();
            vxp::DriveMap::map(QLatin1Char('E'), job.value(1));
            S().PhotoRoot = QStringLiteral("E:");
            const auto start = std::chrono::steady_clock::now();
            BuildPhotoList();
            nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
            if (S().PhotoCount != job.value(2).toInt())
                nanoseconds = -1;
        }
    }
    std::printf("child-nanoseconds %lld\n", static_cast<long long>(nanoseconds));
    std::fflush(stdout);
    std::_Exit(0);
}

const bool childJobRegistered = [] {
    if (std::getenv(ChildJobVariable))
        benchmark::RegisterBenchmark("BM_ChildJob", BM_ChildJob)->Iterations(1);
    return true;
}();

double childSeconds(const QString &job, const QString &folder, int count)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(ChildJobVariable),
                       job + '\n' + folder + '\n' + QString::number(count));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^BM_ChildJob/")});
    child.waitForFinished(-1);
    const QByteArray output = child.readAllStandardOutput();
    const qsizetype at = output.indexOf("child-nanoseconds ");
    const qint64 nanoseconds = at < 0 ? -1 : output.mid(at + 18).trimmed().toLongLong();
    return nanoseconds < 0 ? -1 : double(nanoseconds) / 1e9;
}

// The first build in a fresh process, and its ratio to the anchor run in another fresh
// process right after it (each repetition is one such pair).
void BM_FirstBuildInNewProcess(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const QString folder = discOf(count, state.range(1) != 0).path();
    double build = 0;
    double anchor = 0;
    for (auto _ : state) {
        const double b = childSeconds(QStringLiteral("list"), folder, count);
        const double a = childSeconds(QStringLiteral("anchor"), folder, count);
        if (b < 0 || a < 0) {
            state.SkipWithError("a child run failed");
            return;
        }
        state.SetIterationTime(b);
        build += b;
        anchor += a;
    }
    state.counters["anchor_ms"]
        = benchmark::Counter(anchor * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = build / anchor;
}
BENCHMARK(BM_FirstBuildInNewProcess)
    ->ArgNames({"photos", "lower"})
    ->ArgsProduct({{30000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double> &v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->Unit(benchmark::kMillisecond);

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

// The anchor of a step: libjpeg-turbo alone decodes the photo (already in memory) into
// RGB rows.
void decodeWithLibjpeg(const QByteArray &bytes, std::vector<unsigned char> *pixels)
{
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * size_t(info.output_components);
    pixels->resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

double secondsSince(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A period press on a year button; the second argument 1 steps on a lower-case disc. Each
// step is paired with the anchor decode of the same photo, so that both see the same load.
void BM_ShowNextPhoto(benchmark::State &state)
{
    const bool lowerCase = state.range(1) != 0;
    useDisc(static_cast<int>(state.range(0)), lowerCase);
    BuildPhotoList();
    Form1 &form = Form1::instance();
    form.panYear->setCaption(QStringLiteral("Vexora Postage Stamps "));
    ShowYearPhoto();
    S().PhotoIndex = 0;
    QFile file(discOf(static_cast<int>(state.range(0)), lowerCase).path()
               + (lowerCase ? QStringLiteral("/Vexoras/zzphoto1.jpg")
                            : QStringLiteral("/Vexoras/ZZPHOTO1.JPG")));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<unsigned char> pixels;
    const quint64 listingsBefore = vxp::folderListings();
    double steps = 0;
    double anchors = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ShowNextPhoto();
        const double step = secondsSince(start);
        start = std::chrono::steady_clock::now();
        decodeWithLibjpeg(bytes, &pixels);
        benchmark::DoNotOptimize(pixels.data());
        anchors += secondsSince(start);
        steps += step;
        state.SetIterationTime(step);
    }
    state.counters["listings"] = benchmark::Counter(double(vxp::folderListings() - listingsBefore),
                                                    benchmark::Counter::kAvgIterations);
    state.counters["anchor_ms"]
        = benchmark::Counter(anchors * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = steps / anchors;
    App::reset();
}
BENCHMARK(BM_ShowNextPhoto)
    ->ArgNames({"photos", "lower"})
    ->ArgsProduct({{1000, 10000, 30000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The start-up's question whether a folder holds a photo (here: whether the program folder
// holds whole copies), each beside the anchor: a plain readdir loop over the whole folder.
void BM_HardDiskCopyComplete(benchmark::State &state)
{
    const QString folder = discOf(static_cast<int>(state.range(0)), false).path();
    vxp::setProgramFolder(folder);
    double questions = 0;
    double anchors = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const bool whole = HardDiskCopyComplete(true);
        const double question = secondsSince(start);
        benchmark::DoNotOptimize(whole);
        start = std::chrono::steady_clock::now();
        int files = 0;
        if (DIR *dir = opendir(QFile::encodeName(folder + QStringLiteral("/Vexoras")))) {
            while (const dirent *entry = readdir(dir))
                files += entry->d_type == DT_REG;
            closedir(dir);
        }
        benchmark::DoNotOptimize(files);
        anchors += secondsSince(start);
        questions += question;
        state.SetIterationTime(question);
    }
    state.counters["anchor_ms"]
        = benchmark::Counter(anchors * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = questions / anchors;
    vxp::setProgramFolder(QString());
}
BENCHMARK(BM_HardDiskCopyComplete)
    ->ArgName("photos")
    ->Arg(30000)
    ->UseManualTime()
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
