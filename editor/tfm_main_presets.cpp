#include "editor/tfm_main.h"

#include <QTimer>

// The read-back of presets and settings and the bank transfer hang on these handlers; until
// they are filled in, their replies change nothing.

void TfmMain::OnPresetStatusReply(uint8_t, const std::vector<uint8_t>&) {}
void TfmMain::OnPresetNumberReply(uint8_t, const std::vector<uint8_t>&) {}
void TfmMain::OnPresetNameReply(uint8_t, const std::vector<uint8_t>&) {}
void TfmMain::OnSettingsPacket(uint8_t, const std::vector<uint8_t>&) {}
void TfmMain::OnDownloadAck(uint8_t, const std::vector<uint8_t>&) {}
void TfmMain::OnUploadPacket(uint8_t, const std::vector<uint8_t>&) {}
void TfmMain::DownloadNextPreset(int) {}
void TfmMain::bStoreClick() {}
void TfmMain::bRecallClick() {}
void TfmMain::UploadClick() {}
void TfmMain::DownloadClick() {}
void TfmMain::FactoryDefaultClick() {}

void TfmMain::tmUploadTimer()
{
    tmUpload->stop();
}

void TfmMain::SetPresetName(int, const std::string&) {}
