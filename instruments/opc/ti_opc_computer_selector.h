// A small modal dialog for choosing a computer of the network for a process-data binding. The
// network is what the OPC client library's computer-branch functions report, listed one level
// at a time as containers are first expanded; without the library the tree stays empty.
#pragma once

#include <QDialog>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <exception>

class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// A container as the library described it, handed back when its children are wanted.
struct TNetObject
{
    std::int32_t Scope = 0;
    std::int32_t Type = 0;
    std::int32_t DisplayType = 0;
    std::int32_t Usage = 0;
    QString LocalName;
    QString RemoteName;
    QString Comment;
    QString Provider;
};
Q_DECLARE_METATYPE(TNetObject)

class TiOPCComputerSelectorForm : public QDialog
{
    Q_OBJECT

public:
    // What a node is; kept in each tree item under kNodeKindRole. The pictures follow it.
    enum TNodeKind
    {
        nkContainer = 0,      // the library's kind 0
        nkContainerOther = 1, // its kind 1
        nkComputer = 2,
        nkPlaceholder = 3
    };
    static constexpr int kNodeKindRole = Qt::UserRole;
    static constexpr int kNetObjectRole = Qt::UserRole + 1;
    static const QString kPlaceholder; // "(Unknown)"

    explicit TiOPCComputerSelectorForm(QWidget* parent = nullptr);

    // Set before Setup; follows the selection; read after OK.
    QString ComputerName;
    // Passed to every computer-branch call; the form starts no session.
    std::int32_t EditorSession = 0;

    // Clears the tree and lists the top level. A failure of the library raises InstrumentError
    // with its text, for the caller to report instead of opening a half-filled form.
    void Setup();
    // Lists the children of node, or the top level for nullptr. A failure of the library
    // raises InstrumentError after the listing was closed; what was added stays.
    void AddBranch(QTreeWidgetItem* node);

    QTreeWidget* TreeView() const { return Tree; }
    QPushButton* OKButton() const { return OK; }
    QPushButton* CancelButton() const { return Cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddBranchItems(QTreeWidgetItem* node);
    void TreeViewExpanded(QTreeWidgetItem* node);
    void TreeViewChange(QTreeWidgetItem* node);
    void TreeViewDblClick();
    bool IsComputer(const QTreeWidgetItem* node) const;

    QTreeWidget* Tree;
    QPushButton* OK;
    QPushButton* Cancel;
    QStatusBar* StatusBar;
};

// The box that tells the user why a listing failed: the error's whole text, modal over parent's
// window and gone once closed. Returns at once.
void ShowListingError(QWidget* parent, const QString& title, const std::exception& error);
