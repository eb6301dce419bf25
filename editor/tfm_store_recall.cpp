/*
 * Shows the modal preset list as a two-column table: in recall mode the first row is the factory
 * preset F00, followed by the user presets from U00, kPresetCount of them, while store mode lists
 * only the user presets. A click or Enter on a row maps it to a preset number and hands number,
 * title and name to the choose action, which opens the name dialog. Names are kept in an array
 * indexed by preset minus one, so SetPresetName has to find the row for the current mode. Each
 * closing runs done, which fires closed and returns the list to recall mode; WirePresetDialogs
 * ties the list and a TfmStoreName together through these actions.
 */
#include "editor/tfm_store_recall.h"

#include "editor/dialog_frames.h"
#include "platform/qt/enter_key.h"
#include "platform/qt/latin1.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString UserNumber(int preset)
{
    // Preset 1 is U00, so 12 gives U11.
    return QString::asprintf("U%02d", preset - 1);
}

} // namespace

TfmStoreRecall::TfmStoreRecall(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmStoreRecall");
    KeepDesignedFrame(*this, TitleButtons::None);
    setWindowTitle("Preset Select");
    // Every name is kDefaultName until SetPresetName replaces it.
    names.fill(kDefaultName);

    selectLabel = new QLabel("Recall Preset", this);
    selectLabel->setObjectName("lPresetSelect");
    selectLabel->setAlignment(Qt::AlignCenter);

    grid = new QTableWidget(0, 2, this);
    grid->setObjectName("vledPresetName");
    grid->setHorizontalHeaderLabels({" Number", "         Name"});
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 69);
    grid->setColumnWidth(1, 126);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A tab stop: a keyboard user chooses the line with the arrow keys and Enter.
    grid->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the list for Cancel rather than walking its 66 cells.
    grid->setTabKeyNavigation(false);
    // The filter sees Enter on the grid before the table handles it.
    grid->installEventFilter(this);
    // Rows as high as their text, one pixel for the grid line: the dialog keeps its size, and
    // most of the 33 lines show without scrolling.
    QHeaderView* rows = grid->verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(grid->fontMetrics().height() + 1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    connect(grid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { vledPresetNameSelectCell(column, row + 1); });

    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("bnCancel");
    connect(cancelButton, &QPushButton::clicked, this, &TfmStoreRecall::bnCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selectLabel);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    setFixedSize(275, 329);
    // Filled now so the grid has its rows before the first SetStoreMode.
    Fill();
}

void TfmStoreRecall::SetActions(ChooseAction chooseAction, ClosedAction closedAction)
{
    choose = std::move(chooseAction);
    closed = std::move(closedAction);
}

void TfmStoreRecall::SetStoreMode(bool store)
{
    storeMode = store;
    selectLabel->setText(store ? "Store Preset" : "Recall Preset");
    Fill();
}

void TfmStoreRecall::SetPresetName(int preset, const std::string& name)
{
    // Presets outside 1..kPresetCount are ignored.
    if (preset < 1 || preset > kPresetCount) return;
    std::string shown = name.substr(0, kPresetNameSize);
    // Kept cut or blank-filled to kPresetNameSize, the form in which the name dialog sends names.
    shown.resize(kPresetNameSize, ' ');
    names[preset - 1] = shown;
    // Recall mode has F00 on top, so a user preset sits one row lower: preset 1 is row 0 when
    // storing and row 1 when recalling.
    const int row = storeMode ? preset - 1 : preset;
    if (QTableWidgetItem* item = grid->item(row, 1)) item->setText("  " + Latin1(shown));
}

std::string TfmStoreRecall::PresetName(int preset) const
{
    if (preset < 1 || preset > kPresetCount) return {};
    return names[preset - 1];
}

QString TfmStoreRecall::ListText() const
{
    QString text;
    // The text follows the grid: F00 first only when recalling, then one line per user preset,
    // each ended by CR LF.
    if (!storeMode) text += "     F00=  " + QString(kDefaultName) + "\r\n";
    for (int preset = 1; preset <= kPresetCount; ++preset)
        text += "     " + UserNumber(preset) + "=  " + Latin1(names[preset - 1]) + "\r\n";
    return text;
}

