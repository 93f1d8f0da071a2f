#include "support/silent_sound.h"

#include <QFile>

void silenceSoundDevices(const QString &folder)
{
    qputenv(
        "PULSE_SERVER",
        QFile::encodeName(QStringLiteral("unix:") + folder + QStringLiteral("/no-sound-server")));
    qputenv("PIPEWIRE_REMOTE", QFile::encodeName(folder + QStringLiteral("/no-pipewire")));
    qputenv("JACK_NO_START_SERVER", "1");
    // An empty ALSA configuration names no device, not even "default".
    QFile alsa(folder + QStringLiteral("/asound.conf"));
    if (alsa.open(QIODevice::WriteOnly))
        alsa.close();
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(alsa.fileName()));
    // Sinks that reach a device are never chosen; GStreamer then falls back to a sink that
    // keeps time but plays nothing.
    QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    for (const char *sink : {"pulsesink", "alsasink", "pipewiresink", "jackaudiosink", "osssink",
                             "oss4sink", "openalsink", "sdlaudiosink"})
        ranks += (ranks.isEmpty() ? "" : ",") + QByteArray(sink) + ":NONE";
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
}
