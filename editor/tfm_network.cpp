/*
 * Runs the port scan. StartScan disables the buttons and fills the hidden combo box with the
 * system's ports, keeping those with a usable number, in numeric order. TryPort hands one port
 * name to the tryPort action, which answers through SetResult; SetResult starts tmConnect, whose
 * tick closes the dialog on success or moves to the next port. portIndex is 1-based into the combo
 * box and drives both the labels and the progress bar. When no port is listed only Exit comes
 * back; when the last port fails, all three buttons do.
 */
#include "editor/tfm_network.h"

#include "editor/form_parts.h"
#include "platform/port_list.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TfmNetwork::TfmNetwork(PortLister ports, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), listPorts(std::move(ports))
{
    setObjectName("fmNetwork");
    setWindowTitle("Device Connecting");
    setModal(false);

    portBox = new QComboBox(this);
    portBox->setObjectName("cbCOM");
    // Kept hidden: it only holds the list the scan walks.
    portBox->hide();
    scanLabel = new QLabel(this);
    scanLabel->setObjectName("lblScan");
    deviceIdLabel = new QLabel(this);
    deviceIdLabel->setObjectName("lblDeviceID");
    scanBar = new QProgressBar(this);
    scanBar->setObjectName("pbScan");
    scanBar->setTextVisible(false);
    scanBar->setRange(0, 1);
    scanBar->setValue(0);
    scanButton = new QPushButton("Scan", this);
    scanButton->setObjectName("btnOK");
    exitButton = new QPushButton("Exit", this);
    exitButton->setObjectName("btnExit");
    setIdButton = new QPushButton("Set ID", this);
    setIdButton->setObjectName("btnSetId");
    // No button becomes the default on focus, so Enter alone starts nothing.
    for (auto* b : {scanButton, exitButton, setIdButton})
        b->setAutoDefault(false);

    // tmConnect paces the scan: SetResult starts it, and its tick acts on the last answer.
    tmConnect = MakeFormTimer(this, "tmConnect", 100, true);

    auto* labels = new QHBoxLayout;
    labels->addWidget(scanLabel, 1);
    labels->addWidget(deviceIdLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(scanButton);
    buttons->addWidget(exitButton);
    buttons->addWidget(setIdButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    layout->addWidget(scanBar);
    layout->addLayout(buttons);
    resize(QSize(360, 110).expandedTo(sizeHint()));

    connect(scanButton, &QPushButton::clicked, this, &TfmNetwork::StartScan);
    connect(exitButton, &QPushButton::clicked, this, &TfmNetwork::btnExitClick);
    connect(setIdButton, &QPushButton::clicked, this, &TfmNetwork::btnSetIdClick);
    connect(tmConnect, &QTimer::timeout, this, &TfmNetwork::tmConnectTimer);
}

void TfmNetwork::SetActions(TryPortAction tryPortAction, SetIdAction setIdAction)
{
    tryPort = std::move(tryPortAction);
    setId = std::move(setIdAction);
}

std::optional<int> TfmNetwork::PortNumber(const QString& name)
{
    const int number = PortNumberOf(name.toStdString());
    // PortNumberOf gives 0 for a name it cannot use, and 0 maps to no value.
    if (number == 0) return std::nullopt;
    return number;
}

QStringList TfmNetwork::OrderedPorts(const QStringList& names)
{
    std::vector<std::pair<int, QString>> usable;
    for (const QString& name : names)
        if (const auto number = PortNumber(name)) usable.emplace_back(*number, name);
    // Stable, so names with equal numbers keep their input order; COM10, COM2, COM3 become COM2,
    // COM3, COM10 rather than text order.
    std::stable_sort(usable.begin(), usable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ordered;
    for (const auto& entry : usable)
        ordered << entry.second;
    return ordered;
}

void TfmNetwork::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Before a scan portIndex is 0, so the label shows an empty port name.
    scanLabel->setText("Scaning Port " + CurrentPortName() + " ......");
}

QString TfmNetwork::CurrentPortName() const
{
    // portIndex is 1-based: 0, or an index past the end, yields an empty name.
    if (portIndex < 1 || portIndex > portBox->count()) return {};
    return portBox->itemText(portIndex - 1);
}

void TfmNetwork::EnableButtons(bool enabled)
{
    scanButton->setEnabled(enabled);
    exitButton->setEnabled(enabled);
    setIdButton->setEnabled(enabled);
}

void TfmNetwork::StartScan()
{
    EnableButtons(false);
    ScanPorts();
}

void TfmNetwork::ShowNoDevice()
{
    scanLabel->setText("No Device found.");
    deviceIdLabel->clear();
}

void TfmNetwork::ScanPorts()
{
    // A tick pending from an earlier scan is stopped so it cannot advance the new one.
    tmConnect->stop();
    found = false;
    portIndex = 0;
    portBox->clear();
    // Without a lister the scan sees no ports.
    portBox->addItems(OrderedPorts(listPorts ? listPorts() : QStringList{}));
    if (portBox->count() == 0) {
        ShowNoDevice();
        exitButton->setEnabled(true);
        return;
    }
    portIndex = 1;
    // The bar counts ports: with 3 ports it runs 0..3 and stands at 1 for the first.
    scanBar->setRange(0, portBox->count());
    scanBar->setValue(1);
    TryPort();
}

void TfmNetwork::TryPort()
{
    deviceIdLabel->setText(QString::number(portIndex) + "/" + QString::number(portBox->count()));
    scanLabel->setText("Scaning Port " + CurrentPortName() + " ......");
    // SetResult may come from inside the action or later; either way the next step waits for
    // tmConnect.
    if (tryPort) tryPort(CurrentPortName());
}

void TfmNetwork::SetResult(bool unitFound)
{
    found = unitFound;
    // Deferring to the timer keeps the next TryPort out of the call that reported this result.
    tmConnect->start();
}

void TfmNetwork::tmConnectTimer()
{
    tmConnect->stop();
    if (found) {
        close();
        return;
    }
    // After the last port, such as index 3 of 3, the scan stops and all buttons return.
    if (portIndex >= portBox->count()) {
        EnableButtons(true);
        ShowNoDevice();
        return;
    }
    ++portIndex;
    scanBar->setValue(portIndex);
    TryPort();
}

void TfmNetwork::btnExitClick()
{
    close();
}

void TfmNetwork::btnSetIdClick()
{
    if (setId) setId();
}
