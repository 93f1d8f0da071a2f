// libFuzzer target for the RTF reader and Qt's layout of what it reads: any input is read
// and the document laid out. Slow (the layout dominates), so it is run for depth; the
// reader-only target covers breadth.

#include "fuzz/fuzz_application.h"
#include "platform/rtf/rtf_reader.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vxfuzz::startApplication("rtf_layout_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    QString error;
    if (!vxp::rtf::readRtf(bytes, &doc, &error))
        return 0;
    doc.setTextWidth(600);
    (void)doc.size();
    (void)doc.toPlainText();
    return 0;
}
