/*
 * Tests the WAV reader against files built in memory. Helpers write the RIFF chunks, and two
 * encoders turn sines into IMA and MS ADPCM blocks; each encoder also records, in
 * `Encoded::expected`, the exact samples a correct decoder must give back. Each test feeds bytes
 * to `WavFile::read`, `open` or `load` and compares samples, format fields or error codes.
 * `PcmWavDevice` is checked against `toPcmWav` of a fully decoded file. Damaged and randomly
 * altered files must be refused with a matching error, or give whole frames.
 */
#include "platform/ima_adpcm.h"
#include "platform/wav_file.h"
#include "support/riff_writer.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using vxp::WavFile;

namespace {

// ---- Writing WAV files -------------------------------------------------------------

using riff::chunk;
using riff::le16;
using riff::le32;
using riff::put16;
using riff::put32;

// Fields of a "fmt " chunk. The defaults describe 16-bit mono PCM at 22050 Hz. Without
// `withCbSize` the chunk body is the 16-byte basic form, and `extra` is not written.
struct Format
{
    quint16 tag = WavFile::Pcm;
    quint16 channels = 1;
    quint32 rate = 22050;
    quint16 blockAlign = 2;
    quint16 bits = 16;
    QByteArray extra; // bytes after cbSize
    bool withCbSize = false;
};

// Fields go out in WAVE order, so within the chunk (counting from its "fmt " id) the tag sits at
// byte 8, channels at 10, rate at 12, block align at 20, bits at 22, cbSize at 24 and extra from
// 26; the damage cases patch these offsets.
QByteArray fmtChunk(const Format &f)
{
    QByteArray body;
    put16(body, f.tag);
    put16(body, f.channels);
    put32(body, f.rate);
    // Byte rate is derived as rate times block align, e.g. 22050 * 2 = 44100 for the default
    // format.
    put32(body, f.rate * f.blockAlign);
    put16(body, f.blockAlign);
    put16(body, f.bits);
    if (f.withCbSize) {
        put16(body, quint16(f.extra.size()));
        body += f.extra;
    }
    return chunk("fmt ", body);
}

// Sample i is round(amplitude * sin(2 pi f i / rate + phase)). A negative amplitude inverts the
// wave, and amplitudes up to 32767 stay inside qint16.
QList<qint16> sine(int frames, int rate, double frequency, double amplitude, double phase = 0)
{
    QList<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i]
            = qint16(std::lround(amplitude * std::sin(2 * M_PI * frequency * i / rate + phase)));
    return samples;
}

// Gives L0 R0 L1 R1 ...; `right` must hold at least as many samples as `left`.
QList<qint16> interleave(const QList<qint16> &left, const QList<qint16> &right)
{
    QList<qint16> out;
    for (qsizetype i = 0; i < left.size(); ++i)
        out << left[i] << right[i];
    return out;
}

// ---- IMA/DVI ADPCM encoder (the reference algorithm) --------------------------------

using ImaEncoder = vxp::ima::Encoder;

struct Encoded
{
    QByteArray file;
    QList<qint16> expected; // what a correct decoder gives back
};

