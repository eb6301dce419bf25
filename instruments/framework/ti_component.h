#pragma once
// Base of every owner-drawn instrument control. A control never paints straight onto the
// screen: each paint composes the whole control off screen through iPaintTo and copies the
// result in one go. Property setters request repaints, which an update bracket batches and
// an optional frame-rate limit holds back for the shared update timer.

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_types.h"
#include "instruments/framework/ti_update_object.h"
#include "instruments/persist/i_persist.h"
#include "instruments/persist/i_property_types.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// What comes with a mouse event: the modifier keys, the mouse buttons held down (the button
// of a press among them, the button of a release no longer), and whether a press is the
// second press of a double click.
struct TShiftState
{
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
    bool Double = false;
    friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

// Event handlers, assigned by whoever owns the control. The sender is the control itself.
using TiPaintEvent = std::function<void(QObject* Sender, TCanvas& Canvas)>;
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

class TiComponent : public QWidget, public IiUpdateControl, public IiReferencedLoad
{
    Q_OBJECT
    // The published properties, in the order the property text lists them. Qt's own
    // properties and the events are not published.
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(int Tag READ GetTag WRITE SetTag)
    Q_PROPERTY(int Left READ GetLeft WRITE SetLeft)
    Q_PROPERTY(int Top READ GetTop WRITE SetTop)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(int Cursor READ GetCursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ toolTip WRITE SetHint)
    Q_PROPERTY(int HelpContext READ GetHelpContext WRITE SetHelpContext)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)
    Q_PROPERTY(bool ShowHint READ GetShowHint WRITE SetShowHint)
    Q_PROPERTY(TAnchors Anchors READ GetAnchors WRITE SetAnchors)
    Q_PROPERTY(TiSizeConstraints Constraints READ GetConstraints WRITE SetConstraints)
    Q_PROPERTY(bool OptionSaveAllProperties READ GetOptionSaveAllProperties WRITE SetOptionSaveAllProperties)
    Q_PROPERTY(bool AutoFrameRate READ GetAutoFrameRate WRITE SetAutoFrameRate)
    Q_PROPERTY(int UpdateFrameRate READ GetUpdateFrameRate WRITE SetUpdateFrameRate)

public:
    explicit TiComponent(QWidget* parent = nullptr);
    ~TiComponent() override;

