#pragma once

// Stepping through the photos of the year or item shown, with wrap-around.
void ShowNextPhoto();
void ShowPreviousPhoto();

// Gives the focus to the year button after the one shown (the first after 2001 and for
// an item).
void FocusNextYearButton();
