#include "viewers/txtForm.h"

txtForm::txtForm() = default;

void txtForm::Form_Load() {}
