/*
 * Binds control properties to OPC server items and keeps a control's list of such bindings.
 * Setters that change an item's address resubscribe it when it is active. Subscribe drops any old
 * handle and registers the item with the client library as its callback. When the library calls
 * NewData, the item fetches value, time stamp and quality, scales only good readings, optionally
 * mirrors quality into the owner's error state, and then calls the manager's OnNewData. The
 * manager empties itself on reading, builds one item per stored property list, writes each
 * property through Qt's meta-properties and then calls Loaded on that item.
 */
#include "instruments/opc/i_opc_item.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/opc/i_opc_dll_loader.h"
#include "instruments/persist/i_stored_form.h"

#include <QMetaProperty>

#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsIntegerReading(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong: return true;
    default: return false;
    }
}

bool IsFloatReading(const QVariant& v)
{
    return v.metaType().id() == QMetaType::Float || v.metaType().id() == QMetaType::Double;
}

// An integer result keeps the narrowest of int, qlonglong and double that holds it, rather
// than wrapping.
QVariant IntegerResult(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding: half to even
    // For example, 2.5 rounds to 2 and stays an int, 3e9 exceeds 2147483647 and becomes a
    // qlonglong, and 1e19 is past 2^63 and stays a double.
    if (rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())
        return QVariant(static_cast<int>(rounded));
    // 2^63 itself is out of range; every double below it converts exactly.
    if (rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)
        return QVariant(static_cast<qlonglong>(rounded));
    // NaN and infinities fail both range checks and come back as a double.
    return QVariant(rounded);
}

template <typename Op>
QVariant ApplyStep(const QVariant& value, Op op)
{
    // Each step computes in double and rounds again, so int 3 with Scalar 0.5 gives 1.5, which
    // rounds to 2, and Offset 0.5 then gives 2.5, which rounds to 2.
    if (IsIntegerReading(value)) return IntegerResult(op(value.toDouble()));
    if (IsFloatReading(value)) return QVariant(op(value.toDouble()));
    return value;
}

// Reads one stored value and drops it, lists and collections with all they hold.
void SkipValue(TiStoredFormReader& reader)
{
    switch (reader.NextKind()) {
    case TiStoredKind::Integer: reader.ReadInteger(); return;
    case TiStoredKind::Double: reader.ReadDouble(); return;
    case TiStoredKind::String: reader.ReadString(); return;
    case TiStoredKind::False:
    case TiStoredKind::True: reader.ReadBoolean(); return;
    case TiStoredKind::ListBegin:
        reader.ReadListBegin();
        while (!reader.EndOfList())
            SkipValue(reader);
        reader.ReadListEnd();
        return;
    // A collection is a run of property lists, each made of name/value pairs and closed by a list
    // end, and the whole is closed by one more list end, the shape WriteToStream produces.
    case TiStoredKind::Collection:
        reader.ReadCollection();
        while (!reader.EndOfList()) {
            reader.ReadListBegin();
            while (!reader.EndOfList()) {
                reader.ReadName();
                SkipValue(reader);
            }
            reader.ReadListEnd();
        }
        reader.ReadListEnd();
        return;
    case TiStoredKind::ListEnd: break;
    }
    reader.ReadListBegin(); // raises the reader's error: a value was expected
}

QVariant ReadValue(TiStoredFormReader& reader)
{
    switch (reader.NextKind()) {
    case TiStoredKind::Integer: return QVariant(reader.ReadInteger());
    case TiStoredKind::Double: return QVariant(reader.ReadDouble());
    case TiStoredKind::String: return QVariant(reader.ReadString());
    case TiStoredKind::False:
    case TiStoredKind::True: return QVariant(reader.ReadBoolean());
    // Lists and collections are consumed whole and yield an invalid QVariant, which ReadProperties
    // then ignores.
    default: SkipValue(reader); return QVariant();
    }
}

// One property list into item: properties by name; unknown or read-only ones are dropped.
void ReadProperties(TiStoredFormReader& reader, QObject& item)
{
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const QString name = reader.ReadName();
        const QVariant value = ReadValue(reader);
        const QMetaObject* meta = item.metaObject();
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        // indexOfProperty gives -1 for unknown names, and indices below QObject's own count belong
        // to QObject itself, so both are skipped. The value has already been read, so the reader
        // stays in step.
        if (index < QObject::staticMetaObject.propertyCount() || !value.isValid()) continue;
        const QMetaProperty p = meta->property(index);
        // Writing goes through the setter, so a stored GroupName, for example, can resubscribe an
        // active item. UpdateSuspended has no setter and is dropped here.
        if (p.isWritable() && p.isStored()) p.write(&item, value);
    }
    reader.ReadListEnd();
}

} // namespace

