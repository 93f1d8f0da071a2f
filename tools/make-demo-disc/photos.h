#pragma once

namespace demo {

class OutputTree;

// Pictures of the disc, drawn with QPainter and saved as JPEG (or BMP where named so).
void writePhotos(OutputTree &disc); // Vexoras/
void writeOverlays(OutputTree &disc); // ClipArt/, scripts/, emblems/
void writeAdvertisements(OutputTree &disc); // ads/
void writeBookletGraphics(OutputTree &disc); // graphics/
void writePlayListPicture(OutputTree &program); // graphics/ClassicVexoras.jpg

} // namespace demo
