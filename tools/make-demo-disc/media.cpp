/*
 * Synthesizes the disc's sound effects and short movies and writes them, together with the files
 * that sit beside the program, through OutputTree. Each catalogue sound is paired by index with a
 * recipe. It is generated sample by sample from an oscillator phase and noise drawn from a Dice
 * seeded by that index, then packed by pcmWave or imaAdpcmWave. Each movie is a run of JPEG frames
 * showing a car crossing a scene, packed by mjpegAvi. Seeds are fixed constants or list positions,
 * so reruns produce the same content.
 */
#include "media.h"

#include "catalog.h"
#include "drawing.h"
#include "output.h"
#include "riff.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <iterator>

namespace demo {

namespace {

constexpr double Pi = 3.14159265358979323846;

enum class Voice { Horn, Engine, Siren, Burst, Passby, Squeal };

struct SoundRecipe
{
    Voice voice;
    double seconds;
};

// One recipe per sound of the catalogue, in its order.
const SoundRecipe Recipes[] = {
    {Voice::Burst, 0.5},  {Voice::Burst, 0.3},  {Voice::Horn, 0.8},   {Voice::Horn, 1.0},
    {Voice::Siren, 1.0},  {Voice::Horn, 0.6},   {Voice::Engine, 0.9}, {Voice::Horn, 1.0},
    {Voice::Squeal, 0.8}, {Voice::Passby, 1.0}, {Voice::Passby, 0.9}, {Voice::Engine, 0.8},
    {Voice::Passby, 0.7}, {Voice::Engine, 0.7}, {Voice::Engine, 1.0}, {Voice::Engine, 0.8},
    {Voice::Engine, 0.9}, {Voice::Engine, 1.0}, {Voice::Passby, 1.0}, {Voice::Engine, 0.8},
    {Voice::Engine, 1.0}, {Voice::Engine, 0.6}, {Voice::Engine, 0.9}, {Voice::Horn, 0.4},
    {Voice::Passby, 0.8}, {Voice::Engine, 0.7}, {Voice::Squeal, 0.9}, {Voice::Engine, 1.0},
    {Voice::Passby, 1.0},
};

double saw(double phase)
{
    return 2.0 * (phase - std::floor(phase + 0.5));
}

QVector<qint16> synthesize(Voice voice, double seconds, int seed)
{
    // Offsetting the seed by 17 keeps seed 0 from reaching Dice as zero; each voice and seed gets
    // its own noise sequence.
    Dice dice(quint32(seed) + 17u);
    const int count = int(seconds * SoundRate);
    QVector<qint16> out(count);
    double phase = 0;
    double phase2 = 0;
    double smoothNoise = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / SoundRate;
        const double noise = (dice.below(2001) - 1000) / 1000.0;
        // A one-pole low-pass keeps 85% of the previous value and adds 15% of the new noise, which
        // gives the darker rumble used by engines, bursts and passbys.
        smoothNoise = smoothNoise * 0.85 + noise * 0.15;
        double value = 0;
        double frequency = 440;
        switch (voice) {
        case Voice::Horn: {
            // Two tones, the second at 1.26 times the first, each squared off by tanh(3 sin). Seed
            // 2 gives 300 + 2 * 45 = 390 Hz, with the second tone at 491.4 Hz. phase2 advances
            // only here and is wrapped after the switch.
            frequency = 300 + (seed % 5) * 45;
            phase2 += frequency * 1.26 / SoundRate;
            value = 0.3
                * (std::tanh(3 * std::sin(2 * Pi * phase))
                   + std::tanh(3 * std::sin(2 * Pi * phase2)));
            break;
        }
        case Voice::Engine: {
            const double idle = 40 + (seed % 4) * 10;
            // rev rises from 0 to 1 at mid-duration and falls back. For seed 6, the idle is 40 + 2
            // * 10 = 60 Hz, and it peaks at 60 + 90 = 150 Hz halfway through.
            const double rev = std::sin(Pi * t / seconds);
            frequency = idle + (90 + (seed % 3) * 30) * rev;
            value = 0.45 * saw(phase) + 0.2 * std::sin(4 * Pi * phase) + 0.25 * smoothNoise;
            break;
        }
        case Voice::Siren:
            // The pitch sweeps between 400 and 1000 Hz, 1.5 times a second.
            frequency = 700 + 300 * std::sin(2 * Pi * 1.5 * t);
            value = 0.6 * std::sin(2 * Pi * phase);
            break;
        case Voice::Burst:
            frequency = 55;
            // The burst decays as exp(-12 t): at 0.25 s only about 5% of its starting level is
            // left.
            value = (0.8 * smoothNoise + 0.6 * std::sin(2 * Pi * phase)) * std::exp(-t * 12);
            break;
        case Voice::Passby: {
            const double middle = seconds / 2;
            // The pitch falls through the middle, from about 1.18 times the base before it to 0.82
            // times after. Loudness follows a bell curve that peaks at the middle, so the sound
            // rises and fades like something passing.
            frequency = (110 + (seed % 4) * 20) * (1 - 0.18 * std::tanh((t - middle) * 6));
            const double near = std::exp(-std::pow((t - middle) / (seconds / 3), 2));
            value = near * (0.5 * saw(phase) + 0.3 * smoothNoise);
            break;
        }
        case Voice::Squeal:
            frequency = 2100 + 160 * std::sin(2 * Pi * 7 * t);
            value = 0.4 * std::sin(2 * Pi * phase) + 0.15 * noise;
            break;
        }
        // The phase counts cycles and advances by this sample's frequency, so a changing pitch
        // stays continuous. Wrapping to [0, 1) keeps the value small and precise over the whole
        // sound.
        phase += frequency / SoundRate;
        phase -= std::floor(phase);
        phase2 -= std::floor(phase2);
        // short fades at both ends, so the sound starts and stops without a click
        const double envelope = qMin(1.0, qMin(t / 0.02, (seconds - t) / 0.06));
        // Values are scaled by 26000 and then clamped, so peaks beyond about 1.26 clip at ±32767
        // instead of wrapping around in the 16-bit cast.
        out[i] = qint16(qBound(-32767.0, value * envelope * 26000.0, 32767.0));
    }
    return out;
}

// Encodes into an in-memory buffer at quality 80; the caller gets the raw JPEG bytes for one AVI
// frame.
QByteArray jpeg(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(80);
    writer.write(image);
    return data;
}

QImage movieFrame(const Movie &movie, int seed, int frame, int frames)
{
    const QSize size(160, 120);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawScenery(p, image.rect(), seed);
    // The car drives across the picture.
    const qreal w = 90;
    // x runs from -45 at the first frame to 115 at the last, so the car enters half off the left
    // edge and leaves past the right. qMax keeps a single-frame movie from dividing by zero.
    const qreal x = -w / 2 + size.width() * frame / qMax(1, frames - 1);
    // A 90 px wide car is 37.5 px high at the 2.4 : 1 ratio, and its box ends at y = 100 on the
    // road.
    drawCar(p, QRectF(x, 100 - w / 2.4, w, w / 2.4), bodyColour(seed));
    p.setFont(boldFont(10));
    drawShadowedText(p, QRectF(4, 2, 152, 14), Qt::AlignLeft | Qt::AlignVCenter, movie.title);
    p.setFont(boldFont(22));
    // The frame number is 1-based and sits large at the top right, under the title line.
    drawShadowedText(p, QRectF(4, 14, 152, 28), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(frame + 1), QColor(255, 230, 80));
    return image;
}

} // namespace