void TfmStoreRecall::Fill()
{
    // The flag makes vledPresetNameSelectCell ignore any cell signal raised while the rows are
    // rebuilt.
    filling = true;
    grid->clearSelection();
    grid->setRowCount(Rows());
    int row = 0;
    auto put = [&](const QString& number, const QString& name) {
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = grid->item(row, column);
            // Existing items are reused and only missing ones created, so a refill rewrites texts
            // in place.
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(row, column, item);
            }
            item->setText(column == 0 ? "     " + number : "  " + name);
        }
        ++row;
    };
    if (!storeMode) put("F00", kDefaultName);
    for (int preset = 1; preset <= kPresetCount; ++preset)
        put(UserNumber(preset), Latin1(names[preset - 1]));
    filling = false;
}

void TfmStoreRecall::vledPresetNameSelectCell(int /*column*/, int row)
{
    // Rows outside 1..Rows() and calls made while filling do nothing.
    if (filling || row < 1 || row > Rows()) return;
    int number = 0;
    QString title;
    QString name;
    if (storeMode) {
        // Store mode: row n is preset n, so row 3 is U02 with number 3.
        number = row;
        title = UserNumber(row) + " : ";
        name = Latin1(names[row - 1]);
    } else if (row == 1) {
        number = 0;
        title = "F00 : ";
        name = kDefaultName;
    } else {
        // Recall mode: row n is U(n-2) with wire number n-1, so row 4 gives U02, number 3 and
        // names[2].
        number = row - 1;
        title = UserNumber(row - 1) + " : ";
        name = Latin1(names[row - 2]);
    }
    // The name gets a trailing CR, which TfmStoreName::SetName strips again.
    if (choose) choose(storeMode, number, title, name + "\r");
}

void TfmStoreRecall::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts on the first row with the grid focused, so Enter picks it at once.
    grid->setCurrentCell(0, 0);
    grid->setFocus();
}

bool TfmStoreRecall::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Keys other than Enter go on to the grid.
    if (!IsEnterKey(key)) return false;
    // The window's rule hands on only the first of a held key's presses: one name dialog each.
    if (grid->currentRow() >= 0) vledPresetNameSelectCell(grid->currentColumn(), grid->currentRow() + 1);
    // Enter is consumed even when no row is current.
    return true;
}

void TfmStoreRecall::bnCancelClick()
{
    grid->setFocus();
    done(QDialog::Rejected);
}

// However the list closes, the name dialog goes with it and the list is back in its normal form.
void TfmStoreRecall::done(int result)
{
    // closed runs first, so the name dialog is hidden before the list goes.
    if (closed) closed();
    // Store mode is left here, so the list opens for recall next time unless store is set again.
    if (storeMode) SetStoreMode(false);
    QDialog::done(result);
}

// Both dialogs are captured by reference, so they must outlive the actions set on them.
void WirePresetDialogs(TfmStoreRecall& list, TfmStoreName& name, TfmStoreName::StoreAction store,
                       TfmStoreName::RecallAction recall)
{
    name.SetActions(
        [&list, storeAction = std::move(store)](int index, const std::string& newName) {
            // A missing or refusing store action leaves the list's names unchanged.
            if (!storeAction || !storeAction(index, newName)) return false;
            // The list counts presets from 1, so index 0 updates preset 1, U00.
            list.SetPresetName(index + 1, newName);
            return true;
        },
        std::move(recall));
    // OK or Cancel in the name dialog ends the list through its done, which also hides the name
    // dialog.
    name.SetCloseListAction([&list](int result) { list.done(result); });
    list.SetActions(
        [&list, &name](bool storeMode, int number, const QString& title, const QString& text) {
            name.SetName(text);
            name.SetStoreMode(storeMode);
            name.SetPresetNumber(number);
            name.SetTitle(title);
            name.ShowAbove(&list);
        },
        [&name] { name.hide(); });
}
