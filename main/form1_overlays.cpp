// The overlay buttons, the picture panes over the photo and the details box's click.
#include "main/form1.h"

void Form1::connectOverlayHandlers() {}
void Form1::cmdClipArt_Click() {}
void Form1::cmdScript_Click() {}
void Form1::cmdEmblem_Click() {}
void Form1::picClipArt_MouseDown(int, int, int, int) {}
void Form1::picScript_MouseDown(int, int, int, int) {}
void Form1::picEmblem_MouseDown(int, int, int, int) {}
void Form1::picClipArt_DblClick() {}
void Form1::picScript_DblClick() {}
void Form1::picEmblem_DblClick() {}
void Form1::rtbDetails_Click() {}
