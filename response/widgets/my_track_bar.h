// The editor's fader: a vertical slider with its minimum at the top, whose thumb it paints
// itself in a chosen colour with a cross line. The gain pages recolour the thumb to tell 0 dB
// from any other gain.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QSlider>

class QPainter;
class QStyle;

class LMyTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit LMyTrackBar(QWidget* owner = nullptr);

    TColor GetThumbColor() const { return ThumbColor; }
    void SetThumbColor(TColor value);
    TColor GetThumbCrossColor() const { return ThumbCrossColor; }
    void SetThumbCrossColor(TColor value);
    // With the range enabled the track becomes a wide white channel that shows the selection
    // (SelStart to SelEnd) in the highlight colour; without it the selection is not drawn.
    bool GetEnableRange() const { return EnableRange; }
    void SetEnableRange(bool value);
    int GetSelStart() const { return SelStart; }
    void SetSelStart(int value);
    int GetSelEnd() const { return SelEnd; }
    void SetSelEnd(int value);
    // The thumb's size across the track in pixels (along the track it is half that, odd); 0
    // leaves the thumb as the style makes it. A size is refused as any size beyond a screen
    // is; a thumb is drawn no wider than the fader.
    int GetThumbLength() const { return ThumbLength; }
    void SetThumbLength(int value);
    // Positions moved by one arrow key.
    int GetLineLength() const { return LineLength; }
    void SetLineLength(int value);

    // The program's own move: no userChanged. Clamped to the range.
    void SetPosition(int position);
    int GetPosition() const { return value(); }

    // The thumb as the slider's style lays it out, in widget pixels.
    QRect ThumbRect() const;
    // The selection channel (drawn only with EnableRange), and the row of a position's thumb
    // centre on it.
    QRect SelectionChannel() const;
    int RowOfPosition(int position) const;

    // The three shapes painted over the thumb rectangle (left, top, right, bottom as the
    // classic track bar reports it: right and bottom one past the last pixel).
    struct ThumbShapes
    {
        QRect fill;         // inclusive pixels
        QPoint triangle[3]; // corners
        int crossY = 0;     // the cross line's row
        int crossLeft = 0;  // from
        int crossRight = 0; // to, exclusive
    };
    static ThumbShapes ThumbGeometry(int left, int top, int right, int bottom);

signals:
    // A position reached by the user: a drag, a key, a click on the track or the wheel.
    void userChanged(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintSelection(QPainter& painter) const;

    TColor ThumbColor = 255;
    TColor ThumbCrossColor = 0;
    bool EnableRange = false;
    int ThumbLength = 0;
    int LineLength = 10;
    int SelStart = 0;
    int SelEnd = 0;
    bool settingByProgram = false;
    // Made on the first ThumbLength: the style that gives this fader its thumb size.
    QStyle* thumbStyle = nullptr;
};
