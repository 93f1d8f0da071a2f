// libFuzzer target for the RTF reader alone: any input is read into a document that is
// never laid out, so that many inputs a second are tried.

#include "fuzz/fuzz_application.h"
#include "platform/rtf/rtf_reader.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vxfuzz::startApplication("rtf_reader_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    if (vxp::rtf::readRtf(bytes, &doc))
        (void)doc.characterCount();
    return 0;
}
