#include "instruments/framework/ti_component.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/flag_scope.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_math.h"
#include "instruments/canvas/i_text.h"
#include "instruments/framework/i_form_helpers.h"
#include "instruments/persist/i_convert.h"

#include <algorithm>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <exception>
#include <utility>

namespace {

// The control's drawing lock, held for a scope and released however the scope is left.
class DrawingLock
{
public:
    explicit DrawingLock(TiComponent& control) : control_(control) { control_.Lock(); }
    ~DrawingLock() { control_.Unlock(); }
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;

private:
    TiComponent& control_;
};

} // namespace

TiComponent::TiComponent(QWidget* parent)
    : QWidget(parent), LastUpdate(TiClockNow()), BackGroundColor(clBtnFace)
{
    // The whole client area is drawn on every paint: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ErrorFont.SetColor(255);
    ErrorFont.SetStyle(fsBold);
    ErrorFont.OnChange = [this] { InvalidateChangeEvent(this); };
    BackGroundPicture.OnChange = [this] { BackGroundChangeEvent(this); };
    ApplyWidgetLimits();
    TiUpdateObject::Instance().AddUpdateControl(this);
}

TiComponent::~TiComponent()
{
    TiUpdateObject::Instance().RemoveUpdateControl(this);
}

QRect TiComponent::ClampedBounds(int left, int top, int width, int height) const
{
    const auto position = [](int v) { return std::clamp(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    // Within the screen, then within the constraints; a maximum below its minimum gives way.
    const auto size = [](int v, int minimum, int maximum) {
        v = std::clamp(v, 0, kMaxScreenExtent);
        if (maximum > 0) v = std::min(v, std::max(maximum, minimum));
        return std::max(v, minimum);
    };
    int w = size(width, Constraints.MinWidth, Constraints.MaxWidth);
    int h = size(height, Constraints.MinHeight, Constraints.MaxHeight);
    // Each picture of the control is as large as its area: the height gives way to the width
    // down to its minimum, then the width gives way. The minimums together fit the area
    // (SetConstraints), so the width never has to go below its own.
    if (w > 0) h = std::max(std::min(h, kMaxControlArea / w), Constraints.MinHeight);
    if (h > 0) w = std::min(w, kMaxControlArea / h);
    return QRect(position(left), position(top), w, h);
}

int TiComponent::CheckedPosition(int value)
{
    if (value < -QWIDGETSIZE_MAX || value > QWIDGETSIZE_MAX)
        throw InstrumentError(InvalidIntegerMessage(QString::number(value)).toStdString());
    return value;
}

void TiComponent::KeepWithinBounds()
{
    const QRect fitted = ClampedBounds(x(), y(), width(), height());
    if (fitted.size() != size()) resize(fitted.size());
}

void TiComponent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KeepWithinBounds();
}

namespace {

// The control whose batch of lines is being read: the GUI thread reads one batch at a time,
// and a batch that reaches another control's lines makes that one read with it.
TiComponent* BatchReader = nullptr;

} // namespace

void TiComponent::ReachedByLoad()
{
    if (!BatchReader || BatchReader == this || ReadingProperties) return;
    ReadingProperties = true;
    BatchReader->ReachedControls.emplace_back(this);
}

void TiComponent::ReadProperties(const std::function<void()>& apply, const std::function<bool()>& anyApplied)
{
    // The reached controls settle however the batch ends, before this one: a control that was
    // read only in part still ends with what its lines gave.
    const auto settleReached = [this] {
        std::vector<QPointer<TiComponent>> reached;
        reached.swap(ReachedControls);
        for (const QPointer<TiComponent>& control : reached) {
            if (!control) continue;
            control->ReadingProperties = false;
            try {
                control->Loaded();
            } catch (...) {
            }
        }
    };
    TiComponent* const outer = BatchReader;
    if (!outer) BatchReader = this;
    try {
        const FlagScope reading(ReadingProperties);
        apply();
    } catch (...) {
        BatchReader = outer;
        settleReached();
        if (anyApplied()) Loaded();
        throw;
    }
    BatchReader = outer;
    settleReached();
    Loaded();
}

void TiComponent::SetWidth(int value)
{
    SetBounds(GetLeft(), GetTop(), CheckedSize(value), height());
}

void TiComponent::SetHeight(int value)
{
    SetBounds(GetLeft(), GetTop(), width(), CheckedSize(value));
}

void TiComponent::SetBounds(int left, int top, int width, int height)
{
    // setGeometry would place a window's inside at the position, while pos() reads its frame:
    // a saved Left would then move the window by its frame on each load.
    const QRect bounds = ClampedBounds(left, top, width, height);
    move(bounds.topLeft());
    resize(bounds.size());
}

void TiComponent::SetEnabled(bool value)
{
    setEnabled(value); // changeEvent repaints
}

void TiComponent::SetTabStop(bool value)
{
    // Tab reaches the control; a click does not focus it by itself: a control that wants the
    // focus on a press takes it in its own mouse handling.
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

bool TiComponent::GetTabStop() const
{
    return (focusPolicy() & Qt::TabFocus) != 0;
}

namespace {

// The parent's child widgets in the order of the window's focus chain.
QList<QWidget*> TabSiblings(const QWidget* parent)
{
    QList<QWidget*> siblings;
    if (!parent) return siblings;
    const int bound = static_cast<int>(parent->window()->findChildren<QWidget*>().size()) + 1;
    QWidget* w = parent->nextInFocusChain();
    for (int i = 0; w && w != parent && i < bound; ++i, w = w->nextInFocusChain())
        if (w->parentWidget() == parent && !siblings.contains(w)) siblings << w;
    return siblings;
}

} // namespace

int TiComponent::GetTabOrder() const
{
    return static_cast<int>(TabSiblings(parentWidget()).indexOf(const_cast<TiComponent*>(this)));
}

void TiComponent::SetTabOrder(int value)
{
    QWidget* parent = parentWidget();
    QList<QWidget*> siblings = TabSiblings(parent);
    const qsizetype current = siblings.indexOf(this);
    if (current < 0) return;
    const qsizetype target = std::clamp<qsizetype>(value, 0, siblings.size() - 1);
    if (target == current) return;
    siblings.move(current, target);
    // Qt orders only what Tab can reach and takes the chain as a ring: while the parent and the
    // siblings all take Tab, the parent marks the ring's start and every step moves.
    QList<std::pair<QWidget*, Qt::FocusPolicy>> policies;
    for (QWidget* w : QList<QWidget*>{parent} + siblings) {
        policies.push_back({w, w->focusPolicy()});
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() | Qt::TabFocus));
    }
    for (qsizetype i = 0; i + 1 < siblings.size(); ++i)
        QWidget::setTabOrder(siblings[i], siblings[i + 1]);
    for (const auto& [w, policy] : policies)
        w->setFocusPolicy(policy);
}

