/*
 * Builds RIFF containers byte by byte: mono 16-bit PCM WAV, mono IMA ADPCM WAV and MJPEG AVI
 * files, each returned whole as a QByteArray. Small helpers append little-endian integers and wrap
 * payloads as chunks, LIST groups or a RIFF form. Each public encoder fills its innermost chunks
 * first and nests them outward, so every size field is already known when it is written.
 */
#include "riff.h"

#include "platform/ima_adpcm.h"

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

// Overwrites four bytes already in out, so at + 4 must not exceed out.size().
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
    // The size field holds the unpadded length, and the pad byte keeps the next chunk on an even
    // offset; a 5-byte payload takes 14 bytes in all.
    if (data.size() % 2)
        out.append('\0');
}

QByteArray riff(const char *form, const QByteArray &body)
{
    QByteArray out("RIFF");
    // The size counts the 4-byte form type plus the body, but not the 8 bytes of "RIFF" and the
    // size field itself.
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

} // namespace

QByteArray pcmWave(const QVector<qint16> &samples, int rate)
{
    QByteArray format;
    put16(format, 1); // PCM
    put16(format, 1); // mono
    put32(format, quint32(rate));
    // Byte rate and block align follow from one 2-byte sample per frame, so 22050 Hz gives 44100
    // bytes per second.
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
    // Rounds the sample count up to whole blocks, and an empty input still yields one block of
    // silence; 2000 samples make 2 blocks, padded to 2034.
    const qsizetype blocks = (samples.size() + ImaSamplesPerBlock - 1) / ImaSamplesPerBlock;
    samples.resize(qMax<qsizetype>(1, blocks) * ImaSamplesPerBlock, 0);

    QByteArray data;
    // The encoder state carries over from block to block: each header resets only predicted, while
    // the step index runs on.
    vxp::ima::Encoder state;
    for (qsizetype start = 0; start < samples.size(); start += ImaSamplesPerBlock) {
        // Block header: the first sample as it stands and the step index.
        state.predicted = samples[start];
        put16(data, quint16(samples[start]));
        data.append(char(state.index));
        data.append('\0');
        // The remaining 1016 samples pack two per byte, low nibble first, giving 508 bytes; with
        // the 4-byte header each block is exactly ImaBlockAlign bytes.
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
    // The average byte rate counts whole blocks per second: at 22050 Hz, 22050 * 512 / 1017
    // truncates to 11100. The product is taken in 64 bits.
    put32(format, quint32(qint64(rate) * ImaBlockAlign / ImaSamplesPerBlock));
    put16(format, ImaBlockAlign);
    put16(format, 4);
    put16(format, 2); // extra bytes
    put16(format, ImaSamplesPerBlock);
    QByteArray fact;
    // The sample count includes the silence added to fill the last block.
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
    // The suggested buffer is the largest frame plus its 8-byte chunk header, rounded up to a
    // multiple of 1024; a largest frame of 30000 bytes gives 30720.
    const quint32 buffer = (largest + 8 + 1023) & ~1023u;

    QByteArray avih;
    // fps must be above zero; 25 fps gives 40000 microseconds.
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
    // The last four 16-bit values form the frame rectangle: left, top, right, bottom.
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
        // movi here lacks the 4-byte 'movi' type, so the + 4 makes each offset count from it, and
        // the first frame's offset is 4. The offset is taken before putChunk appends the frame, so
        // it points at that frame's '00dc' header.
        put32(index, quint32(movi.size() + 4));
        put32(index, quint32(f.size()));
        putChunk(movi, "00dc", f);
    }

    QByteArray body = list("hdrl", hdrl);
    body.append(list("movi", movi));
    putChunk(body, "idx1", index);
    QByteArray out = riff("AVI ", body);
    // Sets the RIFF size to the file length less the 8 bytes of "RIFF" and the size field.
    set32(out, 4, quint32(out.size() - 8));
    return out;
}

} // namespace demo
