#include "editor/tfm_main.h"

void TfmMain::TestToneClick() {}
void TfmMain::CopyClick() {}
