// A list editor control whose items own objects, with colour boxes and drag reordering.
#pragma once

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

    TFont Font; // the items' text
    TiListBoxGetDataEvent OnGetData;
    // When assigned, draws every item instead of the colour box and text (OnGetData is then
    // not asked). The canvas comes with the list's font and the item's colours: highlight for
    // a selected item, window otherwise; a focus rectangle follows on the focused item.
    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnItemMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;
};
