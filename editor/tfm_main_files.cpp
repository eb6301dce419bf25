#include "editor/tfm_main.h"

void TfmMain::bnSaveClick() {}
void TfmMain::bnOpenClick() {}

std::optional<std::string> TfmMain::AskUnitFileName()
{
    return std::nullopt;
}
