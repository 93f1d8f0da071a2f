/*
 * Thin wrappers over Qt's clipboard. While no QGuiApplication exists they do nothing, or return an
 * empty text or a null image.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vxp {

namespace {

QClipboard *clipboard()
{
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

void clearClipboard()
{
    if (QClipboard *board = clipboard())
        board->clear();
}

void setClipboardText(const QString &text)
{
    if (QClipboard *board = clipboard())
        board->setText(text);
}

void setClipboardImage(const QImage &image)
{
    QClipboard *board = clipboard();
    if (!board)
        return;
    // A null image empties the clipboard instead of being set.
    if (image.isNull())
        board->clear();
    else
        board->setImage(image);
}

QString clipboardText()
{
    QClipboard *board = clipboard();
    return board ? board->text() : QString();
}

QImage clipboardImage()
{
    QClipboard *board = clipboard();
    if (!board)
        return QImage();
    const QMimeData *data = board->mimeData();
    // The MIME data is checked first, so a clipboard holding only text gives a null image.
    return data && data->hasImage() ? board->image() : QImage();
}

} // namespace vxp
