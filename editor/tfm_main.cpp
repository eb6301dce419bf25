/*
 * Builds the editor's main window in a fixed order: the menu, the tool bar, a centred column
 * holding the block area, the page stack and the preset strip, a three-panel status bar, and five
 * timers. FormCreate then creates the unit control, the connection host and the connection, and
 * fills the pages while the fill scope keeps them from sending. Menu entries and tool buttons call
 * handlers that live across the class's other files, and later code finds menu entries by the
 * object names set here. On close, the preset transfer is asked whether the window may close, and
 * the link is dropped before the window accepts.
 */
#include "editor/tfm_main.h"

#include "editor/channel_pages.h"
#include "editor/editor_forms.h"
#include "editor/focus_return.h"
#include "editor/form_parts.h"
#include "editor/notifier.h"
#include "editor/preset_files.h"
#include "editor/response_pages.h"
#include "editor/tfm_about.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main_connection_host.h"
#include "editor/tfm_main_link_owner.h"
#include "editor/tfm_main_preset_host.h"
#include "editor/window_keys.h"
#include "instruments/canvas/canvas_color.h"
#include "link/lcomm.h"
#include "platform/qt/latin1.h"
#include "response/widgets/wheel_focus.h"
#include "unit/unit_control.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Starting size in pixels. The resize at the end of FormCreate applies it once every widget
// exists, and the centred content column can still hold the window larger.
constexpr int kWindowWidth = 827;
constexpr int kWindowHeight = 725;

// The state colours of the status bar: red while online, the classic button face while offline.
constexpr TColor kOnlineColour = clRed;
constexpr TColor kOfflineColour = clBtnFace;

} // namespace

// Compares each character's code with '0' and '9', so digits from other scripts count as
// non-digits.
bool IsDigits(const QString& text)
{
    for (QChar c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// linkOwner is built in the initialiser list, before any Build step, because OpenLink later asks
// it for each new link. The Build steps run in screen order, and FormCreate runs last because it
// uses the status panels, timers and menu entries they create.
TfmMain::TfmMain(const ModelParams& modelParams, EditorForms& editorForms, EditorEnvironment startEnvironment,
                 QWidget* parent)
    : EditorWindow(parent), model(modelParams), forms(editorForms), environment(std::move(startEnvironment)),
      linkOwner(std::make_unique<LinkOwner>(*this))
{
    setObjectName("fmMain");
    setWindowTitle(Latin1(model.MAIN_CAPTION));
    BuildMenu();
    BuildToolBar();
    BuildCentralArea();
    BuildStatusBar();
    BuildTimers();
    FormCreate();
    ReturnFocusAfterDisabling(*this);
}

// On a normal close, closeEvent has already called DropLink(true); this call passes false.
TfmMain::~TfmMain()
{
    // The link calls back into this window from its thread; it must be gone first.
    if (connection) connection->DropLink(false);
}

// Searches the window's children, including those of the menus, by object name on each call. It
// returns null for a name no action carries, so FormCreate's hiding calls depend on the names set
// in BuildMenu.
QAction* TfmMain::MenuAction(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TfmMain::BuildMenu()
{
    // Each entry gets an object name so MenuAction can find it. Its triggered signal goes to a
    // member or lambda with the window as context, so the connection ends with the window.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("File1");
    add(file, "Open1", "&Open", &TfmMain::bnOpenClick);
    add(file, "Save1", "&Save", &TfmMain::bnSaveClick);
    add(file, "Upload1", "&Upload", &TfmMain::UploadClick);
    add(file, "Download1", "&Download", &TfmMain::DownloadClick);
    // The separator is named so that FormCreate can hide it together with Factory Default.
    QAction* factorySeparator = file->addSeparator();
    factorySeparator->setObjectName("FactorySeparator");
    add(file, "FactoryDefault1", "Factory Default", &TfmMain::FactoryDefaultClick);
    file->addSeparator();
    add(file, "Exit1", "&Exit", &TfmMain::ExitClick);

    QMenu* view = menuBar()->addMenu("&View");
    view->setObjectName("View1");
    statusBarAction = add(view, "StatusBar1", "&Status Bar", &TfmMain::StatusBarClick);
    toolBarAction = add(view, "ToolBar1", "&Tool Bar", &TfmMain::ToolBarClick);
    levelDisplayAction = add(view, "LevelDisplay1", "Level Display", &TfmMain::LevelDisplayClick);
    // The handlers set the check themselves, as the menu's own toggling would run ahead of them.
    for (QAction* action : {statusBarAction, toolBarAction, levelDisplayAction}) {
        action->setCheckable(true);
        action->setChecked(true);
    }

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->setObjectName("Tools1");
    // Kept only by name: it is hidden, and triggering it does nothing.
    add(tools, "COMSetup1", "&COM Setup", [] {})->setVisible(false);
    add(tools, "SettingID1", "Setting ID", &TfmMain::SettingIDClick);
    add(tools, "ChangeID1", "Change ID", &TfmMain::ChangeIdClick);
    add(tools, "TestTone1", "Test Tone", &TfmMain::TestToneClick);
    add(tools, "Copy1", "Copy", &TfmMain::CopyClick);
    add(tools, "LockSetup1", "Lock Setup", &TfmMain::LockSetupClick);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("Help1");
    add(help, "About1", "About", &TfmMain::AboutClick);
}

void TfmMain::BuildToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName("ToolBar");
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Hiding the bar's own toggle action and the window's context menu leaves the View menu's Tool
    // Bar entry as the only way to hide the bar, which keeps its check mark in step.
    toolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar);

    // Text-only, auto-raised buttons, added to the bar in call order, so the bar reads Save, Open,
    // Connect, Help from the left.
    auto button = [this](const char* name, const QString& caption, const QString& tip, auto handler) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, handler);
        toolBar->addWidget(b);
        return b;
    };
    saveButton = button("bnSave", "Save", "Save", &TfmMain::bnSaveClick);
    openButton = button("bnOpen", "Open", "Open", &TfmMain::bnOpenClick);
    connectButton = button("bnConnect", "Connect", "Connect", &TfmMain::bnConnectClick);
    helpButton = button("bnHelp", "Help", "Help", &TfmMain::bnHelpClick);

    // Takes all spare width, which pushes the ID label and box to the right end of the bar.
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    auto* idLabel = new QLabel("ID Number : ", toolBar);
    idLabel->setObjectName("lblIdNumber");
    toolBar->addWidget(idLabel);
    idNumberBox = new QComboBox(toolBar);
    idNumberBox->setObjectName("cbIdNumber");
    // The box stays wide enough for four characters whatever items the scan puts in it.
    idNumberBox->setMinimumContentsLength(4);
    idNumberBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Only a choice of the user's switches units; the scan fills the box without that.
    connect(idNumberBox, &QComboBox::activated, this, &TfmMain::cbIdNumberSelect);
    // A turn of the wheel on the way to the pages would switch units.
    TakeWheelOnlyWithFocus(idNumberBox);
    toolBar->addWidget(idNumberBox);
}

