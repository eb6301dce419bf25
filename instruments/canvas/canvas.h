// TCanvas: the drawing surface every instrument control and editor widget paints on. A thin
// layer over QPainter that keeps the rules the drawing code was designed for:
//  - no antialiasing, integer pixel coordinates;
//  - a line's last pixel is not drawn (a polyline joint is drawn once, so XOR lines are exact);
//  - a shape given as (Left, Top, Right, Bottom) covers Left .. Right-1 and Top .. Bottom-1;
//  - the pen mode (XOR, NOT ...) applies to pen and brush output on raster targets, not to text;
//  - text with a solid brush gets an opaque background in the brush colour, with a clear
//    brush none; a styled one-pixel pen fills its gaps with the brush colour when the brush is
//    solid; hatch brushes paint only their lines.
// A canvas may paint on a device it opens itself (a bitmap), on a painter someone else opened
// (a widget's paint event), or on nothing at all: the measure-only canvas answers text sizes for
// layout outside painting and ignores drawing.
#pragma once

#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/canvas_types.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;
class TBitmap;
namespace canvas_detail {
class SpanBatch;
struct ThinInk;
} // namespace canvas_detail

// Format bits of TCanvas::DrawText (the values are those the stored flag sets map to).
// dtModifyString is accepted and changes nothing: the text is the caller's and is never written
// back (an ellipsised line is drawn, not returned).
enum DrawTextFormat : unsigned
{
    dtLeft = 0x0,
    dtCenter = 0x1,
    dtRight = 0x2,
    dtTop = 0x0,
    dtVCenter = 0x4,
    dtBottom = 0x8,
    dtWordBreak = 0x10,
    dtSingleLine = 0x20,
    dtExpandTabs = 0x40,
    dtNoClip = 0x100,
    dtCalcRect = 0x400,
    dtNoPrefix = 0x800,
    dtPathEllipsis = 0x4000,
    dtEndEllipsis = 0x8000,
    dtModifyString = 0x10000,
    dtWordEllipsis = 0x40000,
};

struct TSize
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

class TCanvas
{
public:
    // Measure-only: text sizes work, drawing does nothing.
    TCanvas();
    // Paints on device, opening a painter on first use and closing it in Release().
    explicit TCanvas(QPaintDevice* device);
    // Paints through a painter that the caller opened and keeps (for example in paintEvent).
    explicit TCanvas(QPainter* painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The tools, read at each drawing call.
    TFont Font;
    TPen Pen;
    TBrush Brush;
    TPoint PenPos;

    bool CanDraw() const;

    // Lines and shapes.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Separate lines, from ends[0] to ends[1], ends[2] to ends[3] ..., each drawn exactly as
    // MoveTo and LineTo would draw it but with one painter set-up for them all; PenPos is left
    // on the last end. An odd last end is ignored.
    void Lines(const TPoint* ends, int count);
    void Lines(const std::vector<TPoint>& ends) { Lines(ends.data(), static_cast<int>(ends.size())); }
    void Polyline(const TPoint* points, int count);
    void Polyline(const std::vector<TPoint>& points)
    {
        Polyline(points.data(), static_cast<int>(points.size()));
    }
    void Polygon(const TPoint* points, int count);
    void Polygon(const std::vector<TPoint>& points)
    {
        Polygon(points.data(), static_cast<int>(points.size()));
    }
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);  // brush only, no pen
    void FrameRect(const TRect& r); // one-pixel frame in the brush colour

