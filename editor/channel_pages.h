// The main window's pages and block diagram: "Gain & Phase", "Gate & Limit", "Delay",
// "Matrix" and one "PEQ & Xover" page per channel, stacked in one place, with the rows of
// section labels that bring them to the front. Built in code from the page tables for either
// build. Every channel control is named prefix + channel key + suffix and carries its
// channel's Tag; one handler per control kind serves all channels and finds the siblings by
// name (case ignored) through an index made once.
//
// The handlers answer the user only: Qt raises nothing when the program sets a value, so
// ShowUnit writes texts, twins, thumb colours and the routing picture itself. Values go to the
// settings model, which stores them and sends unless the window is filling its controls.
#pragma once

#include "editor/core/page_tables.h"
#include "editor/core/page_texts.h"
#include "unit/model_params.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class LUnitControl;
class LMyTrackBar;
class LProgressBar;
class TiLabel;
class TiPanel;
class UpDown;
class EntryEdit;
class ClickPanel;
class MatrixPicture;
class QCheckBox;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPainter;
class QStackedWidget;
class QWidget;

class ChannelPages : public QObject
{
    Q_OBJECT
public:
    // Builds the pages into pageArea and the block diagram into blockArea. The model must
    // outlive the pages.
    ChannelPages(const ModelParams& model, LUnitControl& unitControl, QStackedWidget* pageArea,
                 QWidget* blockArea, QObject* parent = nullptr);
    ~ChannelPages() override;

    // A control by name, case ignored; null when there is none or it is of another class.
    template <typename T>
    T* Find(const QString& name) const
    {
        return qobject_cast<T*>(FindObject(name));
    }
    QObject* FindObject(const QString& name) const;
    // Every named control of the pages, block diagram included.
    const QHash<QString, QObject*>& NameIndex() const { return index; }
    // The Tag a control carries: its channel, its routing box code or its block label index.
    static int TagOf(const QObject* control);

    // Fills every control from the model (the channels, then the routing picture); the caller
    // keeps the model from sending meanwhile.
    void ShowUnit();

    // The place at the top of a channel's PEQ page where its response display goes (649 x 193).
    QWidget* ResponseArea(int tag) const;
    // A control built beside the pages (a channel's response display) joins the name index and
    // carries its channel's Tag.
    void AddControl(QObject* control, const QString& name, int tag) { Register(control, name, tag); }

    void BringPageToFront(const QString& pageName);
    QWidget* CurrentPage() const;
    int SelectedLabelTag() const { return selectedLabelTag; }
    DelayUnit CurrentDelayUnit() const;

    // Level metering: reply 64's payload; a short one is ignored whole.
    void ShowLevels(std::span<const uint8_t> payload);
    void ClearMeters();
    std::vector<LProgressBar*> Meters() const { return meters; }

    // The routing picture's pixels are drawn from the model on every paint.
    MatrixPicture* RoutingPicture() const { return matrixPicture; }

    // ---- Shared handlers of each control kind (the Sender is the control the user used) -------
    void ilbInAGainClick(QObject* sender);
    void tbInAGainChange(LMyTrackBar* sender);
    void tbInAGainBackupChange(LMyTrackBar* sender);
    void plInAMuteClick(ClickPanel* sender);
    void cbInAPolaClick(QCheckBox* sender);
    void tbInADelayChange(LMyTrackBar* sender);
    void rdDelayUnitClick();
    void udInAAttachChangingEx(UpDown* sender, int proposed);
    void udInAReleaseChangingEx(UpDown* sender, int proposed);
    void udInAThresholdChangingEx(UpDown* sender, int proposed);
    void udOut1RatioChangingEx(UpDown* sender, int proposed);
    void edInAAttachExit(EntryEdit* sender);
    void edInAReleaseExit(EntryEdit* sender);
    void edInAThresholdExit(EntryEdit* sender);
    void edOut1RatioExit(EntryEdit* sender);
    void cbOut1MatrixInAClick(QCheckBox* sender);
    void DrawMatrix(QPainter& painter) const;

private:
    // ---- Building (channel_pages_build.cpp) -------------------------------------------------
    void Register(QObject* control, const QString& name, int tag);
    TiPanel* MakePage(const QString& name, const QString& title);
    void BuildBlockDiagram(QWidget* blockArea);
    void BuildGainPage();
    void BuildGatePage();
    void BuildDelayPage();
    void BuildMatrixPage();
    void BuildPeqPage(int tag);
    void BuildGainStrip(QWidget* parent, int tag, bool twin, int x, int y, int width, int faderHeight);
    LProgressBar* BuildMeter(QWidget* parent, const QString& name, int tag, bool output, bool lamp);
    void BuildXoverGroup(QWidget* parent, int tag, bool highPass, int x, int y);
    QString Name(const char* prefix, int tag, const char* suffix) const;

    // ---- Filling (channel_pages.cpp) --------------------------------------------------------
    void ShowGain(int tag);
    void ShowMute(int tag);
    void ShowPolarity(int tag);
    void ShowGate(int tag);
    void ShowXover(int tag);
    void ShowPeq(int tag);
    void ShowDelay(int tag);
    void ShowRouting(int output);
    void WriteGainFace(int tag, int position);
    void GainMoved(LMyTrackBar* sender, const char* textSuffix, const char* twinSuffix);
    void SetMuteLook(int tag, bool muted);
    void StoreGateField(int tag, GateField field, int position);
    void GateUpDownChanging(UpDown* sender, int proposed, GateField field);
    void WriteGateText(int tag, GateField field, int position);
    void GateEditExit(EntryEdit* sender, GateField field);
    static const char* GateSuffix(GateField field);
    static std::string GateText(GateField field, int position);
    void WriteDelayText(int tag);

    const ModelParams& model;
    LUnitControl& unit;
    QStackedWidget* pageArea;
    QHash<QString, QObject*> index; // lower-case name -> control
    std::vector<QWidget*> responseAreas;
    std::vector<LProgressBar*> meters;
    QButtonGroup* delayUnitButtons = nullptr;
    MatrixPicture* matrixPicture = nullptr;
    std::vector<std::string> blockLabelNames;
    std::vector<std::string> blockPanelNames;
    int selectedLabelTag = 0;
};
