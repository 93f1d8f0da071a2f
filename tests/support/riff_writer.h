#pragma once

#include <QByteArray>
#include <QtGlobal>

// Building RIFF files (WAV sounds, AVI movies) byte by byte, little-endian.
namespace riff {

void put16(QByteArray &bytes, quint16 value);
void put32(QByteArray &bytes, quint32 value);
QByteArray le16(quint16 value);
QByteArray le32(quint32 value);

// A chunk: its four-letter id, the body's size, the body and a pad byte to an even size.
QByteArray chunk(const char *id, const QByteArray &body);

// A whole WAV file around its chunks ("fmt ", "data", ...).
QByteArray wave(const QByteArray &chunks);

} // namespace riff