    // The identity the editor finds a control by: its object name and a free number, which
    // the editor's shared handlers read the channel from.
    int GetTag() const { return Tag; }
    void SetTag(int value) { Tag = value; }
    QString GetName() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(CheckedText(name)); }
    // Like every published text, the hint keeps to what a screen's width can show.
    void SetHint(const QString& value) { setToolTip(CheckedText(value)); }

    // Geometry as the stored forms give it.
    virtual void SetBounds(int left, int top, int width, int height);
    // Bounds as the control takes them, the one rule of its size whatever asks for one
    // (SetBounds, the constraints, an autosize, a layout): sizes from 0 to what a screen can
    // hold (kMaxScreenExtent) and within the constraints, and an area of at most
    // kMaxControlArea pixels, the height giving way down to its minimum, then the width;
    // positions within Qt's widget limit. So no size, however it comes about, allocates a huge
    // picture or overflows the geometry arithmetic.
    QRect ClampedBounds(int left, int top, int width, int height) const;
    // A size that Qt's own calls gave past SetBounds (a layout, a parent) goes back within
    // ClampedBounds: on every resize the control is told of, and before every picture of it,
    // since a hidden control hears of a new size only when it is shown.
    void KeepWithinBounds();
    // The most pixels a control covers: a paint holds the off-screen picture and the cached
    // background, four bytes a pixel each, so a control never needs more than 256 MB to draw.
    static constexpr int kMaxControlArea = 32 * 1024 * 1024;
    // Left and Top are the outer position, frame included when the control stands as a window
    // of its own, both ways: read through pos() and set through move() (see SetBounds).
    int GetLeft() const { return x(); }
    int GetTop() const { return y(); }
    // The published positions refuse what Qt cannot place a widget at with the conversion
    // error, before anything changes: taken and moved to the limit, the value set would not be
    // the one saved.
    void SetLeft(int value) { SetBounds(CheckedPosition(value), GetTop(), width(), height()); }
    void SetTop(int value) { SetBounds(GetLeft(), CheckedPosition(value), width(), height()); }
    static int CheckedPosition(int value);
    // The published sizes refuse what a screen cannot hold with the conversion error
    // (CheckedSize), before anything changes.
    void SetWidth(int value);
    void SetHeight(int value);
    // The published sizes are those ClampedBounds gives the widget's own: a hidden control
    // that a layout sized past the area hears of it only when it is shown, and a file never
    // holds a size its loader refuses or turns into another.
    int GetWidth() const { return ClampedBounds(x(), y(), width(), height()).width(); }
    int GetHeight() const { return ClampedBounds(x(), y(), width(), height()).height(); }
    void BringToFront() { raise(); }
    void SendToBack() { lower(); }
    void SetEnabled(bool value);
    void SetVisible(bool value) { setVisible(value); }
    // Visible unless hidden on purpose: a control not yet on a shown window still counts.
    bool GetVisible() const
    {
        return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
    }
    void SetTabStop(bool value);
    bool GetTabStop() const;
    // The control's place among its parent's child widgets in the order Tab walks them; -1
    // without a parent. A place beyond the ends goes to the nearest end.
    int GetTabOrder() const;
    void SetTabOrder(int value);

    // Repaint requests.
    void InvalidateChange();
    void BackGroundChange();
    void InvalidateNow();
    // The three requests in the shape of a notify event, for the change notifications of
    // owned fonts, pictures and other parts.
    void BackGroundChangeEvent(QObject* Sender);
    void InvalidateChangeEvent(QObject* Sender);
    void InvalidateNowEvent(QObject* Sender);
    virtual void RepaintAll();
    void DoFrameRate();
    void DoRepaintType(TiRepaintType kind);
    void ResetBackGroundChange() { BackGroundChanged = false; }
    virtual void BeginUpdate();
    virtual void EndUpdate();

    // IiUpdateControl
    bool GetUpdateActive() const override { return UpdateActive; }
    bool GetNeedsRepaint() const override { return NeedsRepaint; }
    int GetUpdateFrameRate() const override { return UpdateFrameRate; }
    TiClockTime GetLastUpdate() const override { return LastUpdate; }
    void DoRepaint() override;

    bool GetAutoFrameRate() const { return AutoFrameRate; }
    void SetAutoFrameRate(bool value);
    void SetUpdateFrameRate(int value);
    bool GetOptionSaveAllProperties() const { return OptionSaveAllProperties; }
    void SetOptionSaveAllProperties(bool value) { OptionSaveAllProperties = value; }

    // Stored for the forms and the property text; nothing here acts on them.
    int GetCursor() const { return Cursor; }
    void SetCursor(int value) { Cursor = value; }
    int GetHelpContext() const { return HelpContext; }
    void SetHelpContext(int value) { HelpContext = value; }
    bool GetShowHint() const { return ShowHint; }
    void SetShowHint(bool value) { ShowHint = value; }
    TAnchors GetAnchors() const { return Anchors; }
    void SetAnchors(TAnchors value) { Anchors = value; }
    // The widget's minimum and maximum size; 0 is no limit. Each must be a size a screen can
    // hold (CheckedSize), and the two minimums together an area a control may cover
    // (kMaxControlArea); otherwise the conversion error, before anything changes. The control
    // takes its size under the new limits at once (ClampedBounds).
    TiSizeConstraints GetConstraints() const;
    void SetConstraints(const TiSizeConstraints& value);

    // All published properties as text lines "path = value" after a "File Type" line, and
    // back. Failures raise InstrumentError "Error Saving Properties - ..." or "Error Loading
    // Properties - ..."; a file is written whole or not at all. Only a plain file of at most
    // 256 KiB is read: a larger one, a pipe or a device is refused as "Cannot open file".
    virtual void SavePropertiesToFile(const QString& FileName);
    virtual void LoadPropertiesFromFile(const QString& FileName);
    // The kind of a published property by its dotted path, for the data items' bindings.
    void PropertyVarType(const QString& PropertyName, TTypeKind& Kind);

    // The control's picture as a bitmap file, and drawn into a foreign painter (a QPicture or
    // an SVG generator) with the cached background bypassed.
    void SaveImageToBitmap(const QString& FileName);
    void PaintToMetaFile(QPainter& painter);

    TColor GetBackGroundColor() const { return BackGroundColor; }
    virtual void SetBackGroundColor(TColor value);
    TiBevelStyle GetBorderStyle() const { return BorderStyle; }
    virtual void SetBorderStyle(TiBevelStyle value);
    virtual int GetBorderMargin() const;
    bool GetCachedDrawing() const { return CachedDrawing; }
    virtual void SetCachedDrawing(bool value);
    const TBitmap& GetBackGroundPicture() const { return BackGroundPicture; }
    void SetBackGroundPicture(const TBitmap& picture);
    int GetOffsetX() const { return OffsetX; }
    int GetOffsetY() const { return OffsetY; }
    void SetOffsetX(int value);
    void SetOffsetY(int value);
    bool GetShowDisabledState() const { return ShowDisabledState; }
    void SetShowDisabledState(bool value);
    bool GetErrorActive() const { return ErrorActive; }
    void SetErrorActive(bool value);
    const QString& GetErrorText() const { return ErrorText; }
    void SetErrorText(const QString& value);
    TColor GetErrorBackGroundColor() const { return ErrorBackGroundColor; }
    void SetErrorBackGroundColor(TColor value);
    const TFont& GetErrorFont() const { return ErrorFont; }
    void SetErrorFont(const TFont& font);
    bool GetBackGroundChanged() const { return BackGroundChanged; }

    bool GetHasFocus() const { return HasFocus; }
    bool GetLoading() const { return Loading; }
    // While the lines of a property file or a theme's scheme apply, one at a time and in
    // whatever order they come.
    bool GetReadingProperties() const { return ReadingProperties; }
    // Lines of another control's batch reach this one (a label's FocusControl lines): it reads
    // them in the reading state too, and settles (Loaded) when that batch ends, so the way its
    // lines come decides nothing.
    void ReachedByLoad() override;
    void SetLoading(bool value) { Loading = value; }
    bool GetIsDesigning() const;

    // Paints the control into a foreign painter with its top-left corner at (X, Y), without
    // the cached background; with SkipBackGround the background is left out as well.
    void PaintTo(QPainter& painter, int X, int Y, bool SkipBackGround = false);
    // The control as it would look on screen, composed off screen.
    QImage Snapshot();

    // Geometry helpers for descendants.
    TPoint GetCenterPoint(TCanvas& Canvas) const;
    TPointDouble GetCenterPointDouble(TCanvas& Canvas) const;
    static TPoint GetXYRadPoint(double Degrees, double Radius, TPoint Offset);

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual bool GetTimerRunning() const = 0;
    virtual void TimerStart(int InitialDelay, int Interval) = 0;
    virtual void TimerStop() = 0;
    virtual bool OPCOutputData(const QString& PropertyName, const QVariant& Value);

    // Handlers. Unassigned ones are empty functions.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TiPaintEvent OnAfterPaint;
    TChangePropertyEvent OnChangeProperty;
    TRequestEditEvent OnRequestEdit;
    TGetDesigningEvent OnGetDesigning;

