// A list editor control whose items own objects, with colour boxes and drag reordering.
#pragma once

#include "instruments/canvas/i_types.h"
#include "instruments/editors/ti_editor_form.h"

#include <QListWidget>

// What a list box item shows: its text, and a colour box unless DrawColorBox is cleared.
using TiListBoxGetDataEvent =
    std::function<void(int Index, bool& DrawColorBox, TColor& AColor, QString& AText)>;

// How an item stands when it is drawn.
struct TOwnerDrawState
{
    bool Selected = false;
    bool Focused = false;
    bool Disabled = false;
    friend bool operator==(const TOwnerDrawState&, const TOwnerDrawState&) = default;
};

// Draws one item in place of the list: Rect is the item's rectangle in the list's client
// coordinates, and Canvas draws there.
using TDrawItemEvent = std::function<void(QObject* Control, TCanvas& Canvas, int Index, const TRect& Rect,
                                          TOwnerDrawState State)>;

// A list whose items own a QObject each; the user reorders items by dragging them inside the
// list.
class TiComponentEditorListBox : public QListWidget
{
    Q_OBJECT
    // In the owner-draw styles the list draws its items itself (colour box and text, or
    // OnDrawItem); in the others Qt's own item drawing shows the text alone.
    Q_PROPERTY(TListBoxStyle Style READ GetStyle WRITE SetStyle)
    // Items kept in the order of their texts.
    Q_PROPERTY(bool Sorted READ GetSorted WRITE SetSorted)
    // dmAutomatic: pressing on an item and moving starts its drag; dmManual: no drag starts.
    Q_PROPERTY(TDragMode DragMode READ GetDragMode WRITE SetDragMode)
public:
    explicit TiComponentEditorListBox(QWidget* parent = nullptr);
    ~TiComponentEditorListBox() override;

    // Adds an item that owns object (which may be null).
    void AddItem(const QString& text, QObject* object);
    QObject* ObjectAt(int index) const;
    void SelectLast();
    // Deletes the selected item and its object; nothing without a selection.
    void DeleteSelectedObject();
    // Deletes the item holding object, which the caller keeps.
    void DeleteObjectIndex(QObject* object);
    // Moves the selected item to the row under y (in viewport coordinates).
    void DropAt(int y);

    TListBoxStyle GetStyle() const { return Style; }
    void SetStyle(TListBoxStyle value);
    bool GetSorted() const { return Sorted; }
    void SetSorted(bool value);
    TDragMode GetDragMode() const { return DragMode; }
    void SetDragMode(TDragMode value);
    // True in the styles whose items the list draws itself.
    bool IsOwnerDrawn() const;

    TFont Font; // the items' text
    TiListBoxGetDataEvent OnGetData;
    // When assigned, draws every item of an owner-drawn list instead of the colour box and text
    // (OnGetData is then not asked). The canvas comes with the list's font and the item's
    // colours, highlight for a selected item and window otherwise, but the item is not filled:
    // the handler draws all of it over the list's background. A focus rectangle follows on the
    // focused item.
    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnItemMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;

private:
    TListBoxStyle Style = lbOwnerDrawFixed;
    bool Sorted = false;
    TDragMode DragMode = dmAutomatic;
};