void TiComponent::InvalidateChange()
{
    if (UpdateActive) {
        NeedsRepaint = true;
    } else if (AutoFrameRate) {
        NeedsRepaint = true;
        DoFrameRate();
    } else {
        DoRepaint();
    }
}

void TiComponent::BackGroundChange()
{
    BackGroundChanged = true;
    InvalidateChange();
}

void TiComponent::InvalidateNow()
{
    DoRepaint();
}

void TiComponent::BackGroundChangeEvent(QObject*)
{
    BackGroundChange();
}

void TiComponent::InvalidateChangeEvent(QObject*)
{
    InvalidateChange();
}

void TiComponent::InvalidateNowEvent(QObject*)
{
    InvalidateNow();
}

void TiComponent::RepaintAll()
{
    BackGroundChange();
}

void TiComponent::DoRepaint()
{
    NeedsRepaint = false;
    LastUpdate = TiClockNow();
    // Qt paints once however often it was asked before the paint, and each request costs a walk
    // to the window's dirty region; a recorder feeding a chart asks for every sample. So only
    // the first request until the next paint goes to Qt. A request Qt dropped (hidden, empty,
    // updates off) does no harm: showing, sizing or enabling updates paints all the same.
    if (UpdateRequested) return;
    update();
    UpdateRequested = true;
}