// writeSounds compares each catalogue file name exactly against this list; listed files are packed
// as IMA ADPCM and all others as PCM.
QStringList adpcmSoundFiles()
{
    return {QStringLiteral("stuck.wav"), QStringLiteral("goingby.wav")};
}

void writeSounds(OutputTree &disc)
{
    const QList<SoundEffect> sounds = soundEffects();
    const QStringList adpcm = adpcmSoundFiles();
    // The loop stops at the shorter of the catalogue and Recipes, which hold 29 entries each.
    // Index i also seeds synthesis, so a sound's variation depends on its position.
    for (int i = 0; i < sounds.size() && i < int(std::size(Recipes)); ++i) {
        const QVector<qint16> samples = synthesize(Recipes[i].voice, Recipes[i].seconds, i);
        const QString &file = sounds[i].file;
        disc.writeFile(QStringLiteral("wav/") + file,
                       adpcm.contains(file) ? imaAdpcmWave(samples) : pcmWave(samples));
    }
}

void writeMovies(OutputTree &disc)
{
    constexpr int Fps = 10;
    int seed = 3;
    for (const Movie &movie : movies()) {
        // For seeds 3, 8, 13, 18 and 23, the counts are 29, 22, 26, 30 and 23 frames, which is 2.2
        // to 3.0 s at 10 frames a second.
        const int frames = 20 + (seed * 3) % 11; // 2 to 3 seconds
        QList<QByteArray> jpegs;
        for (int f = 0; f < frames; ++f)
            jpegs.append(jpeg(movieFrame(movie, seed, f, frames)));
        disc.writeFile(QStringLiteral("movies/") + movie.file, mjpegAvi(jpegs, 160, 120, Fps));
        // A seed step of 5 gives each movie its own sky hue, hills and body colour.
        seed += 5;
    }
}

