#include "instruments/persist/i_persist.h"
#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_types.h"
#include "instruments/persist/i_convert.h"
#include "instruments/persist/i_property_types.h"
#include "instruments/persist/i_stored_form.h"

#include <QMetaProperty>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Enumerations and sets that the published properties use, with their member counts: the
// meta-object knows them as plain integers of some size.
struct OrdinalType
{
    QMetaType type;
    TTypeKind kind;
    int count;
};

const std::array<OrdinalType, 16>& OrdinalTypes()
{
    static const std::array<OrdinalType, 16> types{{
        {QMetaType::fromType<TiAlignmentHorizontal>(), tkEnumeration, 3},
        {QMetaType::fromType<TiBevelStyle>(), tkEnumeration, 3},
        {QMetaType::fromType<TiLabelBorderStyle>(), tkEnumeration, 4},
        {QMetaType::fromType<TiLedArrowStyle>(), tkEnumeration, 6},
        {QMetaType::fromType<TLeftRight>(), tkEnumeration, 2},
        {QMetaType::fromType<TListBoxStyle>(), tkEnumeration, 5},
        {QMetaType::fromType<TDragMode>(), tkEnumeration, 2},
        {QMetaType::fromType<TiChannelLineStyle>(), tkEnumeration, 5},
        {QMetaType::fromType<TiPrecisionStyle>(), tkEnumeration, 2},
        {QMetaType::fromType<TiAutoScroll>(), tkEnumeration, 4},
        {QMetaType::fromType<TiAutoScrollFirstStyle>(), tkEnumeration, 3},
        {QMetaType::fromType<TiStripChartMode>(), tkEnumeration, 9},
        {QMetaType::fromType<TPrinterOrientation>(), tkEnumeration, 2},
        {QMetaType::fromType<TFontPitch>(), tkEnumeration, 3},
        {QMetaType::fromType<TFontStyleSet>(), tkSet, 4},
        {QMetaType::fromType<TAnchors>(), tkSet, 4},
    }};
    return types;
}

std::optional<OrdinalType> FindOrdinalType(QMetaType type)
{
    for (const OrdinalType& t : OrdinalTypes())
        if (t.type == type) return t;
    return std::nullopt;
}

TTypeKind KindOf(const QMetaProperty& p)
{
    const QMetaType type = p.metaType();
    switch (type.id()) {
    case QMetaType::Bool: return tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort: return tkInteger;
    case QMetaType::Double:
    case QMetaType::Float: return tkFloat;
    case QMetaType::QString: return tkLString;
    default: break;
    }
    if (const auto ordinal = FindOrdinalType(type)) return ordinal->kind;
    if ((type.flags() & QMetaType::IsGadget) && type.metaObject()) return tkClass;
    if (type.flags() & QMetaType::PointerToQObject) return tkClass;
    return tkUnknown;
}

bool IsOrdinal(TTypeKind kind)
{
    return kind == tkInteger || kind == tkChar || kind == tkEnumeration || kind == tkSet;
}

// Members of an enumeration or bits of a set; 0 for a plain integer.
int OrdinalCount(QMetaType type)
{
    if (type.id() == QMetaType::Bool) return 2;
    const auto ordinal = FindOrdinalType(type);
    return ordinal ? ordinal->count : 0;
}

