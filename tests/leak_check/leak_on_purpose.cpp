// Leaks 4321 bytes on purpose, after the media back end has played a short sound, under the
// test programs' sanitizer options: the leak check must report exactly that leak, whatever
// the system's libraries leave behind and however far the unwinder gets through them.

#include "platform/wav_file.h"
#include "support/silent_sound.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstring>

extern "C" const char *__lsan_default_options()
{
    return VX_TEST_LSAN_OPTIONS;
}

namespace {

char *volatile leaked = nullptr;

void leakOnPurpose()
{
    leaked = new char[4321];
    std::memset(leaked, 'x', 4321);
    leaked = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    silenceSoundDevices(folder.path());
    QApplication app(argc, argv);

    const QString path = folder.filePath(QStringLiteral("beep.wav"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(vxp::WavFile::pcmWav(QList<qint16>(2205, 1000), 1, 22050));
    file.close();

    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia)
                             app.quit();
                         else if (status == QMediaPlayer::InvalidMedia)
                             app.exit(1);
                     });
    QTimer::singleShot(30000, &app, [&] { app.exit(1); });
    // From a device, as the program plays its sounds (a file's address can deadlock the
    // back end's start).
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    player.setSourceDevice(&file, QUrl(QStringLiteral("beep.wav")));
    player.play();
    const int result = app.exec();
    std::printf("media back end: %s\n", result == 0 ? "played" : "did not play");
    std::fflush(stdout);

    leakOnPurpose();
    return result;
}