void TiComponent::DoFrameRate()
{
    if (!AutoFrameRate || UpdateFrameRate == 0) {
        DoRepaint();
        return;
    }
    // Too early: NeedsRepaint stays set and the update timer delivers the repaint.
    if (TiFramePeriodElapsed(TiClockNow(), LastUpdate, UpdateFrameRate)) DoRepaint();
}

void TiComponent::DoRepaintType(TiRepaintType kind)
{
    switch (kind) {
    case irtInvalidate: InvalidateChange(); break;
    case irtBackGround: BackGroundChange(); break;
    case irtNone: break;
    }
}

void TiComponent::BeginUpdate()
{
    UpdateActive = true;
}

void TiComponent::EndUpdate()
{
    UpdateActive = false;
    if (NeedsRepaint) DoFrameRate();
}

void TiComponent::SetAutoFrameRate(bool value)
{
    if (AutoFrameRate == value) return;
    AutoFrameRate = value;
    if (value)
        BackGroundChange();
    else
        EndUpdate();
}

void TiComponent::SetUpdateFrameRate(int value)
{
    SetIntegerProperty(value, UpdateFrameRate, irtBackGround);
}

void TiComponent::SetBackGroundColor(TColor value)
{
    SetColorProperty(value, BackGroundColor, irtBackGround);
}

void TiComponent::SetBorderStyle(TiBevelStyle value)
{
    if (BorderStyle == value) return;
    BorderStyle = value;
    BackGroundChange();
}

int TiComponent::GetBorderMargin() const
{
    return BorderStyle != ibsNone ? 2 : 0;
}

void TiComponent::SetCachedDrawing(bool value)
{
    if (CachedDrawing == value) return;
    CachedDrawing = value;
    BackGroundChange();
    if (!value) BackGroundBitmap.reset();
}

void TiComponent::SetBackGroundPicture(const TBitmap& picture)
{
    BackGroundPicture.Assign(picture.Image()); // its notification repaints
}

void TiComponent::SetOffsetX(int value)
{
    SetIntegerProperty(value, OffsetX, irtBackGround);
}

void TiComponent::SetOffsetY(int value)
{
    SetIntegerProperty(value, OffsetY, irtBackGround);
}

void TiComponent::SetShowDisabledState(bool value)
{
    SetBooleanProperty(value, ShowDisabledState, irtBackGround);
}

void TiComponent::SetErrorActive(bool value)
{
    SetBooleanProperty(value, ErrorActive, irtBackGround);
}

void TiComponent::SetErrorText(const QString& value)
{
    SetStringProperty(value, ErrorText, irtBackGround);
}

void TiComponent::SetErrorBackGroundColor(TColor value)
{
    SetColorProperty(value, ErrorBackGroundColor, irtBackGround);
}

void TiComponent::SetErrorFont(const TFont& font)
{
    if (!ErrorFont.SameAs(font)) ErrorFont = font; // its notification repaints
}

bool TiComponent::GetIsDesigning() const
{
    bool designing = iIsDesigning(this);
    if (OnGetDesigning) OnGetDesigning(const_cast<TiComponent*>(this), designing);
    return designing;
}

bool TiComponent::OPCOutputData(const QString&, const QVariant&)
{
    return false;
}

TPoint TiComponent::GetCenterPoint(TCanvas&) const
{
    return {width() / 2 + OffsetX, height() / 2 + OffsetY};
}

TPointDouble TiComponent::GetCenterPointDouble(TCanvas&) const
{
    return {(width() - 1) / 2.0, (height() - 1) / 2.0};
}

TPoint TiComponent::GetXYRadPoint(double Degrees, double Radius, TPoint Offset)
{
    const double rad = static_cast<double>(iMath::DegToRad(Degrees));
    return {Offset.X + static_cast<int>(std::nearbyint(Radius * std::cos(rad))),
            Offset.Y - static_cast<int>(std::nearbyint(Radius * std::sin(rad)))};
}

// ---- property helpers

template <typename T>
bool TiComponent::SetChangedProperty(const T& Value, T& Field, TiRepaintType Kind)
{
    // An inequality test, so that a double compares as the stored forms expect.
    if (!(Field != Value)) return false;
    Field = Value;
    DoRepaintType(Kind);
    return true;
}