// Encodes interleaved samples as IMA ADPCM; `frames` must fill whole blocks except the
// last, which is cut after the samples (the "fact" chunk gives the length).
Encoded encodeIma(const QList<qint16> &samples, int channels, int rate, int blockAlign)
{
    // Each channel's IMA block header is 4 bytes: the first sample as int16, the step index byte,
    // and a zero byte.
    const int header = 4 * channels;
    // One header sample plus two nibbles per data byte per channel: mono 256 gives 1 + 252 * 2 =
    // 505; stereo 1024 gives 1 + 1016 = 1017.
    const int perBlock = 1 + (blockAlign - header) * 2 / channels;
    const qsizetype frames = samples.size() / channels;
    // One encoder per channel, kept across blocks: the step index carries on from block to block,
    // while the prediction restarts from each block's first sample.
    ImaEncoder encoders[2];
    Encoded result;
    result.expected.resize(samples.size());
    QByteArray data;
    for (qsizetype first = 0; first < frames; first += perBlock) {
        const int count = int(std::min<qsizetype>(perBlock, frames - first));
        QByteArray block(blockAlign, '\0');
        for (int c = 0; c < channels; ++c) {
            ImaEncoder &e = encoders[c];
            // The header holds the true sample, so the decoder gives that sample back exactly.
            e.predicted = samples[first * channels + c];
            qToLittleEndian<qint16>(qint16(e.predicted), block.data() + 4 * c);
            block[4 * c + 2] = char(e.index);
            result.expected[first * channels + c] = qint16(e.predicted);
            for (int i = 1; i < count; ++i) {
                const qsizetype at = (first + i) * channels + c;
                const int nibble = e.encode(samples[at]);
                result.expected[at] = qint16(e.predicted);
                // j counts the encoded samples after the header sample. Stereo packs 8 samples per
                // channel into 4 bytes, channels alternating: for c = 1, j = 9 the byte is 8 + 8 +
                // 4 + 0 = 20.
                const int j = i - 1;
                // Mono: one byte after another; stereo: four bytes of each channel in turn.
                const int byte = channels == 1 ? header + j / 2
                                               : header + (j / 8) * header + 4 * c + (j % 8) / 2;
                // Even j goes in the low nibble and odd j in the high one, ORed into the zeroed
                // block.
                block[byte] = char(quint8(block[byte]) | (j % 2 == 0 ? nibble : nibble << 4));
            }
        }
        // Only the last block can be short. It keeps just the bytes its count - 1 nibbles need:
        // mono 4410 frames leaves 370, so 4 + 185 = 189 bytes. Stereo keeps whole 8-byte groups:
        // count 983 gives 8 + 123 * 8 = 992.
        if (count < perBlock) {
            const int used
                = channels == 1 ? header + count / 2 : header + ((count - 1 + 7) / 8) * header;
            block.truncate(used);
        }
        data += block;
    }
    Format f;
    f.tag = WavFile::ImaAdpcm;
    f.channels = quint16(channels);
    f.rate = quint32(rate);
    f.blockAlign = quint16(blockAlign);
    f.bits = 4;
    f.withCbSize = true;
    // The extra word is samples per block; the "fact" chunk gives the total frames, which the
    // reader needs to size a short last block.
    put16(f.extra, quint16(perBlock));
    QByteArray fact;
    put32(fact, quint32(frames));
    result.file = riff::wave(fmtChunk(f) + chunk("fact", fact) + chunk("data", data));
    return result;
}

// ---- Microsoft ADPCM encoder ---------------------------------------------------------

const int MsAdapt[16]
    = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
// Coefficient pairs for the seven predictors; a prediction is (s1 * first + s2 * second) / 256,
// and the same table is written into the fmt chunk.
const int MsCoef[7][2]
    = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