protected:
    // After the last line of a property file or a theme's scheme applied: what a control works
    // out from several properties (a size from its text and font, an arrow's shape from its
    // size) is worked out here, once, from the values they all ended with, so that the order of
    // the lines decides nothing, as the class library does after loading a form.
    virtual void Loaded() {}
    // Applies a batch of property lines inside the reading state, then Loaded; a batch that
    // fails after it applied something (anyApplied) still ends with Loaded, one that applied
    // nothing leaves the control as it was.
    void ReadProperties(const std::function<void()>& apply, const std::function<bool()>& anyApplied);
    // Qt's minimum and maximum size from the constraints and the size rule (ClampedBounds).
    void ApplyWidgetLimits();
    void resizeEvent(QResizeEvent* event) override;

    // The drawing every control supplies.
    virtual void iPaintTo(TCanvas& Canvas) = 0;
    virtual void DrawBackGround(TCanvas& Canvas, TColor Color);
    virtual void DrawBorder(TCanvas& Canvas);
    // For a paint that covers r with an opaque solid right after the background, before
    // anything else: the next solid background fill leaves r out instead of filling it twice.
    // That fill forgets r again.
    void SetBackGroundCovered(const TRect& r) { BackGroundCovered = r; }
    // Whether iPaintTo puts an opaque colour on every pixel of the control, so that the
    // off-screen picture need not be cleared before it: a chart repainted after every few
    // hundred samples spends a tenth of the repaint clearing pixels it then paints over. Only a
    // control that knows says so.
    virtual bool PaintsEveryPixel() const { return false; }

    // What the class library does with input before the control sees it; TiVCLComponent
    // feeds these from the window's events.
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void KeyUp(int& Key, Qt::KeyboardModifiers Shift);
    void KeyPress(QChar& Key);
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void Click();
    void DblClick();

    virtual void iDoSetFocus();
    virtual void iDoKillFocus();
    virtual void iWantSpecialKey(int& CharCode, int& Result);
    virtual void iKeyUp(int& Key, Qt::KeyboardModifiers Shift);
    virtual void iKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void iKeyPress(QChar& Key);
    virtual void iMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    virtual void iMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    virtual void iMouseMove(TShiftState Shift, int X, int Y);
    virtual void iDoubleClick();
    virtual bool iMouseWheel(int WheelDelta, TShiftState Shift, TPoint MousePos);

    // Property helpers: store and repaint only when the value really changes.
    bool SetBooleanProperty(bool Value, bool& Field, TiRepaintType Kind);
    bool SetIntegerProperty(int Value, int& Field, TiRepaintType Kind);
    bool SetDoubleProperty(double Value, double& Field, TiRepaintType Kind);
    // A text longer than a screen is wide is refused (CheckedText).
    bool SetStringProperty(const QString& Value, QString& Field, TiRepaintType Kind);
    bool SetColorProperty(TColor Value, TColor& Field, TiRepaintType Kind);
    // Asks OnRequestEdit; false cancels the change.
    bool RequestEdit(const QString& PropName);
    void ChangeProperty(const QString& PropName);

    // The cached background image at the control's size, made when first asked for.
    TBitmap& GetBackGroundBitmap();
    bool HasBackGroundBitmap() const { return BackGroundBitmap != nullptr; }
    void TransferBackGround(TCanvas& Canvas);
    // A new size makes the cached background of the old one useless: it goes, and the next
    // paint makes it again at the size the control then has, so setting sizes (a property
    // file's, one after another) costs no picture.
    void ReleaseBackGroundBitmap() { BackGroundBitmap.reset(); }

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void Paint();
    // Composes the control into an image of its size.
    void PaintOffScreen(QImage& image);

    bool SkipBackGround = false;

