/*
 * Paints every picture on the disc with QPainter: year photos, specialty-item photos, clip art,
 * script logos, emblems, advertisements and booklet banners. Each one is written through
 * OutputTree, as JPEG unless a format is given. The local functions only build and return images
 * from the shared drawing helpers, using seeds derived from the year, the item code or the photo
 * number so that pictures vary. The public write functions walk modelYears and specialtyItems and
 * fix every file name and folder.
 */
#include "photos.h"

#include "catalog.h"
#include "drawing.h"
#include "output.h"
#include "prose.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

namespace demo {

namespace {

QImage canvas(const QSize &size, const QColor &fill = Qt::white)
{
    // The format has no alpha channel, and the fill is needed because a new QImage's pixels are
    // not initialised.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The photo number, large, in a disc at the bottom right.
void drawPhotoNumber(QPainter &p, const QRectF &area, int number, int count)
{
    // The radius is 11% of the shorter side, and the centre is set 1.3 radii in from the right and
    // bottom edges. On an 800 by 600 area, r is 66 and the centre is about 86 pixels from each of
    // those edges.
    const qreal r = qMin(area.width(), area.height()) * 0.11;
    const QPointF centre(area.right() - r * 1.3, area.bottom() - r * 1.3);
    p.setPen(QPen(Qt::white, qMax<qreal>(2, r / 12)));
    p.setBrush(QColor(160, 20, 20, 220));
    p.drawEllipse(centre, r, r);
    p.setFont(boldFont(int(r * 1.1)));
    p.setPen(Qt::white);
    p.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
               QString::number(number));
    p.setFont(boldFont(int(r * 0.32)));
    // The caption line ends 2.8 radii from the right edge, while the disc's left edge is at 2.3
    // radii. That leaves half a radius between the text and the disc.
    const QRectF line(area.left(), area.bottom() - r * 0.6, area.width() - 2.8 * r, r * 0.5);
    const QString text = QStringLiteral("Photo %1 of %2").arg(number).arg(count);
    drawShadowedText(p, line, Qt::AlignRight | Qt::AlignVCenter, text);
}

QImage yearPhoto(const ModelYear &y, int number)
{
    QImage image = canvas(QSize(PhotoWidth, PhotoHeight));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = image.rect();
    // For example, 1967 photo 3 gives seed 13772, so each photo of a year gets different scenery.
    const int seed = y.year * 7 + number;
    drawScenery(p, area, seed);
    // The car changes its size and place from photo to photo, as a photographer's would.
    const qreal scale = 0.55 + 0.08 * (number % 4);
    // The scale cycles through 0.55, 0.63, 0.71 and 0.79 with number % 4, and the horizontal
    // offset is 0.2, 0.4 or 0.6 of the free width with number % 3. For photo 5, that gives scale
    // 0.63 and offset 0.6. The car's bottom edge always sits at 80% of the height.
    const qreal w = area.width() * scale;
    const qreal h = w / 2.4;
    const qreal x = (area.width() - w) * (0.2 + 0.2 * (number % 3));
    // The colour seed includes the photo number, so the car's colour changes from photo to photo
    // within a year.
    drawCar(p, QRectF(x, area.height() * 0.80 - h, w, h), bodyColour(y.year + number));
    p.setFont(boldFont(92));
    drawShadowedText(p, QRectF(18, 6, area.width(), 110), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(y.year));
    p.setFont(boldFont(22, true));
    // This line starts at y 106, just below the 110-pixel band that holds the year.
    drawShadowedText(p, QRectF(22, 106, area.width(), 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Vexora  %1").arg(factsFor(y.year).bodyStyles));
    drawPhotoNumber(p, area, number, y.photoCount);
    return image;
}

void drawStampFrame(QPainter &p, const QRectF &area)
{
    // Cream is filled first, then dark dots every 20 pixels along all four edges. A dot reaches
    // the far corner only when the side length is a multiple of 20.
    p.fillRect(area, QColor(245, 240, 225));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 95));
    const qreal step = 20;
    for (qreal x = area.left(); x <= area.right(); x += step) {
        p.drawEllipse(QPointF(x, area.top()), 6, 6);
        p.drawEllipse(QPointF(x, area.bottom()), 6, 6);
    }
    for (qreal y = area.top(); y <= area.bottom(); y += step) {
        p.drawEllipse(QPointF(area.left(), y), 6, 6);
        p.drawEllipse(QPointF(area.right(), y), 6, 6);
    }
}

QImage itemPhoto(const SpecialtyItem &item, int number)
{
    QImage image = canvas(item.photoSize, QColor(30, 30, 34));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF area = image.rect();
    // The seed is taken from the code's first two characters, so every item code needs at least
    // two.
    const int seed = item.code.at(0).unicode() * 13 + item.code.at(1).unicode() + number * 5;
    const QColor colour = bodyColour(seed);

    // Three frames are chosen by code or group, and each one shrinks the area for the picture. Any
    // other item paints its scene over the whole dark canvas.
    if (item.code == QLatin1String("ZZ")) {
        drawStampFrame(p, area);
        area.adjust(30, 30, -30, -30);
    } else if (item.code == QLatin1String("TP") || item.code == QLatin1String("VC")) {
        // plates and cookies are round
        const qreal d = qMin(area.width(), area.height()) - 20;
        const QRectF disc(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
        const bool cookie = item.code == QLatin1String("VC");
        p.setBrush(cookie ? QColor(205, 160, 95) : QColor(240, 236, 225));
        p.setPen(QPen(QColor(180, 150, 60), 8));
        p.drawEllipse(disc);
        // The picture square is inset 18% of the diameter on each side, leaving a side of 0.64d.
        // Its half-diagonal is about 0.45d, so its corners stay inside the round disc of radius
        // 0.5d.
        area = disc.adjusted(d * 0.18, d * 0.18, -d * 0.18, -d * 0.18);
    } else if (item.group == ItemGroup::ArtPrint) {
        p.fillRect(area, QColor(235, 228, 210)); // the mat around the print
        area.adjust(28, 28, -28, -28);
    }
    // The clip applies only to the scene and the car. The caption and the photo number are drawn
    // after restore, so they are not clipped to the area.
    p.save();
    p.setClipRect(area);
    drawScenery(p, area, seed);
    const qreal w = area.width() * 0.8;
    const qreal h = w / 2.4;
    drawCar(p,
            QRectF(area.left() + area.width() * 0.1, area.top() + area.height() * 0.82 - h, w, h),
            colour);
    p.restore();

    // The caption, large and wrapped to the picture's width.
    p.setFont(boldFont(qMax(18, int(area.width() / 14))));
    drawShadowedText(p, area.adjusted(10, 6, -10, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, item.caption);
    drawPhotoNumber(p, area, number, item.photoCount);
    return image;
}

// Clip art: a small cartoon of the year's car on white.
QImage clipArt(int year, const QString &digits)
{
    // The width is 100 to 160 by year % 4, and the height is 64 to 84 by year % 3. For 1967, that
    // gives 160 by 84.
    const int width = 100 + (year % 4) * 20;
    const int height = 64 + (year % 3) * 10;
    QImage image = canvas(QSize(width, height));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCar(p, QRectF(4, height * 0.25, width - 8, (width - 8) / 2.4), bodyColour(year * 3));
    p.setFont(boldFont(height / 4, true));
    p.setPen(QColor(120, 0, 0));
    p.drawText(QRectF(4, 2, width - 8, height / 3.0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("'") + digits);
    return image;
}

// Script logo: chrome lettering on a dark ground.
QImage scriptLogo(const QString &text, int seed)
{
    // The width varies from 190 to 250 with seed % 4, while the height is fixed.
    const int width = 190 + (seed % 4) * 20;
    const int height = 54;
    QImage image = canvas(QSize(width, height), QColor(20, 20, 24));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient chrome(0, 8, 0, height - 8);
    chrome.setColorAt(0, QColor(250, 250, 255));
    chrome.setColorAt(0.5, QColor(150, 155, 165));
    chrome.setColorAt(0.55, QColor(90, 95, 105));
    chrome.setColorAt(1, QColor(230, 230, 240));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(34);
    font.setItalic(true);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The scale factor fits the text's outline inside the image less an 8-pixel and 5-pixel
    // margin, keeping its aspect ratio. The transform then moves the outline's centre to the image
    // centre, because QTransform applies the last call to a point first.
    const qreal s = qMin((width - 16) / bounds.width(), (height - 10) / bounds.height());
    QTransform t;
    t.translate(width / 2.0, height / 2.0);
    t.scale(s, s);
    t.translate(-bounds.center().x(), -bounds.center().y());
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.setBrush(chrome);
    p.drawPath(t.map(path));
    return image;
}

// Emblem: an oval badge with the car's initials and the year digits.
QImage emblem(const QString &top, const QString &bottom, int seed)
{
    const QSize size(90, 60);
    QImage image = canvas(size, QColor(40, 40, 40));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The radial fill runs from a lightened to a darkened version of the seed's body colour, which
    // gives each emblem a highlight near its top left.
    QRadialGradient shine(QPointF(35, 20), 60);
    shine.setColorAt(0, bodyColour(seed).lighter(160));
    shine.setColorAt(1, bodyColour(seed).darker(160));
    p.setBrush(shine);
    p.setPen(QPen(QColor(220, 200, 120), 4));
    p.drawEllipse(QRectF(4, 4, 82, 52));
    p.setPen(Qt::white);
    p.setFont(boldFont(22));
    p.drawText(QRectF(4, 6, 82, 28), Qt::AlignCenter, top);
    p.setFont(boldFont(14));
    p.drawText(QRectF(4, 32, 82, 20), Qt::AlignCenter, bottom);
    return image;
}

QImage advertisement(const ModelYear &y)
{
    // Wide advertisements are 1400 by 1000 with three text columns, and the others are 924 by 1200
    // with two.
    const bool wide = hasWideAdvertisement(y.year);
    const QSize size = wide ? QSize(1400, 1000) : QSize(924, 1200);
    QImage image = canvas(size, QColor(248, 244, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const YearFacts f = factsFor(y.year);
    Storyteller story(f, quint32(y.year) * 59u);
    const QRectF page(40, 40, size.width() - 80, size.height() - 80);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.drawRect(page);

    p.setFont(boldFont(wide ? 70 : 62));
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRectF(page.left() + 30, page.top() + 20, page.width() - 60, 180),
               Qt::AlignCenter | Qt::TextWordWrap, f.slogan);

    const QRectF picture(page.left() + 30, page.top() + 220, page.width() - 60,
                         page.height() * 0.45);
    drawScenery(p, picture, y.year);
    const qreal w = picture.width() * 0.8;
    const qreal h = w / 2.4;
    drawCar(p, QRectF(picture.left() + picture.width() * 0.1, picture.bottom() - h - 20, w, h),
            bodyColour(y.year));

    const qreal textTop = picture.bottom() + 30;
    const qreal columns = wide ? 3 : 2;
    // For a wide page, (1320 − 60 − 2×30) / 3 gives columns 400 wide. For a narrow page, (844 − 60
    // − 30) / 2 gives 377.
    const qreal columnWidth = (page.width() - 60 - (columns - 1) * 30) / columns;
    QFont body(QStringLiteral("DejaVu Serif"));
    body.setPixelSize(wide ? 19 : 18);
    p.setFont(body);
    p.setPen(QColor(40, 40, 40));
    for (int c = 0; c < columns; ++c) {
        const QRectF column(page.left() + 30 + c * (columnWidth + 30), textTop, columnWidth,
                            page.bottom() - 140 - textTop);
        // The Road column appears only when there are three columns.
        const Topic topic = c == 0 ? Topic::Styling : c == 1 ? Topic::Engine : Topic::Road;
        p.drawText(column, Qt::AlignJustify | Qt::TextWordWrap,
                   story.paragraph(topic, wide ? 5 : 4).remove(QLatin1Char('_')));
    }
    p.setFont(boldFont(64, true));
    p.setPen(QColor(150, 10, 10));
    p.drawText(QRectF(page.left() + 30, page.bottom() - 120, page.width() - 60, 100),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 Vexora").arg(y.year));
    return image;
}

QImage banner(const QSize &size, const QString &text, const QColor &ground, const QColor &ink,
              bool italic)
{
    QImage image = canvas(size, ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 4));
    p.drawRect(QRectF(6, 6, size.width() - 12, size.height() - 12));
    // The font is a third of the banner's height, and the text wraps inside a 16-pixel and
    // 10-pixel margin.
    p.setFont(boldFont(size.height() / 3, italic));
    p.setPen(ink);
    p.drawText(QRectF(image.rect()).adjusted(16, 10, -16, -10), Qt::AlignCenter | Qt::TextWordWrap,
               text);
    return image;
}

} // namespace

void writePhotos(OutputTree &disc)
{
    // Photo numbers start at 1 and end at photoCount, and photoFileName builds the name from the
    // code and the number.
    for (const ModelYear &y : modelYears()) {
        for (int n = 1; n <= y.photoCount; ++n)
            disc.writeImage(QStringLiteral("Vexoras/") + photoFileName(y.photoCode, n),
                            yearPhoto(y, n));
    }
    for (const SpecialtyItem &item : specialtyItems()) {
        for (int n = 1; n <= item.photoCount; ++n)
            disc.writeImage(QStringLiteral("Vexoras/") + photoFileName(item.code, n),
                            itemPhoto(item, n));
    }
}

void writeOverlays(OutputTree &disc)
{
    // Each model year gets one clip, one script logo and one emblem, named by its digits. Four
    // extra overlays with fixed seeds 1 to 4 follow the loop.
    for (const ModelYear &y : modelYears()) {
        disc.writeImage(QStringLiteral("ClipArt/%1clip.jpg").arg(y.digits),
                        clipArt(y.year, y.digits));
        disc.writeImage(QStringLiteral("scripts/scri%1.jpg").arg(y.digits),
                        scriptLogo(QStringLiteral("Vexora"), y.year));
        disc.writeImage(QStringLiteral("emblems/emb%1.jpg").arg(y.digits),
                        emblem(QStringLiteral("VX"), QString::number(y.year), y.year));
    }
    disc.writeImage(QStringLiteral("scripts/SCRISB.jpg"), scriptLogo(QStringLiteral("Shelby"), 1));
    disc.writeImage(QStringLiteral("scripts/SCRIpt.jpg"),
                    scriptLogo(QStringLiteral("Prototype"), 2));
    disc.writeImage(QStringLiteral("emblems/embsb.jpg"),
                    emblem(QStringLiteral("SB"), QStringLiteral("Shelby"), 3));
    disc.writeImage(QStringLiteral("emblems/EMBpt.jpg"),
                    emblem(QStringLiteral("XP"), QStringLiteral("Proto"), 4));
}

void writeAdvertisements(OutputTree &disc)
{
    for (const ModelYear &y : modelYears()) {
        // This is the same year that the advertising checklist leaves unmarked.
        if (y.year == UnreleasedAdvertisementYear)
            continue;
        disc.writeImage(QStringLiteral("ads/%1gmvx00.jpg").arg(y.digits), advertisement(y));
    }
}

void writeBookletGraphics(OutputTree &disc)
{
    disc.writeImage(QStringLiteral("graphics/logo.jpg"),
                    banner(QSize(600, 160), QStringLiteral("The Vexora Compendra"),
                           QColor(20, 30, 80), QColor(240, 220, 120), false));
    disc.writeImage(QStringLiteral("graphics/bklettxt.jpg"),
                    banner(QSize(740, 200), QStringLiteral("Vexora Booklet 1967 - 2001"),
                           QColor(Qt::white), QColor(140, 10, 10), true));
    QImage maker = banner(QSize(400, 160), QStringLiteral("Zentrel Software"),
                          QColor(235, 235, 235), QColor(20, 90, 40), false);
    // This is the only file here not written as JPEG. The banner is converted to 24-bit RGB before
    // it is saved as BMP.
    disc.writeImage(QStringLiteral("graphics/zentrel3.bmp"),
                    maker.convertToFormat(QImage::Format_RGB888), "BMP");
}

void writePlayListPicture(OutputTree &program)
{
    QImage image = canvas(QSize(PhotoWidth, PhotoHeight));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawScenery(p, image.rect(), 5);
    for (int i = 0; i < 3; ++i) {
        const qreal w = 300;
        drawCar(p, QRectF(20 + i * 240, 290 - i * 40, w, w / 2.4), bodyColour(i * 4));
    }
    p.setFont(boldFont(72, true));
    drawShadowedText(p, QRectF(0, 20, PhotoWidth, 100), Qt::AlignCenter,
                     QStringLiteral("Classic Vexoras"));
    // The painter is ended so that all painting is finished before the image is encoded. This
    // picture goes into the program tree, not the disc.
    p.end();
    program.writeImage(QStringLiteral("graphics/ClassicVexoras.jpg"), image);
}

} // namespace demo
