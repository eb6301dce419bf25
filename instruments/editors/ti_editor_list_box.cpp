/*
 * Implements the editors' list box, a single-selection QListWidget. Each row may carry an object,
 * which the list then owns, and rows are reordered by dragging within the list. In the owner-drawn
 * styles the delegate hands each row to OnDrawItem when it is set. Otherwise it draws the text
 * with an optional colour box and asks OnGetData for the contents. Selection changes fire OnClick,
 * double clicks fire OnDblClick and drag moves fire OnItemMove.
 */
#include "instruments/editors/ti_editor_list_box.h"

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"

#include <QDropEvent>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Item data role holding the row's object pointer, beside the display text.
constexpr int kObjectRole = Qt::UserRole + 1;

class ColorBoxDelegate : public QStyledItemDelegate
{
public:
    explicit ColorBoxDelegate(TiComponentEditorListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!list_->IsOwnerDrawn()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        if (list_->OnDrawItem) {
            DrawByOwner(painter, option, index);
            return;
        }
        // Defaults before OnGetData runs: a red box beside the item's own text. The handler may
        // change all three.
        bool drawColorBox = true;
        TColor color = clRed;
        QString text = index.data(Qt::DisplayRole).toString();
        if (list_->OnGetData) list_->OnGetData(index.row(), drawColorBox, color, text);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        if (r.isEmpty()) return;
        // Drawn on an item-sized image: the canvas then works in the item's own coordinates
        // whatever transform and clip the view's painter carries.
        QImage item(r.size(), QImage::Format_RGB32);
        {
            TCanvas canvas(&item);
            const int w = r.width();
            const int h = r.height();
            canvas.Brush.Color = selected ? clTeal : clWindow;
            canvas.FillRect(TRect{0, 0, w, h});
            canvas.Font = list_->Font;
            canvas.Font.SetColor(selected ? clWhite : clBlack);
            canvas.Brush.Style = TBrushStyle::bsClear;
            // Text starts at x 22, right of the box, or at x 2 when there is no box.
            canvas.TextOut(drawColorBox ? 22 : 2, 0, text);
            if (drawColorBox) {
                canvas.Brush.Style = TBrushStyle::bsSolid;
                canvas.Brush.Color = color;
                canvas.Pen.Color = clBlack;
                canvas.Rectangle(2, 1, 18, h - 1);
            }
        }
        painter->drawImage(r.topLeft(), item);
    }

private:
    void DrawByOwner(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const QRect r = option.rect;
        if (r.isEmpty()) return;
        TOwnerDrawState state;
        state.Selected = option.state & QStyle::State_Selected;
        state.Focused = option.state & QStyle::State_HasFocus;
        state.Disabled = !(option.state & QStyle::State_Enabled);
        // Converted to exclusive right and bottom, since QRect's right() is the last pixel: left 0
        // with width 100 gives Right 100.
        const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        // The item's own image again, its origin moved so that the handler draws in the list's
        // coordinates. It starts as the list's background, which the view has painted under
        // the item: the colours are prepared, the filling is the handler's.
        QImage item(r.size(), QImage::Format_RGB32);
        const QWidget* viewport = list_->viewport();
        item.fill(viewport->palette().color(viewport->backgroundRole()));
        {
            TCanvas canvas(&item);
            // With the origin at minus the item's top-left, list coordinates map onto the image.
            // For example, a row at y 48 drawn by the handler at rect lands on image row 0.
            canvas.SetOrigin(-r.left(), -r.top());
            canvas.Font = list_->Font;
            canvas.Brush.Color = state.Selected ? clHighlight : clWindow;
            if (state.Selected) canvas.Font.SetColor(clHighlightText);
            list_->OnDrawItem(list_, canvas, index.row(), rect, state);
            // Drawn after the handler, so the focus rectangle is never painted over.
            if (state.Focused) canvas.DrawFocusRect(rect);
        }
        painter->drawImage(r.topLeft(), item);
    }

    TiComponentEditorListBox* list_;
};

} // namespace

