// Process-data bindings of a control: each TiOPCItem ties one published property of its
// control to an item of an OPC server, reached through the client library
// (instruments/i_opc_dll_loader.h). Subscribed items receive new values through NewData, scale
// numeric ones and hand themselves to the control, which writes the value into the property.
// Without the client library every operation returns at once. GUI thread only.
#pragma once

#include "instruments/canvas/i_types.h"
#include "instruments/persist/i_convert.h"
#include "instruments/persist/i_persist.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TiOPCItemManager;
class TiStoredFormReader;
class TiStoredFormWriter;

// What the items need of the control that owns them. The controls sit above this layer, so
// they answer through this instead of being known here.
class TiOPCItemOwner
{
public:
    // A control still being loaded subscribes its items when the load ends.
    virtual bool OPCOwnerLoading() const = 0;
    // An item of bad quality shows the control's error state.
    virtual void OPCOwnerSetErrorActive(bool Value) = 0;

protected:
    ~TiOPCItemOwner() = default;
};

using TOPCItemGetDataTypeEvent = std::function<void(const QString& PropertyName, TTypeKind& Kind)>;
using TOPCItemNewDataEvent = std::function<void(QObject* Item)>;

// A reading as it is applied: value * Scalar, then + Offset, each step only when its number is
// not 0. Integer readings (short, int, signed char, uchar, ushort, uint, qlonglong) stay integers,
// rounded half to even at each step: an int when the result fits 32 bits, else a qlonglong, else
// a double. float and double readings become doubles; other values are left alone.
QVariant OPCScaleReading(const QVariant& Value, double Scalar, double Offset);

class TiOPCItem : public QObject, public IOPCSignalUpdate
{
    Q_OBJECT
    // In the order of the stored form.
    Q_PROPERTY(QString PropertyName READ GetPropertyName WRITE SetPropertyName)
    Q_PROPERTY(QString GroupName READ GetGroupName WRITE SetGroupName)
    Q_PROPERTY(QString ComputerName READ GetComputerName WRITE SetComputerName)
    Q_PROPERTY(QString ServerName READ GetServerName WRITE SetServerName)
    Q_PROPERTY(QString ItemName READ GetItemName WRITE SetItemName)
    Q_PROPERTY(double Scalar MEMBER Scalar)
    Q_PROPERTY(double Offset MEMBER Offset)
    Q_PROPERTY(int UpdateRate READ GetUpdateRate WRITE SetUpdateRate)
    Q_PROPERTY(bool UpdateSuspended READ GetUpdateSuspended STORED false)
    Q_PROPERTY(bool AutoConnect READ GetAutoConnect WRITE SetAutoConnect)
    Q_PROPERTY(bool AutoError READ GetAutoError WRITE SetAutoError)

public:
    explicit TiOPCItem(TiOPCItemManager* Manager);
    // Unsubscribes; errors are swallowed.
    ~TiOPCItem() override;

    const QString& GetPropertyName() const { return PropertyName; }
    void SetPropertyName(const QString& value);
    TTypeKind GetPropertyKind() const { return PropertyKind; }
    const QString& GetGroupName() const { return GroupName; }
    void SetGroupName(const QString& value);
    const QString& GetServerName() const { return ServerName; }
    void SetServerName(const QString& value);
    const QString& GetComputerName() const { return ComputerName; }
    void SetComputerName(const QString& value);
    const QString& GetItemName() const { return ItemName; }
    void SetItemName(const QString& value);
    bool GetAutoConnect() const { return AutoConnect; }
    void SetAutoConnect(bool value);
    int GetUpdateRate() const { return UpdateRate; }
    void SetUpdateRate(int value);
    bool GetAutoError() const { return AutoError; }
    void SetAutoError(bool value);

    double Scalar = 0;
    double Offset = 0;

    std::int32_t GetHandle() const { return Handle; }
    const QVariant& GetData() const { return Data; }
    TDateTime GetTimeStamp() const { return TimeStamp; }
    std::uint16_t GetQuality() const { return Quality; }
    TiOPCItemManager* GetManager() const { return Manager; }

    // After the item's properties were read: mirrors the quality and, with AutoConnect,
    // subscribes; errors are swallowed.
    void Loaded();
    void Activate();
    void ActivateSuspend();
    void Deactivate();
    void NewData(std::int32_t handle) override;
    void ReceiveData();
    void SetData(const QVariant& value);
    // Reads the signal now, unscaled, without telling the control.
    QVariant GetDataNow(std::uint16_t& quality);
    void UpdateSuspend();
    void UpdateResume();
    bool GetUpdateSuspended() const;
    bool GetActive() const;
    bool GetQualityGood() const { return (Quality & 0xC0) == 0xC0; }
    void UpdateError();

private:
    void Subscribe(bool startSuspended);
    bool Designing() const;
    void FetchReading();

    QString PropertyName;
    TTypeKind PropertyKind = tkUnknown;
    QString GroupName;
    QString ServerName;
    QString ComputerName = QStringLiteral("Local");
    QString ItemName;
    bool AutoConnect = true;
    int UpdateRate = 500;
    std::int32_t Handle = 0;
    QVariant Data;
    TDateTime TimeStamp = 0;
    std::uint16_t Quality = 0;
    TiOPCItemManager* Manager;
    bool AutoError = false;
};

// The items of one control; it owns them and streams them as the control's "OPCItems".
class TiOPCItemManager
{
public:
    explicit TiOPCItemManager(TiOPCItemOwner* Owner = nullptr);
    // Frees every item, which unsubscribes it.
    ~TiOPCItemManager();
    TiOPCItemManager(const TiOPCItemManager&) = delete;
    TiOPCItemManager& operator=(const TiOPCItemManager&) = delete;

    int Add();
    void Clear();
    // A wrong index raises InstrumentError "List index out of bounds (<index>)".
    void Delete(int Index);
    int GetCount() const { return static_cast<int>(Items.size()); }
    TiOPCItem* GetItem(int Index) const;
    int FindIndex(const TiOPCItem* Item) const;
    TiOPCItemOwner* GetOwner() const { return Owner; }
    bool GetDesigning() const;

    // The stored form: the collection marker, each item's stored properties as a property
    // list, a list end. Written only when there is an item.
    bool DoWriteToStream() const { return !Items.empty(); }
    void WriteToStream(TiStoredFormWriter& Writer) const;
    // Replaces the items by those stored; a value that is not a collection is skipped whole.
    void ReadFromStream(TiStoredFormReader& Reader);

    TGetDesigningEvent OnGetDesigning;
    TOPCItemNewDataEvent OnNewData;
    TOPCItemGetDataTypeEvent OnGetDataType;

private:
    void CheckIndex(int Index) const;

    std::vector<std::unique_ptr<TiOPCItem>> Items;
    TiOPCItemOwner* Owner;
};