void TfmMain::BuildCentralArea()
{
    auto* central = new QWidget(this);
    central->setObjectName("CentralArea");
    // The pages are laid out by hand. Their column keeps the size it needs and stands in the
    // middle of a larger (maximised) window; the window cannot be made smaller than it.
    auto* centring = new QGridLayout(central);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(central);
    content->setObjectName("ContentArea");
    centring->addWidget(content, 0, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    blockArea = new QWidget(content);
    blockArea->setObjectName("BlockArea");
    // The block area takes the full width at its preferred height. The page stack gets stretch 1
    // below it, so it receives all remaining height.
    blockArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(blockArea);

    pageArea = new QStackedWidget(content);
    pageArea->setObjectName("PageArea");
    pageArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(pageArea, 1);

    presetGroup = new QGroupBox("Preset", content);
    presetGroup->setObjectName("gbPreset");
    auto* presetLayout = new QHBoxLayout(presetGroup);
    presetLayout->setContentsMargins(6, 2, 6, 4);
    presetLayout->addWidget(new QLabel("Preset Name :", presetGroup));
    presetNameEdit = new QLineEdit(presetGroup);
    presetNameEdit->setObjectName("edPreset");
    // Both fields are read-only; ShowPresetStrip writes them, not the user.
    presetNameEdit->setReadOnly(true);
    presetLayout->addWidget(presetNameEdit, 2);
    presetLayout->addWidget(new QLabel("Preset :", presetGroup));
    presetNumberEdit = new QLineEdit(presetGroup);
    presetNumberEdit->setObjectName("edPresetNum");
    presetNumberEdit->setReadOnly(true);
    presetLayout->addWidget(presetNumberEdit, 1);
    storeButton = new QPushButton("Store", presetGroup);
    storeButton->setObjectName("bStore");
    connect(storeButton, &QPushButton::clicked, this, &TfmMain::bStoreClick);
    presetLayout->addWidget(storeButton);
    recallButton = new QPushButton("Recall", presetGroup);
    recallButton->setObjectName("bRecall");
    connect(recallButton, &QPushButton::clicked, this, &TfmMain::bRecallClick);
    presetLayout->addWidget(recallButton);
    layout->addWidget(presetGroup);

    setCentralWidget(central);
}

void TfmMain::BuildStatusBar()
{
    statusBarWidget = new QStatusBar(this);
    statusBarWidget->setObjectName("StatusBar1");
    statusBarWidget->setSizeGripEnabled(false);
    // Without auto-fill the status bar does not paint its background, and the Window colour set in
    // SetStateOnline would not show.
    statusBarWidget->setAutoFillBackground(true);
    // Minimum widths of the three panels: the notice panel, which alone stretches; the "Status: "
    // label; and the OnLine/OffLine state.
    const int widths[3] = {650, 60, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(statusBarWidget);
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(widths[i]);
        panel->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        statusBarWidget->addWidget(panel, i == 0 ? 1 : 0);
        statusPanels[i] = panel;
    }
    statusPanels[0]->setText(kLegalNotice);
    statusPanels[1]->setText("Status: ");
    setStatusBar(statusBarWidget);
}

void TfmMain::BuildTimers()
{
    // Connects each timer's timeout to its handler. The connection host later restarts the
    // disconnect and unlock-prompt timers with its own intervals, which replace the ones given
    // here.
    auto timer = [this](const char* name, int interval, bool singleShot, auto handler) {
        auto* t = MakeFormTimer(this, name, interval, singleShot);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    tmStartConnect = timer("tmStartConnect", 300, true, &TfmMain::tmStartConnectTimer);
    tmLevel = timer("tmLevel", 300, false, &TfmMain::tmLevelTimer);
    tmDisconnect = timer("tmDisconnect", 1000, true, &TfmMain::tmDisconnectTimer);
    tmUnlockPrompt = timer("tmUnlockPrompt", 100, true, &TfmMain::tmUnlockPromptTimer);
    tmUpload = timer("tmUpload", 300, true, &TfmMain::tmUploadTimer);
    // Only the level timer runs from construction; FormCreate starts the connect timer at its end.
    tmLevel->start();
}

void TfmMain::FormCreate()
{
    {
        // Nothing that building and filling the controls sets goes to a unit.
        ControlFill::Scope filling(fill);
        // The order is required: the connection takes the unit control and the host as references,
        // so both must exist first. ShowUnit runs inside the scope, where GetUpdating reports
        // true.
        unitControl = std::make_unique<LUnitControl>(model, static_cast<UnitWindow&>(*this));
        connectionHost = std::make_unique<ConnectionHost>(*this);
        connection = std::make_unique<UnitConnection>(model, *unitControl, *connectionHost);
        BuildPresetTransfer();
        BuildPages();
        ShowUnit();
    }
    BringPageToFront("ipPanelGain");
    SetDeviceId(1);
    SetLastScanId(1);
    SetStateOnline(false);
    // Connecting waits 300 ms for this one-shot timer because the forms, including the network
    // dialog it opens, can be reached only once the event loop runs.
    tmStartConnect->start();
    MenuAction("FactoryDefault1")->setVisible(false);
    MenuAction("FactorySeparator")->setVisible(false);
    MenuAction("ChangeID1")->setVisible(false);
    resize(kWindowWidth, kWindowHeight);
}

// Panel 2 shows the state as text, and the whole bar's background colour is converted from the
// TColor constants above.
void TfmMain::SetStateOnline(bool isOnline)
{
    statusPanels[2]->setText(isOnline ? "OnLine" : "OffLine");
    QPalette palette = statusBarWidget->palette();
    palette.setColor(QPalette::Window, ToQColor(isOnline ? kOnlineColour : kOfflineColour));
    statusBarWidget->setPalette(palette);
}

void TfmMain::ExitClick()
{
    close();
}

void TfmMain::StatusBarClick()
{
    // The window keeps its client area: it loses or gains the bar's height.
    const int barHeight = statusBarWidget->sizeHint().height();
    // isVisibleTo(this) rather than isVisible gives the bar's own setting even while the window
    // itself is hidden or minimised. Example: a bar 22 pixels high turns a 725-pixel window into
    // 703 pixels.
    if (statusBarWidget->isVisibleTo(this)) {
        statusBarWidget->hide();
        statusBarAction->setChecked(false);
        // The window's smallest size follows its content at once, not at the next layout
        // pass, so that a window at that size shrinks as well.
        layout()->activate();
        resize(width(), height() - barHeight);
    } else {
        // The window grows first, and the bar is then shown in the added height.
        resize(width(), height() + barHeight);
        statusBarWidget->show();
        statusBarAction->setChecked(true);
    }
}

void TfmMain::ToolBarClick()
{
    // Decided from the bar's own visibility, as in StatusBarClick, rather than from the action's
    // check.
    const bool show = !toolBar->isVisibleTo(this);
    toolBar->setVisible(show);
    toolBarAction->setChecked(show);
}

void TfmMain::AboutClick()
{
    forms.fmAbout->open();
}

// Help opens the same About dialog as the Help menu's About entry.
void TfmMain::bnHelpClick()
{
    forms.fmAbout->open();
}

void TfmMain::LockSetupClick()
{
    forms.fmLockSetup->open();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    // A disabled window can still be closed here; a download cut off halfway leaves the unit's
    // presets erased.
    if (!MayCloseDuringTransfer()) {
        event->ignore();
        return;
    }
    // Reached only when the window may close. Dropping the link before accepting means its thread
    // no longer calls back into a window that is going away.
    connection->DropLink(true);
    event->accept();
}
