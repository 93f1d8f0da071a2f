#pragma once

#include <QImage>
#include <QString>

// The system clipboard for text and pictures. Each Set call replaces everything the
// clipboard held, so it then holds exactly the one text or picture.
namespace vxp {

void clearClipboard();
void setClipboardText(const QString &text);
void setClipboardImage(const QImage &image);

// What the clipboard holds: an empty text or a null image when it holds no such data.
QString clipboardText();
QImage clipboardImage();

} // namespace vxp
