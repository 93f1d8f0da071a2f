#include "riff.h"

#include <QtEndian>

namespace demo {

namespace {

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void set32(QByteArray &out, qsizetype at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

// Appends a chunk with its id and size, padded to an even length.
void putChunk(QByteArray &out, const char *id, const QByteArray &data)
{
    out.append(id, 4);
    put32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append('\0');
}

QByteArray riff(const char *form, const QByteArray &body)
{
    QByteArray out("RIFF");
    put32(out, quint32(body.size() + 4));
    out.append(form, 4);
    out.append(body);
    return out;
}

QByteArray list(const char *type, const QByteArray &body)
{
    QByteArray out("LIST");
    put32(out, quint32(body.size() + 4));
    out.append(type, 4);
    out.append(body);
    return out;
}

const int StepTable[89]
    = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
       25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
       88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
       307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
       1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
       3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
       12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int IndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState
{
    int predictor = 0;
    int index = 0;

    quint8 encode(int sample)
    {
        int step = StepTable[index];
        int diff = sample - predictor;
        quint8 nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        int delta = step >> 3;
        if (diff >= step) {
            nibble |= 4;
            diff -= step;
            delta += step;
        }
        step >>= 1;
        if (diff >= step) {
            nibble |= 2;
            diff -= step;
            delta += step;
        }
        step >>= 1;
        if (diff >= step) {
            nibble |= 1;
            delta += step;
        }
        predictor += (nibble & 8) ? -delta : delta;
        predictor = qBound(-32768, predictor, 32767);
        index = qBound(0, index + IndexTable[nibble & 7], 88);
        return nibble;
    }
};

} // namespace

QByteArray pcmWave(const QVector<qint16> &samples, int rate)
{
    QByteArray format;
    put16(format, 1); // PCM
    put16(format, 1); // mono
    put32(format, quint32(rate));
    put32(format, quint32(rate * 2));
    put16(format, 2);
    put16(format, 16);
    QByteArray data;
    data.reserve(samples.size() * 2);
    for (qint16 s : samples)
        put16(data, quint16(s));
    QByteArray body;
    putChunk(body, "fmt ", format);
    putChunk(body, "data", data);
    return riff("WAVE", body);
}

QByteArray imaAdpcmWave(const QVector<qint16> &input, int rate)
{
    QVector<qint16> samples = input;
    const qsizetype blocks = (samples.size() + ImaSamplesPerBlock - 1) / ImaSamplesPerBlock;
    samples.resize(qMax<qsizetype>(1, blocks) * ImaSamplesPerBlock, 0);

    QByteArray data;
    ImaState state;
    for (qsizetype start = 0; start < samples.size(); start += ImaSamplesPerBlock) {
        // Block header: the first sample as it stands and the step index.
        state.predictor = samples[start];
        put16(data, quint16(samples[start]));
        data.append(char(state.index));
        data.append('\0');
        for (int i = 1; i < ImaSamplesPerBlock; i += 2) {
            const quint8 low = state.encode(samples[start + i]);
            const quint8 high = state.encode(samples[start + i + 1]);
            data.append(char(low | (high << 4)));
        }
    }

    QByteArray format;
    put16(format, 0x11); // IMA ADPCM
    put16(format, 1);
    put32(format, quint32(rate));
    put32(format, quint32(qint64(rate) * ImaBlockAlign / ImaSamplesPerBlock));
    put16(format, ImaBlockAlign);
    put16(format, 4);
    put16(format, 2); // extra bytes
    put16(format, ImaSamplesPerBlock);
    QByteArray fact;
    put32(fact, quint32(samples.size()));
    QByteArray body;
    putChunk(body, "fmt ", format);
    putChunk(body, "fact", fact);
    putChunk(body, "data", data);
    return riff("WAVE", body);
}

QByteArray mjpegAvi(const QList<QByteArray> &frames, int width, int height, int fps)
{
    quint32 largest = 0;
    for (const QByteArray &f : frames)
        largest = qMax(largest, quint32(f.size()));
    const quint32 buffer = (largest + 8 + 1023) & ~1023u;

    QByteArray avih;
    put32(avih, quint32(1000000 / fps)); // microseconds per frame
    put32(avih, largest * quint32(fps)); // max bytes per second
    put32(avih, 0); // padding granularity
    put32(avih, 0x10); // AVIF_HASINDEX
    put32(avih, quint32(frames.size()));
    put32(avih, 0); // initial frames
    put32(avih, 1); // streams
    put32(avih, buffer);
    put32(avih, quint32(width));
    put32(avih, quint32(height));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh;
    strh.append("vids", 4);
    strh.append("MJPG", 4);
    put32(strh, 0); // flags
    put16(strh, 0); // priority
    put16(strh, 0); // language
    put32(strh, 0); // initial frames
    put32(strh, 1); // scale
    put32(strh, quint32(fps));
    put32(strh, 0); // start
    put32(strh, quint32(frames.size()));
    put32(strh, buffer);
    put32(strh, 0xffffffffu); // quality: default
    put32(strh, 0); // sample size: varies
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, quint16(width));
    put16(strh, quint16(height));

    QByteArray strf; // BITMAPINFOHEADER
    put32(strf, 40);
    put32(strf, quint32(width));
    put32(strf, quint32(height));
    put16(strf, 1);
    put16(strf, 24);
    strf.append("MJPG", 4);
    put32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    QByteArray strl;
    putChunk(strl, "strh", strh);
    putChunk(strl, "strf", strf);
    QByteArray hdrl;
    putChunk(hdrl, "avih", avih);
    hdrl.append(list("strl", strl));

    // Index offsets count from the 'movi' type code.
    QByteArray movi;
    QByteArray index;
    for (const QByteArray &f : frames) {
        index.append("00dc", 4);
        put32(index, 0x10); // AVIIF_KEYFRAME
        put32(index, quint32(movi.size() + 4));
        put32(index, quint32(f.size()));
        putChunk(movi, "00dc", f);
    }

    QByteArray body = list("hdrl", hdrl);
    body.append(list("movi", movi));
    putChunk(body, "idx1", index);
    QByteArray out = riff("AVI ", body);
    set32(out, 4, quint32(out.size() - 8));
    return out;
}

} // namespace demo
