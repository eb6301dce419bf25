// Every public setter of every control class, fed the shared hostile values: after each one the
// control paints a picture within the area bound, at a cost in characters measured bounded by
// its pixels; a value refused leaves the control as it was; a value taken saves, and the lines
// saved load through every way in (a property file, a theme, a label's FocusControl lines,
// code) into a fresh control that saves the same lines again and holds the value that was
// set; a size set so is the size a layout gives, on a hidden and on a shown form. The cases come from the
// classes' meta-objects and the table of code-only setters, and the source's own setters are checked against
// both.
#include "instruments/canvas/canvas_text_cache.h"
#include "tests/fuzz/round_trip.h"
#include "tests/instruments/controls/setter_table.h"
#include "tests/instruments/persist/ways_in.h"

#include <QDirIterator>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- the cases the library loses on purpose

struct KnownCase
{
    const char* cls;    // the class swept, or "*" for every class
    const char* setter; // the property path or code setter
    const char* value;  // the value's text as the case names it, or "*" for every value
    const char* reason;
};

// The library's own lossy cases: what a file cannot hold, and values a setter takes and
// changes by its class's rule (each named with the reason).
const std::vector<KnownCase>& LibrarysOwnCases()
{
    static const std::vector<KnownCase> cases = {
        {"*", "*", "\\r\\n\\t#13",
         "a literal #13 or #10 in a text is the file's escape for a line break, and reads back as one; "
         "a theme's value carries no escapes at all"},
        {"*", "Name", "*", "a property file leaves out the name: a form names its controls"},
        {"*", "OptionSaveAllProperties", "*", "the sweep saves every control with it on, to see the sizes"},
        {"*", "TabOrder", "*",
         "a place among the form's controls: one beyond the ends goes to the nearest end"},
        {"TiRadioGroup", "Columns", "*", "no fewer than one column: other values are ignored"},
        {"TiRadioGroup", "ItemIndex", "*", "the selected item, clamped into -1 ... count - 1"},
        {"TiComponentEditorRadioGroup", "Columns", "*", "no fewer than one column: other values are ignored"},
        {"TiComponentEditorRadioGroup", "ItemIndex", "*", "the selected item, clamped into -1 ... count - 1"},
        {"TiStripChart", "AddYChannel1Now", "*", "an action on the data, read back as 0"},
        {"TiStripChart", "CursorChannel", "*", "a channel of the chart, clamped into its channels"},
        {"TiStripChart", "MinBufferSize", "*", "a count of samples, none below zero"},
        {"TiStripChart", "MaxBufferSize", "*", "a count of samples, none below zero"},
        {"TiStripChart", "XAxisTickMajorCount", "*", "at least two ticks: the axis's ends"},
        {"TiStripChart", "YAxisTickMajorCount", "*", "at least two ticks: the axis's ends"},
        {"TiLedArrow", "Width", "*",
         "an arrow keeps its style's proportions: a right arrow is at least as wide as high"},
        {"TiLedArrow", "Height", "*",
         "an arrow keeps its style's proportions, and its height gives way to the area (ClampedBounds)"},
        {"TiLedArrow", "ArrowHeadSize", "*",
         "an autosized arrow's size follows its head, and the head gives way to the area the control "
         "may take (ClampedBounds)"},
        {"TiLedArrow", "ArrowBodyLength", "*",
         "an autosized arrow's size follows its body, and the body gives way to the area the control "
         "may take (ClampedBounds)"},
        {"*", "SetLoading", "*", "the form-reading state, which no file holds"},
        {"*", "SetTabStop", "*", "not published: a check box publishes TabStop, the others keep theirs"},
        {"*", "SetCachedDrawing", "*", "not published on any control"},
        {"*", "SetOffsetX", "*", "not published on any control"},
        {"*", "SetOffsetY", "*", "not published on any control"},
        {"*", "SetShowDisabledState", "*", "not published on any control"},
        {"*", "SetErrorActive", "*", "the data binding's error state, not published"},
        {"*", "SetErrorText", "*", "the data binding's error state, not published"},
        {"*", "SetErrorBackGroundColor", "*", "the data binding's error state, not published"},
        {"*", "TimerStart", "*", "a running timer, not a property"},
        {"*", "SetBorderStyle", "*", "the framework's frame, published only where a class says so"},
    };
    return cases;
}

