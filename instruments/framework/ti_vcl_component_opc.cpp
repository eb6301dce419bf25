// The control's side of its process-data items.
#include "instruments/canvas/flag_scope.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/opc/i_opc_item.h"
#include "instruments/persist/i_persist.h"
#include "instruments/persist/i_stored_form.h"

namespace {
// The name under which the items are stored. WriteDefinedProperties writes it, and
// ReadDefinedProperty matches it exactly, with letter case significant.
const QString kOPCItems = QStringLiteral("OPCItems");
// Far more items than a control has properties to bind, and far deeper lists than the items'
// values ever nest.
constexpr int kMaxOPCItems = 1024;
} // namespace

int TiVCLComponent::OPCAddItem()
{
    return OPCItemManager->Add();
}

int TiVCLComponent::OPCItemCount() const
{
    return OPCItemManager->GetCount();
}

void TiVCLComponent::OPCRemoveAllItems()
{
    OPCItemManager->Clear();
}

void TiVCLComponent::OPCDeleteItem(int Index)
{
    OPCItemManager->Delete(Index);
}

// The per-item calls here and below all go through GetOPCItem, so an Index is resolved by the
// manager's GetItem in each of them.
void TiVCLComponent::OPCItemActivate(int Index)
{
    GetOPCItem(Index)->Activate();
}

void TiVCLComponent::OPCItemDeactivate(int Index)
{
    GetOPCItem(Index)->Deactivate();
}

void TiVCLComponent::OPCItemUpdateResume(int Index)
{
    GetOPCItem(Index)->UpdateResume();
}

void TiVCLComponent::OPCItemUpdateSuspend(int Index)
{
    GetOPCItem(Index)->UpdateSuspend();
}

void TiVCLComponent::OPCItemLoaded(int Index)
{
    GetOPCItem(Index)->Loaded();
}

TiOPCItem* TiVCLComponent::GetOPCItem(int Index) const
{
    return OPCItemManager->GetItem(Index);
}

void TiVCLComponent::SetOPCItemData(int Index, const QVariant& Value)
{
    GetOPCItem(Index)->SetData(Value);
}

void TiVCLComponent::SetOPCItemComputerName(int Index, const QString& Value)
{
    GetOPCItem(Index)->SetComputerName(Value);
}

void TiVCLComponent::SetOPCItemServerName(int Index, const QString& Value)
{
    GetOPCItem(Index)->SetServerName(Value);
}

void TiVCLComponent::SetOPCItemItemName(int Index, const QString& Value)
{
    GetOPCItem(Index)->SetItemName(Value);
}

void TiVCLComponent::SetOPCItemPropertyName(int Index, const QString& Value)
{
    GetOPCItem(Index)->SetPropertyName(Value);
}

void TiVCLComponent::SetOPCItemAutoConnect(int Index, bool Value)
{
    GetOPCItem(Index)->SetAutoConnect(Value);
}

void TiVCLComponent::SetOPCItemUpdateRate(int Index, int Value)
{
    GetOPCItem(Index)->SetUpdateRate(Value);
}

QString TiVCLComponent::GetOPCItemComputerName(int Index) const
{
    return GetOPCItem(Index)->GetComputerName();
}

QString TiVCLComponent::GetOPCItemServerName(int Index) const
{
    return GetOPCItem(Index)->GetServerName();
}

QString TiVCLComponent::GetOPCItemItemName(int Index) const
{
    return GetOPCItem(Index)->GetItemName();
}

QString TiVCLComponent::GetOPCItemPropertyName(int Index) const
{
    return GetOPCItem(Index)->GetPropertyName();
}

bool TiVCLComponent::GetOPCItemAutoConnect(int Index) const
{
    return GetOPCItem(Index)->GetAutoConnect();
}

int TiVCLComponent::GetOPCItemUpdateRate(int Index) const
{
    return GetOPCItem(Index)->GetUpdateRate();
}

QVariant TiVCLComponent::GetOPCItemData(int Index) const
{
    return GetOPCItem(Index)->GetData();
}

std::uint16_t TiVCLComponent::GetOPCItemQuality(int Index) const
{
    return GetOPCItem(Index)->GetQuality();
}

double TiVCLComponent::GetOPCItemTimeStamp(int Index) const
{
    return GetOPCItem(Index)->GetTimeStamp();
}

bool TiVCLComponent::OPCNewDataSpecial(const QString&, QVariant&)
{
    return false;
}

// Turns an item's new reading into a property value. An item bound to no property is ignored
// whole, with no events. OnBeforeNewOPCData may change the value before it is applied.
void TiVCLComponent::OPCNewData(QObject* Item)
{
    auto* item = qobject_cast<TiOPCItem*>(Item);
    if (!item) throw InstrumentError("Invalid class typecast");
    if (item->GetPropertyName().isEmpty()) return;
    const int index = OPCItemManager->FindIndex(item);
    QVariant value = item->GetData();
    if (OnBeforeNewOPCData) OnBeforeNewOPCData(index, value);
    // ApplyingOPCData is held through FlagScope for the rest of this call. OPCOutputData checks
    // it, so the property setter's own output is not sent back to the items the value came from.
    FlagScope applying(ApplyingOPCData);
    // A bad-quality reading, or one that a descendant's OPCNewDataSpecial took, leaves the
    // property alone, but OnNewOPCData still fires with the item's index.
    if (item->GetQualityGood() && !OPCNewDataSpecial(item->GetPropertyName(), value))
        OPCSetProperty(this, QString(), item->GetPropertyName(), value);
    if (OnNewOPCData) OnNewOPCData(index);
}

bool TiVCLComponent::OPCOutputData(const QString& PropertyName, const QVariant& Value)
{
    // Only the first output during an apply is held back. Clearing the flag here means a second
    // property written in the same apply goes out to its items.
    if (ApplyingOPCData) {
        ApplyingOPCData = false;
        return false;
    }
    bool sent = false;
    // Every active item bound to the name, compared without regard to letter case, gets the value,
    // so several items may share one property. The answer is true when at least one item received
    // it; inactive items are passed over.
    for (int i = 0; i < OPCItemManager->GetCount(); ++i) {
        TiOPCItem* item = OPCItemManager->GetItem(i);
        if (!item->GetActive() || item->GetPropertyName().compare(PropertyName, Qt::CaseInsensitive) != 0)
            continue;
        item->SetData(Value);
        sent = true;
    }
    return sent;
}

void TiVCLComponent::WriteDefinedProperties(TiStoredFormWriter& Writer) const
{
    // When the manager has nothing to write, not even the name goes out, so a control without
    // items stores nothing extra.
    if (!OPCItemManager->DoWriteToStream()) return;
    Writer.WriteName(kOPCItems);
    OPCItemManager->WriteToStream(Writer);
}

bool TiVCLComponent::ReadDefinedProperty(const QString& Name, TiStoredFormReader& Reader)
{
    // Any other name answers false without reading, leaving the value for a descendant's own
    // ReadDefinedProperty.
    if (Name != kOPCItems) return false;
    // Looked over whole before one item is made: a control binds a few of its properties, so
    // a form of thousands of items, or of lists nested without end, is no form of ours.
    Reader.CheckValue(TiStoredFormReader::kMaxDepth, kMaxOPCItems);
    OPCItemManager->ReadFromStream(Reader);
    return true;
}
