// TiComponent's published sub-objects and its property files.
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_component.h"
#include "instruments/persist/i_convert.h"
#include "instruments/persist/i_file.h"
#include "instruments/persist/i_persist.h"

#include <QStringDecoder>

namespace {

// A control's property file is some hundred lines of at most 255 characters; a file many times
// that size is no property file, and reading it would only cost time and memory.
constexpr std::size_t kMaxPropertyFileBytes = std::size_t{256} << 10;

// UTF-8, or Latin-1 for a file that is not valid UTF-8 (an older file in an 8-bit code page).
QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

// Lines end at CR LF, LF or CR; a break at the very end starts no further line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

class UpdateBracket
{
public:
    explicit UpdateBracket(TiComponent& control) : control_(control) { control_.BeginUpdate(); }
    ~UpdateBracket() { control_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TiComponent& control_;
};

} // namespace

TiSizeConstraints TiComponent::GetConstraints() const
{
    return Constraints;
}

void TiComponent::SetConstraints(const TiSizeConstraints& value)
{
    for (const int size : {value.MinWidth, value.MinHeight, value.MaxWidth, value.MaxHeight})
        CheckedSize(size);
    // Two minimums past the area would leave the control no size it may take: the minimum just
    // given is refused.
    if (std::int64_t{value.MinWidth} * value.MinHeight > kMaxControlArea)
        throw InstrumentError(
            InvalidIntegerMessage(
                QString::number(value.MinHeight != Constraints.MinHeight ? value.MinHeight : value.MinWidth))
                .toStdString());
    if (value == Constraints) return;
    Constraints = value;
    // Qt's own limits resize the widget the moment they are set, past the area rule: the
    // control first takes its size under the new limits, and Qt's limits then only follow.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetBounds(GetLeft(), GetTop(), width(), height());
    ApplyWidgetLimits();
}

void TiComponent::ApplyWidgetLimits()
{
    // A hidden widget is sized by a layout or a parent without a resize event, so
    // KeepWithinBounds cannot run then; Qt itself keeps every size within these limits,
    // shown or not. Each side stops at the screen, at its maximum and at what the other
    // side's minimum leaves of the area; only the area of two sizes under their limits
    // (no rectangle holds it) waits for the next resize event or picture.
    const auto limit = [](int maximum, int minimum, int otherMinimum) {
        int v = kMaxScreenExtent;
        if (maximum > 0) v = std::min(v, std::max(maximum, minimum));
        if (otherMinimum > 0) v = std::min(v, kMaxControlArea / otherMinimum);
        return v;
    };
    setMinimumSize(Constraints.MinWidth, Constraints.MinHeight);
    setMaximumSize(limit(Constraints.MaxWidth, Constraints.MinWidth, Constraints.MinHeight),
                   limit(Constraints.MaxHeight, Constraints.MinHeight, Constraints.MinWidth));
}

void TiComponent::PropertyVarType(const QString& PropertyName, TTypeKind& Kind)
{
    Kind = GetPropertyType(this, QString(), PropertyName);
}

void TiComponent::SavePropertiesToFile(const QString& FileName)
{
    try {
        QStringList exclusions{QStringLiteral("Name")};
        if (!OptionSaveAllProperties)
            exclusions << QStringLiteral("Left") << QStringLiteral("Top") << QStringLiteral("Width")
                       << QStringLiteral("Height") << QStringLiteral("Align") << QStringLiteral("Cursor")
                       << QStringLiteral("ShowHint") << QStringLiteral("Tag") << QStringLiteral("Visible")
                       << QStringLiteral("Enabled") << QStringLiteral("Hint")
                       << QStringLiteral("HelpContext");
        QStringList lines{QStringLiteral("File Type = ") + QString::fromLatin1(metaObject()->className())};
        SaveObjectToStringList(this, QString(), lines, exclusions);
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + "\r\n";
        iSaveFileWhole(FileName, bytes);
    } catch (const std::exception& e) {
        throw InstrumentError("Error Saving Properties - " + ExceptionText(e));
    }
}

void TiComponent::LoadPropertiesFromFile(const QString& FileName)
{
    try {
        QStringList lines = SplitLines(DecodeText(iReadFile(FileName, kMaxPropertyFileBytes)));
        // What was applied before a failure stays; the bracket closes either way.
        UpdateBracket bracket(*this);
        const qsizetype count = lines.size();
        ReadProperties([&] { LoadObjectFromStringList(this, QString(), lines); },
                       [&] { return lines.size() < count; });
    } catch (const std::exception& e) {
        throw InstrumentError("Error Loading Properties - " + ExceptionText(e));
    }
}
