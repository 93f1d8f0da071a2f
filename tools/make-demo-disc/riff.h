#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

// RIFF encoders written by hand: WAV sounds (16-bit PCM or IMA ADPCM) and MJPEG AVI movies.
namespace demo {

constexpr int SoundRate = 22050;

// Mono 16-bit PCM WAV (format tag 1).
QByteArray pcmWave(const QVector<qint16> &samples, int rate = SoundRate);
// Mono IMA ADPCM WAV (format tag 0x11), 512-byte blocks of 1017 samples; the last block is
// filled up with silence.
QByteArray imaAdpcmWave(const QVector<qint16> &samples, int rate = SoundRate);
constexpr int ImaBlockAlign = 512;
constexpr int ImaSamplesPerBlock = 1017;

// An AVI of one MJPEG video stream: hdrl (avih, strl with strh and strf), movi with one
// '00dc' chunk per frame, and an idx1 index.
QByteArray mjpegAvi(const QList<QByteArray> &jpegFrames, int width, int height, int fps);

} // namespace demo
