/*
 * Paints the pieces the demo pictures are built from: a palette colour, a bold font, a
 * sky-hills-road backdrop, a side view of a car laid out in fractions of its box, and text with a
 * dark outline. Every result depends only on the arguments and seed, with no random source, so the
 * same call draws the same pixels. drawCar and drawShadowedText save and restore the painter.
 * drawScenery leaves the painter with no pen and a lane-marking brush, so callers draw it first
 * and set their own pen and brush afterwards.
 */
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <iterator>

namespace demo {

QColor bodyColour(int seed)
{
    static const QColor palette[] = {
        QColor(178, 24, 32),  QColor(24, 64, 150), QColor(232, 180, 20),  QColor(20, 110, 60),
        QColor(230, 100, 20), QColor(90, 30, 110), QColor(40, 40, 44),    QColor(200, 200, 205),
        QColor(20, 140, 160), QColor(140, 20, 40), QColor(250, 250, 245), QColor(120, 90, 40),
    };
    const int n = int(std::size(palette));
    // The double modulo keeps negative seeds in range: with 12 colours, seed -1 gives ((-1 % 12) +
    // 12) % 12 = 11, and seed 13 gives 1.
    return palette[((seed % n) + n) % n];
}

QFont boldFont(int pixelSize, bool italic)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Qt does not accept pixel sizes below 1, so zero or negative sizes are clamped to 1.
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

void drawScenery(QPainter &painter, const QRectF &area, int seed)
{
    // The horizon lies 58% of the way down; the sky fills above it and the road below it.
    const qreal horizon = area.top() + area.height() * 0.58;
    QLinearGradient sky(area.topLeft(), QPointF(area.left(), horizon));
    // For seed 3 the hue is 141, and the lower sky is 30 degrees further round the hue circle, at
    // 171.
    const int hue = (seed * 47) % 360;
    sky.setColorAt(0, QColor::fromHsv(hue, 140, 150));
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 60, 245));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), horizon - area.top()), sky);

    // distant hills
    QPainterPath hills;
    hills.moveTo(area.left(), horizon);
    // A non-negative seed gives 4 to 6 bumps. Each bump is a quadratic curve ending on the horizon
    // at x, with its control point half a bump-width back. The control point is raised 6% to 21%
    // of the area height, since (seed + i * 7) % 4 is 0 to 3.
    const int bumps = 4 + seed % 3;
    for (int i = 0; i <= bumps; ++i) {
        const qreal x = area.left() + area.width() * i / bumps;
        const qreal h = area.height() * (0.06 + 0.05 * ((seed + i * 7) % 4));
        hills.quadTo(x - area.width() / bumps / 2, horizon - h, x, horizon);
    }
    // Closing the path draws a line back along the horizon, so the bumps are filled down to the
    // horizon line.
    hills.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 120) % 360, 90, 120));
    painter.drawPath(hills);

    QLinearGradient road(QPointF(area.left(), horizon), area.bottomLeft());
    road.setColorAt(0, QColor(95, 95, 100));
    road.setColorAt(1, QColor(45, 45, 50));
    painter.fillRect(QRectF(area.left(), horizon, area.width(), area.bottom() - horizon), road);
    painter.setBrush(QColor(230, 210, 120));
    // Lane dashes sit 72% of the way down the road. They start 10 px in and are spaced an eighth
    // of the width apart; each is a sixteenth wide and at least 2 px thick.
    const qreal laneY = horizon + (area.bottom() - horizon) * 0.72;
    for (qreal x = area.left() + 10; x < area.right(); x += area.width() / 8) {
        painter.drawRect(QRectF(x, laneY, area.width() / 16, qMax<qreal>(2, area.height() / 90)));
    }
}