bool Matches(const KnownCase& k, const std::string& cls, const std::string& setter, const std::string& value)
{
    return (std::string(k.cls) == "*" || k.cls == cls) &&
           (std::string(k.setter) == "*" || k.setter == setter) &&
           (std::string(k.value) == "*" || k.value == value);
}

const KnownCase* Known(const std::vector<KnownCase>& list, const std::string& cls, const std::string& setter,
                       const std::string& value)
{
    for (const KnownCase& k : list)
        if (Matches(k, cls, setter, value)) return &k;
    return nullptr;
}

// ---- values as text, for the names of the cases

std::string Shown(const QVariant& v)
{
    if (v.canConvert<hostile::IntPair>() && v.userType() == qMetaTypeId<hostile::IntPair>())
        return std::to_string(v.value<hostile::IntPair>().min) + ", " +
               std::to_string(v.value<hostile::IntPair>().max);
    if (v.userType() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.size() > 40) return std::to_string(s.size()) + " x '" + s.left(1).toStdString() + "'";
        return QString(s)
            .replace(u'\r', QStringLiteral("\\r"))
            .replace(u'\n', QStringLiteral("\\n"))
            .replace(u'\t', QStringLiteral("\\t"))
            .toStdString();
    }
    if (v.userType() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 17).toStdString();
    return v.toString().toStdString();
}

// ---- one case

QStringList LinesOf(const QByteArray& saved)
{
    QStringList lines = QString::fromUtf8(saved).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst(); // the file type
    return lines;
}

bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.userType() == QMetaType::Double && b.userType() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    return a == b;
}

class Sweep
{
public:
    Sweep(const TiControlClass& c, const QString& folder, int shard, int shards)
        : class_(c), folder_(folder), shard_(shard), shards_(shards)
    {
    }

    // Sets a value through set, then checks everything the value must keep. property names the
    // published property whose value must come back, if any.
    void Case(const std::string& setter, const QVariant& value, const std::function<void(QObject&)>& set,
              const char* property, const std::function<QSize(QSize)>& laidOut = {})
    {
        const std::string cls = class_.name;
        const std::string shown = Shown(value);
        const std::string name = cls + "::" + setter + "(" + shown + ")";
        if (numbered_++ % shards_ != shard_) return;
        ++cases_;
        setters_.insert(setter);
        QWidget form;
        const std::unique_ptr<TiVCLComponent> control = class_.make(&form);
        const QByteArray before = SavedWhole(*control, folder_);
        std::string refused;
        try {
            set(*control);
        } catch (const InstrumentError& e) {
            refused = e.what();
        }
        if (!refused.empty()) {
            const QByteArray after = SavedWhole(*control, folder_);
            if (after != before)
                Note(cls, setter, shown,
                     name + " was refused (" + refused + ") yet changed: " + FirstDifference(before, after));
            return;
        }
        control->SetLoading(false);
        control->TimerStop();

        // The picture and its work.
        const std::size_t characters = TTextShapeCache::Shared().Characters();
        const QImage picture = control->Snapshot();
        const std::size_t measured = TTextShapeCache::Shared().Characters() - characters;
        const std::int64_t pixels = std::int64_t{picture.width()} * picture.height();
        EXPECT_LE(pixels, TiComponent::kMaxControlArea) << name;
        EXPECT_LE(std::int64_t{control->width()} * control->height(), TiComponent::kMaxControlArea) << name;
        EXPECT_LE(static_cast<std::int64_t>(measured), std::max<std::int64_t>(pixels, kMaxScreenExtent))
            << name << ": " << measured << " characters measured for " << pixels << " pixels";

        const QVariant held = property ? control->property(property) : QVariant();
        if (property && held.userType() == value.userType() && !SameValue(held, value))
            Note(cls, setter, shown, name + " holds " + Shown(held) + " after being set " + shown);

        // Saved, and loaded again every way.
        const QByteArray saved = SavedWhole(*control, folder_);
        if (saved.startsWith("the save failed")) {
            ADD_FAILURE() << name << ": " << saved.constData();
            return;
        }
        // A size the setter gives, given by a layout instead: on a form not yet shown, and on
        // one shown.
        if (laidOut) {
            for (const bool formShown : {false, true}) {
                QWidget layoutForm;
                const std::unique_ptr<TiVCLComponent> laid = class_.make(&layoutForm);
                LayOut(*laid, laidOut(laid->size()), formShown);
                const QByteArray byLayout = SavedWhole(*laid, folder_);
                if (byLayout != saved)
                    Note(cls, setter, shown,
                         name +
                             (formShown ? " through a layout on a shown form: "
                                        : " through a layout on a hidden form: ") +
                             FirstDifference(saved, byLayout));
            }
        }
        const QStringList lines = LinesOf(saved);
        for (const TiWayIn way : EveryLineWay()) {
            QWidget againForm;
            const std::unique_ptr<TiVCLComponent> again = class_.make(&againForm);
            const std::string stored = CopyStoredValues(*control, *again);
            if (!stored.empty()) {
                ADD_FAILURE() << name << ": " << stored;
                continue;
            }
            const std::string message = MessageOf([&] { LoadThisWay(*again, way, lines, folder_); });
            const std::string wayName = std::string(" through ") + WayName(way);
            if (message != "no error") {
                Note(cls, setter, shown, name + wayName + ": the saved lines did not load: " + message);
                continue;
            }
            const QByteArray savedAgain = SavedWhole(*again, folder_);
            if (savedAgain != saved)
                Note(cls, setter, shown,
                     name + wayName + ": saved again " + FirstDifference(saved, savedAgain));
            if (property && !SameValue(again->property(property), held))
                Note(cls, setter, shown,
                     name + wayName + ": reads back " + Shown(again->property(property)) + " for " +
                         Shown(held));
        }
    }

