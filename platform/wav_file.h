#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reader for RIFF/WAVE sound files. It checks the container itself and decodes the sound
// to 16-bit PCM: plain PCM (8 and 16 bits), Microsoft ADPCM and IMA/DVI ADPCM. Damaged
// files (a bad header, a chunk running past the end of the file, an unknown encoding)
// are refused with an error; nothing in a file can make the reader crash.
namespace vxp {

class WavFile
{
public:
    enum Encoding : quint16 {
        Pcm = 0x0001,
        MsAdpcm = 0x0002,
        ImaAdpcm = 0x0011,
        Extensible = 0xFFFE,
    };

    enum class Error {
        None,
        CannotRead, // the file cannot be opened or read
        TooLarge, // larger than any sound the program plays
        NotWave, // no "RIFF" ... "WAVE" header
        Truncated, // a chunk claims more bytes than the file holds
        MissingFormat, // no "fmt " chunk
        BadFormat, // the "fmt " chunk is inconsistent
        Unsupported, // an encoding or sample size this reader does not decode
        MissingData, // no "data" chunk, or no sound in it
        CorruptData, // the coded sound itself is damaged
    };

    // Largest file accepted, in bytes.
    static constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

    // Reads and decodes a file; false on failure, with error() and errorString() set.
    bool load(const QString &fileName);
    // Decodes the bytes of a whole file.
    bool read(const QByteArray &bytes);

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    // The stored format (valid after a successful read).
    quint16 formatTag() const { return m_formatTag; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    int bitsPerSample() const { return m_bitsPerSample; }

    // The decoded sound: interleaved 16-bit samples, frameCount() frames of channels().
    const QList<qint16> &samples() const { return m_samples; }
    qint64 frameCount() const;
    qint64 durationMs() const;

    // The decoded sound as a canonical 16-bit PCM WAV file.
    QByteArray toPcmWav() const;
    static QByteArray pcmWav(const QList<qint16> &samples, int channels, int sampleRate);

private:
    bool fail(Error error, const QString &text);
    bool decode(quint16 tag, const char *data, qint64 dataSize, const char *extra, int extraSize);
    bool decodePcm(const char *data, qint64 size);
    bool decodeMsAdpcm(const char *data, qint64 size, const QList<qint16> &coefficients,
                       int samplesPerBlock);
    bool decodeImaAdpcm(const char *data, qint64 size, int samplesPerBlock);

    Error m_error = Error::None;
    QString m_errorString;
    quint16 m_formatTag = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    int m_blockAlign = 0;
    QList<qint16> m_samples;
};

} // namespace vxp
