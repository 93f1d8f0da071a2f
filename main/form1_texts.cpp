// The year text buttons and the text menus.
#include "main/form1.h"

void Form1::connectTextHandlers() {}
void Form1::cmdDesc_Click() {}
void Form1::cmdOptions_Click() {}
void Form1::cmdColors_Click() {}
void Form1::cmdNostalgia_Click() {}
void Form1::mnuBooks_Click() {}
void Form1::mnuCatalogs_Click() {}
void Form1::mnuMag_Click(int) {}
void Form1::mnuAdsList_Click() {}
void Form1::mnuPR_Click(int) {}
void Form1::mnuMisc_Click(int) {}
void Form1::mnuRegister_Click() {}
void Form1::mnuWhatsNew_Click() {}
void Form1::mnuIntro_Click() {}
void Form1::mnuNotice_Click() {}
void Form1::mnuCredits_Click() {}
void Form1::mnuContrib_Click() {}
