#pragma once

#include <QByteArray>
#include <QIODevice>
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

    // Largest file accepted, in bytes: sound effects last seconds, and the whole file is
    // held in memory while it plays.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads a file (or takes the bytes of a whole file) and checks all of it, the header
    // of every block of coded sound included, without decoding the sound: PcmWavDevice
    // decodes it as it is read. False on failure, with error() and errorString() set.
    bool open(const QString &fileName);
    bool open(const QByteArray &bytes);
    // The same, and the whole sound decoded into samples().
    bool load(const QString &fileName);
    bool read(const QByteArray &bytes);

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    // The stored format (valid after a successful open or read).
    quint16 formatTag() const { return m_formatTag; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    int bitsPerSample() const { return m_bitsPerSample; }

    // The decoded sound (after load or read): interleaved 16-bit samples, frameCount()
    // frames of channels().
    const QList<qint16> &samples() const { return m_samples; }
    qint64 frameCount() const { return m_frames; }
    qint64 durationMs() const;

    // The sound decodes in parts of partFrames() frames (a block of ADPCM, a run of PCM):
    // part k starts at frame k * partFrames(). decodePart writes part k into out, which
    // holds partFrames() * channels() samples, and returns its frames.
    int partFrames() const { return m_partFrames; }
    qint64 partCount() const;
    int decodePart(qint64 part, qint16 *out) const;

    // The decoded sound as a canonical 16-bit PCM WAV file (after load or read).
    QByteArray toPcmWav() const;
    static QByteArray pcmWav(const QList<qint16> &samples, int channels, int sampleRate);

private:
    bool fail(Error error, const QString &text);
    bool checkCoding(quint16 tag, const char *extra, int extraSize, qint64 factFrames);
    bool checkBlocks(int header, int channelStride, int indexOffset, int limit);
    void decodeAll();
    int decodeMsAdpcmBlock(const char *block, int frames, qint16 *out) const;
    int decodeImaAdpcmBlock(const char *block, int frames, qint16 *out) const;
    int blockFrames(qint64 blockLength) const;

    Error m_error = Error::None;
    QString m_errorString;
    quint16 m_formatTag = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    int m_blockAlign = 0;
    // The whole file, and where its sound lies in it.
    QByteArray m_bytes;
    qint64 m_dataPos = 0;
    qint64 m_dataSize = 0;
    // Frames of a part, frames of the sound (after the "fact" chunk's cut) and, for
    // Microsoft ADPCM, the predictor coefficient pairs.
    int m_partFrames = 0;
    qint64 m_frames = 0;
    QList<int> m_coefficients;
    QList<qint16> m_samples;
};

// An opened sound read as a canonical 16-bit PCM WAV file, whose samples are decoded part
// by part as they are read: the memory it takes is the coded file and one part.
class PcmWavDevice : public QIODevice
{
    Q_OBJECT
public:
    explicit PcmWavDevice(const WavFile &wav, QObject *parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    WavFile m_wav;
    QByteArray m_header;
    // The part last decoded, as little-endian bytes.
    qint64 m_part = -1;
    QByteArray m_partBytes;
    QList<qint16> m_partSamples;
};

} // namespace vxp