QVariant OPCScaleReading(const QVariant& Value, double Scalar, double Offset)
{
    QVariant v = Value;
    // A number of 0 means "no step" rather than multiplying by zero, so with Scalar 0 the reading
    // passes through unscaled.
    if (Scalar != 0) v = ApplyStep(v, [Scalar](double x) { return x * Scalar; });
    if (Offset != 0) v = ApplyStep(v, [Offset](double x) { return x + Offset; });
    return v;
}

// ---- TiOPCItem

TiOPCItem::TiOPCItem(TiOPCItemManager* manager) : Manager(manager) {}

TiOPCItem::~TiOPCItem()
{
    try {
        Deactivate();
    } catch (...) {
    }
    // Runs even when Deactivate threw, since that exception was caught above.
    OPCDLLForgetCallback(this);
}

bool TiOPCItem::Designing() const
{
    // Without a manager or an OnGetDesigning handler the item counts as not designing.
    return Manager && Manager->GetDesigning();
}

void TiOPCItem::SetPropertyName(const QString& value)
{
    PropertyName = value;
    // The handler fills PropertyKind; without one it keeps its previous value, initially
    // tkUnknown, which Subscribe uses to choose the requested type.
    if (Manager && Manager->OnGetDataType) Manager->OnGetDataType(value, PropertyKind);
}

void TiOPCItem::SetGroupName(const QString& value)
{
    GroupName = value;
    // Only an active item resubscribes with the new address; otherwise the change takes effect at
    // the next Activate.
    if (GetActive()) Activate();
}

void TiOPCItem::SetServerName(const QString& value)
{
    ServerName = value;
    if (GetActive()) Activate();
}

void TiOPCItem::SetComputerName(const QString& value)
{
    ComputerName = value;
    if (GetActive()) Activate();
}

void TiOPCItem::SetItemName(const QString& value)
{
    ItemName = value;
    if (GetActive()) Activate();
}

void TiOPCItem::SetUpdateRate(int value)
{
    UpdateRate = value;
    if (GetActive()) Activate();
}

void TiOPCItem::SetAutoConnect(bool value)
{
    AutoConnect = value;
    if (OPCDLLNotLoaded() || !Manager || !Manager->GetOwner()) return;
    // A control still being loaded subscribes in Loaded; switching off leaves the subscription.
    if (!Manager->GetOwner()->OPCOwnerLoading() && value) Activate();
}

void TiOPCItem::SetAutoError(bool value)
{
    if (AutoError == value) return;
    AutoError = value;
    // Switching on mirrors the current quality at once; switching off leaves the owner's error
    // state as it is.
    if (value) UpdateError();
}

void TiOPCItem::Loaded()
{
    try {
        if (AutoError) UpdateError();
        // Items in design mode never subscribe, so a form opened in the designer does not connect.
        if (AutoConnect && !Designing()) Activate();
    } catch (...) {
        // A stored item that cannot subscribe must not stop the form from loading.
    }
}

void TiOPCItem::Activate()
{
    Subscribe(false);
}

void TiOPCItem::ActivateSuspend()
{
    Subscribe(true);
}

void TiOPCItem::Subscribe(bool startSuspended)
{
    if (OPCDLLNotLoaded() || !Manager || Designing()) return;
    if (AutoError) UpdateError();
    // The old subscription is dropped before the name checks, so clearing a name and reactivating
    // leaves the item unsubscribed.
    if (Handle != 0) Deactivate();
    if (PropertyName.trimmed().isEmpty()) return;
    // Either a group name or a server name is enough.
    if (GroupName.trimmed().isEmpty() && ServerName.trimmed().isEmpty()) return;
    if (ItemName.trimmed().isEmpty()) return;
    if (GetActive()) Deactivate();
    // String properties request 8, QL_VT_BSTR in the library's variant types; all others request
    // 0, QL_VT_EMPTY.
    const std::uint16_t type = PropertyKind == tkLString || PropertyKind == tkWString ? 8 : 0;
    Handle = OPCDLLSignalAdd(ComputerName, ServerName, ItemName, GroupName, UpdateRate, startSuspended, type,
                             this);
}

void TiOPCItem::Deactivate()
{
    if (OPCDLLNotLoaded() || !Manager || Designing()) return;
    // Called with whatever Handle holds, including 0.
    OPCDLLSignalRemove(Handle);
    Handle = 0;
}

void TiOPCItem::NewData(std::int32_t)
{
    // The handle argument is ignored; the item reads through its own Handle.
    ReceiveData();
}

void TiOPCItem::FetchReading()
{
    Data = OPCDLLSignalGetData(Handle);
    TimeStamp = OPCDLLSignalGetTimeStamp(Handle);
    Quality = OPCDLLSignalGetQuality(Handle);
}

