#include "platform/wav_file.h"

#include "platform/ima_adpcm.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace vxp {

namespace {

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

qint16 clampSample(qint64 value)
{
    return qint16(std::clamp<qint64>(value, -32768, 32767));
}

// Microsoft ADPCM: step adaptation and the seven standard predictor coefficient pairs.
constexpr int MsAdaptation[16]
    = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
constexpr qint16 MsStandardCoefficients[14]
    = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
// Keeps a damaged stream's step size from growing without bound.
constexpr int MsMaxDelta = std::numeric_limits<int>::max() / 768;

// IMA/DVI ADPCM tables.
constexpr auto &ImaIndexAdjust = ima::IndexAdjust;
constexpr auto &ImaStepSize = ima::StepSize;
constexpr int ImaMaxIndex = ima::MaxIndex;

constexpr int MaxChannels = 8;
constexpr int MaxSampleRate = 384000;

} // namespace

bool WavFile::fail(Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
    m_samples.clear();
    return false;
}

bool WavFile::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Error::CannotRead, file.errorString());
    if (file.size() > MaxFileSize)
        return fail(Error::TooLarge, QStringLiteral("The sound file is too large."));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(Error::CannotRead, file.errorString());
    return read(bytes);
}

bool WavFile::read(const QByteArray &bytes)
{
    m_error = Error::None;
    m_errorString.clear();
    m_formatTag = 0;
    m_channels = 0;
    m_sampleRate = 0;
    m_bitsPerSample = 0;
    m_blockAlign = 0;
    m_samples.clear();

    const char *p = bytes.constData();
    const qint64 size = bytes.size();
    if (size > MaxFileSize)
        return fail(Error::TooLarge, QStringLiteral("The sound file is too large."));
    if (size < 12 || !bytes.startsWith("RIFF") || qstrncmp(p + 8, "WAVE", 4) != 0)
        return fail(Error::NotWave, QStringLiteral("Not a RIFF WAVE sound file."));

    // The RIFF size may exceed the file by the pad byte of an odd last chunk.
    const qint64 riffSize = u32(p + 4);
    if (riffSize > size - 8 + 1)
        return fail(Error::Truncated, QStringLiteral("The sound file is truncated."));
    const qint64 end = std::min<qint64>(8 + riffSize, size);

    qint64 fmtPos = -1;
    qint64 fmtSize = 0;
    qint64 dataPos = -1;
    qint64 dataSize = 0;
    qint64 factFrames = -1;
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
    m_sampleRate = int(std::min<quint32>(u32(fmt + 4), MaxSampleRate + 1));
    m_blockAlign = u16(fmt + 12);
    m_bitsPerSample = u16(fmt + 14);
    const int extraSize = fmtSize >= 18 ? std::min<int>(u16(fmt + 16), fmtSize - 18) : 0;
    const char *extra = fmt + 18;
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

    const char *data = p + dataPos;
    if (!decode(tag, data, dataSize, extra, extraSize))
        return false;
    // A compressed sound's last block may hold more samples than the sound: the "fact"
    // chunk gives the true length.
    if (tag != Pcm && factFrames > 0 && factFrames < frameCount())
        m_samples.resize(factFrames * m_channels);
    return true;
}