    // A fault, unless the case is known.
    void Note(const std::string& cls, const std::string& setter, const std::string& value,
              const std::string& what)
    {
        if (Known(LibrarysOwnCases(), cls, setter, value)) return;
        ADD_FAILURE() << what;
    }

    std::set<std::string> setters_;
    int cases_ = 0;

private:
    const TiControlClass& class_;
    QString folder_;
    int shard_;
    int shards_;
    int numbered_ = 0;
};

// ---- the published properties, from the meta-object

struct Published
{
    std::string path;          // dotted for a sub-object's property
    const char* top = nullptr; // the control's own property, when it is not a sub-object's
    QMetaType type;
    int count = 0; // members of an enumeration, bits of a set
};

int OrdinalCountOf(QMetaType type)
{
    // The loader's own table answers through the kind; the counts are those of the types.
    static const std::map<std::string, int> counts = {
        {"TiAlignmentHorizontal", 3},
        {"TiBevelStyle", 3},
        {"TiLabelBorderStyle", 4},
        {"TiLedArrowStyle", 6},
        {"TLeftRight", 2},
        {"TListBoxStyle", 5},
        {"TDragMode", 2},
        {"TiChannelLineStyle", 5},
        {"TiPrecisionStyle", 2},
        {"TiAutoScroll", 4},
        {"TiAutoScrollFirstStyle", 3},
        {"TiStripChartMode", 9},
        {"TPrinterOrientation", 2},
        {"TFontPitch", 3},
        {"TFontStyleSet", 1 << 4},
        {"TAnchors", 1 << 4},
    };
    const auto it = counts.find(type.name());
    return it == counts.end() ? 0 : it->second;
}

void Collect(const QMetaObject* meta, int first, const std::string& prefix, bool top,
             std::vector<Published>& out)
{
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isWritable()) continue;
        const std::string path = prefix.empty() ? p.name() : prefix + "." + p.name();
        const QMetaType type = p.metaType();
        if ((type.flags() & QMetaType::IsGadget) && type.metaObject()) {
            Collect(type.metaObject(), 0, path, false, out);
            continue;
        }
        if (type.flags() & QMetaType::PointerToQObject) continue; // a reference: its own way in
        out.push_back({path, top ? p.name() : nullptr, type, OrdinalCountOf(type)});
    }
}

// The table's rows for the control's class and every class it derives from.
std::set<std::string> TableNames(const QObject& control)
{
    std::set<std::string> names;
    for (const auto& [cls, properties] : PublishedProperties())
        if (control.inherits(cls)) names.insert(properties.begin(), properties.end());
    return names;
}