void writeCodecInstaller(OutputTree &disc)
{
    const QString path = QStringLiteral("IndeoVideo/iv5play.exe");
    // A shell script that prints a message and exits with status 0, so running it from the program
    // always succeeds.
    disc.writeText(path,
                   QStringLiteral("#!/bin/sh\n"
                                  "# Stand-in for the video software installer of the "
                                  "demo disc: the movies are MJPEG and need nothing.\n"
                                  "echo \"Intel Indeo Video Software: nothing to "
                                  "install, the video software is up to date.\"\n"
                                  "exit 0\n"));
    disc.makeExecutable(path);
}

void writeProgramFiles(OutputTree &program)
{
    // The program's intro sound: a 2-second passby with seed 18, always written as PCM.
    program.writeFile(QStringLiteral("passby.wav"), pcmWave(synthesize(Voice::Passby, 2.0, 18)));

    // An HTML page saved under the .HLP name, declared ISO-8859-1, with a contents list linking to
    // one section per topic.
    program.writeText(
        QStringLiteral("Vexora2001.HLP"),
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"iso-8859-1\">\n"
            "<title>The Vexora Compendra Help</title></head>\n<body>\n"
            "<h1>The Vexora Compendra Help</h1>\n"
            "<h2>Contents</h2>\n<ul>\n"
            "<li><a href=\"#years\">Browsing the model years</a></li>\n"
            "<li><a href=\"#texts\">Reading the texts</a></li>\n"
            "<li><a href=\"#stuff\">Vexora Stuff and the slide show</a></li>\n"
            "<li><a href=\"#copy\">Copying to the hard drive and the screen saver</a></li>\n"
            "<li><a href=\"#print\">Printing</a></li>\n</ul>\n"
            "<h2 id=\"years\">Browsing the model years</h2>\n"
            "<p>Click a year button to show the first photo of that year. The arrow keys "
            "and the spin button step through its photos; the Space bar goes on to the "
            "next year.</p>\n"
            "<h2 id=\"texts\">Reading the texts</h2>\n"
            "<p>Description, Options, Statistics, Colors and Nostalgia open the year's texts "
            "in a window of their own, from which they can be printed.</p>\n"
            "<h2 id=\"stuff\">Vexora Stuff and the slide show</h2>\n"
            "<p>The Vexora Stuff menu shows die-cast models, metal signs and postage stamps. "
            "The slide show shows every photo in turn.</p>\n"
            "<h2 id=\"copy\">Copying to the hard drive and the screen saver</h2>\n"
            "<p>The File menu copies the photos and the movies to the hard drive and "
            "installs the screen saver with all photos or a play list of your own.</p>\n"
            "<h2 id=\"print\">Printing</h2>\n"
            "<p>Print a booklet of a range of years, the photo on screen, or any text.</p>\n"
            "</body></html>\n"));

    // A shell script that exits with status 0 at once, marked executable so it can be launched
    // like a program.
    const QString saver = QStringLiteral("Vexora2001.scr");
    program.writeText(saver,
                      QStringLiteral("#!/bin/sh\n"
                                     "# Stand-in for the Vexora Compendra 2001 screen "
                                     "saver, which is a program of its own.\n"
                                     "exit 0\n"));
    program.makeExecutable(saver);
}

} // namespace demo
