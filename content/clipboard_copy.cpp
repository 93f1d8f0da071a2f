#include "content/clipboard_copy.h"

#include "content/app.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace {

// The control that holds the input focus in the active window; null when no window of
// the program is active.
QWidget *activeControl()
{
    QWidget *window = QApplication::activeWindow();
    return window ? window->focusWidget() : nullptr;
}

// Puts the content of a control on the (emptied) clipboard by its kind: the selected text
// of a text box, the selected entry of a list box, the picture of a picture box. Any
// other kind puts nothing there.
void copyControlContent(QWidget *control)
{
    if (!control)
        return;
    if (auto *textBox = qobject_cast<QLineEdit *>(control)) {
        vxp::setClipboardText(textBox->selectedText());
    } else if (auto *listBox = qobject_cast<QListWidget *>(control)) {
        const QListWidgetItem *entry = listBox->currentItem();
        vxp::setClipboardText(entry && entry->isSelected() ? entry->text() : QString());
    } else if (auto *pictureBox = qobject_cast<vxp::PictureBox *>(control)) {
        vxp::setClipboardImage(pictureBox->Picture());
    }
}

} // namespace

void CopyImageToClipboard()
{
    SharedState &s = S();
    bool isNumber = false;
    if (s.MouseButton.trimmed().toDouble(&isNumber) != 2 || !isNumber)
        return;
    // The question box becomes the active window while it is open, so the control is
    // taken before it is asked; nothing else can run while the box is open.
    QPointer<QWidget> control = activeControl();
    const QString question
        = QStringLiteral("Would you like to copy this image to the Windows Clipboard?");
    s.MsgAnswer = vxp::msgBox(question, vxp::vbYesNo | vxp::vbQuestion, AppTitle);
    if (s.MsgAnswer != vxp::vbYes)
        return;
    vxp::clearClipboard();
    copyControlContent(control.data());
}