bool TiComponent::SetBooleanProperty(bool Value, bool& Field, TiRepaintType Kind)
{
    return SetChangedProperty(Value, Field, Kind);
}

bool TiComponent::SetIntegerProperty(int Value, int& Field, TiRepaintType Kind)
{
    return SetChangedProperty(Value, Field, Kind);
}

bool TiComponent::SetDoubleProperty(double Value, double& Field, TiRepaintType Kind)
{
    return SetChangedProperty(Value, Field, Kind);
}

bool TiComponent::SetStringProperty(const QString& Value, QString& Field, TiRepaintType Kind)
{
    // A text drawn on the control keeps the rule of every text drawn on one line.
    return SetChangedProperty(CheckedText(Value), Field, Kind);
}

bool TiComponent::SetColorProperty(TColor Value, TColor& Field, TiRepaintType Kind)
{
    return SetChangedProperty(Value, Field, Kind);
}

bool TiComponent::RequestEdit(const QString& PropName)
{
    bool canEdit = true;
    if (OnRequestEdit) OnRequestEdit(this, PropName, canEdit);
    return canEdit;
}

void TiComponent::ChangeProperty(const QString& PropName)
{
    if (OnChangeProperty) OnChangeProperty(this, PropName);
}

// ---- painting

TBitmap& TiComponent::GetBackGroundBitmap()
{
    if (!BackGroundBitmap) BackGroundBitmap = std::make_unique<TBitmap>(width(), height());
    return *BackGroundBitmap;
}

void TiComponent::TransferBackGround(TCanvas& Canvas)
{
    Canvas.Draw(0, 0, GetBackGroundBitmap());
}

void TiComponent::DrawBackGround(TCanvas& Canvas, TColor Color)
{
    BackGroundChanged = false;
    const TRect r = Rect(0, 0, width(), height());
    const TRect covered = IntersectRect(std::exchange(BackGroundCovered, TRect{}), r);
    if (BackGroundPicture.Width() != 0) {
        Canvas.StretchDraw(r, BackGroundPicture);
        return;
    }
    Canvas.Brush.Style = TBrushStyle::bsSolid;
    Canvas.Brush.Color = Color;
    if (covered.IsEmpty()) {
        Canvas.FillRect(r);
    } else {
        // The bands above, below, left and right of the covered part.
        Canvas.FillRect(TRect{r.Left, r.Top, r.Right, covered.Top});
        Canvas.FillRect(TRect{r.Left, covered.Bottom, r.Right, r.Bottom});
        Canvas.FillRect(TRect{r.Left, covered.Top, covered.Left, covered.Bottom});
        Canvas.FillRect(TRect{covered.Right, covered.Top, r.Right, covered.Bottom});
    }
    DrawBorder(Canvas);
}

void TiComponent::DrawBorder(TCanvas& Canvas)
{
    const TRect r = Rect(0, 0, width(), height());
    switch (BorderStyle) {
    case ibsRaised: iDrawEdge(Canvas, r, idesRaised); break;
    case ibsLowered: iDrawEdge(Canvas, r, idesSunken); break;
    case ibsNone: break;
    }
}

void TiComponent::PaintFailure(TCanvas& Canvas, const QString& message)
{
    // The failed drawing may have left a clip, a shifted origin or a turned font behind; none
    // of them may hide the message.
    Canvas.ResetClipRect();
    Canvas.SetOrigin(0, 0);
    Canvas.SelectLogFont(std::nullopt);
    TRect r = Rect(0, 0, width(), height());
    Canvas.Brush.Style = TBrushStyle::bsSolid;
    Canvas.Brush.Color = clBlack;
    Canvas.FillRect(r);
    Canvas.Font.SetColor(clWhite);
    iDrawText(Canvas, message, r, TiTextFlags{itfWordBreak}, true, clBlack);
}

