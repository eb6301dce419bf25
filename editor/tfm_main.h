#pragma once

// The editor window. One class whose implementation is spread over files by concern:
//   tfm_main.cpp             construction, layout, menu, tool bar, status bar, closing
//   tfm_main_connection.cpp  send, and the host of the connection (editor/core/unit_connection.h:
//                            scan, identification, lock state, disconnect, unit switching)
//   tfm_main_dispatch.cpp    reply dispatch and link errors
//   tfm_main_pages.cpp       the block diagram and the pages, filling them from the model
//   tfm_main_levels.cpp      level metering
//   tfm_main_presets.cpp     preset read-back, store, recall and bank transfer
//   tfm_main_files.cpp       preset and unit files on the PC
//   tfm_main_tools.cpp       test tone and channel copy
// Each concern keeps its declarations in its own section below.

#include "editor/control_fill.h"
#include "editor/editor_environment.h"
#include "editor/window_keys.h"
#include "unit/model_params.h"
#include "unit/preset_transfer.h"
#include "unit/unit_window.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ChannelPages;
class EditorForms;
class LCmd;
class LCommProc;
class LUnitControl;
class Notifier;
class PresetFiles;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class ResponsePages;
class UnitConnection;

// True when every character is a decimal digit 0 to 9; also for the empty text.
bool IsDigits(const QString& text);

class TfmMain : public EditorWindow, public UnitWindow
{
    Q_OBJECT
public:
    // The forms are made after the main window; it reaches them only once the event loop runs.
    TfmMain(const ModelParams& model, EditorForms& forms, EditorEnvironment environment,
            QWidget* parent = nullptr);
    ~TfmMain() override;

    const ModelParams& Model() const { return model; }
    LUnitControl& UnitControl() { return *unitControl; }
    Notifier& Notify() const { return *environment.notifier; }
    EditorForms& Forms() const { return forms; }

    // ---- The settings model's window -----------------------------------------------------
    bool GetUpdating() const override { return fill.Active(); }
    uint8_t GetDeviceId() const override;
    // Frames the command and hands it to the link; dropped while no link is open. The model's
    // setters pass append 0 (a newer change may replace a waiting one), everyone else 1.
    void SendCommand(const LCmd& command, int append) override;
    void SetPresetName(int preset, const std::string& name) override;
    std::optional<std::string> AskUnitFileName() override;

    // ---- Connection (tfm_main_connection.cpp) ----------------------------------------------
    void SetDeviceId(int id);
    void SetLastScanId(int id);
    void SetPortName(const QString& name) { portName = name; }
    const QString& PortName() const { return portName; }
    // Opens a link on the port named last and probes the device id. False when the port
    // could not be opened (the user has been told).
    bool Connect();
    // Releases the unit and closes the link; does nothing while no link exists.
    void Disconnect();
    bool HasLink() const { return port != nullptr; }
    bool IsOnline() const;

    // ---- Reply dispatch (tfm_main_dispatch.cpp) --------------------------------------------
    // One reassembled frame from the link, on the GUI thread, while the link waits for it.
    void OnCommFrame(std::span<const uint8_t> frame, uint32_t roundTripMs);
    // A link error (no reply, or a failed read or wait) with its value.
    void OnCommError(int code, int value);

    // ---- Window parts that the later pages look at ---------------------------------------------
    // The pages and block diagram with their controls and handlers.
    ChannelPages& Pages() const { return *pages; }
    // The response displays of the PEQ pages, their curves and marker dragging.
    ResponsePages& Responses() const { return *responsePages; }
    QAction* MenuAction(const QString& objectName) const;

    // ---- Presets and bank transfer (tfm_main_presets.cpp) ------------------------------------
    PresetTransfer& Transfer() const { return *transfer; }
    int CurrentPreset() const { return transfer->CurrentPreset(); }
    // From the name dialog: index 0..31 and the 14-character name. False when refused.
    bool StorePreset(int index, const std::string& name);
    // From the name dialog: wire number 0..32. False when refused.
    bool RecallPreset(int preset);
    // Asks the unit for its presets and settings (0x22, append as the caller's request wants);
    // refused while another preset operation runs.
    bool ReadUnitBack(int append);
    void bStoreClick();
    void bRecallClick();
    void UploadClick();
    void DownloadClick();
    void FactoryDefaultClick();

    // ---- Files (tfm_main_files.cpp) ------------------------------------------------------------
    void bnSaveClick();
    void bnOpenClick();

