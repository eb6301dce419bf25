/*
 * Shows a modal tree of the network as the OPC library reports it through the computer-branch
 * calls on EditorSession, so the user can pick one computer. Setup clears the tree and lists the
 * top level; each container gets a placeholder child, and its first expansion swaps the
 * placeholder for a real listing through AddBranch. AddBranch opens a branch with the container's
 * stored description, reads its entries in AddBranchItems and closes it again. The current item
 * decides ComputerName and whether OK is enabled, and Enter in the tree, a double-click or OK
 * accepts only while a computer is current. A listing that fails on expansion is reported in a
 * message box, and a container that got no children can be tried again.
 */
#include "instruments/opc/ti_opc_computer_selector.h"

#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/opc/i_opc_dll_loader.h"
#include "platform/qt/enter_key.h"
#include "platform/qt/press_keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The wait cursor for the length of a listing, however it ends.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is barred because each copy's destructor would pop one more override cursor than was
    // pushed.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The library's texts are UTF-8; a null pointer becomes an empty string instead of being read.
QString Text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// kind indexes the three pictures, so only nkContainer, nkContainerOther and nkComputer may reach
// here; AddBranchItems drops larger kinds before calling.
QIcon NodeIcon(const QWidget* w, int kind)
{
    static constexpr QStyle::StandardPixmap kPictures[] = {QStyle::SP_DirIcon, QStyle::SP_DriveNetIcon,
                                                           QStyle::SP_ComputerIcon};
    return w->style()->standardIcon(kPictures[kind]);
}

} // namespace

// The caption of the dummy child that makes an unlisted container expandable; TreeViewExpanded
// recognises a first expansion by a lone child with this text.
const QString TiOPCComputerSelectorForm::kPlaceholder = QStringLiteral("(Unknown)");

// The window flags leave only a title bar and a close button. Nothing is listed until Setup is
// called.
TiOPCComputerSelectorForm::TiOPCComputerSelectorForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Computer"));
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    setFont(ToQFont(font));
    setMinimumSize(237, 200);
    resize(237, 336);

    Tree = new QTreeWidget(this);
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    Tree->setIndentation(19);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setSortingEnabled(true);
    Tree->sortByColumn(0, Qt::AscendingOrder);
    // Key presses on the tree pass through eventFilter first, where Enter is taken over.
    Tree->installEventFilter(this);

    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    OK = new QPushButton(QStringLiteral("OK"), panel);
    OK->setGeometry(10, 12, 80, 25);
    // OK stays disabled until TreeViewChange finds a computer current.
    OK->setEnabled(false);
    Cancel = new QPushButton(QStringLiteral("Cancel"), panel);
    Cancel->setGeometry(138, 12, 80, 25);
    // Enter in the tree is the tree's: it chooses a computer and does nothing on a container, so
    // neither button is a default. Enter on a focused OK or Cancel presses it, once per press.
    OK->setAutoDefault(false);
    Cancel->setAutoDefault(false);
    TakePressKeys(*this);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    StatusBar = new QStatusBar(this);
    StatusBar->setFixedHeight(19);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Tree, 1);
    layout->addWidget(panel);
    layout->addWidget(StatusBar);

    // Expansion drives the lazy listing; the current item drives ComputerName and OK.
    connect(Tree, &QTreeWidget::itemExpanded, this, &TiOPCComputerSelectorForm::TreeViewExpanded);
    connect(Tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeViewChange(current); });
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] { TreeViewDblClick(); });

    // Centred on the parent's screen, or on the primary one without a parent; with no screen at
    // all the position is left to the window system.
    if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Any error from the top-level listing leaves this call, and the tree then holds whatever was
// added before it.
void TiOPCComputerSelectorForm::Setup()
{
    Tree->clear();
    AddBranch(nullptr);
}

void TiOPCComputerSelectorForm::AddBranch(QTreeWidgetItem* node)
{
    TiNetData request;
    // The texts of the request live in these for the length of the call.
    QByteArray local, remote, comment, provider;
    if (node) {
        const auto object = node->data(0, kNetObjectRole).value<TNetObject>();
        local = object.LocalName.toUtf8();
        remote = object.RemoteName.toUtf8();
        comment = object.Comment.toUtf8();
        provider = object.Provider.toUtf8();
        // Without a node the request keeps its default-built fields, which is the top-level
        // request.
        request.HasParent = 1;
        request.Scope = object.Scope;
        request.Type = object.Type;
        request.DisplayType = object.DisplayType;
        request.Usage = object.Usage;
        request.LocalName = local.constData();
        request.RemoteName = remote.constData();
        request.Comment = comment.constData();
        request.Provider = provider.constData();
    }
    // Open and close bracket every listing. The catch below closes the branch before the error
    // travels on, and a failing close there is dropped so the first error is kept.
    OPCDLLEditorComputerBranchOpen(EditorSession, request);
    try {
        AddBranchItems(node);
    } catch (...) {
        try {
            OPCDLLEditorComputerBranchClose(EditorSession);
        } catch (...) {
            // The listing's own error is the one to report.
        }
        throw;
    }
    OPCDLLEditorComputerBranchClose(EditorSession);
}