// Encodes interleaved samples as MS ADPCM in whole blocks; each block uses another of the
// seven predictors, so that all of them are exercised.
Encoded encodeMs(const QList<qint16> &samples, int channels, int rate, int blockAlign)
{
    // The MS header is 7 bytes per channel, grouped by field: predictor bytes, then int16 deltas,
    // then s1 values, then s2 values, each field one entry per channel.
    const int header = 7 * channels;
    // Two header samples plus two nibbles per byte per channel: mono 256 gives 2 + 249 * 2 = 500;
    // stereo 512 gives 2 + 498 = 500.
    const int perBlock = 2 + (blockAlign - header) * 2 / channels;
    const qsizetype frames = samples.size() / channels;
    Encoded result;
    result.expected = samples;
    QByteArray data;
    int blockNumber = 0;
    // Only whole blocks are encoded; trailing frames that do not fill one are dropped.
    for (qsizetype first = 0; first + perBlock <= frames; first += perBlock, ++blockNumber) {
        QByteArray block(blockAlign, '\0');
        int s1[2];
        int s2[2];
        int delta[2];
        int predictor[2];
        for (int c = 0; c < channels; ++c) {
            // The predictor cycles through 0..6 from block to block, and channel 1 is offset by 3,
            // so the two channels of a block use different predictors.
            predictor[c] = (blockNumber + 3 * c) % 7;
            // The first two frames go into the header unchanged, and `expected` already holds
            // them, since it starts as a copy of `samples`.
            s2[c] = samples[first * channels + c];
            s1[c] = samples[(first + 1) * channels + c];
            // The starting delta is a quarter of the jump to the third sample, at least 16: a jump
            // of 200 gives 50.
            delta[c] = std::max(16, std::abs(samples[(first + 2) * channels + c] - s1[c]) / 4);
            block[c] = char(predictor[c]);
            qToLittleEndian<qint16>(qint16(delta[c]), block.data() + channels + 2 * c);
            qToLittleEndian<qint16>(qint16(s1[c]), block.data() + 3 * channels + 2 * c);
            qToLittleEndian<qint16>(qint16(s2[c]), block.data() + 5 * channels + 2 * c);
        }
        for (qsizetype k = 0; k < qsizetype(perBlock - 2) * channels; ++k) {
            const int c = int(k % channels);
            const qsizetype at = (first + 2) * channels + k;
            const int predicted
                = (s1[c] * MsCoef[predictor[c]][0] + s2[c] * MsCoef[predictor[c]][1]) / 256;
            // The nibble is the rounded error divided by delta, clamped to -8..7; `value` is the
            // decoder's reconstruction, clamped to int16.
            const double ratio = double(samples[at] - predicted) / delta[c];
            const int nibble = std::clamp(int(std::lround(ratio)), -8, 7);
            const int value = std::clamp(predicted + nibble * delta[c], -32768, 32767);
            result.expected[at] = qint16(value);
            s2[c] = s1[c];
            s1[c] = value;
            // The table is indexed by the nibble's four bits, so -1 reads entry 15. The floor is
            // 16: delta 16 with nibble 0 gives 230 * 16 / 256 = 14, which becomes 16.
            delta[c] = std::max(16, MsAdapt[nibble & 15] * delta[c] / 256);
            const qsizetype byte = header + k / 2;
            // Unlike IMA, the first nibble of each byte is the high one; in stereo, consecutive k
            // alternate channels, so each byte holds one sample of each.
            block[byte]
                = char(quint8(block[byte]) | (k % 2 == 0 ? (nibble & 15) << 4 : (nibble & 15)));
        }
        data += block;
    }
    // Trims `expected` to the frames that were encoded in whole blocks.
    result.expected.resize(qsizetype(blockNumber) * perBlock * channels);
    Format f;
    f.tag = WavFile::MsAdpcm;
    f.channels = quint16(channels);
    f.rate = quint32(rate);
    f.blockAlign = quint16(blockAlign);
    f.bits = 4;
    f.withCbSize = true;
    put16(f.extra, quint16(perBlock));
    // Coefficient count, then each pair written as signed int16.
    put16(f.extra, 7);
    for (const auto &pair : MsCoef) {
        put16(f.extra, quint16(qint16(pair[0])));
        put16(f.extra, quint16(qint16(pair[1])));
    }
    // No "fact" chunk: MS files here hold only whole blocks.
    result.file = riff::wave(fmtChunk(f) + chunk("data", data));
    return result;
}

// Unsigned 8-bit PCM at the default 22050 Hz, with block align equal to the channel count.
QByteArray pcm8File(const QList<quint8> &samples, int channels)
{
    Format f;
    f.channels = quint16(channels);
    f.blockAlign = quint16(channels);
    f.bits = 8;
    QByteArray data;
    for (quint8 s : samples)
        data.append(char(s));
    return riff::wave(fmtChunk(f) + chunk("data", data));
}