void TiComponent::PaintOffScreen(QImage& image)
{
    KeepWithinBounds();
    image = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    // A failed paint leaves no pixel unset either: its message comes on a black fill of the
    // whole control.
    if (width() <= 0 || height() <= 0 || !PaintsEveryPixel()) image.fill(Qt::transparent);
    TCanvas canvas(&image);
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Pen.Style = TPenStyle::psSolid;
    try {
        iPaintTo(canvas);
    } catch (const std::exception& e) {
        PaintFailure(canvas, QString::fromStdString(ExceptionText(e)));
    }
    if (OnAfterPaint) OnAfterPaint(this, canvas);
    canvas.Release(); // the picture is complete only once the painter is closed
}

void TiComponent::Paint()
{
    // Nothing that goes wrong while painting may leave the paint event.
    try {
        const DrawingLock lock(*this);
        QImage offScreen;
        PaintOffScreen(offScreen);
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Blended even when every pixel is opaque: Qt's plain copy of opaque pixels returns with
        // the upper halves of the AVX registers still in use, and until something clears them
        // every SSE instruction of this thread pays for them. After one repaint, saving a
        // recorder's data file took twice as long.
        painter.drawImage(0, 0, offScreen);
    } catch (...) {
        // the paint is lost; the next one tries again
    }
}

void TiComponent::paintEvent(QPaintEvent*)
{
    UpdateRequested = false;
    Paint();
}

void TiComponent::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        try {
            BackGroundChange();
        } catch (...) {
        }
    }
}

QImage TiComponent::Snapshot()
{
    QImage image;
    try {
        const DrawingLock lock(*this);
        PaintOffScreen(image);
    } catch (...) {
        return {};
    }
    return image;
}

void TiComponent::PaintTo(QPainter& painter, int X, int Y, bool skipBackGround)
{
    painter.save();
    const bool cached = CachedDrawing;
    try {
        painter.translate(X, Y);
        painter.setClipRect(QRect(0, 0, width(), height()), Qt::IntersectClip);
        SkipBackGround = skipBackGround;
        const DrawingLock lock(*this);
        CachedDrawing = false;
        TCanvas canvas(&painter);
        iPaintTo(canvas);
    } catch (...) {
    }
    CachedDrawing = cached;
    SkipBackGround = false;
    painter.restore();
}

// ---- input as the class library routes it

void TiComponent::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    try {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
        iKeyDown(Key, Shift);
    } catch (...) {
    }
}

void TiComponent::KeyUp(int& Key, Qt::KeyboardModifiers Shift)
{
    try {
        if (OnKeyUp) OnKeyUp(this, Key, Shift);
        iKeyUp(Key, Shift);
    } catch (...) {
    }
}

void TiComponent::KeyPress(QChar& Key)
{
    try {
        if (OnKeyPress) OnKeyPress(this, Key);
        iKeyPress(Key);
    } catch (...) {
    }
}

void TiComponent::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    iMouseDown(Button, Shift, X, Y);
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TiComponent::MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    iMouseUp(Button, Shift, X, Y);
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TiComponent::MouseMove(TShiftState Shift, int X, int Y)
{
    iMouseMove(Shift, X, Y);
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TiComponent::Click()
{
    if (OnClick) OnClick(this);
}

void TiComponent::DblClick()
{
    iDoubleClick();
    if (OnDblClick) OnDblClick(this);
}

void TiComponent::iDoSetFocus()
{
    HasFocus = true;
    update();
}

void TiComponent::iDoKillFocus()
{
    HasFocus = false;
    try {
        iMouseUp(Qt::LeftButton, TShiftState{}, 0, 0); // a press in progress is released
        update();
    } catch (...) {
    }
}

void TiComponent::iWantSpecialKey(int&, int&) {}
void TiComponent::iKeyUp(int&, Qt::KeyboardModifiers) {}
void TiComponent::iKeyDown(int&, Qt::KeyboardModifiers) {}
void TiComponent::iKeyPress(QChar&) {}
void TiComponent::iMouseDown(Qt::MouseButton, TShiftState, int, int) {}
void TiComponent::iMouseUp(Qt::MouseButton, TShiftState, int, int) {}
void TiComponent::iMouseMove(TShiftState, int, int) {}
void TiComponent::iDoubleClick() {}

bool TiComponent::iMouseWheel(int, TShiftState, TPoint)
{
    return false;
}
