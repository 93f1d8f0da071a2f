#pragma once

#include <QImage>

// Stepping through the photos of the year or item shown, with wrap-around.
void ShowNextPhoto();
void ShowPreviousPhoto();

// Gives the focus to the year button after the one shown (the first after 2001 and for
// an item).
void FocusNextYearButton();

// Reads the picture of entry i of the photo list; throws RuntimeError when it cannot be
// read or is not a picture.
QImage ReadListedPicture(int i);

// What showing a listed photo changes besides the picture and CurrentPhotoPath.
struct ListedPhotoShow
{
    bool number = true; // panPhoto takes the photo's number
    bool fileNameAlways = false; // txtFile takes its name even while file names are hidden
    bool showImage = false; // Image4 is shown
    bool nameUnreadable = false; // a photo that cannot be read is still named current
};

// Shows entry i of the photo list on the main window: its picture in Image4, its number in
// panPhoto, its file name in txtFile while file names are shown, and makes it the current
// photo. A picture that cannot be read throws RuntimeError before anything is shown.
void ShowListedPhoto(int i, ListedPhotoShow how = {});
