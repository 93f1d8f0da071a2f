/*
 * Writes little-endian integers and RIFF chunks into byte arrays; wave wraps the given chunks in a
 * RIFF chunk whose body begins with the WAVE form type.
 */
#include "support/riff_writer.h"

#include <QtEndian>

namespace riff {

void put16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

QByteArray le16(quint16 value)
{
    QByteArray bytes;
    put16(bytes, value);
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes;
    put32(bytes, value);
    return bytes;
}

QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray bytes(id, 4);
    // The size counts the body only, without the id, the size field or the pad byte: a 3-byte body
    // gives a size of 3 and 12 bytes in all.
    put32(bytes, quint32(body.size()));
    bytes += body;
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

QByteArray wave(const QByteArray &chunks)
{
    // The RIFF size covers the "WAVE" tag and all the chunks after it.
    return chunk("RIFF", QByteArray("WAVE") + chunks);
}

} // namespace riff
