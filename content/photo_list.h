#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The list of every photo, sorted by file name and numbered within each photo code.

// Lists PhotoRoot\Vexoras\*.jpg into PhotoFiles, PhotoNumbers and PhotoCount. A failure
// asks Retry or Cancel (ER037); Retry builds again.
void BuildPhotoList();

namespace vxc {

// 1-based position at which the folder part "\Vexoras\" begins in a path of the list
// (its last occurrence); 0 when the path holds none.
int16_t PhotoDirPosIn(QStringView path);

// The photo code (two characters at PhotoDirPos + 9) and the file name (the 12
// characters from there) of a path of the list.
QStringView PhotoCodeOf(QStringView path, int photoDirPos);
QString PhotoFileNameOf(QStringView path, int photoDirPos);

// The lowest and the highest index from 1 to PhotoCount of the photos whose code (found at
// dirPos) is code; 0 when no photo carries it. The photos of one code lie together in the
// sorted list, so every index between the two carries it too.
int FirstPhotoOfCode(QStringView code, int dirPos);
int LastPhotoOfCode(QStringView code, int dirPos);

} // namespace vxc
