// The response displays of the "PEQ & Xover" pages and what drives them: one Plot per channel
// drawn on its display, the crossover controls' handlers, the band editor's change handler and
// the dragging of markers. Every curve change goes model first: the setter stores and sends
// unless the window is filling its controls.
#pragma once

#include "editor/control_fill.h"
#include "unit/model_params.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChannelPages;
class EntryEdit;
class LMyFFTDraw;
class LUnitControl;
class Plot;
class QComboBox;
class TMyPEQ;
class UpDown;

class ResponsePages : public QObject
{
    Q_OBJECT
public:
    // Puts a display into each channel's response area of the pages and connects the crossover
    // controls, the band editors and the displays. `fill` is the window's: the one its model asks
    // before it sends.
    ResponsePages(const ModelParams& model, LUnitControl& unitControl, ChannelPages& pages, ControlFill& fill,
                  QObject* parent = nullptr);
    ~ResponsePages() override;

    LMyFFTDraw* Display(int tag) const;
    Plot* PlotOf(int tag) const;
    // The marker held by a drag, -1 when none.
    int DragHandle() const { return dragHandle; }

    // Recomputes the channel of a display from its band editor and the model's crossover, and
    // redraws it.
    void DrawResponse(LMyFFTDraw* display);
    // Every display, inputs first.
    void DrawAllResponses();
    // Fills every control of the pages from the model with the fill open, so that nothing is
    // sent, then, with it closed, draws every display: the curves come from the band editors
    // and the model once every control is filled. alsoFill fills the window's own controls
    // under the same fill. However a fill ends, the fill is closed after it.
    void ShowUnit(const std::function<void()>& alsoFill = {});
    // Rebuilds one crossover filter in slots first .. first + 5 of the channel's Plot and places
    // its marker; the total is not redrawn.
    void DrawCrossover(bool highPass, int code, double frequency, int firstSlot, int tag);

    // ---- Shared handlers (the Sender is the control the user used) ----------------------------
    void cbOut1HpSlopChange(QComboBox* sender);
    void cbOut1LpSlopChange(QComboBox* sender);
    void udInAHpSlopChangingEx(UpDown* sender, int proposed);
    void udInALpSlopChangingEx(UpDown* sender, int proposed);
    void udInAHpFreqChangingEx(UpDown* sender, int proposed);
    void udInALpFreqChangingEx(UpDown* sender, int proposed);
    // Enter in the edit or leaving it.
    void edInAHpFreqExit(EntryEdit* sender);
    void edInALpFreqExit(EntryEdit* sender);
    void peqInAPeqChane(TMyPEQ* sender);
    void fftInADrawMouseDown(LMyFFTDraw* sender, Qt::MouseButton button, int x, int y);
    void fftInADrawMouseMove(LMyFFTDraw* sender, Qt::MouseButtons buttons, int x, int y);
    void fftInADrawMouseUp(LMyFFTDraw* sender);

private:
    void SlopeChosen(QObject* sender, bool highPass, int code);
    void FrequencyStep(UpDown* sender, bool highPass, int proposed);
    void FrequencyTyped(EntryEdit* sender, bool highPass);
    // One crossover filter as the model holds it, composed into the channel's Plot (not drawn).
    void ComposeStoredFilter(int tag, bool highPass, int bands);
    // Stores a new slope code or frequency index of one filter (sending it), then composes the
    // filter as stored and redraws the channel.
    void StoreAndDrawFilter(int tag, bool highPass, std::optional<int> slope,
                            std::optional<int> frequencyIndex);
    void DragBand(LMyFFTDraw* display, int tag, TMyPEQ* peq, int band, int x, int y);
    void DragCrossover(LMyFFTDraw* display, int tag, bool highPass, int x);
    TMyPEQ* BandEditor(int tag) const;
    int Bands(int tag) const;
    bool Updating() const { return fill.Active(); }

    const ModelParams& model;
    LUnitControl& unit;
    ChannelPages& pages;
    ControlFill& fill;
    std::vector<LMyFFTDraw*> displays;
    std::vector<std::unique_ptr<Plot>> plots;
    int dragHandle = -1;
};
