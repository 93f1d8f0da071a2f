/*
 * Parses a whole RIFF/WAVE file held in memory and decodes its sound to interleaved 16-bit
 * samples. open resets all state, walks the chunks, checks the format and, for ADPCM, the header
 * of every block, and counts the frames. A decoder can therefore index its tables without further
 * checks. The sound is cut into parts: runs of 4096 frames for PCM, one block each for ADPCM.
 * decodePart turns one part into samples; decodeAll runs it over every part for load and read.
 * PcmWavDevice serves a 44-byte header and then decodes parts on demand as its position moves.
 */
#include "platform/wav_file.h"

#include "platform/ima_adpcm.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace vxp {

namespace {

// These little-endian field readers check no bounds: each caller first makes sure that the bytes
// read lie inside the file.
quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

qint16 s16(const char *p)
{
    return qFromLittleEndian<qint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// Saturates to the 16-bit range, so 40000 becomes 32767 and -40000 becomes -32768.
qint16 clampSample(qint64 value)
{
    return qint16(std::clamp<qint64>(value, -32768, 32767));
}

// Microsoft ADPCM: step adaptation and the seven standard predictor coefficient pairs.
constexpr int MsAdaptation[16]
    = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
// These are pairs of first and second coefficient in 1/256 units, used when the format chunk
// carries no table of its own.
constexpr qint16 MsStandardCoefficients[14]
    = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
// Keeps a damaged stream's step size from growing without bound.
constexpr int MsMaxDelta = std::numeric_limits<int>::max() / 768;

// IMA/DVI ADPCM tables.
constexpr auto &ImaIndexAdjust = ima::IndexAdjust;
constexpr auto &ImaStepSize = ima::StepSize;
constexpr int ImaMaxIndex = ima::MaxIndex;

// Files with more channels, or with a higher sample rate, are refused as BadFormat.
constexpr int MaxChannels = 8;
constexpr int MaxSampleRate = 384000;
// Frames of a part of PCM sound decoded at a time.
constexpr int PcmPartFrames = 4096;

// The 44 bytes that start a canonical 16-bit PCM WAV file of dataSize bytes of sound.
QByteArray waveHeader(quint32 dataSize, int channels, int sampleRate)
{
    QByteArray bytes(44, Qt::Uninitialized);
    char *p = bytes.data();
    memcpy(p, "RIFF", 4);
    // The RIFF size counts everything after its own eight bytes: 36 header bytes plus the data.
    // Stereo at 22050 Hz gives a byte rate of 88200 and a block align of 4.
    qToLittleEndian<quint32>(36 + dataSize, p + 4);
    memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(WavFile::Pcm, p + 20);
    qToLittleEndian<quint16>(quint16(channels), p + 22);
    qToLittleEndian<quint32>(quint32(sampleRate), p + 24);
    qToLittleEndian<quint32>(quint32(sampleRate * channels * 2), p + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(dataSize, p + 40);
    return bytes;
}

} // namespace

// Records the error and drops the file bytes, frame count and samples, so a failed reader reports
// no sound. It returns false so callers can return it directly.
bool WavFile::fail(Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
    m_bytes.clear();
    m_frames = 0;
    m_samples.clear();
    return false;
}

bool WavFile::open(const QString &fileName)
{
    QByteArray bytes;
    QString why;
    // A file that exists but exceeds MaxFileSize is reported as TooLarge; any other refusal is
    // CannotRead. In both cases readLocalFile's text is kept.
    if (!readLocalFile(fileName, MaxFileSize, &bytes, &why)) {
        const QFileInfo info(fileName);
        return fail(
            info.isFile() && info.size() > MaxFileSize ? Error::TooLarge : Error::CannotRead, why);
    }
    return open(bytes);
}

bool WavFile::load(const QString &fileName)
{
    if (!open(fileName))
        return false;
    // Decoding cannot fail once open has succeeded, because open checked every block header.
    decodeAll();
    return true;
}

bool WavFile::read(const QByteArray &bytes)
{
    if (!open(bytes))
        return false;
    decodeAll();
    return true;
}

// Every field is cleared first, so nothing from a previously opened file survives a failure here.
bool WavFile::open(const QByteArray &bytes)
{
    m_error = Error::None;
    m_errorString.clear();
    m_formatTag = 0;
    m_channels = 0;
    m_sampleRate = 0;
    m_bitsPerSample = 0;
    m_blockAlign = 0;
    m_bytes.clear();
    m_dataPos = 0;
    m_dataSize = 0;
    m_partFrames = 0;
    m_frames = 0;
    m_coefficients.clear();
    m_samples.clear();

    const char *p = bytes.constData();
    const qint64 size = bytes.size();
    if (size > MaxFileSize)
        return fail(Error::TooLarge, QStringLiteral("The sound file is too large."));
    // Twelve bytes are needed: "RIFF", the 32-bit size and "WAVE".
    if (size < 12 || !bytes.startsWith("RIFF") || qstrncmp(p + 8, "WAVE", 4) != 0)
        return fail(Error::NotWave, QStringLiteral("Not a RIFF WAVE sound file."));

    // The RIFF size may exceed the file by the pad byte of an odd last chunk.
    const qint64 riffSize = u32(p + 4);
    // A file of 1000 bytes accepts a RIFF size up to 993.
    if (riffSize > size - 8 + 1)
        return fail(Error::Truncated, QStringLiteral("The sound file is truncated."));
    // Chunks past the declared RIFF end are ignored even when the file holds more bytes.
    const qint64 end = std::min<qint64>(8 + riffSize, size);

    qint64 fmtPos = -1;
    qint64 fmtSize = 0;
    qint64 dataPos = -1;
    qint64 dataSize = 0;
    qint64 factFrames = -1;
    // Only the first chunk of each kind counts, and a later duplicate is skipped. Unknown chunks
    // are stepped over.
    for (qint64 pos = 12; pos + 8 <= end;) {
        const char *id = p + pos;
        const qint64 chunkSize = u32(p + pos + 4);
        const qint64 body = pos + 8;
        if (chunkSize > end - body) {
            return fail(Error::Truncated,
                        QStringLiteral("The chunk \"%1\" runs past the end of the sound file.")
                            .arg(QString::fromLatin1(id, 4)));
        }
        if (qstrncmp(id, "fmt ", 4) == 0 && fmtPos < 0) {
            fmtPos = body;
            fmtSize = chunkSize;
        } else if (qstrncmp(id, "fact", 4) == 0 && chunkSize >= 4 && factFrames < 0) {
            factFrames = u32(p + body);
        } else if (qstrncmp(id, "data", 4) == 0 && dataPos < 0) {
            dataPos = body;
            dataSize = chunkSize;
        }
        // An odd chunk is followed by a pad byte: a body of 5 bytes puts the next chunk 6 bytes
        // on. A pad that runs past end just stops the loop.
        pos = body + chunkSize + (chunkSize & 1);
    }
    if (fmtPos < 0)
        return fail(Error::MissingFormat, QStringLiteral("The sound file has no format chunk."));
    if (dataPos < 0)
        return fail(Error::MissingData, QStringLiteral("The sound file has no data chunk."));
    if (fmtSize < 16)
        return fail(Error::BadFormat, QStringLiteral("The sound format chunk is too short."));

    const char *fmt = p + fmtPos;
    quint16 tag = u16(fmt);
    m_channels = u16(fmt + 2);
    // Clamping to MaxSampleRate + 1 keeps a huge 32-bit rate from wrapping when cast to int, so
    // the check below still refuses it.
    m_sampleRate = int(std::min<quint32>(u32(fmt + 4), MaxSampleRate + 1));
    m_blockAlign = u16(fmt + 12);
    m_bitsPerSample = u16(fmt + 14);
    // The declared extra size is cut to what the chunk holds: with fmtSize 20 and a declared 22,
    // extraSize is 2.
    const int extraSize = fmtSize >= 18 ? std::min<int>(u16(fmt + 16), fmtSize - 18) : 0;
    const char *extra = fmt + 18;
    // The 22 extra bytes of an extensible format are valid bits (2), channel mask (4) and the
    // 16-byte sub-format identifier, which starts at extra + 6.
    if (tag == Extensible) {
        // The encoding is the first two bytes of the sub-format identifier.
        if (extraSize < 22)
            return fail(Error::BadFormat, QStringLiteral("The sound format chunk is damaged."));
        tag = u16(extra + 6);
    }
    m_formatTag = tag;

    if (m_channels < 1 || m_channels > MaxChannels)
        return fail(Error::BadFormat,
                    QStringLiteral("The sound file has %1 channels.").arg(m_channels));
    if (m_sampleRate < 1 || m_sampleRate > MaxSampleRate)
        return fail(Error::BadFormat, QStringLiteral("The sound file's sample rate is invalid."));

    // The bytes are kept so that parts can be decoded later, after open returns.
    m_bytes = bytes;
    m_dataPos = dataPos;
    m_dataSize = dataSize;
    return checkCoding(tag, extra, extraSize, factFrames);
}

// Checks the coding of the sound and the header of each of its blocks, and counts its
// frames.
bool WavFile::checkCoding(quint16 tag, const char *extra, int extraSize, qint64 factFrames)
{
    const int channels = m_channels;
    switch (tag) {
    case Pcm: {
        if (m_bitsPerSample != 8 && m_bitsPerSample != 16) {
            return fail(Error::Unsupported,
                        QStringLiteral("%1-bit PCM sound is not supported.").arg(m_bitsPerSample));
        }
        m_partFrames = PcmPartFrames;
        // Trailing bytes of a partial frame are ignored: 1001 bytes of 16-bit stereo hold 250
        // frames.
        m_frames = m_dataSize / (m_bitsPerSample / 8 * channels);
        if (m_frames == 0)
            return fail(Error::MissingData, QStringLiteral("The sound file holds no sound."));
        return true;
    }
    case MsAdpcm: {
        // Each channel's header holds a predictor byte, a delta and two samples. The fields are
        // grouped by kind, with the channels side by side within each field.
        const int header = 7 * channels;
        if (m_bitsPerSample != 4 || channels > 2 || m_blockAlign < header + 1)
            return fail(Error::BadFormat, QStringLiteral("The ADPCM sound format is damaged."));
        // The standard table applies unless the extra bytes supply one, laid out as samples per
        // block, a pair count and the pairs as signed 16-bit values.
        m_coefficients
            = QList<int>(std::begin(MsStandardCoefficients), std::end(MsStandardCoefficients));
        int samplesPerBlock = 0;
        if (extraSize >= 4) {
            samplesPerBlock = u16(extra);
            const int count = u16(extra + 2);
            if (count < 1 || 4 + 4 * count > extraSize) {
                return fail(Error::BadFormat,
                            QStringLiteral("The ADPCM coefficient table is damaged."));
            }
            m_coefficients.resize(2 * count);
            for (int i = 0; i < 2 * count; ++i)
                m_coefficients[i] = s16(extra + 4 + 2 * i);
        }
        // A block holds two samples per channel in its header and two nibbles per data byte. Mono
        // with blockAlign 256 gives 2 + 249 * 2 = 500 frames.
        const int maxPerBlock = 2 + (m_blockAlign - header) * 2 / channels;
        if (samplesPerBlock > maxPerBlock)
            return fail(Error::BadFormat, QStringLiteral("The ADPCM block size is damaged."));
        // A samples-per-block of 0 or 1 means none was given, so the block's capacity is used.
        m_partFrames = samplesPerBlock < 2 ? maxPerBlock : samplesPerBlock;
        // Each channel's predictor names a coefficient pair of the table.
        if (!checkBlocks(header, 1, 0, int(m_coefficients.size() / 2)))
            return false;
        break;
    }
    case ImaAdpcm: {
        // Each channel's header is a 16-bit sample, a step-index byte and one byte that is not
        // read.
        const int header = 4 * channels;
        // Stereo data comes in groups of four bytes per channel, so what follows the header must
        // be a whole number of 8-byte groups.
        if (m_bitsPerSample != 4 || channels > 2 || m_blockAlign <= header
            || (channels > 1 && (m_blockAlign - header) % header != 0)) {
            return fail(Error::BadFormat, QStringLiteral("The ADPCM sound format is damaged."));
        }
        const int samplesPerBlock = extraSize >= 2 ? u16(extra) : 0;
        // One header sample plus two nibbles per data byte per channel: mono with blockAlign 256
        // gives 1 + 252 * 2 = 505 frames.
        const int maxPerBlock = 1 + (m_blockAlign - header) * 2 / channels;
        if (samplesPerBlock > maxPerBlock)
            return fail(Error::BadFormat, QStringLiteral("The ADPCM block size is damaged."));
        m_partFrames = samplesPerBlock < 1 ? maxPerBlock : samplesPerBlock;
        // Each channel's step index lies in the table of step sizes.
        if (!checkBlocks(header, 4, 2, ImaMaxIndex + 1))
            return false;
        break;
    }
    default:
        // The tag is shown as four hex digits.
        return fail(Error::Unsupported,
                    QStringLiteral("The sound encoding 0x%1 is not supported.")
                        .arg(tag, 4, 16, QLatin1Char('0')));
    }

    // Every block but the last holds a part's frames; a block too short for its header
    // holds none.
    const qint64 blocks = partCount();
    // A data chunk shorter than one block header yields no blocks.
    if (blocks == 0)
        return fail(Error::MissingData, QStringLiteral("The sound file holds no sound."));
    const qint64 lastOffset = (blocks - 1) * m_blockAlign;
    // Data of 1000 bytes in mono IMA blocks of 256 bytes (505 frames each) makes 4 blocks. The
    // last is 232 bytes and holds 1 + 228 * 2 = 457 frames, for 3 * 505 + 457 = 1972 frames in
    // all.
    m_frames = (blocks - 1) * m_partFrames
        + blockFrames(std::min<qint64>(m_blockAlign, m_dataSize - lastOffset));
    // A compressed sound's last block may hold more samples than the sound: the "fact"
    // chunk gives the true length.
    if (factFrames > 0 && factFrames < m_frames)
        m_frames = factFrames;
    return true;
}

// Checks one byte of each channel's header in every block: at channelStride bytes from
// channel to channel, from indexOffset on, it must be below limit.
bool WavFile::checkBlocks(int header, int channelStride, int indexOffset, int limit)
{
    const char *data = m_bytes.constData() + m_dataPos;
    // This visits exactly the blocks that partCount counts, those whose whole header lies in the
    // data, so every block that is decoded later has been checked.
    for (qint64 offset = 0; offset + header <= m_dataSize; offset += m_blockAlign) {
        for (int c = 0; c < m_channels; ++c) {
            if (quint8(data[offset + c * channelStride + indexOffset]) >= limit)
                return fail(Error::CorruptData, QStringLiteral("The ADPCM sound is damaged."));
        }
    }
    return true;
}

qint64 WavFile::partCount() const
{
    // Before a successful coding check there are no parts.
    if (m_partFrames <= 0)
        return 0;
    // The PCM part count rounds up: 10000 frames make 3 parts of 4096.
    if (m_formatTag == Pcm)
        return (m_frames + m_partFrames - 1) / m_partFrames;
    const int header = (m_formatTag == MsAdpcm ? 7 : 4) * m_channels;
    // For ADPCM the count comes from the data length rather than the frame count, so parts cut off
    // by the "fact" length are still counted, and decodePart returns 0 for them.
    return m_dataSize < header ? 0 : (m_dataSize - header) / m_blockAlign + 1;
}

// The frames of an ADPCM block of the given length.
int WavFile::blockFrames(qint64 blockLength) const
{
    const int channels = m_channels;
    if (m_formatTag == MsAdpcm) {
        // Two header samples plus two nibbles per data byte per channel, capped at a part.
        return int(std::min<qint64>(m_partFrames, 2 + (blockLength - 7 * channels) * 2 / channels));
    }
    // Mono data is a run of bytes; stereo data alternates four bytes of each channel.
    const int header = 4 * channels;
    // A trailing partial stereo group holds no frame: a stereo block of 100 bytes has 92 data
    // bytes, 11 whole groups and 1 + 88 = 89 frames.
    const qint64 available = channels == 1 ? 1 + (blockLength - header) * 2
                                           : 1 + 8 * ((blockLength - header) / header);
    return int(std::min<qint64>(m_partFrames, available));
}

int WavFile::decodePart(qint64 part, qint16 *out) const
{
    const qint64 first = part * m_partFrames;
    // A part out of range writes nothing and returns 0.
    if (part < 0 || first >= m_frames)
        return 0;
    // The last part may be shorter than partFrames.
    const int frames = int(std::min<qint64>(m_partFrames, m_frames - first));
    const char *data = m_bytes.constData() + m_dataPos;
    if (m_formatTag == Pcm) {
        const qint64 count = qint64(frames) * m_channels;
        if (m_bitsPerSample == 8) {
            // 8-bit PCM is unsigned around 128, so byte 0 gives -32768 and byte 255 gives 32512.
            const char *in = data + first * m_channels;
            for (qint64 i = 0; i < count; ++i)
                out[i] = qint16((int(quint8(in[i])) - 128) * 256);
        } else {
            qFromLittleEndian<qint16>(data + 2 * first * m_channels, count, out);
        }
        return frames;
    }
    // ADPCM part k is block k. The block is decoded to its coded length, which never exceeds
    // partFrames, while the return value follows the "fact" length.
    const qint64 offset = part * m_blockAlign;
    const int coded = blockFrames(std::min<qint64>(m_blockAlign, m_dataSize - offset));
    if (m_formatTag == MsAdpcm)
        decodeMsAdpcmBlock(data + offset, coded, out);
    else
        decodeImaAdpcmBlock(data + offset, coded, out);
    return frames;
}

void WavFile::decodeAll()
{
    // Room for whole parts; the last may run past the sound.
    m_samples.resize(partCount() * m_partFrames * m_channels);
    // Each part is written at its own frame offset in the buffer.
    for (qint64 part = 0; part < partCount(); ++part)
        decodePart(part, m_samples.data() + part * m_partFrames * m_channels);
    // Trims what was decoded past the sound's length, such as the tail of a last block that the
    // "fact" chunk cut.
    m_samples.resize(m_frames * m_channels);
}

int WavFile::decodeMsAdpcmBlock(const char *block, int frames, qint16 *out) const
{
    const int channels = m_channels;
    const int header = 7 * channels;
    int coefficient1[2];
    int coefficient2[2];
    int delta[2];
    int sample1[2];
    int sample2[2];
    for (int c = 0; c < channels; ++c) {
        // The predictors were checked when the file was opened.
        const int predictor = quint8(block[c]);
        coefficient1[c] = m_coefficients[2 * predictor];
        coefficient2[c] = m_coefficients[2 * predictor + 1];
        delta[c] = s16(block + channels + 2 * c);
        sample1[c] = s16(block + 3 * channels + 2 * c);
        sample2[c] = s16(block + 5 * channels + 2 * c);
    }
    // The older header sample comes first, then the newer, for every channel.
    qint16 *next = out;
    for (int c = 0; c < channels; ++c)
        *next++ = qint16(sample2[c]);
    for (int c = 0; c < channels; ++c)
        *next++ = qint16(sample1[c]);
    // Nibbles follow high first; in stereo the high nibble is the left channel.
    const qint64 nibbles = qint64(frames - 2) * channels;
    // Nibble k belongs to channel k % channels, so stereo nibbles alternate between left and
    // right.
    for (qint64 k = 0; k < nibbles; ++k) {
        const int byte = quint8(block[header + k / 2]);
        const int nibble = (k % 2 == 0) ? byte >> 4 : byte & 0x0F;
        const int c = int(k % channels);
        // The sign of the 4-bit nibble: 9 means -7.
        const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        // For the pair 512, -256 with samples 100 and 90, the prediction is (51200 - 23040) / 256
        // = 110.
        const qint64 predicted
            = (qint64(sample1[c]) * coefficient1[c] + qint64(sample2[c]) * coefficient2[c]) / 256;
        const qint16 sample = clampSample(predicted + qint64(signedNibble) * delta[c]);
        sample2[c] = sample1[c];
        sample1[c] = sample;
        *next++ = sample;
        // The step adapts by the table entry for the unsigned nibble, with a floor of 16: step 100
        // with nibble 8 becomes 300, and with nibble 0 becomes 89. The ceiling MsMaxDelta keeps
        // the product with 768 inside int.
        delta[c] = std::clamp(MsAdaptation[nibble] * delta[c] / 256, 16, MsMaxDelta);
    }
    return frames;
}

int WavFile::decodeImaAdpcmBlock(const char *block, int frames, qint16 *out) const
{
    const int channels = m_channels;
    const int header = 4 * channels;
    // Each channel is decoded on its own. Frame 0 is the header sample, and every later frame
    // consumes one nibble.
    for (int c = 0; c < channels; ++c) {
        int predicted = s16(block + 4 * c);
        // The step indices were checked when the file was opened.
        int index = quint8(block[4 * c + 2]);
        out[c] = qint16(predicted);
        for (int i = 1; i < frames; ++i) {
            const int j = i - 1;
            // After the header, every 8 frames take one group of header bytes, in which channel c
            // owns 4 bytes at 4 * c, low nibble first. Stereo channel 1 at i = 10 reads byte 8 + 8
            // + 4 + 0 = 20, high nibble.
            const int byteIndex = header + (j / 8) * header + 4 * c + (j % 8) / 2;
            const int byte = quint8(block[byteIndex]);
            const int nibble = (j % 2 == 0) ? byte & 0x0F : byte >> 4;
            const int step = ImaStepSize[index];
            // The difference is step / 8 plus the step fractions selected by nibble bits 2, 1 and
            // 0, and bit 3 gives the sign.
            int difference = step >> 3;
            if (nibble & 4)
                difference += step;
            if (nibble & 2)
                difference += step >> 1;
            if (nibble & 1)
                difference += step >> 2;
            predicted = clampSample(nibble & 8 ? predicted - difference : predicted + difference);
            // The index stays within 0..ImaMaxIndex whatever the nibbles.
            index = std::clamp(index + ImaIndexAdjust[nibble], 0, ImaMaxIndex);
            out[qsizetype(i) * channels + c] = qint16(predicted);
        }
    }
    return frames;
}

qint64 WavFile::durationMs() const
{
    // The duration is truncated to whole milliseconds: 22050 frames at 22050 Hz give 1000. It is 0
    // before a successful open.
    return m_sampleRate > 0 ? frameCount() * 1000 / m_sampleRate : 0;
}

QByteArray WavFile::toPcmWav() const
{
    // The result holds no samples unless the sound was decoded by load or read.
    return pcmWav(m_samples, m_channels, m_sampleRate);
}

QByteArray WavFile::pcmWav(const QList<qint16> &samples, int channels, int sampleRate)
{
    // Each sample takes two bytes.
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray bytes = waveHeader(dataSize, channels, sampleRate);
    bytes.resize(44 + qsizetype(dataSize));
    qToLittleEndian<qint16>(samples.constData(), samples.size(), bytes.data() + 44);
    return bytes;
}

PcmWavDevice::PcmWavDevice(const WavFile &wav, QObject *parent)
    : QIODevice(parent)
    , m_wav(wav)
    , m_header(waveHeader(quint32(wav.frameCount() * wav.channels() * 2), wav.channels(),
                          wav.sampleRate()))
{
    // The buffer is sized for one full part, which is what decodePart may write.
    m_partSamples.resize(qsizetype(m_wav.partFrames()) * m_wav.channels());
    // Unbuffered: the reads come straight to readData, at pos().
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// The size is the header plus 2 bytes per sample of the sound, known before anything is decoded.
qint64 PcmWavDevice::size() const
{
    return m_header.size() + m_wav.frameCount() * m_wav.channels() * 2;
}

// Serves header bytes from m_header and sound bytes from the part last decoded. A part is decoded
// again only when the position enters a different part, so seeking back costs one decode of that
// part.
qint64 PcmWavDevice::readData(char *data, qint64 maxSize)
{
    const qint64 headerSize = m_header.size();
    const qint64 partBytes = qint64(m_wav.partFrames()) * m_wav.channels() * 2;
    qint64 at = pos();
    qint64 done = 0;
    while (done < maxSize && at < size()) {
        qint64 count = 0;
        if (at < headerSize) {
            count = std::min(headerSize - at, maxSize - done);
            memcpy(data + done, m_header.constData() + at, size_t(count));
        } else {
            // For mono with 505-frame parts, partBytes is 1010. Position 44 + 2000 lies in part 1
            // at offset 990.
            const qint64 part = (at - headerSize) / partBytes;
            if (part != m_part) {
                const int frames = m_wav.decodePart(part, m_partSamples.data());
                // The cache holds only the frames the part really has, so the last part is
                // shorter.
                m_partBytes.resize(qsizetype(frames) * m_wav.channels() * 2);
                qToLittleEndian<qint16>(m_partSamples.constData(), m_partBytes.size() / 2,
                                        m_partBytes.data());
                m_part = part;
            }
            const qint64 offset = at - headerSize - part * partBytes;
            count = std::min(m_partBytes.size() - offset, maxSize - done);
            // A part that yields fewer bytes than the offset ends the read early with what was
            // copied so far.
            if (count <= 0)
                break;
            memcpy(data + done, m_partBytes.constData() + offset, size_t(count));
        }
        at += count;
        done += count;
    }
    return done;
}

qint64 PcmWavDevice::writeData(const char *, qint64)
{
    // The device is read-only, so every write fails.
    return -1;
}

} // namespace vxp
