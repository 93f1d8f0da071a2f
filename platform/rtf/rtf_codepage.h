#pragma once

#include <QByteArray>
#include <QString>

// Byte-to-Unicode conversion for the code pages and symbol fonts found in RTF documents.
namespace vxp::rtf {

// The Windows code page a font's \fcharset value stands for; 0 when the charset carries no
// code page of its own (ANSI and DEFAULT charsets, which follow the document's code page),
// -1 for the symbol charset.
int codePageForCharset(int charset);

// Whether a code page uses lead bytes followed by trail bytes (932, 936, 949, 950, 1361).
bool isDoubleByteCodePage(int codePage);

// Decodes bytes in the given Windows code page. Undecodable bytes become U+FFFD; an unknown
// code page is read as code page 1252.
QString decodeCodePage(const QByteArray &bytes, int codePage);

enum class SymbolFont { None, Symbol, Wingdings, Other };

// Recognises the symbol fonts by name ("Symbol", "Wingdings", ...).
SymbolFont symbolFontFromName(const QString &family);

// The Unicode character for a byte shown in a symbol font.
char32_t symbolFontChar(SymbolFont font, uchar byte);

} // namespace vxp::rtf