private:
    template <typename T>
    bool SetChangedProperty(const T& Value, T& Field, TiRepaintType Kind);
    void PaintFailure(TCanvas& Canvas, const QString& message);

    int Tag = 0;
    bool UpdateActive = false;
    int UpdateFrameRate = 60;
    TiClockTime LastUpdate;
    bool NeedsRepaint = false;
    // Qt holds a paint request from DoRepaint that no paint has answered yet.
    bool UpdateRequested = false;
    std::unique_ptr<TBitmap> BackGroundBitmap;
    TBitmap BackGroundPicture;
    TColor BackGroundColor;
    bool BackGroundChanged = true;
    TRect BackGroundCovered;
    TiBevelStyle BorderStyle = ibsNone;
    int OffsetY = 0;
    int OffsetX = 0;
    bool ShowDisabledState = false;
    bool HasFocus = false;
    bool AutoFrameRate = false;
    bool Loading = false;
    bool ReadingProperties = false;
    // The controls the batch being read reached through references; each settles at its end.
    std::vector<QPointer<TiComponent>> ReachedControls;
    TiSizeConstraints Constraints;
    bool CachedDrawing = true;
    bool OptionSaveAllProperties = false;
    int Cursor = 0;
    int HelpContext = 0;
    bool ShowHint = false;
    TAnchors Anchors = kDefaultAnchors;
    bool ErrorActive = false;
    QString ErrorText = QStringLiteral("Error");
    TColor ErrorBackGroundColor = 0;
    TFont ErrorFont;

    friend class TiVCLComponent;
};