void TiOPCItem::ReceiveData()
{
    FetchReading();
    // Good quality needs both bits of 0xC0 set: 0xC0 passes, 0x40 does not and is handed on
    // unscaled.
    if (GetQualityGood()) Data = OPCScaleReading(Data, Scalar, Offset);
    if (AutoError) UpdateError();
    if (Manager && Manager->OnNewData) Manager->OnNewData(this);
}

void TiOPCItem::SetData(const QVariant& value)
{
    if (OPCDLLNotLoaded()) return;
    OPCDLLSignalSendData(Handle, value);
}

QVariant TiOPCItem::GetDataNow(std::uint16_t& quality)
{
    if (!OPCDLLNotLoaded()) {
        // The fresh reading overwrites Data unscaled, so GetData returns it unscaled until the
        // next ReceiveData.
        OPCDLLSignalGetDataNow(Handle);
        FetchReading();
    }
    // Without the library this returns the last stored Data and Quality.
    quality = Quality;
    return Data;
}

void TiOPCItem::UpdateSuspend()
{
    if (!OPCDLLNotLoaded()) OPCDLLSignalSuspend(Handle);
}

void TiOPCItem::UpdateResume()
{
    if (!OPCDLLNotLoaded()) OPCDLLSignalResume(Handle);
}

bool TiOPCItem::GetUpdateSuspended() const
{
    if (OPCDLLNotLoaded() || Handle == 0) return false;
    return OPCDLLSignalGetUpdateSuspended(Handle);
}

bool TiOPCItem::GetActive() const
{
    // A manager-less or designing item reports inactive even if it holds a handle.
    if (!Manager || Designing() || OPCDLLNotLoaded()) return false;
    return OPCDLLSignalGetActive(Handle);
}

void TiOPCItem::UpdateError()
{
    if (!GetActive()) return;
    if (TiOPCItemOwner* owner = Manager->GetOwner()) owner->OPCOwnerSetErrorActive(!GetQualityGood());
}

// ---- TiOPCItemManager

TiOPCItemManager::TiOPCItemManager(TiOPCItemOwner* owner) : Owner(owner) {}

TiOPCItemManager::~TiOPCItemManager()
{
    Clear();
}

int TiOPCItemManager::Add()
{
    Items.push_back(std::make_unique<TiOPCItem>(this));
    // The new item's index, always the last.
    return GetCount() - 1;
}

void TiOPCItemManager::Clear()
{
    // First to last, as items were always freed, but without closing the gap after each one:
    // a form with many items is emptied in linear time. The list is empty while they go.
    std::vector<std::unique_ptr<TiOPCItem>> going = std::move(Items);
    // A moved-from vector is only valid but unspecified; clear makes it surely empty.
    Items.clear();
    for (auto& item : going)
        item.reset();
}

void TiOPCItemManager::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        throw InstrumentError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TiOPCItemManager::Delete(int Index)
{
    CheckIndex(Index);
    // The item is destroyed, which unsubscribes it, while its slot still exists; erase then closes
    // the gap.
    Items[static_cast<std::size_t>(Index)].reset();
    Items.erase(Items.begin() + Index);
}

TiOPCItem* TiOPCItemManager::GetItem(int Index) const
{
    CheckIndex(Index);
    return Items[static_cast<std::size_t>(Index)].get();
}

int TiOPCItemManager::FindIndex(const TiOPCItem* Item) const
{
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].get() == Item) return static_cast<int>(i);
    return -1;
}

bool TiOPCItemManager::GetDesigning() const
{
    bool designing = false;
    // The handler receives nullptr as sender, and designing stays false when no handler is set.
    if (OnGetDesigning) OnGetDesigning(nullptr, designing);
    return designing;
}

void TiOPCItemManager::WriteToStream(TiStoredFormWriter& Writer) const
{
    Writer.WriteCollection();
    for (const auto& item : Items) {
        Writer.WriteListBegin();
        WriterWriteProperties(Writer, item.get());
        Writer.WriteListEnd();
    }
    Writer.WriteListEnd();
}

void TiOPCItemManager::ReadFromStream(TiStoredFormReader& Reader)
{
    Clear();
    // Clear has already run, so a value that is not a collection still leaves the manager empty.
    if (Reader.NextKind() != TiStoredKind::Collection) {
        SkipValue(Reader);
        return;
    }
    Reader.ReadCollection();
    while (!Reader.EndOfList()) {
        // The item is in Items before its properties are written, so FindIndex finds it during its
        // setters.
        Items.push_back(std::make_unique<TiOPCItem>(this));
        TiOPCItem* item = Items.back().get();
        ReadProperties(Reader, *item);
        // Each item is Loaded right after its own properties, before the next one is read.
        item->Loaded();
    }
    Reader.ReadListEnd();
}