TiComponentEditorListBox::TiComponentEditorListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new ColorBoxDelegate(this));
    setFont(ToQFont(Font)); // row heights follow the items' font
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Drag moves are caught in dropEvent, which moves the row itself.
    setDragDropMode(QAbstractItemView::InternalMove);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (OnClick) OnClick(this);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick) OnDblClick(this);
    });
}

TiComponentEditorListBox::~TiComponentEditorListBox() = default;

void TiComponentEditorListBox::AddItem(const QString& text, QObject* object)
{
    auto* item = new QListWidgetItem(text, this);
    // Reparenting makes the list delete the object with itself unless DeleteObjectIndex hands it
    // back first.
    if (object) object->setParent(this); // the list owns it from now on
    item->setData(kObjectRole, QVariant::fromValue(object));
}

QObject* TiComponentEditorListBox::ObjectAt(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(kObjectRole).value<QObject*>() : nullptr;
}

void TiComponentEditorListBox::SelectLast()
{
    setCurrentRow(count() - 1);
}

void TiComponentEditorListBox::DeleteSelectedObject()
{
    const int index = currentRow();
    if (count() == 0 || index < 0) return;
    QObject* object = ObjectAt(index);
    delete takeItem(index);
    delete object;
    // Deleting row 2 of 3 leaves 2 rows and selects row 1, the new last one.
    if (count() > 0) setCurrentRow(std::min(index, count() - 1));
}

void TiComponentEditorListBox::DeleteObjectIndex(QObject* object)
{
    int row = -1;
    // Finds the first row holding object. A null object never matches, so the call returns without
    // change.
    for (int i = 0; i < count() && row < 0; ++i)
        if (object && ObjectAt(i) == object) row = i;
    if (row < 0) return;
    const int previous = currentRow();
    delete takeItem(row);
    object->setParent(nullptr); // the caller keeps it
    // Keeps the earlier row index selected while it still exists, otherwise selects the last; with
    // previous 4 and 4 rows left, row 3 is selected.
    if (count() > 0) setCurrentRow(previous >= 0 && previous < count() ? previous : count() - 1);
}

void TiComponentEditorListBox::DropAt(int y)
{
    const int from = currentRow();
    if (from < 0 || count() == 0) return;
    const QModelIndex under = indexAt(QPoint(1, y));
    // A drop below the last row goes to the end, and one above the first goes to the start.
    const int target = under.isValid() ? under.row() : (y < 0 ? 0 : count() - 1);
    if (target == from) return;
    QListWidgetItem* moving = takeItem(from);
    insertItem(target, moving);
    setCurrentRow(target);
    if (OnItemMove) OnItemMove(this);
}

void TiComponentEditorListBox::dropEvent(QDropEvent* e)
{
    // Drops from other widgets are refused; only reordering inside the list is taken.
    if (e->source() != this) {
        e->ignore();
        return;
    }
    DropAt(e->position().toPoint().y());
    // The move is done; Qt must not move the row a second time.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
}

void TiComponentEditorListBox::SetStyle(TListBoxStyle value)
{
    if (value == Style) return;
    Style = value;
    viewport()->update();
}

bool TiComponentEditorListBox::IsOwnerDrawn() const
{
    // Only these three styles use the delegate's custom drawing; every other style paints as a
    // plain Qt item.
    return Style == lbOwnerDrawFixed || Style == lbOwnerDrawVariable || Style == lbVirtualOwnerDraw;
}

void TiComponentEditorListBox::SetSorted(bool value)
{
    if (value == Sorted) return;
    Sorted = value;
    // Sorting on keeps the items in order from now on; sorting off leaves them where they are.
    setSortingEnabled(value);
    if (value) sortItems(Qt::AscendingOrder);
}

void TiComponentEditorListBox::SetDragMode(TDragMode value)
{
    DragMode = value;
    // Only dmAutomatic lets Qt start drags; drops stay accepted in every mode.
    setDragEnabled(value == dmAutomatic);
}

bool TiComponentEditorListBox::event(QEvent* e)
{
    return iEditorHandleTabKey(this, e) || QListWidget::event(e);
}