    // ---- Test tone and channel copy (tfm_main_tools.cpp) ------------------------------------
    void TestToneClick();
    void CopyClick();
    // From the copy dialog: the unit copies while connected, the model offline.
    void CopyChannel(int copyIndex);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class ConnectionHost;
    class LinkOwner;
    class PresetHost;
    // The tests' look inside the window (their support code).
    friend class TfmMainTestAccess;

    // ---- Construction (tfm_main.cpp) -----------------------------------------------------------
    void BuildMenu();
    void BuildToolBar();
    void BuildCentralArea();
    void BuildStatusBar();
    void BuildTimers();
    void FormCreate();
    void SetStateOnline(bool isOnline);
    void ExitClick();
    void StatusBarClick();
    void ToolBarClick();
    void AboutClick();
    void LockSetupClick();
    void bnHelpClick();

    // ---- Connection (tfm_main_connection.cpp) ----------------------------------------------
    void tmStartConnectTimer();
    void bnConnectClick();
    void tmDisconnectTimer();
    void tmUnlockPromptTimer();
    void cbIdNumberSelect(int index);
    void SettingIDClick();
    void ChangeIdClick();

    // ---- Pages (tfm_main_pages.cpp) ------------------------------------------------------------
    void BuildPages();

public:
    // Fills every control from the model; nothing is sent while it runs.
    void ShowUnit();

private:
    void BringPageToFront(const QString& pageName);

    // ---- Levels (tfm_main_levels.cpp) ----------------------------------------------------------
    void tmLevelTimer();
    void LevelDisplayClick();
    void OnLevelReply(uint8_t unitId, const std::vector<uint8_t>& payload);
    void ClearMeters();

    // ---- Presets and bank transfer (tfm_main_presets.cpp) ------------------------------------
    void BuildPresetTransfer();
    void tmUploadTimer();
    void tmTransferWatchdogTimer();
    // The actions that start a preset operation are enabled while none runs.
    void UpdatePresetActions();
    // "Preset Name :" and "Preset :" of the preset strip.
    void ShowPresetStrip();
    // Asks before the window closes while the unit's bank is being moved; true to close.
    bool MayCloseDuringTransfer();

    // ---- State -----------------------------------------------------------------------------------
    ModelParams model;
    EditorForms& forms;
    EditorEnvironment environment;
    std::unique_ptr<LinkOwner> linkOwner;

    std::unique_ptr<LCommProc> port; // the open link; null while offline
    QString portName;
    // Open while the controls are filled from the model.
    ControlFill fill;
    std::unique_ptr<LUnitControl> unitControl;
    // The scan, identification and lock state of the connection, with the device id.
    std::unique_ptr<ConnectionHost> connectionHost;
    std::unique_ptr<UnitConnection> connection;
    // The preset operations with their current preset, pending follow-up and transfer slots.
    std::unique_ptr<PresetHost> presetHost;
    std::unique_ptr<PresetTransfer> transfer;
    std::unique_ptr<PresetFiles> presetFiles;
    std::unique_ptr<ChannelPages> pages;
    std::unique_ptr<ResponsePages> responsePages;

    // ---- Widgets and timers (owned by the window) ----------------------------------------
    QToolBar* toolBar = nullptr;
    QToolButton* saveButton = nullptr;
    QToolButton* openButton = nullptr;
    QToolButton* connectButton = nullptr;
    QToolButton* helpButton = nullptr;
    QComboBox* idNumberBox = nullptr;
    QWidget* blockArea = nullptr;
    QStackedWidget* pageArea = nullptr;
    QGroupBox* presetGroup = nullptr;
    QLineEdit* presetNameEdit = nullptr;
    QLineEdit* presetNumberEdit = nullptr;
    QPushButton* storeButton = nullptr;
    QPushButton* recallButton = nullptr;
    QStatusBar* statusBarWidget = nullptr;
    QLabel* statusPanels[3] = {};
    QAction* statusBarAction = nullptr;
    QAction* toolBarAction = nullptr;
    QAction* levelDisplayAction = nullptr;
    QTimer* tmStartConnect = nullptr;
    QTimer* tmLevel = nullptr;
    QTimer* tmDisconnect = nullptr;
    QTimer* tmUnlockPrompt = nullptr;
    QTimer* tmUpload = nullptr;
    QTimer* tmTransferWatchdog = nullptr;
};
