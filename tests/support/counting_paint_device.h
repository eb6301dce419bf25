// A paint device that draws nothing and counts what a paint asks of it: the shapes, the
// characters of its texts and the pixels of the pictures it hands over, the largest one apart.
// A widget rendered onto it (QWidget::render) shows what its paint costs, counted, not timed.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cstdint>

// Totals over every paint onto one device; nothing resets them, so a second render adds to the
// first. They are 64-bit because picture pixel counts can pass the range of int.
struct PaintWork
{
    std::int64_t shapes = 0;        // lines, rectangles, ellipses, polygon and path points, points
    std::int64_t characters = 0;    // of every text item
    std::int64_t picturePixels = 0; // of every picture drawn
    std::int64_t largestPicture = 0;
};

// Adds each drawing call of a painter to the PaintWork it refers to and draws nothing. AllFeatures
// tells QPainter the engine handles every feature itself, so calls arrive here rather than being
// emulated.
class CountingPaintEngine final : public QPaintEngine
{
public:
    explicit CountingPaintEngine(PaintWork& work) : QPaintEngine(QPaintEngine::AllFeatures), work_(work) {}

    // These always succeed; state changes such as pens and transforms affect no count.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRect*, int n) override { work_.shapes += n; }
    void drawRects(const QRectF*, int n) override { work_.shapes += n; }
    void drawLines(const QLine*, int n) override { work_.shapes += n; }
    void drawLines(const QLineF*, int n) override { work_.shapes += n; }
    void drawEllipse(const QRectF&) override { ++work_.shapes; }
    void drawEllipse(const QRect&) override { ++work_.shapes; }
    // A path counts its elements: a move and three lines add four.
    void drawPath(const QPainterPath& path) override { work_.shapes += path.elementCount(); }
    void drawPoints(const QPointF*, int n) override { work_.shapes += n; }
    void drawPoints(const QPoint*, int n) override { work_.shapes += n; }
    void drawPolygon(const QPointF*, int n, PolygonDrawMode) override { work_.shapes += n; }
    void drawPolygon(const QPoint*, int n, PolygonDrawMode) override { work_.shapes += n; }
    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        work_.characters += item.text().size();
    }
    void drawPixmap(const QRectF&, const QPixmap& pm, const QRectF&) override
    {
        Picture(pm.width(), pm.height());
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF&) override
    {
        Picture(pm.width(), pm.height());
        // The tile counts once as a picture and the tiles covering r as shapes: a 100 by 50 area
        // of a 10 by 10 tile adds 50, truncated. The max keeps a null pixmap from dividing by
        // zero.
        work_.shapes +=
            static_cast<std::int64_t>(r.width() * r.height() / std::max(1, pm.width() * pm.height()));
    }
    void drawImage(const QRectF&, const QImage& image, const QRectF&, Qt::ImageConversionFlags) override
    {
        Picture(image.width(), image.height());
    }

private:
    // Takes 64-bit sides so their product cannot overflow int.
    void Picture(std::int64_t w, std::int64_t h)
    {
        work_.picturePixels += w * h;
        work_.largestPicture = std::max(work_.largestPicture, w * h);
    }

    PaintWork& work_;
};

// work is declared before engine_, so it is constructed first and the engine's reference binds to
// a live object.
class CountingPaintDevice final : public QPaintDevice
{
public:
    CountingPaintDevice(int width, int height) : width_(width), height_(height), engine_(work) {}
    ~CountingPaintDevice() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }

    PaintWork work;

protected:
    // Fixed 96 dpi and ratio 1; millimetres are pixels times 25.4/96 in integers, so 400 pixels
    // give 101600/960, truncated to 105.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return width_;
        case PdmHeight: return height_;
        case PdmWidthMM: return width_ * 254 / 960;
        case PdmHeightMM: return height_ * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int width_;
    int height_;
    mutable CountingPaintEngine engine_;
};
