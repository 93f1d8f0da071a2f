#include "platform/window_on_top.h"

#include <QWidget>
#include <QWindow>

namespace vxp {

void SetWindowTopMost(QWidget *frm, bool onTop)
{
    if (!frm)
        return;
    QWidget *window = frm->window();
    QWindow *handle = window->windowHandle();
    if (!handle) {
        // No native window yet: the flag is taken up when the window is created.
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    // QWidget::setWindowFlag would hide and recreate a shown window. Tell the native window
    // directly and only record the new flags on the widget.
    Qt::WindowFlags flags = handle->flags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    handle->setFlags(flags);
    Qt::WindowFlags widgetFlags = window->windowFlags();
    widgetFlags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->overrideWindowFlags(widgetFlags);
}

} // namespace vxp