// What the meta-object publishes from TiComponent down.
std::set<std::string> MetaNames(const QObject& control)
{
    const QMetaObject* meta = control.metaObject();
    const QMetaObject* base = meta;
    while (base && std::strcmp(base->className(), "TiComponent") != 0)
        base = base->superClass();
    std::set<std::string> names;
    for (int i = base ? base->propertyOffset() : 0; i < meta->propertyCount(); ++i)
        if (meta->property(i).isWritable()) names.insert(meta->property(i).name());
    return names;
}

// The table's properties the class publishes, each with its sub-objects' properties.
std::vector<Published> PublishedOf(const QObject& control)
{
    const QMetaObject* meta = control.metaObject();
    std::vector<Published> out;
    for (const std::string& name : TableNames(control)) {
        const int index = meta->indexOfProperty(name.c_str());
        if (index < 0) continue; // reported by the comparison with the meta-object
        const QMetaProperty p = meta->property(index);
        const QMetaType type = p.metaType();
        if ((type.flags() & QMetaType::IsGadget) && type.metaObject())
            Collect(type.metaObject(), 0, name, false, out);
        else if (!(type.flags() & QMetaType::PointerToQObject)) // a reference: its own way in
            out.push_back({name, p.name(), type, OrdinalCountOf(type)});
    }
    return out;
}

// The values a published property is fed, as the text of its line, and as a value for code.
void FeedPublished(Sweep& sweep, const Published& p)
{
    const QString path = QString::fromStdString(p.path);
    using Set = std::function<void(QObject&)>;
    const auto byLine = [&](const QString& text) -> Set {
        return [path, text](QObject& o) {
            QStringList one{path + QStringLiteral(" = ") + text};
            LoadObjectFromStringList(&o, QString(), one);
        };
    };
    const auto byCode = [&](const QVariant& v) -> Set {
        return [name = p.top, v](QObject& o) {
            const QMetaProperty mp = o.metaObject()->property(o.metaObject()->indexOfProperty(name));
            mp.write(&o, v);
        };
    };
    const int id = p.type.id();
    if (id == QMetaType::Double) {
        for (const double d : hostile::Doubles())
            sweep.Case(p.path, QVariant(d), byCode(QVariant(d)), p.top);
    } else if (id == QMetaType::Bool) {
        for (const bool b : hostile::Bools())
            sweep.Case(p.path, QVariant(b), p.top ? byCode(QVariant(b)) : byLine(QString::number(b)), p.top);
    } else if (id == QMetaType::QString) {
        for (const QString& t : hostile::Texts())
            sweep.Case(p.path, QVariant(t), p.top ? byCode(QVariant(t)) : byLine(t), p.top);
    } else if (id == QMetaType::QStringList) {
        for (const QString& t : hostile::Texts())
            sweep.Case(p.path, QVariant(t), byCode(QVariant(QStringList{t, t})), nullptr);
    } else if (p.count > 0) {
        // An enumeration's members and its ends, and what lies past them (refused).
        for (const int v : {0, p.count - 1, p.count, -1, INT_MAX})
            sweep.Case(p.path, QVariant(v), byLine(QString::number(v)), nullptr);
    } else if (id == QMetaType::Int || id == QMetaType::UInt) {
        for (const int v : hostile::Ints()) {
            // The sizes a layout gives as well.
            std::function<QSize(QSize)> laidOut;
            if (p.path == "Width") laidOut = [v](QSize s) { return QSize(v, s.height()); };
            if (p.path == "Height") laidOut = [v](QSize s) { return QSize(s.width(), v); };
            sweep.Case(p.path, QVariant(v), p.top ? byCode(QVariant(v)) : byLine(QString::number(v)), p.top,
                       laidOut);
        }
    } else {
        ADD_FAILURE() << p.path << " is of a type the sweep does not feed: " << p.type.name();
    }
}

void FeedCode(Sweep& sweep, const TiCodeSetter& row)
{
    const auto with = [&](const QVariant& v) { return [&row, v](QObject& o) { row.set(o, v); }; };
    switch (row.fed) {
    case TiFed::Int:
    case TiFed::Color:
        for (const int v : hostile::Ints())
            sweep.Case(row.setter, QVariant(v), with(QVariant(v)), nullptr);
        break;
    case TiFed::Bool:
        for (const bool b : hostile::Bools())
            sweep.Case(row.setter, QVariant(b), with(QVariant(b)), nullptr);
        break;
    case TiFed::Text:
        for (const QString& t : hostile::Texts())
            sweep.Case(row.setter, QVariant(t), with(QVariant(t)), nullptr);
        break;
    case TiFed::IntPair:
        for (const hostile::IntPair& pair : hostile::IntPairs())
            for (const hostile::IntPair& v : {pair, hostile::IntPair{pair.max, pair.min}})
                sweep.Case(row.setter, QVariant::fromValue(v), with(QVariant::fromValue(v)), nullptr);
        break;
    case TiFed::BevelStyle:
        for (const int v : {0, 1, 2})
            sweep.Case(row.setter, QVariant(v), with(QVariant(v)), nullptr);
        break;
    }
}