namespace {

// Sorting stays off while a level is filled and sorts once at the end, however the filling
// ends: each entry added to a sorted tree would otherwise be sorted in on its own.
class SortingPaused
{
public:
    explicit SortingPaused(QTreeWidget* tree) : tree_(tree) { tree_->setSortingEnabled(false); }
    ~SortingPaused()
    {
        tree_->setSortingEnabled(true);
        tree_->sortByColumn(0, Qt::AscendingOrder);
    }
    SortingPaused(const SortingPaused&) = delete;
    SortingPaused& operator=(const SortingPaused&) = delete;

private:
    QTreeWidget* tree_;
};

// A node sorts among its siblings by its caption without regard to case, as the desktop's tree
// views do ("Alpha", "beta", "MIDDLE"); Qt's own order puts every capital first.
class NodeItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Example: "alpha" and "Alpha" are equal without case, so the case-sensitive tie-break puts
    // "Alpha" first because 'A' sorts before 'a'.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const QString mine = text(0);
        const QString theirs = other.text(0);
        const int order = mine.compare(theirs, Qt::CaseInsensitive);
        // Names that differ only in case still come in one order, whatever order they came in.
        return order != 0 ? order < 0 : mine < theirs;
    }
};

} // namespace

// Reads the count once, then each entry by index from the branch AddBranch opened, so it must only
// run between the open and close calls.
void TiOPCComputerSelectorForm::AddBranchItems(QTreeWidgetItem* node)
{
    const std::int32_t count = OPCDLLEditorComputerBranchGetItemCount(EditorSession);
    const SortingPaused paused(Tree);
    for (std::int32_t i = 0; i < count; ++i) {
        const TiNetData entry = OPCDLLEditorComputerBranchGetItemData(EditorSession, i);
        // Only kinds up to nkComputer get an item, which also keeps NodeIcon's index in range.
        if (entry.NodeKind > nkComputer) continue;
        auto* item = node ? new NodeItem(node) : new NodeItem(Tree);
        item->setText(0, Text(entry.RemoteName));
        item->setIcon(0, NodeIcon(this, entry.NodeKind));
        item->setData(0, kNodeKindRole, static_cast<int>(entry.NodeKind));
        // Computers are leaves: they get no stored description and no placeholder, so they never
        // expand.
        if (entry.NodeKind == nkComputer) {
            // A blank ComputerName becomes "Local" when a computer is listed; a name set before
            // Setup stays.
            if (ComputerName.trimmed().isEmpty()) ComputerName = QStringLiteral("Local");
            continue;
        }
        // The container keeps the library's description so its own expansion can hand it back as
        // the parent of the next request.
        TNetObject object{entry.Scope,           entry.Type,
                          entry.DisplayType,     entry.Usage,
                          Text(entry.LocalName), Text(entry.RemoteName),
                          Text(entry.Comment),   Text(entry.Provider)};
        item->setData(0, kNetObjectRole, QVariant::fromValue(object));
        // The placeholder gives the container an expand arrow without asking the library for its
        // children yet.
        auto* placeholder = new QTreeWidgetItem(item);
        placeholder->setText(0, kPlaceholder);
        placeholder->setData(0, kNodeKindRole, static_cast<int>(nkPlaceholder));
    }
}

void TiOPCComputerSelectorForm::TreeViewExpanded(QTreeWidgetItem* node)
{
    // Only a first expansion lists anything; a container already filled, or left empty by an
    // earlier listing, just opens.
    if (!node || node->childCount() != 1 || node->child(0)->text(0) != kPlaceholder) return;
    // The placeholder goes before the listing so the new children are the only ones.
    delete node->takeChild(0);
    try {
        // Held inside the try, so the cursor is restored before the error box appears.
        const WaitCursor wait;
        AddBranch(node);
    } catch (const std::exception& e) {
        // Nothing listed: the placeholder goes back, so the container can be tried again.
        if (node->childCount() == 0) {
            auto* placeholder = new QTreeWidgetItem(node);
            placeholder->setText(0, kPlaceholder);
            placeholder->setData(0, kNodeKindRole, static_cast<int>(nkPlaceholder));
            node->setExpanded(false);
        }
        ShowListingError(this, windowTitle(), e);
    }
}

// Items without a kind read as 0 and so are not computers; null gives false.
bool TiOPCComputerSelectorForm::IsComputer(const QTreeWidgetItem* node) const
{
    return node && node->data(0, kNodeKindRole).toInt() == nkComputer;
}

void TiOPCComputerSelectorForm::TreeViewChange(QTreeWidgetItem* node)
{
    const bool computer = IsComputer(node);
    // Any other item clears ComputerName, so OK can only accept with a computer's caption in it.
    ComputerName = computer ? node->text(0) : QString();
    OK->setEnabled(computer);
}

void TiOPCComputerSelectorForm::TreeViewDblClick()
{
    QTreeWidgetItem* node = Tree->currentItem();
    // A double-click on a container only expands or collapses it, as the tree does by itself.
    if (!IsComputer(node)) return;
    ComputerName = node->text(0);
    accept();
}

bool TiOPCComputerSelectorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        if (IsReturnOrEnter(static_cast<QKeyEvent*>(event)->key())) {
            // Enter is swallowed even when it accepts nothing, so it never reaches the dialog's
            // own key handling.
            if (IsComputer(Tree->currentItem())) accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// open() shows the box window-modal and returns at once; WA_DeleteOnClose frees it when dismissed,
// so the caller keeps no pointer.
void ShowListingError(QWidget* parent, const QString& title, const std::exception& error)
{
    auto* box = new QMessageBox(QMessageBox::Critical, title, QString::fromStdString(ExceptionText(error)),
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    TakePressKeys(*box);
    box->open();
}