// Averages over `a`; `b` must be at least as long.
double rmsDifference(const QList<qint16> &a, const QList<qint16> &b)
{
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += double(a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

} // namespace

// ---- Plain PCM -------------------------------------------------------------------------

TEST(WavFileTest, Pcm16IsReadExactly)
{
    const QList<qint16> left = sine(441, 22050, 440, 12000);
    const QList<qint16> right = sine(441, 22050, 660, -30000);
    // The canonical file `pcmWav` writes starts with a 44-byte header, as the round trip below
    // checks, so `.mid(44)` leaves the raw sample data.
    const QList<qint16> stereo = interleave(left, right);
    // A "LIST" chunk of odd length before the data must be skipped with its pad byte.
    const QByteArray bytes
        = riff::wave(chunk("LIST", "INFOabc") + fmtChunk({WavFile::Pcm, 2, 22050, 4, 16, {}, false})
                     + chunk("data", WavFile::pcmWav(stereo, 2, 22050).mid(44)));
    WavFile wav;
    ASSERT_TRUE(wav.read(bytes)) << qPrintable(wav.errorString());
    EXPECT_EQ(wav.formatTag(), WavFile::Pcm);
    EXPECT_EQ(wav.channels(), 2);
    EXPECT_EQ(wav.sampleRate(), 22050);
    EXPECT_EQ(wav.frameCount(), 441);
    // 441 frames at 22050 Hz last 20 ms.
    EXPECT_EQ(wav.durationMs(), 20);
    EXPECT_EQ(wav.samples(), stereo);
}

TEST(WavFileTest, Pcm8IsWidenedToSixteenBits)
{
    const QList<quint8> raw = {0, 1, 127, 128, 129, 200, 255};
    WavFile wav;
    ASSERT_TRUE(wav.read(pcm8File(raw, 1))) << qPrintable(wav.errorString());
    // Each byte maps to (s - 128) * 256: 200 gives 72 * 256 = 18432 and 255 gives 32512.
    const QList<qint16> expected = {-32768, -32512, -256, 0, 256, 18432, 32512};
    EXPECT_EQ(wav.samples(), expected);
    EXPECT_EQ(wav.bitsPerSample(), 8);
}

TEST(WavFileTest, PcmWavRoundTripsThroughTheReader)
{
    const QList<qint16> samples = sine(1000, 11025, 300, 20000);
    WavFile wav;
    ASSERT_TRUE(wav.read(WavFile::pcmWav(samples, 1, 11025)));
    EXPECT_EQ(wav.samples(), samples);
    const QByteArray again = wav.toPcmWav();
    // 44-byte header plus 1000 samples of two bytes.
    EXPECT_EQ(again.size(), 44 + 2000);
    EXPECT_EQ(again, WavFile::pcmWav(samples, 1, 11025));
}

TEST(WavFileTest, ExtensiblePcmIsAccepted)
{
    const QList<qint16> samples = sine(200, 8000, 500, 9000);
    // cbSize 22 follows: valid bits, channel mask, then a 16-byte sub-format identifier whose
    // first two bytes are the PCM tag and whose other 14 come from the hex string.
    Format f {WavFile::Extensible, 1, 8000, 2, 16, {}, true};
    put16(f.extra, 16); // valid bits
    put32(f.extra, 4); // channel mask
    put16(f.extra, WavFile::Pcm); // sub-format identifier
    f.extra += QByteArray::fromHex("000000001000800000aa00389b71");
    WavFile wav;
    ASSERT_TRUE(wav.read(
        riff::wave(fmtChunk(f) + chunk("data", WavFile::pcmWav(samples, 1, 8000).mid(44)))))
        << qPrintable(wav.errorString());
    EXPECT_EQ(wav.samples(), samples);
}

// ---- ADPCM -----------------------------------------------------------------------------

struct AdpcmCase
{
    const char *name;
    int channels;
    int blockAlign;
    // Frames per channel.
    int frames;
};

void PrintTo(const AdpcmCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImaAdpcmTest : public ::testing::TestWithParam<AdpcmCase>
{
};

TEST_P(ImaAdpcmTest, DecodesAnEncodedSine)
{
    const AdpcmCase c = GetParam();
    QList<qint16> original = sine(c.frames, 22050, 440, 10000);
    if (c.channels == 2)
        original = interleave(original, sine(c.frames, 22050, 1000, 6000, 1.0));
    const Encoded encoded = encodeIma(original, c.channels, 22050, c.blockAlign);

    WavFile wav;
    ASSERT_TRUE(wav.read(encoded.file)) << qPrintable(wav.errorString());
    EXPECT_EQ(wav.formatTag(), WavFile::ImaAdpcm);
    EXPECT_EQ(wav.channels(), c.channels);
    // Matches the requested count even when the last block is short, which needs the "fact" chunk.
    EXPECT_EQ(wav.frameCount(), c.frames);
    // Exactly what the encoder's own reconstruction holds ...
    EXPECT_EQ(wav.samples(), encoded.expected);
    // ... and close to the sine that was encoded.
    EXPECT_LT(rmsDifference(wav.samples(), original), 500.0);
}

// Block sizes: 505 frames at mono 256 and stereo 512, 1017 at mono 512 and stereo 1024. 4410
// frames leave 370 in the last block, 1500 leave 483 and 2000 leave 983.
INSTANTIATE_TEST_SUITE_P(Layouts, ImaAdpcmTest,
                         ::testing::Values(AdpcmCase {"MonoWholeBlocks", 1, 256, 505 * 8},
                                           AdpcmCase {"MonoShortLastBlock", 1, 256, 4410},
                                           AdpcmCase {"MonoOddLastBlock", 1, 512, 1500},
                                           AdpcmCase {"StereoWholeBlocks", 2, 512, 505 * 4},
                                           AdpcmCase {"StereoShortLastBlock", 2, 1024, 2000}),
                         [](const auto &info) { return std::string(info.param.name); });

class MsAdpcmTest : public ::testing::TestWithParam<AdpcmCase>
{
};

TEST_P(MsAdpcmTest, DecodesAnEncodedSine)
{
    const AdpcmCase c = GetParam();
    QList<qint16> original = sine(c.frames, 22050, 440, 10000);
    if (c.channels == 2)
        original = interleave(original, sine(c.frames, 22050, 800, 7000, 0.5));
    const Encoded encoded = encodeMs(original, c.channels, 22050, c.blockAlign);

    WavFile wav;
    ASSERT_TRUE(wav.read(encoded.file)) << qPrintable(wav.errorString());
    EXPECT_EQ(wav.formatTag(), WavFile::MsAdpcm);
    EXPECT_EQ(wav.samples(), encoded.expected);
    // Only the prefix `encodeMs` kept is compared, as it drops a partial last block.
    EXPECT_LT(rmsDifference(wav.samples(), original.mid(0, encoded.expected.size())), 400.0);
}

// Both layouts give 500 frames per block, so each case is eight or four whole blocks.
INSTANTIATE_TEST_SUITE_P(Layouts, MsAdpcmTest,
                         ::testing::Values(AdpcmCase {"Mono", 1, 256, 500 * 8},
                                           AdpcmCase {"Stereo", 2, 512, 500 * 4}),
                         [](const auto &info) { return std::string(info.param.name); });

// ffmpeg's MS ADPCM decoder is an independent reference, the same on every machine (the
// media back end's choice of decoder depends on the plug-ins installed).
TEST(WavFileTest, MsAdpcmMatchesFfmpeg)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is needed as the reference decoder (scripts/setup installs it)";
    // 3000 frames fill six blocks of 500 at block align 256.
    const QList<qint16> original = sine(500 * 6, 22050, 523, 9000);
    const Encoded encoded = encodeMs(original, 1, 22050, 256);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ms.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encoded.file);
    file.close();

    QProcess ffmpeg;
    // "-f s16le -" writes raw little-endian 16-bit samples to standard output.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                  QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().constData();
    const QByteArray raw = ffmpeg.readAllStandardOutput();
    // Two bytes per sample; an odd trailing byte is ignored.
    QList<qint16> decoded(raw.size() / 2);
    for (qsizetype i = 0; i < decoded.size(); ++i)
        decoded[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);

    WavFile wav;
    // Compared with ffmpeg's output, not with the test encoder's reconstruction.
    ASSERT_TRUE(wav.load(path));
    EXPECT_EQ(wav.samples(), decoded);
}

