// The strip chart's own values in a stored form, beside its published properties: the
// channels, which no property carries, and the two axis maxima, stored once more so that a
// form being read restores them without the setters' scrolling and events.

#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_convert.h"
#include "instruments/persist/i_stored_form.h"
#include "instruments/strip_chart/strip_chart_data.h"

namespace {

const QString kChannels = QStringLiteral("Channels");
const QString kXAxisMax = QStringLiteral("XAxisMax_2");
const QString kYAxisMax = QStringLiteral("YAxisMax_2");

struct ChannelLook
{
    QString Title;
    TColor Color = 0;
    TiChannelLineStyle LineStyle = iclsSolid;
    int LineWidth = 0;
};

[[noreturn]] void ReadError()
{
    throw InstrumentError(kStoredFormReadError);
}

// The axis maxima reach the published limits, whose text must read back.
double ReadStorableDouble(TiStoredFormReader& reader)
{
    const double value = reader.ReadDouble();
    if (!IsStorableFloat(value)) ReadError();
    return value;
}

} // namespace

void TiStripChartData::WriteStoredValues(TiStoredFormWriter& writer) const
{
    if (GetChannelCount() > 0) {
        writer.WriteName(kChannels);
        writer.WriteListBegin();
        for (const auto& channel : Channels) {
            writer.WriteString(channel->Title);
            writer.WriteListBegin();
            writer.WriteInteger(channel->Color);
            writer.WriteInteger(channel->LineStyle);
            writer.WriteInteger(channel->LineWidth);
            writer.WriteListEnd();
        }
        writer.WriteListEnd();
    }
    writer.WriteName(kXAxisMax);
    writer.WriteDouble(XAxis.Max);
    writer.WriteName(kYAxisMax);
    writer.WriteDouble(YAxis.Max);
}

bool TiStripChartData::ReadStoredValue(const QString& name, TiStoredFormReader& reader)
{
    if (name == kChannels) {
        ReadChannels(reader);
    } else if (name == kXAxisMax) {
        XAxis.Max = ReadStorableDouble(reader);
    } else if (name == kYAxisMax) {
        YAxis.Max = ReadStorableDouble(reader);
    } else {
        return false;
    }
    return true;
}

// The whole list is read before anything changes, so a damaged form keeps the channels there
// are. The new channels are of the kind the discontinuous-data setting asks for as it stands
// at this point of the form.
void TiStripChartData::ReadChannels(TiStoredFormReader& reader)
{
    std::vector<ChannelLook> looks;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        ChannelLook look;
        look.Title = reader.ReadString();
        reader.ReadListBegin();
        look.Color = reader.ReadInteger();
        const std::int32_t style = reader.ReadInteger();
        if (style < iclsSolid || style > iclsDashDotDot) ReadError();
        look.LineStyle = static_cast<TiChannelLineStyle>(style);
        look.LineWidth = reader.ReadInteger();
        reader.ReadListEnd();
        looks.push_back(look);
    }
    reader.ReadListEnd();
    // A chart without channels writes no list, and its form reads back with the channel a
    // new chart has: an empty list is none the writer makes.
    if (looks.empty()) ReadError();

    ClearData();
    RemoveAllChannels();
    for (const ChannelLook& look : looks) {
        std::unique_ptr<TiStripChartChannelObject> channel = NewChannel();
        channel->SetColor(look.Color);
        channel->Title = look.Title;
        channel->LineStyle = look.LineStyle;
        channel->LineWidth = look.LineWidth;
        Channels.push_back(std::move(channel));
    }
    CursorChannel = 0;
    RequestBackGround();
}
