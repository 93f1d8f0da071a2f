#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace demo {

// A saturated body colour picked from a fixed palette.
QColor bodyColour(int seed);
// A bold sans-serif font of the given pixel size.
QFont boldFont(int pixelSize, bool italic = false);

// A side view of a sporting coupe filling box (about 2.4 : 1), facing right.
void drawCar(QPainter &painter, const QRectF &box, const QColor &body);
// Sky, horizon and road behind a car.
void drawScenery(QPainter &painter, const QRectF &area, int seed);
// Text with a dark outline shadow, readable on any background.
void drawShadowedText(QPainter &painter, const QRectF &box, int flags, const QString &text,
                      const QColor &colour = Qt::white);

} // namespace demo
