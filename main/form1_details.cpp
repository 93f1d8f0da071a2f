// The details and statistics button.
#include "main/form1.h"

void Form1::connectDetailsHandlers() {}
void Form1::cmdStats_Click() {}
