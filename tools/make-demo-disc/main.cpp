#include "media.h"
#include "output.h"
#include "photos.h"
#include "texts.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

// make-demo-disc <disc-folder> <program-folder>
//
// Writes a complete demo content tree into the disc folder (photos, overlays, rich texts,
// advertisements, booklet graphics, sounds, movies and the codec installer) and the files
// that live beside the program (intro sound, help file, screen saver, play-list picture).
// The output is the same on every run.
int main(int argc, char **argv)
{
    // Pictures are drawn off screen; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make-demo-disc <disc-folder> <program-folder>\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    demo::OutputTree disc(args.at(1));
    demo::OutputTree program(args.at(2));

    demo::writePhotos(disc);
    demo::writeOverlays(disc);
    demo::writeAdvertisements(disc);
    demo::writeBookletGraphics(disc);
    demo::writeYearTexts(disc);
    demo::writeItemTexts(disc);
    demo::writeMenuTexts(disc);
    demo::writeSounds(disc);
    demo::writeMovies(disc);
    demo::writeCodecInstaller(disc);

    demo::writeProgramFiles(program);
    demo::writePlayListPicture(program);

    for (const demo::OutputTree *tree : {&disc, &program}) {
        if (!tree->ok()) {
            std::fprintf(stderr, "make-demo-disc: %s\n", qPrintable(tree->error()));
            return 1;
        }
    }
    std::printf("make-demo-disc: %d files (%.1f MB) in %s, %d files in %s, %.1f s\n",
                disc.fileCount(), disc.byteCount() / 1048576.0, qPrintable(disc.root()),
                program.fileCount(), qPrintable(program.root()), clock.elapsed() / 1000.0);
    return 0;
}