void drawCar(QPainter &painter, const QRectF &box, const QColor &body)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    const qreal h = box.height();
    // at() turns fractions of the box into points: at(0, 0) is the top left corner and at(0.5, 1)
    // is the bottom centre, so the car scales with any box.
    auto at = [&](qreal fx, qreal fy) { return QPointF(box.left() + fx * w, box.top() + fy * h); };

    // shadow
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    // A translucent ellipse across the bottom 14% of the box, drawn first so the body covers its
    // upper part.
    painter.drawEllipse(QRectF(at(0.04, 0.86), at(0.98, 1.0)));

    // body: long hood, short deck
    QPainterPath shell;
    shell.moveTo(at(0.02, 0.62));
    shell.cubicTo(at(0.02, 0.46), at(0.06, 0.42), at(0.16, 0.41));
    shell.lineTo(at(0.33, 0.38));
    shell.cubicTo(at(0.40, 0.14), at(0.48, 0.10), at(0.60, 0.12));
    shell.cubicTo(at(0.66, 0.13), at(0.70, 0.30), at(0.74, 0.38));
    shell.lineTo(at(0.95, 0.44));
    shell.cubicTo(at(1.0, 0.46), at(1.0, 0.56), at(0.99, 0.66));
    shell.lineTo(at(0.98, 0.80));
    shell.lineTo(at(0.03, 0.80));
    shell.closeSubpath();
    QLinearGradient paint(box.topLeft(), box.bottomLeft());
    paint.setColorAt(0, body.lighter(150));
    paint.setColorAt(0.45, body);
    paint.setColorAt(1, body.darker(170));
    painter.setBrush(paint);
    // The outline width grows with the box, a pixel per 300 px of width, but is never thinner than
    // 1 px.
    painter.setPen(QPen(body.darker(220), qMax<qreal>(1, w / 300)));
    painter.drawPath(shell);

    // windows
    QPainterPath glass;
    glass.moveTo(at(0.37, 0.37));
    glass.cubicTo(at(0.42, 0.19), at(0.48, 0.16), at(0.58, 0.17));
    glass.cubicTo(at(0.62, 0.18), at(0.65, 0.28), at(0.68, 0.37));
    glass.closeSubpath();
    QLinearGradient tint(at(0.4, 0.17), at(0.4, 0.37));
    tint.setColorAt(0, QColor(200, 225, 240));
    tint.setColorAt(1, QColor(60, 80, 100));
    painter.setBrush(tint);
    painter.setPen(QPen(QColor(40, 40, 40), qMax<qreal>(1, w / 400)));
    painter.drawPath(glass);
    // The vertical line at 0.52 splits the glass into two side windows.
    painter.drawLine(at(0.52, 0.17), at(0.52, 0.37));

    // stripe, bumpers, lamps
    painter.setPen(Qt::NoPen);
    // The stripe contrasts with the paint: light bodies, such as the palette's near-white (250,
    // 250, 245), get dark blue, and all others get white.
    painter.setBrush(body.lightness() > 160 ? QColor(30, 30, 120) : QColor(245, 245, 245));
    painter.drawRect(QRectF(at(0.05, 0.50), at(0.96, 0.535)));
    painter.setBrush(QColor(215, 215, 220));
    painter.drawRoundedRect(QRectF(at(0.0, 0.70), at(0.07, 0.78)), w / 200, w / 200);
    painter.drawRoundedRect(QRectF(at(0.94, 0.70), at(1.0, 0.78)), w / 200, w / 200);
    painter.setBrush(QColor(255, 250, 200));
    // The pale lamp sits at the right end and the red one at the left, which matches a car facing
    // right.
    painter.drawEllipse(QRectF(at(0.955, 0.50), at(0.99, 0.58)));
    painter.setBrush(QColor(200, 20, 20));
    painter.drawRect(QRectF(at(0.02, 0.50), at(0.045, 0.58)));

    // wheels
    for (qreal fx : {0.22, 0.80}) {
        const QPointF centre = at(fx, 0.78);
        // The radius is 19% of the box height around centres at 78%, so the tyres reach 97% of the
        // height and rest on the shadow.
        const qreal r = h * 0.19;
        painter.setBrush(QColor(20, 20, 20));
        painter.drawEllipse(centre, r, r);
        QRadialGradient hub(centre, r * 0.6);
        hub.setColorAt(0, QColor(240, 240, 240));
        hub.setColorAt(1, QColor(120, 120, 130));
        painter.setBrush(hub);
        painter.drawEllipse(centre, r * 0.58, r * 0.58);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawEllipse(centre, r * 0.15, r * 0.15);
    }
    painter.restore();
}

void drawShadowedText(QPainter &painter, const QRectF &box, int flags, const QString &text,
                      const QColor &colour)
{
    painter.save();
    // The outline offset scales with the font: a 24 px font gives 1 and a 48 px font gives 2. A
    // font sized in points reports a pixel size of -1, so d falls back to 1.
    const qreal d = qMax<qreal>(1.0, painter.font().pixelSize() / 24.0);
    painter.setPen(QColor(0, 0, 0, 200));
    // Four dark copies at small offsets are drawn before the text itself, so the outline lies
    // behind the lettering on any background.
    for (const QPointF &offset :
         {QPointF(d, d), QPointF(-d, d), QPointF(d, -d), QPointF(2 * d, 2 * d)})
        painter.drawText(box.translated(offset), flags, text);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

} // namespace demo