std::int64_t ReadOrdinal(const QVariant& v)
{
    const QMetaType type = v.metaType();
    if (type.id() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    if (!FindOrdinalType(type)) return v.toLongLong();
    switch (type.sizeOf()) {
    case 1: {
        std::uint8_t raw = 0;
        std::memcpy(&raw, v.constData(), 1);
        return raw;
    }
    case 2: {
        std::uint16_t raw = 0;
        std::memcpy(&raw, v.constData(), 2);
        return raw;
    }
    default: {
        std::uint32_t raw = 0;
        std::memcpy(&raw, v.constData(), 4);
        return raw;
    }
    }
}

QVariant MakeOrdinal(QMetaType type, std::int64_t value)
{
    if (type.id() == QMetaType::Bool) return QVariant(value != 0);
    if (!FindOrdinalType(type)) {
        QVariant v(static_cast<int>(value));
        v.convert(type);
        return v;
    }
    switch (type.sizeOf()) {
    case 1: {
        const auto raw = static_cast<std::uint8_t>(value);
        return QVariant(type, &raw);
    }
    case 2: {
        const auto raw = static_cast<std::uint16_t>(value);
        return QVariant(type, &raw);
    }
    default: {
        const auto raw = static_cast<std::uint32_t>(value);
        return QVariant(type, &raw);
    }
    }
}

// An ordinal from text; refused when it lies outside its enumeration or set.
std::int64_t ParseOrdinal(QMetaType type, const QString& text)
{
    const std::int32_t value = StrToInt(text);
    const int count = OrdinalCount(type);
    if (count > 0) {
        const bool isSet = FindOrdinalType(type) && FindOrdinalType(type)->kind == tkSet;
        const std::int64_t limit = isSet ? (std::int64_t{1} << count) : count;
        if (value < 0 || value >= limit) throw InstrumentError(InvalidIntegerMessage(text).toStdString());
    }
    return value;
}

// A float as the loader reads it: the other separator than the locale's is taken as its.
double ParseFloat(const QString& text)
{
    QString t = text;
    const QChar point = LocaleDecimalPoint();
    const QChar other = point == u'.' ? QChar(u',') : QChar(u'.');
    const qsizetype at = t.indexOf(other);
    if (at >= 0) t[at] = point;
    return StrToFloat(t);
}

QString EscapeLineBreaks(QString text)
{
    text.replace(u'\r', QStringLiteral("#13"));
    text.replace(u'\n', QStringLiteral("#10"));
    return text;
}

QString UnescapeLineBreaks(QString text)
{
    text.replace(QStringLiteral("#13"), QStringLiteral("\r"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("#10"), QStringLiteral("\n"), Qt::CaseInsensitive);
    return text;
}

// The instrument controls sit above this layer: they are known by their class name.
constexpr const char* kInstrumentBase = "TiComponent";

QObject* InstrumentReference(const QVariant& v)
{
    QObject* o = qvariant_cast<QObject*>(v);
    return o && o->inherits(kInstrumentBase) ? o : nullptr;
}

// A line is about to apply to o through a reference.
void TellReached(QObject* o)
{
    if (auto* reached = dynamic_cast<IiReferencedLoad*>(o)) reached->ReachedByLoad();
}

// The first property an instrument publishes: those of the widget classes below it are not.
int InstrumentPropertyOffset(const QMetaObject* meta)
{
    while (meta && std::strcmp(meta->className(), kInstrumentBase) != 0)
        meta = meta->superClass();
    return meta ? meta->propertyOffset() : 0;
}

// The first property any other object publishes: what its own classes declare, below the Qt
// class it derives from (Qt's classes are the ones named Q...).
int OwnPropertyOffset(const QMetaObject* meta)
{
    while (meta && meta->className()[0] != 'Q')
        meta = meta->superClass();
    return meta ? meta->propertyCount() : 0;
}

// An object or sub-object whose published properties are walked. A sub-object is a copy of
// its owner's value; each write into it is handed back through the owner's setter.
class Host
{
public:
    explicit Host(QObject* object) : object_(object), meta_(object ? object->metaObject() : nullptr)
    {
        if (meta_ && object->inherits(kInstrumentBase))
            first_ = InstrumentPropertyOffset(meta_);
        else
            first_ = OwnPropertyOffset(meta_);
    }

    Host(Host& owner, const QMetaProperty& via)
        : meta_(via.metaType().metaObject()), gadget_(owner.Read(via)), owner_(&owner), via_(via)
    {
    }

    // The object whose property a write sets in the end.
    QObject* Root() const { return object_ ? object_ : owner_->Root(); }

    int First() const { return first_; }
    int End() const { return meta_ ? meta_->propertyCount() : 0; }
    QMetaProperty Property(int i) const { return meta_->property(i); }

    QVariant Read(const QMetaProperty& p) const
    {
        return object_ ? p.read(object_) : p.readOnGadget(gadget_.constData());
    }

    void Write(const QMetaProperty& p, const QVariant& value)
    {
        if (object_) {
            p.write(object_, value);
            return;
        }
        p.writeOnGadget(gadget_.data(), value);
        owner_->Write(via_, gadget_);
    }

    // The published property of that name, ignoring case; a descendant's before a base's.
    std::optional<QMetaProperty> Find(const QString& name) const
    {
        for (int i = End() - 1; i >= first_; --i) {
            const QMetaProperty p = meta_->property(i);
            if (QString::fromLatin1(p.name()).compare(name, Qt::CaseInsensitive) == 0) return p;
        }
        return std::nullopt;
    }

private:
    QObject* object_ = nullptr;
    const QMetaObject* meta_ = nullptr;
    int first_ = 0;
    QVariant gadget_;
    Host* owner_ = nullptr;
    QMetaProperty via_;
};

QString JoinPath(const QString& prefix, const char* name)
{
    const QString trimmed = iTrim(prefix);
    return trimmed.isEmpty() ? QString::fromLatin1(name) : trimmed + u'.' + QString::fromLatin1(name);
}

// What skipping defaults compares with: a fresh object of the same class, made through its
// meta-object, since Qt declares no defaults; null when the class cannot be made so.
struct SaveOptions
{
    const QStringList& exclusions;
    bool skipDefaults;
};

std::unique_ptr<QObject> FreshInstance(const QObject* object)
{
    return std::unique_ptr<QObject>(object->metaObject()->newInstance());
}

// An ordinal equal to the fresh object's; without a fresh object only the value that marks a
// property without a default counts as one.
bool IsDefaultOrdinal(std::int64_t value, Host* reference, const QMetaProperty& p)
{
    if (!reference) return value == std::numeric_limits<std::int32_t>::min();
    return ReadOrdinal(reference->Read(p)) == value;
}

void SaveHost(Host& host, Host* reference, const QString& prefix, QStringList& lines,
              const SaveOptions& options, QList<QObject*>& path)
{
    for (int i = host.First(); i < host.End(); ++i) {
        const QMetaProperty p = host.Property(i);
        if (!p.isStored() || !p.isWritable()) continue;
        const QString full = JoinPath(prefix, p.name());
        if (options.exclusions.contains(full, Qt::CaseInsensitive)) continue;
        const TTypeKind kind = KindOf(p);
        const QString head = full + QStringLiteral(" = ");
        if (IsOrdinal(kind)) {
            const std::int64_t value = ReadOrdinal(host.Read(p));
            if (options.skipDefaults && IsDefaultOrdinal(value, reference, p)) continue;
            lines << head + QString::number(value);
        } else if (kind == tkFloat) {
            lines << head + FloatToStr(host.Read(p).toDouble());
        } else if (kind == tkLString) {
            // The reader trims blanks and control characters around a value: written
            // without them, a text reads back as the text that is written again.
            lines << head + iTrim(EscapeLineBreaks(host.Read(p).toString()));
        } else if (kind == tkClass) {
            if (p.metaType().flags() & QMetaType::IsGadget) {
                Host sub(host, p);
                std::optional<Host> subReference;
                if (reference) subReference.emplace(*reference, p);
                SaveHost(sub, subReference ? &*subReference : nullptr, full, lines, options, path);
            } else if (QObject* o = InstrumentReference(host.Read(p)); o && !path.contains(o)) {
                // A control already on the path (a label focusing a label that focuses it)
                // would be written without end.
                path.push_back(o);
                Host sub(o);
                const std::unique_ptr<QObject> fresh = options.skipDefaults ? FreshInstance(o) : nullptr;
                std::optional<Host> subReference;
                if (fresh) subReference.emplace(fresh.get());
                SaveHost(sub, subReference ? &*subReference : nullptr, full, lines, options, path);
                path.pop_back();
            }
        }
    }
}

void SetFromText(Host& host, const QMetaProperty& p, TTypeKind kind, const QString& value)
{
    if (IsOrdinal(kind))
        host.Write(p, MakeOrdinal(p.metaType(), ParseOrdinal(p.metaType(), value)));
    else if (kind == tkFloat)
        host.Write(p, QVariant(ParseFloat(value)));
    else if (kind == tkLString)
        host.Write(p, QVariant(UnescapeLineBreaks(value)));
}

void Apply(Host& host, const QString& name, const QString& value)
{
    const qsizetype dot = name.indexOf(u'.');
    const auto p = host.Find(dot < 0 ? name : name.left(dot));
    if (!p || !p->isWritable()) return;
    const TTypeKind kind = KindOf(*p);
    if (dot < 0) {
        if (kind != tkClass) SetFromText(host, *p, kind, value);
        return;
    }
    if (kind != tkClass) return;
    const QString rest = name.mid(dot + 1);
    if (p->metaType().flags() & QMetaType::IsGadget) {
        Host sub(host, *p);
        Apply(sub, rest, value);
    } else if (QObject* o = InstrumentReference(host.Read(*p))) {
        TellReached(o);
        Host sub(o);
        Apply(sub, rest, value);
    }
}

// Whether a property named `sought` can lie under the class property at `full`: every path
// below it starts with the trimmed path and a dot. A trimmed path that is empty joins without
// one, so nothing is ruled out there.
bool CanHold(const QString& full, const QString& sought)
{
    const QString trimmed = iTrim(full);
    return trimmed.isEmpty() || (sought.size() > trimmed.size() && sought.at(trimmed.size()) == u'.' &&
                                 sought.startsWith(trimmed, Qt::CaseInsensitive));
}

// Walks the writable properties whose full path is `sought` (compared without case); visit
// returns true to stop the walk. Objects whose paths cannot lead there are not entered: a
// control's whole tree of fonts and sub-objects is large, and an item of a form asks for one
// property.
template <typename Visit>
bool Walk(Host& host, const QString& path, const QString& sought, QList<QObject*>& seen, Visit&& visit)
{
    for (int i = host.First(); i < host.End(); ++i) {
        const QMetaProperty p = host.Property(i);
        if (!p.isWritable()) continue;
        const QString full = JoinPath(path, p.name());
        const TTypeKind kind = KindOf(p);
        if (kind != tkClass) {
            if (full.compare(sought, Qt::CaseInsensitive) == 0 && visit(host, p, kind)) return true;
            continue;
        }
        if (!CanHold(full, sought)) continue;
        if (p.metaType().flags() & QMetaType::IsGadget) {
            Host sub(host, p);
            if (Walk(sub, full, sought, seen, visit)) return true;
        } else if (QObject* o = InstrumentReference(host.Read(p)); o && !seen.contains(o)) {
            seen.push_back(o);
            Host sub(o);
            const bool stop = Walk(sub, full, sought, seen, visit);
            seen.pop_back();
            if (stop) return true;
        }
    }
    return false;
}

void WriteHost(TiStoredFormWriter& writer, Host& host, const QString& prefix)
{
    for (int i = host.First(); i < host.End(); ++i) {
        const QMetaProperty p = host.Property(i);
        if (!p.isStored() || !p.isReadable() || !p.isWritable()) continue;
        const QString full = JoinPath(prefix, p.name());
        const TTypeKind kind = KindOf(p);
        if (kind == tkClass) {
            if (p.metaType().flags() & QMetaType::IsGadget) {
                Host sub(host, p);
                WriteHost(writer, sub, full);
            }
            continue;
        }
        if (kind == tkUnknown) continue;
        const QVariant value = host.Read(p);
        writer.WriteName(full);
        if (p.metaType().id() == QMetaType::Bool)
            writer.WriteBoolean(value.toBool());
        else if (IsOrdinal(kind))
            writer.WriteInteger(static_cast<std::int32_t>(ReadOrdinal(value)));
        else if (kind == tkFloat)
            writer.WriteDouble(value.toDouble());
        else
            writer.WriteString(value.toString());
    }
}

} // namespace

void WriterWriteProperties(TiStoredFormWriter& writer, QObject* object)
{
    if (!object) return;
    try {
        Host host(object);
        WriteHost(writer, host, QString());
    } catch (const std::exception&) {
        // The form being written stays readable up to here; the rest is left out.
    }
}

void SaveObjectToStringList(QObject* object, const QString& prefix, QStringList& lines,
                            const QStringList& exclusions, bool skipDefaults)
{
    if (!object) return;
    Host host(object);
    const std::unique_ptr<QObject> fresh = skipDefaults ? FreshInstance(object) : nullptr;
    std::optional<Host> reference;
    if (fresh) reference.emplace(fresh.get());
    QList<QObject*> path{object};
    SaveHost(host, reference ? &*reference : nullptr, prefix, lines, SaveOptions{exclusions, skipDefaults},
             path);
}

void LoadObjectFromStringList(QObject* object, const QString& prefix, QStringList& lines)
{
    if (!object) return;
    Host host(object);
    while (!lines.isEmpty()) {
        QString name;
        QString value;
        SeparateStrings(lines.front(), QStringLiteral("="), name, value);
        if (!prefix.isEmpty()) {
            const qsizetype dot = name.indexOf(u'.');
            if ((dot < 0 ? name : name.left(dot)) != prefix) break;
            name = dot < 0 ? QString() : name.mid(dot + 1);
        }
        Apply(host, name, value);
        lines.removeFirst();
    }
}

QObject* GetObjectProperty(QObject* object, const QString& name)
{
    if (!object) return nullptr;
    Host host(object);
    const auto p = host.Find(name);
    if (!p || KindOf(*p) != tkClass || (p->metaType().flags() & QMetaType::IsGadget)) return nullptr;
    return InstrumentReference(host.Read(*p));
}

TTypeKind GetPropertyType(QObject* instance, const QString& path, const QString& propertyName)
{
    if (!instance) return tkUnknown;
    Host host(instance);
    QList<QObject*> seen{instance};
    TTypeKind found = tkUnknown;
    Walk(host, path, propertyName, seen, [&](Host&, const QMetaProperty&, TTypeKind kind) {
        found = kind;
        return true;
    });
    return found;
}

void OPCSetProperty(QObject* instance, const QString& path, const QString& propertyName,
                    const QVariant& value)
{
    if (!instance) return;
    const QString s = value.toString();
    Host host(instance);
    QList<QObject*> seen{instance};
    Walk(host, path, propertyName, seen, [&](Host& owner, const QMetaProperty& p, TTypeKind kind) {
        if (owner.Root() != instance) TellReached(owner.Root());
        QString text = s;
        if (kind == tkEnumeration) {
            if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                text = QStringLiteral("1");
            else if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                text = QStringLiteral("0");
            if (OrdinalCount(p.metaType()) == 2 && text != QStringLiteral("0")) text = QStringLiteral("1");
        }
        if (kind == tkLString)
            owner.Write(p, QVariant(s)); // typed text, no line-break escapes
        else
            SetFromText(owner, p, kind, text);
        return false; // every property of that name is set
    });
}

void AssignObject(QObject* source, QObject* destination)
{
    if (!source || !destination || source->metaObject() != destination->metaObject()) return;
    Host from(source);
    Host to(destination);
    for (int i = to.First(); i < to.End(); ++i) {
        const QMetaProperty p = to.Property(i);
        const TTypeKind kind = KindOf(p);
        if (!p.isStored() || !p.isWritable() || kind == tkClass || kind == tkUnknown) continue;
        to.Write(p, from.Read(p));
    }
}
