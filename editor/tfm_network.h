#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Tries every serial port of the system in turn until a unit answers on one of them.
class TfmNetwork : public QDialog
{
    Q_OBJECT
public:
    using PortLister = std::function<QStringList()>;
    // Opens a link on the named port and probes for the unit; the answer comes back through
    // SetResult.
    using TryPortAction = std::function<void(const QString& portName)>;
    // "Set ID": lets the user choose the id the next scan probes.
    using SetIdAction = std::function<void()>;

    TfmNetwork(PortLister ports, QWidget* parent = nullptr);

    void SetActions(TryPortAction tryPort, SetIdAction setId);

    // The number of a port name such as "COM3", or nothing when the name has no number the
    // link can open (1 to 98).
    static std::optional<int> PortNumber(const QString& name);
    // The names the scan tries, in ascending order of their number; names that keep their
    // relative order when their numbers are equal. Unusable names are left out.
    static QStringList OrderedPorts(const QStringList& names);

    void StartScan();
    void SetResult(bool found);

    QComboBox* cbCOM() const { return portBox; }
    QLabel* lblScan() const { return scanLabel; }
    QLabel* lblDeviceID() const { return deviceIdLabel; }
    QProgressBar* pbScan() const { return scanBar; }
    QPushButton* btnOK() const { return scanButton; }
    QPushButton* btnExit() const { return exitButton; }
    QPushButton* btnSetId() const { return setIdButton; }
    // 1-based index of the port being tried; 0 before the first.
    int PortIndex() const { return portIndex; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ScanPorts();
    void TryPort();
    void tmConnectTimer();
    void btnExitClick();
    void btnSetIdClick();
    void EnableButtons(bool enabled);
    void ShowNoDevice();
    QString CurrentPortName() const;

    PortLister listPorts;
    TryPortAction tryPort;
    SetIdAction setId;
    QComboBox* portBox = nullptr;
    QLabel* scanLabel = nullptr;
    QLabel* deviceIdLabel = nullptr;
    QProgressBar* scanBar = nullptr;
    QPushButton* scanButton = nullptr;
    QPushButton* exitButton = nullptr;
    QPushButton* setIdButton = nullptr;
    QTimer* tmConnect = nullptr;
    bool found = false;
    int portIndex = 0;
};