bool WavFile::decode(quint16 tag, const char *data, qint64 dataSize, const char *extra,
                     int extraSize)
{
    switch (tag) {
    case Pcm:
        if (m_bitsPerSample != 8 && m_bitsPerSample != 16) {
            return fail(Error::Unsupported,
                        QStringLiteral("%1-bit PCM sound is not supported.").arg(m_bitsPerSample));
        }
        return decodePcm(data, dataSize);
    case MsAdpcm: {
        if (m_bitsPerSample != 4 || m_channels > 2 || m_blockAlign < 7 * m_channels + 1)
            return fail(Error::BadFormat, QStringLiteral("The ADPCM sound format is damaged."));
        QList<qint16> coefficients(std::begin(MsStandardCoefficients),
                                   std::end(MsStandardCoefficients));
        int samplesPerBlock = 0;
        if (extraSize >= 4) {
            samplesPerBlock = u16(extra);
            const int count = u16(extra + 2);
            if (count < 1 || 4 + 4 * count > extraSize) {
                return fail(Error::BadFormat,
                            QStringLiteral("The ADPCM coefficient table is damaged."));
            }
            coefficients.resize(2 * count);
            for (int i = 0; i < 2 * count; ++i)
                coefficients[i] = s16(extra + 4 + 2 * i);
        }
        return decodeMsAdpcm(data, dataSize, coefficients, samplesPerBlock);
    }
    case ImaAdpcm: {
        const int header = 4 * m_channels;
        if (m_bitsPerSample != 4 || m_channels > 2 || m_blockAlign <= header
            || (m_channels > 1 && (m_blockAlign - header) % header != 0)) {
            return fail(Error::BadFormat, QStringLiteral("The ADPCM sound format is damaged."));
        }
        const int samplesPerBlock = extraSize >= 2 ? u16(extra) : 0;
        return decodeImaAdpcm(data, dataSize, samplesPerBlock);
    }
    default:
        return fail(Error::Unsupported,
                    QStringLiteral("The sound encoding 0x%1 is not supported.")
                        .arg(tag, 4, 16, QLatin1Char('0')));
    }
}

bool WavFile::decodePcm(const char *data, qint64 size)
{
    const int bytesPerSample = m_bitsPerSample / 8;
    const qint64 frames = size / (bytesPerSample * m_channels);
    if (frames == 0)
        return fail(Error::MissingData, QStringLiteral("The sound file holds no sound."));
    const qint64 count = frames * m_channels;
    m_samples.resize(count);
    if (bytesPerSample == 1) {
        for (qint64 i = 0; i < count; ++i)
            m_samples[i] = qint16((int(quint8(data[i])) - 128) * 256);
    } else {
        for (qint64 i = 0; i < count; ++i)
            m_samples[i] = s16(data + 2 * i);
    }
    return true;
}

bool WavFile::decodeMsAdpcm(const char *data, qint64 size, const QList<qint16> &coefficients,
                            int samplesPerBlock)
{
    const int channels = m_channels;
    const int header = 7 * channels;
    const int maxPerBlock = 2 + (m_blockAlign - header) * 2 / channels;
    if (samplesPerBlock > maxPerBlock)
        return fail(Error::BadFormat, QStringLiteral("The ADPCM block size is damaged."));
    if (samplesPerBlock < 2)
        samplesPerBlock = maxPerBlock;
    const qsizetype coefficientPairs = coefficients.size() / 2;

    m_samples.reserve((size / m_blockAlign + 1) * qint64(samplesPerBlock) * channels);
    for (qint64 offset = 0; offset + header <= size; offset += m_blockAlign) {
        const qint64 blockLength = std::min<qint64>(m_blockAlign, size - offset);
        const char *block = data + offset;
        const int frames
            = int(std::min<qint64>(samplesPerBlock, 2 + (blockLength - header) * 2 / channels));
        int coefficient1[2];
        int coefficient2[2];
        int delta[2];
        int sample1[2];
        int sample2[2];
        for (int c = 0; c < channels; ++c) {
            const int predictor = quint8(block[c]);
            if (predictor >= coefficientPairs)
                return fail(Error::CorruptData, QStringLiteral("The ADPCM sound is damaged."));
            coefficient1[c] = coefficients[2 * predictor];
            coefficient2[c] = coefficients[2 * predictor + 1];
            delta[c] = s16(block + channels + 2 * c);
            sample1[c] = s16(block + 3 * channels + 2 * c);
            sample2[c] = s16(block + 5 * channels + 2 * c);
        }
        for (int c = 0; c < channels; ++c)
            m_samples.append(qint16(sample2[c]));
        for (int c = 0; c < channels; ++c)
            m_samples.append(qint16(sample1[c]));
        // Nibbles follow high first; in stereo the high nibble is the left channel.
        const qint64 nibbles = qint64(frames - 2) * channels;
        for (qint64 k = 0; k < nibbles; ++k) {
            const int byte = quint8(block[header + k / 2]);
            const int nibble = (k % 2 == 0) ? byte >> 4 : byte & 0x0F;
            const int c = int(k % channels);
            const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
            const qint64 predicted
                = (qint64(sample1[c]) * coefficient1[c] + qint64(sample2[c]) * coefficient2[c])
                / 256;
            const qint16 sample = clampSample(predicted + qint64(signedNibble) * delta[c]);
            sample2[c] = sample1[c];
            sample1[c] = sample;
            m_samples.append(sample);
            delta[c] = std::clamp(MsAdaptation[nibble] * delta[c] / 256, 16, MsMaxDelta);
        }
    }
    if (m_samples.isEmpty())
        return fail(Error::MissingData, QStringLiteral("The sound file holds no sound."));
    return true;
}

