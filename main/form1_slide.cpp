// The slide show's launch from the main window.
#include "main/form1.h"

void Form1::connectSlideHandlers() {}
void Form1::cmdSlide_Click() {}
