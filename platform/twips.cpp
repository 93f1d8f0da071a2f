/*
 * Converts twip rectangles to pixel rectangles and places widgets with them.
 */
#include "platform/twips.h"

namespace vxp {

QRect pixelsOfTwips(const QRect &twips)
{
    const auto px = [](int value) { return qRound(value / double(TwipsPerPixel)); };
    // Each edge rounds on its own: left 15 and width 30 twips give pixels 1 to 2.
    return QRect(
        QPoint(px(twips.left()), px(twips.top())),
        QPoint(px(twips.left() + twips.width()) - 1, px(twips.top() + twips.height()) - 1));
}

void placeTwips(QWidget *control, const QRect &twips)
{
    control->setGeometry(pixelsOfTwips(twips));
}

} // namespace vxp