bool Inherits(const QObject& o, const char* cls)
{
    return o.inherits(cls);
}

// A class's cases in shards, so that the test runner spreads a large class over its jobs.
struct SweepShard
{
    TiControlClass cls;
    int shard;
    int shards;
};

std::vector<SweepShard> Shards()
{
    std::vector<SweepShard> all;
    for (const TiControlClass& c : EveryControlClass()) {
        const int shards = std::string(c.name) == "TiStripChart" ? 8 : 2;
        for (int i = 0; i < shards; ++i)
            all.push_back({c, i, shards});
    }
    return all;
}

void PrintTo(const SweepShard& s, std::ostream* os)
{
    *os << s.cls.name << ", shard " << s.shard << " of " << s.shards;
}

class SetterSweep : public testing::TestWithParam<SweepShard>
{
};

TEST_P(SetterSweep, EverySetterKeepsTheRules)
{
    QTemporaryDir dir;
    const TiControlClass& c = GetParam().cls;
    Sweep sweep(c, dir.path(), GetParam().shard, GetParam().shards);
    QWidget form;
    const std::unique_ptr<TiVCLComponent> probe = c.make(&form);
    for (const Published& p : PublishedOf(*probe))
        FeedPublished(sweep, p);
    for (const TiCodeSetter& row : CodeSetters())
        if (Inherits(*probe, row.cls)) FeedCode(sweep, row);
    EXPECT_GT(sweep.cases_, 0);
    // The table and the class publish the same properties.
    const std::set<std::string> table = TableNames(*probe);
    const std::set<std::string> meta = MetaNames(*probe);
    for (const std::string& name : table)
        if (!meta.count(name))
            sweep.Note(c.name, name, "*", std::string(c.name) + " does not publish " + name);
    for (const std::string& name : meta)
        EXPECT_TRUE(table.count(name))
            << c.name << " publishes " << name << ", which the sweep's table leaves out";
}

INSTANTIATE_TEST_SUITE_P(Classes, SetterSweep, testing::ValuesIn(Shards()),
                         [](const testing::TestParamInfo<SweepShard>& row) {
                             return std::string(row.param.cls.name) + "_" + std::to_string(row.param.shard);
                         });

} // namespace

