#pragma once

#include <QString>

// Sends the media back end's sound nowhere: no sound server, no ALSA device and no JACK
// server can be reached, so playback runs in real time into a sink that discards the
// sound, on a developer's desktop as on a machine without a sound card. Call before the
// application object is made; `folder` holds the empty configuration files it needs.
void silenceSoundDevices(const QString &folder);