    // Pixels of raster targets (a bitmap or an image); other targets read as clBlack.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Text. The reference point is the top-left corner of the text cell.
    void TextOut(int x, int y, const QString& text);
    void TextRect(const TRect& clip, int x, int y, const QString& text);
    TSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).cx; }
    int TextHeight(const QString& text) const { return TextExtent(text).cy; }
    // Formatted text into rect (DrawTextFormat bits); returns the height of the text, or with
    // dtVCenter/dtBottom the offset from rect.Top to the bottom of the text. With dtCalcRect
    // nothing is drawn and rect.Right/Bottom receive the measured extent.
    int DrawText(const QString& text, TRect& rect, unsigned format);

    // A font description selected in place of Font for text (used for turned text); nullopt
    // goes back to Font.
    void SelectLogFont(const std::optional<TLogFont>& font);
    const std::optional<TLogFont>& SelectedLogFont() const { return logFont_; }

    // Dotted rectangle drawn by inverting every other pixel of its outline: drawing it twice
    // leaves the picture as it was.
    void DrawFocusRect(const TRect& r);

    // Pictures.
    void Draw(int x, int y, const TBitmap& bitmap);
    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

    // Clipping (the visible part of the target, optionally narrowed by a rectangle).
    TRect ClipRect() const;
    void SetClipRect(const TRect& r);
    void ResetClipRect();

    // Where drawing lands on the target: logical (0, 0) is drawn at (dx, dy).
    void SetOrigin(int dx, int dy);
    TPoint Origin() const { return origin_; }

    // The painter in use (opened if needed), or nullptr for a measure-only canvas. For drawing
    // that this layer does not offer; leave the painter as you found it.
    QPainter* Painter();
    // Closes a painter this canvas opened (a bitmap must be released before it is resized or read).
    void Release();

    // The device this canvas paints on (nullptr for measure-only or painter-backed canvases
    // whose painter has no device).
    QPaintDevice* Device() const;

private:
    friend class TBitmap;
    void Retarget(QPaintDevice* device);

    QPainter* ActivePainter();
    void ApplyPenMode(QPainter& p) const;
    // clip is ClipRect() under the call's painter set-up; the runs go to spans, in ink, which is
    // ThinInkOf() for the call's pen and brush.
    canvas_detail::ThinInk ThinInkOf() const;
    void ThinLine(const TRect& clip, canvas_detail::SpanBatch& spans, const canvas_detail::ThinInk& ink,
                  int x1, int y1, int x2, int y2, int& patternPhase);
    void WideLine(QPainter& p, int x1, int y1, int x2, int y2);
    // The lines ends[0]-ends[1], ends[2]-ends[3] ... with the wide pen.
    void WideLines(QPainter& p, const TPoint* ends, int pairs);
    void FillPolygon(QPainter& p, const std::vector<QPointF>& points);
    QBrush QtBrush() const;
    // The font text is drawn in and the metrics each text call reads, for the fonts paints
    // switch between: building them costs more than most texts take to draw. Kept under the
    // TFont it was made from, and found for any TFont that gives the same QFont.
    struct TextFont
    {
        TFont key;
        QFont font;
        int height = 0;
        int ascent = 0;
        int underlinePos = 0;
        int lineWidth = 0;
        int averageCharWidth = 0;
    };
    static constexpr std::size_t kKeptTextFonts = 16;
    // Kept for all canvases of the application's thread (a paint often makes a new canvas for
    // its picture); canvases of other threads keep their own in textFonts_.
    static std::list<TextFont>& SharedTextFonts();
    const TextFont& CurrentTextFont() const;
    int CurrentEscapement() const;
    // Draws one line and returns its advance.
    int DrawTextLine(QPainter& p, int x, int y, const QString& text, int underlineIndex);
    TRect DeviceBounds() const;
    // A rectangle of this canvas on the device, its sides moved wide; none when a side lies
    // where no coordinate is handed to Qt (what lies that far out is clipped before).
    std::optional<QRect> DeviceRect(const TRect& r) const;

    QPaintDevice* device_ = nullptr;
    QPainter* external_ = nullptr;
    std::unique_ptr<QPainter> own_;
    std::optional<TRect> userClip_;
    std::optional<TLogFont> logFont_;
    TPoint origin_;
    mutable std::list<TextFont> textFonts_; // most recently used first
};

// A bitmap over QImage (32-bit RGB, no alpha) with its own canvas.
class TBitmap
{
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);

    int Width() const;
    int Height() const;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Keeps the old picture at the top left; new area is white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    TCanvas& Canvas();
    // The picture, with any drawing finished.
    const QImage& Image() const;
    void Assign(const QImage& image);

    // Fired by Assign and SetSize (not by drawing), so an owning control can repaint.
    std::function<void()> OnChange;

private:
    std::unique_ptr<QImage> image_;
    std::unique_ptr<TCanvas> canvas_;
};