namespace {

// ---- the source's setters against the sweep's cases

// Classes whose setters the sweep reaches through a class it makes.
const std::map<std::string, std::string>& SweptThrough()
{
    static const std::map<std::string, std::string> through = {
        {"TiStripChartData", "TiStripChart"},
    };
    return through;
}

// Classes with public setters the sweep does not make, each with the reason.
const std::map<std::string, std::string>& ClassesNotSwept()
{
    const std::string open = "left open: not yet fed by the sweep; ";
    static const std::map<std::string, std::string> notSwept = {
        {"IiStripChartLineSink", "an interface the chart's painting draws through"},
        {"TiDrawObject", "an interface of the drawing helpers"},
        {"TiButton", open + "a button drawn inside the chart's tool bar, made by the chart"},
        {"TiColumnList", open + "the chart's data columns, swept by the data list tests"},
        {"TiDoubleList", open + "the chart's data columns, swept by the data list tests"},
        {"TiDataNullList", open + "the chart's data columns, swept by the data list tests"},
        {"TiLimitDataList", open + "the chart's data columns, swept by the data list tests"},
        {"TiStripChartChannelObject", open + "a channel object, made by a chart with channels"},
        {"TiStripChartSampleChannelObject", open + "a channel object, made by a chart with channels"},
        {"TiComponentEditorColorPicker", open + "a Qt widget of the property editor dialogs"},
        {"TiComponentEditorComboBox", open + "a Qt widget of the property editor dialogs"},
        {"TiComponentEditorEdit", open + "a Qt widget of the property editor dialogs"},
        {"TiComponentEditorFontPicker", open + "a Qt widget of the property editor dialogs"},
        {"TiComponentEditorListBox", open + "a Qt widget of the property editor dialogs"},
        {"TiComponentEditorMemo", open + "a Qt widget of the property editor dialogs"},
        {"TiComponentEditorValueConverterPicker", open + "a Qt widget of the property editor dialogs"},
        {"TiUpDown", open + "a Qt widget of the property editor dialogs"},
        {"TiFontDialog", open + "a dialog, shown modally"},
        {"TiValueConverterEditForm", open + "a dialog, shown modally"},
    };
    return notSwept;
}

struct SourceClass
{
    std::set<std::string> setters; // public ones
    std::set<std::string> writes;  // the WRITE functions of its published properties
};

// The classes of the instrument library's headers, read as text: each class's public
// setters ("void Set...(" or "void iSet...(") and its properties' WRITE functions.
std::map<std::string, SourceClass> SourceClasses()
{
    std::map<std::string, SourceClass> classes;
    const QRegularExpression head(QStringLiteral("^(class|struct) (\\w+)( final)? *:?[^;]*$"));
    const QRegularExpression setter(QStringLiteral("^\\s+(virtual )?void (i?Set\\w+)\\("));
    const QRegularExpression write(QStringLiteral("\\bWRITE (\\w+)"));
    for (const char* folder : {"framework", "controls", "strip_chart", "editors", "value_converter"}) {
        QDirIterator files(QStringLiteral(DSP_TEST_DATA_DIR "/../instruments/") + QString::fromLatin1(folder),
                           {QStringLiteral("*.h")});
        while (files.hasNext()) {
            const QStringList lines = QString::fromUtf8(ReadAll(files.next())).split(u'\n');
            std::string current;
            bool isPublic = false;
            for (const QString& line : lines) {
                if (const auto m = head.match(line); m.hasMatch()) {
                    current = m.captured(2).toStdString();
                    isPublic = m.captured(1) == QStringLiteral("struct");
                    classes[current];
                    continue;
                }
                if (current.empty()) continue;
                if (line.startsWith(QStringLiteral("};"))) {
                    current.clear();
                    continue;
                }
                const QString t = line.trimmed();
                if (t == QStringLiteral("public:")) isPublic = true;
                if (t == QStringLiteral("protected:") || t == QStringLiteral("private:")) isPublic = false;
                if (const auto m = write.match(line); m.hasMatch())
                    classes[current].writes.insert(m.captured(1).toStdString());
                if (const auto m = setter.match(line); m.hasMatch() && isPublic)
                    classes[current].setters.insert(m.captured(2).toStdString());
            }
        }
    }
    return classes;
}

std::string BaseName(const std::string& setter)
{
    return setter.substr(0, setter.find('('));
}

TEST(SetterSweepTable, EverySetterOfTheSourceIsFedOrSaysWhyNot)
{
    const std::map<std::string, SourceClass> source = SourceClasses();
    ASSERT_TRUE(source.count("TiLabel")) << "the headers were not found";
    // The classes the sweep makes, with every class they derive from.
    std::set<std::string> swept;
    for (const TiControlClass& c : EveryControlClass()) {
        QWidget form;
        const std::unique_ptr<TiVCLComponent> control = c.make(&form);
        for (const QMetaObject* m = control->metaObject(); m; m = m->superClass())
            swept.insert(m->className());
    }
    for (const auto& [cls, through] : SweptThrough())
        if (swept.count(through)) swept.insert(cls);
    std::set<std::string> covered;
    for (const auto& [cls, c] : source)
        if (swept.count(cls)) covered.insert(c.writes.begin(), c.writes.end());
    for (const TiCodeSetter& row : CodeSetters())
        covered.insert(BaseName(row.setter));
    for (const TiSetterNotFed& row : SettersNotFed())
        covered.insert(BaseName(row.setter));
    for (const auto& [cls, c] : source) {
        if (c.setters.empty() || ClassesNotSwept().count(cls)) continue;
        if (!swept.count(cls)) {
            ADD_FAILURE() << cls << " has public setters and the sweep does not make it";
            continue;
        }
        for (const std::string& s : c.setters)
            EXPECT_TRUE(covered.count(s)) << cls << "::" << s << " has no row in the sweep";
    }
}

} // namespace