// ---- Decoding as the sound is read -----------------------------------------------------

namespace {

// i * 7 wraps modulo 256 when it is converted to quint8.
QList<quint8> ramp(int count)
{
    QList<quint8> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = quint8(i * 7);
    return samples;
}

struct StreamCase
{
    const char *name;
    // Builds the file only when the case runs.
    std::function<QByteArray()> file;
};

void PrintTo(const StreamCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

class PcmWavDeviceTest : public ::testing::TestWithParam<StreamCase>
{
};

// An opened sound is checked but not decoded; the device decodes it part by part as it is
// read, and gives what decoding the whole sound gives, read in any slices from any place.
TEST_P(PcmWavDeviceTest, ReadsAsTheWholeDecodedFile)
{
    const QByteArray file = GetParam().file();
    WavFile whole;
    ASSERT_TRUE(whole.read(file)) << qPrintable(whole.errorString());
    // The device must reproduce the whole canonical file, header included.
    const QByteArray expected = whole.toPcmWav();

    WavFile opened;
    ASSERT_TRUE(opened.open(file)) << qPrintable(opened.errorString());
    // `open` validates and counts frames but leaves `samples()` empty.
    EXPECT_TRUE(opened.samples().isEmpty());
    EXPECT_EQ(opened.frameCount(), whole.frameCount());
    vxp::PcmWavDevice device(opened);
    EXPECT_FALSE(device.isSequential());
    EXPECT_EQ(device.size(), expected.size());
    EXPECT_EQ(device.readAll(), expected);
    EXPECT_TRUE(device.atEnd());

    // Fixed seed, so the same slices are read on every run.
    QRandomGenerator random(1967);
    for (int i = 0; i < 300; ++i) {
        const qint64 at = random.bounded(qint64(expected.size()));
        // Slices run from 1 to 5000 bytes. Where one passes the end, `mid` is shorter, so the read
        // must stop at the end too.
        const qint64 length = 1 + random.bounded(5000);
        ASSERT_TRUE(device.seek(at));
        ASSERT_EQ(device.read(length), expected.mid(at, length)) << "at " << at << ", " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, PcmWavDeviceTest,
    ::testing::Values(
        StreamCase {"Pcm16Stereo",
                    [] {
                        return WavFile::pcmWav(
                            interleave(sine(9000, 22050, 440, 9000), sine(9000, 22050, 600, 7000)),
                            2, 22050);
                    }},
        StreamCase {"Pcm8Mono", [] { return pcm8File(ramp(9001), 1); }},
        // The last block holds fewer frames than the others, as the "fact" chunk says.
        StreamCase {"ImaMono",
                    [] { return encodeIma(sine(4410, 22050, 440, 8000), 1, 22050, 256).file; }},
        StreamCase {"ImaStereo",
                    [] {
                        // At block align 1024, 2000 frames make one block of 1017 and a short
                        // second one of 983.
                        return encodeIma(interleave(sine(2000, 22050, 440, 8000),
                                                    sine(2000, 22050, 900, 5000)),
                                         2, 22050, 1024)
                            .file;
                    }},
        StreamCase {"MsMono",
                    [] { return encodeMs(sine(4000, 22050, 440, 8000), 1, 22050, 256).file; }},
        StreamCase {"MsStereo",
                    [] {
                        // 500 frames per block, so 2000 frames give four whole blocks.
                        return encodeMs(interleave(sine(2000, 22050, 440, 8000),
                                                   sine(2000, 22050, 700, 6000)),
                                        2, 22050, 512)
                            .file;
                    }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Damaged files -------------------------------------------------------------------

namespace {

QByteArray goodIma()
{
    // 1010 frames fill exactly two blocks of 505.
    return encodeIma(sine(1010, 22050, 440, 8000), 1, 22050, 256).file;
}

QByteArray goodMs()
{
    return encodeMs(sine(1000, 22050, 440, 8000), 1, 22050, 256).file;
}

// Offsets count from the first occurrence of `find`; if it is absent the bytes come back
// unchanged.
QByteArray patched(QByteArray bytes, const QByteArray &find, int offset, const QByteArray &with)
{
    const qsizetype at = bytes.indexOf(find);
    if (at >= 0)
        bytes.replace(at + offset, with.size(), with);
    return bytes;
}

struct DamageCase
{
    const char *name;
    QByteArray bytes;
    WavFile::Error error;
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

class DamagedWavTest : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedWavTest, IsRefusedWithAnError)
{
    const DamageCase c = GetParam();
    WavFile wav;
    EXPECT_FALSE(wav.read(c.bytes));
    EXPECT_EQ(wav.error(), c.error);
    EXPECT_FALSE(wav.errorString().isEmpty());
    // A refused file keeps no samples.
    EXPECT_TRUE(wav.samples().isEmpty());
}

// Offsets from "fmt " follow `fmtChunk`: 8 tag, 10 channels, 12 rate, 20 block align, 26 samples
// per block, 28 the MS coefficient count. From "data" the body starts at 8, so the IMA step index
// byte is at 10 and the first MS predictor byte is at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedWavTest,
    ::testing::Values(
        DamageCase {"Empty", {}, WavFile::Error::NotWave},
        DamageCase {"NotRiff", "RIFX\x04\0\0\0WAVE", WavFile::Error::NotWave},
        DamageCase {"NotWave", riff::wave({}).replace("WAVE", "AVI "), WavFile::Error::NotWave},
        DamageCase {"RiffSizeBeyondFile", patched(goodIma(), "RIFF", 4, le32(100000)),
                    WavFile::Error::Truncated},
        DamageCase {"DataSizeBeyondFile", patched(goodIma(), "data", 4, le32(0x7FFFFFF0)),
                    WavFile::Error::Truncated},
        DamageCase {"CutInHalf", goodMs().left(goodMs().size() / 2), WavFile::Error::Truncated},
        DamageCase {"CutInsideHeader", goodMs().left(30), WavFile::Error::Truncated},
        DamageCase {"NoFormat", riff::wave(chunk("data", "abcd")), WavFile::Error::MissingFormat},
        DamageCase {"NoData", riff::wave(fmtChunk({})), WavFile::Error::MissingData},
        DamageCase {"EmptyData", riff::wave(fmtChunk({}) + chunk("data", {})),
                    WavFile::Error::MissingData},
        DamageCase {"ShortFormat", riff::wave(chunk("fmt ", "0123456789") + chunk("data", "ab")),
                    WavFile::Error::BadFormat},
        DamageCase {"NoChannels", patched(goodIma(), "fmt ", 10, le16(0)),
                    WavFile::Error::BadFormat},
        DamageCase {"NineChannels", patched(goodIma(), "fmt ", 10, le16(9)),
                    WavFile::Error::BadFormat},
        DamageCase {"NoSampleRate", patched(goodIma(), "fmt ", 12, le32(0)),
                    WavFile::Error::BadFormat},
        DamageCase {"ZeroBlockAlign", patched(goodIma(), "fmt ", 20, le16(0)),
                    WavFile::Error::BadFormat},
        DamageCase {"ImaBlockSizeTooLarge", patched(goodIma(), "fmt ", 26, le16(9999)),
                    WavFile::Error::BadFormat},
        DamageCase {"ImaStepIndexOutOfRange", patched(goodIma(), "data", 10, QByteArray(1, 'Z')),
                    WavFile::Error::CorruptData},
        DamageCase {"MsPredictorOutOfRange", patched(goodMs(), "data", 8, QByteArray(1, 7)),
                    WavFile::Error::CorruptData},
        DamageCase {"MsCoefficientTableTooLong", patched(goodMs(), "fmt ", 28, le16(200)),
                    WavFile::Error::BadFormat},
        DamageCase {"MsNoCoefficients", patched(goodMs(), "fmt ", 28, le16(0)),
                    WavFile::Error::BadFormat},
        DamageCase {"Mp3", patched(goodIma(), "fmt ", 8, le16(0x55)), WavFile::Error::Unsupported},
        DamageCase {
            "Pcm12Bit",
            riff::wave(fmtChunk({WavFile::Pcm, 1, 8000, 2, 12, {}, false}) + chunk("data", "abcd")),
            WavFile::Error::Unsupported}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WavFileTest, MissingFileCannotBeRead)
{
    QTemporaryDir dir;
    WavFile wav;
    EXPECT_FALSE(wav.load(dir.filePath(QStringLiteral("nothing.wav"))));
    EXPECT_EQ(wav.error(), WavFile::Error::CannotRead);
}

// Alters valid files at random and requires either a refusal with an error or a decode holding
// whole frames.
TEST(WavFileTest, RandomDamageNeverCrashes)
{
    const QByteArray sources[] = {
        goodIma(),
        encodeIma(interleave(sine(600, 8000, 300, 9000), sine(600, 8000, 500, 9000)), 2, 8000, 512)
            .file,
        goodMs(), WavFile::pcmWav(sine(300, 8000, 300, 9000), 1, 8000)};
    // Fixed seed keeps the damage the same on every run.
    QRandomGenerator random(20010601);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Cycles through the four source files.
        QByteArray bytes = sources[round % 4];
        const int edits = 1 + int(random.bounded(6));
        for (int e = 0; e < edits; ++e) {
            // Header bytes are hit far more often than sound data.
            const qsizetype limit = random.bounded(4) == 0 ? bytes.size() : 80;
            // The minimum keeps the position inside files shorter than 80 bytes.
            const qsizetype at = random.bounded(std::min<qsizetype>(limit, bytes.size()));
            bytes[at] = char(random.bounded(256));
        }
        // One round in five also cuts the file to a random shorter length.
        if (random.bounded(5) == 0)
            bytes.truncate(random.bounded(bytes.size()));
        WavFile wav;
        if (wav.read(bytes)) {
            ++accepted;
            // An accepted file must hold a whole number of frames.
            EXPECT_EQ(wav.samples().size() % wav.channels(), 0);
        } else {
            EXPECT_NE(wav.error(), WavFile::Error::None);
        }
    }
    // At least one altered file must still be accepted, so the whole-frame check above really
    // runs.
    EXPECT_GT(accepted, 0);
}