bool WavFile::decodeImaAdpcm(const char *data, qint64 size, int samplesPerBlock)
{
    const int channels = m_channels;
    const int header = 4 * channels;
    const int maxPerBlock = 1 + (m_blockAlign - header) * 2 / channels;
    if (samplesPerBlock > maxPerBlock)
        return fail(Error::BadFormat, QStringLiteral("The ADPCM block size is damaged."));
    if (samplesPerBlock < 1)
        samplesPerBlock = maxPerBlock;

    m_samples.reserve((size / m_blockAlign + 1) * qint64(samplesPerBlock) * channels);
    for (qint64 offset = 0; offset + header <= size; offset += m_blockAlign) {
        const qint64 blockLength = std::min<qint64>(m_blockAlign, size - offset);
        const char *block = data + offset;
        // Mono data is a run of bytes; stereo data alternates four bytes of each channel.
        const qint64 available = channels == 1 ? 1 + (blockLength - header) * 2
                                               : 1 + 8 * ((blockLength - header) / header);
        const int frames = int(std::min<qint64>(samplesPerBlock, available));
        const qsizetype base = m_samples.size();
        m_samples.resize(base + qsizetype(frames) * channels);
        qint16 *out = m_samples.data() + base;
        for (int c = 0; c < channels; ++c) {
            int predicted = s16(block + 4 * c);
            int index = quint8(block[4 * c + 2]);
            if (index > ImaMaxIndex)
                return fail(Error::CorruptData, QStringLiteral("The ADPCM sound is damaged."));
            out[c] = qint16(predicted);
            for (int i = 1; i < frames; ++i) {
                const int j = i - 1;
                const int byteIndex = header + (j / 8) * header + 4 * c + (j % 8) / 2;
                const int byte = quint8(block[byteIndex]);
                const int nibble = (j % 2 == 0) ? byte & 0x0F : byte >> 4;
                const int step = ImaStepSize[index];
                int difference = step >> 3;
                if (nibble & 4)
                    difference += step;
                if (nibble & 2)
                    difference += step >> 1;
                if (nibble & 1)
                    difference += step >> 2;
                predicted
                    = clampSample(nibble & 8 ? predicted - difference : predicted + difference);
                index = std::clamp(index + ImaIndexAdjust[nibble], 0, ImaMaxIndex);
                out[qsizetype(i) * channels + c] = qint16(predicted);
            }
        }
    }
    if (m_samples.isEmpty())
        return fail(Error::MissingData, QStringLiteral("The sound file holds no sound."));
    return true;
}

qint64 WavFile::frameCount() const
{
    return m_channels > 0 ? m_samples.size() / m_channels : 0;
}

qint64 WavFile::durationMs() const
{
    return m_sampleRate > 0 ? frameCount() * 1000 / m_sampleRate : 0;
}

QByteArray WavFile::toPcmWav() const
{
    return pcmWav(m_samples, m_channels, m_sampleRate);
}

QByteArray WavFile::pcmWav(const QList<qint16> &samples, int channels, int sampleRate)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray bytes(44 + qsizetype(dataSize), Qt::Uninitialized);
    char *p = bytes.data();
    memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(36 + dataSize, p + 4);
    memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(Pcm, p + 20);
    qToLittleEndian<quint16>(quint16(channels), p + 22);
    qToLittleEndian<quint32>(quint32(sampleRate), p + 24);
    qToLittleEndian<quint32>(quint32(sampleRate * channels * 2), p + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(dataSize, p + 40);
    qToLittleEndian<qint16>(samples.constData(), samples.size(), p + 44);
    return bytes;
}

} // namespace vxp
