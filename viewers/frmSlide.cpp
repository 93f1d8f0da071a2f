#include "viewers/frmSlide.h"

frmSlide::frmSlide() = default;

void frmSlide::Form_Load() {}
