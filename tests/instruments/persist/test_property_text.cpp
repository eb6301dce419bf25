// Property text and property files of the instrument controls: the golden files, round
// trips of every kind, the load rules and messages, OPCSetProperty and GetPropertyType.
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/persist/i_persist.h"
#include "tests/instruments/instrument_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>

// A label with a float property, for the one kind the library's controls do not publish.
class RatioLabel : public TiLabel
{
    Q_OBJECT
    Q_PROPERTY(double Ratio READ GetRatio WRITE SetRatio)

public:
    using TiLabel::TiLabel;
    // The getter and setter have no checks, so only the property text conversion decides what a
    // double round-trips as.
    double GetRatio() const { return Ratio; }
    void SetRatio(double value) { Ratio = value; }

private:
    double Ratio = 0;
};

namespace {

// Sets the process-wide default QLocale for its lifetime and sets it back to the C locale on
// destruction. A failing assertion inside the scope therefore cannot leak the German decimal comma
// into later tests.
class LocaleScope
{
public:
    explicit LocaleScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// Each test writes into its own temporary directory; Path joins a file name onto it.
class PropertyFile : public testing::Test
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Default controls must save byte for byte as the golden files, line endings and property order
// included.
TEST_F(PropertyFile, DefaultLabelAndPanelMatchTheGoldenFiles)
{
    TiLabel label;
    label.SavePropertiesToFile(Path("label.txt"));
    EXPECT_EQ(ReadAll(Path("label.txt")), Golden("ti_label_default.txt"));

    TiPanel panel;
    panel.SavePropertiesToFile(Path("panel.txt"));
    EXPECT_EQ(ReadAll(Path("panel.txt")), Golden("ti_panel_default.txt"));
}

TEST_F(PropertyFile, SaveAllLeavesOutOnlyTheName)
{
    QWidget form;
    TiPanel panel(&form);
    // A name is set so that its absence from the golden file shows it is left out.
    panel.SetName(QStringLiteral("pnMain"));
    panel.SetOptionSaveAllProperties(true);
    panel.SavePropertiesToFile(Path("panel.txt"));
    EXPECT_EQ(ReadAll(Path("panel.txt")), Golden("ti_panel_all.txt"));

    TiLabel label(&form);
    // AutoSize is off so the bounds set next are kept rather than recomputed from the caption.
    label.iSetAutoSize(false);
    label.SetBounds(3, 4, 50, 20);
    label.SetTag(7);
    label.SetOptionSaveAllProperties(true);
    label.SavePropertiesToFile(Path("label.txt"));
    EXPECT_EQ(ReadAll(Path("label.txt")), Golden("ti_label_all.txt"));
}

TEST_F(PropertyFile, RoundTripOfEveryKind)
{
    QWidget form;
    RatioLabel source(&form);
    source.SetOptionSaveAllProperties(true);
    source.iSetAutoSize(false);
    source.SetBounds(10, 11, 60, 30);
    // The caption mixes CRLF, a lone CR, a lone LF, a non-ASCII letter and 1000 more characters,
    // so escaping, UTF-8 and long lines are each exercised.
    source.SetCaption(QStringLiteral("one\r\ntwo\rthree\nfour \u00e4") + QString(1000, u'x'));
    source.SetAlignment(iahRight);
    source.SetBorderStyle(ilbsRaised);
    TFont font = source.GetFont();
    font.SetStyle(fsBold | fsUnderline);
    font.SetColor(255);
    font.SetName(QStringLiteral("Arial"));
    source.SetFont(font);
    source.SetShadowShow(true);
    source.SetRatio(0.1);
    source.SetAnchors(static_cast<TAnchors>(15));
    source.SetConstraints(TiSizeConstraints{100, 200, 5, 6});
    source.setToolTip(QStringLiteral("a hint"));
    source.SavePropertiesToFile(Path("label.txt"));

    RatioLabel copy(&form);
    copy.LoadPropertiesFromFile(Path("label.txt"));
    EXPECT_EQ(copy.GetCaption(), source.GetCaption());
    EXPECT_EQ(copy.geometry(), QRect(10, 11, 60, 30));
    EXPECT_EQ(copy.GetAlignment(), iahRight);
    EXPECT_EQ(copy.GetBorderStyle(), ilbsRaised);
    EXPECT_TRUE(copy.GetFont().SameAs(font));
    EXPECT_TRUE(copy.GetShadowShow());
    EXPECT_FALSE(copy.GetAutoSize());
    // Exact equality means 0.1 must be written with enough digits to read back as the same double.
    EXPECT_EQ(copy.GetRatio(), 0.1);
    EXPECT_EQ(copy.GetAnchors(), static_cast<TAnchors>(15));
    EXPECT_EQ(copy.GetConstraints(), (TiSizeConstraints{100, 200, 5, 6}));
    EXPECT_EQ(copy.toolTip(), QStringLiteral("a hint"));

    // Written whole: the long caption is one line with its breaks escaped.
    const QByteArray bytes = ReadAll(Path("label.txt"));
    // CR and LF are written as #13 and #10, the letter as its two UTF-8 bytes, and the whole
    // caption sits on one line ending in CRLF.
    EXPECT_TRUE(
        bytes.contains("Caption = one#13#10two#13three#10four \xC3\xA4" + QByteArray(1000, 'x') + "\r\n"));
}

// A value saved under a German locale uses a comma, and loading must accept either separator
// whatever the current locale is.
TEST_F(PropertyFile, FloatsReadBackUnderTheOtherSeparator)
{
    RatioLabel label;
    label.SetRatio(1.5);
    {
        LocaleScope german(QLocale::German);
        label.SavePropertiesToFile(Path("label.txt"));
    }
    // The CRLF on both sides proves this is the whole line.
    EXPECT_TRUE(ReadAll(Path("label.txt")).contains("\r\nRatio = 1,5\r\n"));
    RatioLabel copy;
    copy.LoadPropertiesFromFile(Path("label.txt"));
    EXPECT_EQ(copy.GetRatio(), 1.5);

    // A dot-separated value is then read while the German locale is in force.
    WriteAll(Path("dot.txt"), "Ratio = 2.25\r\n");
    LocaleScope german(QLocale::German);
    copy.LoadPropertiesFromFile(Path("dot.txt"));
    EXPECT_EQ(copy.GetRatio(), 2.25);
}

// A down-style arrow with 17x40 bounds comes back with the same style and geometry. The asserted
// head of 17 and body of 23 add up to the height of 40.
TEST_F(PropertyFile, DownArrowComesBackAsStored)
{
    QWidget form;
    TiLedArrow arrow(&form);
    arrow.SetStyle(ilasDown);
    arrow.SetBounds(0, 0, 17, 40);
    arrow.SetActive(true);
    arrow.SetOptionSaveAllProperties(true);
    arrow.SavePropertiesToFile(Path("arrow.txt"));

    TiLedArrow copy(&form);
    copy.LoadPropertiesFromFile(Path("arrow.txt"));
    EXPECT_EQ(copy.GetStyle(), ilasDown);
    EXPECT_EQ(copy.geometry(), QRect(0, 0, 17, 40));
    EXPECT_EQ(copy.GetArrowHeadSize(), 17);
    EXPECT_EQ(copy.GetArrowBodyLength(), 23);
    EXPECT_TRUE(copy.GetActive());
}

TEST_F(PropertyFile, LinesEndAnyWayAndLatin1IsRead)
{
    // Lines end in LF, CR and CRLF, and the last line has no ending at all. The byte 0xE4 is not
    // valid UTF-8 and is read as Latin-1 ä, and the unknown names pass without error.
    WriteAll(Path("mixed.txt"), "File Type = TiLabel\nCaption = a\xE4\rShadowXOffset = 4\r\nNope = 1");
    TiLabel label;
    label.LoadPropertiesFromFile(Path("mixed.txt"));
    EXPECT_EQ(label.GetCaption(), QStringLiteral("a\u00e4"));
    EXPECT_EQ(label.GetShadowXOffset(), 4);
}

// A missing file's message names the system's reason. Each bad value raises the conversion error
// after the earlier valid line was applied, and the update bracket is closed again.
TEST_F(PropertyFile, LoadErrorsNameTheCauseAndCloseTheBracket)
{
    TiLabel label;
    EXPECT_EQ(MessageOf([&] { label.LoadPropertiesFromFile(Path("none.txt")); }),
              "Error Loading Properties - Cannot open file \"" + Path("none.txt").toStdString() +
                  "\". No such file or directory");

    struct Case
    {
        QByteArray text;
        std::string message;
    };
    // Each case holds a value the property's type does not admit, and each is reported as an
    // invalid integer.
    const Case cases[] = {
        {"ShadowXOffset = 3\r\nShadowYOffset = abc\r\n", "'abc' is not a valid integer value"},
        {"ShadowXOffset = 3\r\nAlignment = 3\r\n", "'3' is not a valid integer value"},
        {"ShadowXOffset = 3\r\nFont.Style = 16\r\n", "'16' is not a valid integer value"},
        {"ShadowXOffset = 3\r\nAutoSize = 2\r\n", "'2' is not a valid integer value"},
        {"ShadowXOffset = 3\r\nWordWrap = True\r\n", "'True' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        WriteAll(Path("bad.txt"), c.text);
        TiLabel target;
        EXPECT_EQ(MessageOf([&] { target.LoadPropertiesFromFile(Path("bad.txt")); }),
                  "Error Loading Properties - " + c.message);
        EXPECT_EQ(target.GetShadowXOffset(), 3); // applied before the failure
        // The load runs inside an update bracket, which must end even when the load throws.
        EXPECT_FALSE(target.GetUpdateActive());
    }
}

TEST_F(PropertyFile, FailedSaveKeepsTheOldFile)
{
    TiLabel label;
    EXPECT_EQ(MessageOf([&] {
                  // rfind with position 0 returning 0 checks that the message begins with the
                  // create-file prefix.
                  label.SavePropertiesToFile(Path("missing/label.txt"));
              }).rfind("Error Saving Properties - Cannot create file", 0),
              0u);
    // A folder in the file's place cannot be replaced: nothing changes there.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("taken/inner")));
    // Only that some error is raised is checked; the folder and its content must survive, and no
    // file may appear.
    EXPECT_NE(MessageOf([&] { label.SavePropertiesToFile(Path("taken")); }), "no error");
    EXPECT_TRUE(QFileInfo(Path("taken/inner")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// Loading removes each line it consumes, unknown names included. With a prefix, only lines under
// that prefix are taken, and a failure leaves the list untouched.
TEST(PropertyText, LoadConsumesItsOwnLinesOnly)
{
    TiLabel label;
    QStringList lines{QStringLiteral("ShadowColor = 255"), QStringLiteral("Unknown = 1"),
                      QStringLiteral("Font.Color = 65280")};
    LoadObjectFromStringList(&label, QString(), lines);
    // "Unknown = 1" is removed as well, so leftover lines do not mark unknown names.
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(label.GetShadowColor(), 255);
    EXPECT_EQ(label.GetFont().Color(), 65280);

    QStringList prefixed{QStringLiteral("Font.Color = 1"), QStringLiteral("Font.Size = 2"),
                         QStringLiteral("Width = 3")};
    LoadObjectFromStringList(&label, QStringLiteral("Font"), prefixed);
    // Width is outside the Font prefix, so it stays for another loader.
    EXPECT_EQ(prefixed, QStringList{QStringLiteral("Width = 3")});

    QStringList failing{QStringLiteral("Tag = x"), QStringLiteral("Tag = 1")};
    EXPECT_THROW(LoadObjectFromStringList(&label, QString(), failing), InstrumentError);
    // The failing first line and the unreached second both stay.
    EXPECT_EQ(failing.size(), 2);
}

// a and b point at each other through FocusControl. Saving a follows the reference once into b and
// writes no FocusControl.FocusControl line, so the cycle is not walked again.
TEST(PropertyText, SavingStopsAtAControlAlreadyOnThePath)
{
    TiLabel a;
    TiLabel b;
    a.SetFocusControl(&b);
    b.SetFocusControl(&a);
    b.SetCaption(QStringLiteral("B"));
    QStringList lines;
    SaveObjectToStringList(&a, QString(), lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("FocusControl.Caption = B")));
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("FocusControl.FocusControl"))) << line.toStdString();

    // Lines through the reference reach the other control.
    QStringList back{QStringLiteral("FocusControl.Caption = C")};
    LoadObjectFromStringList(&a, QString(), back);
    // Loading through the reference sets b's caption.
    EXPECT_EQ(b.GetCaption(), QStringLiteral("C"));
}

// Names match without regard to case ("font.color"). Booleans accept TRUE, yes, 1, false and 0; an
// enumeration takes an integer; floats take a comma string or a double; strings are taken
// literally, so #13 stays as typed.
TEST(PropertyText, OPCSetProperty)
{
    struct Case
    {
        const char* name;
        QVariant value;
        std::function<bool(const RatioLabel&)> check;
    };
    const Case cases[] = {
        {"font.color", QVariant(255), [](const RatioLabel& l) { return l.GetFont().Color() == 255; }},
        {"ShadowShow", QVariant(QStringLiteral("TRUE")),
         [](const RatioLabel& l) { return l.GetShadowShow(); }},
        {"ShadowShow", QVariant(1), [](const RatioLabel& l) { return l.GetShadowShow(); }},
        {"ShadowShow", QVariant(QStringLiteral("yes")),
         [](const RatioLabel& l) { return l.GetShadowShow(); }},
        {"WordWrap", QVariant(QStringLiteral("false")), [](const RatioLabel& l) { return !l.GetWordWrap(); }},
        {"WordWrap", QVariant(0), [](const RatioLabel& l) { return !l.GetWordWrap(); }},
        {"Alignment", QVariant(2), [](const RatioLabel& l) { return l.GetAlignment() == iahRight; }},
        {"Ratio", QVariant(QStringLiteral("0,5")), [](const RatioLabel& l) { return l.GetRatio() == 0.5; }},
        {"Ratio", QVariant(2.5), [](const RatioLabel& l) { return l.GetRatio() == 2.5; }},
        {"Caption", QVariant(QStringLiteral("a#13b")),
         [](const RatioLabel& l) { return l.GetCaption() == "a#13b"; }},
        {"Font.Size", QVariant(12), [](const RatioLabel& l) { return l.GetFont().Size() == 12; }},
    };
    for (const Case& c : cases) {
        RatioLabel label;
        // WordWrap starts true so that the false cases show a change.
        label.SetWordWrap(true);
        OPCSetProperty(&label, QString(), QString::fromLatin1(c.name), c.value);
        EXPECT_TRUE(c.check(label)) << c.name << " " << c.value.toString().toStdString();
    }

    RatioLabel label;
    // An out-of-range enumeration value and a non-numeric integer raise the bare conversion
    // message, with no loading prefix, and the alignment stays at its default of left.
    EXPECT_EQ(MessageOf([&] { OPCSetProperty(&label, QString(), QStringLiteral("Alignment"), 5); }),
              "'5' is not a valid integer value");
    EXPECT_EQ(
        MessageOf([&] { OPCSetProperty(&label, QString(), QStringLiteral("Tag"), QStringLiteral("x")); }),
        "'x' is not a valid integer value");
    EXPECT_EQ(label.GetAlignment(), iahLeft);
}

// Dotted paths resolve through class properties without regard to case. A class property itself,
// an unknown name, or a path with an empty or partial segment gives tkUnknown.
TEST(PropertyText, GetPropertyType)
{
    RatioLabel label;
    struct Case
    {
        const char* path;
        TTypeKind kind;
    };
    const Case cases[] = {
        {"Font.Size", tkInteger},
        {"font.style", tkSet},
        {"Caption", tkLString},
        {"AutoSize", tkEnumeration},
        {"Alignment", tkEnumeration},
        {"Ratio", tkFloat},
        {"Font", tkUnknown},
        {"Nothing", tkUnknown},
        // Names that start like a class property without going into it.
        {"FontSize", tkUnknown},
        {"Font.", tkUnknown},
        {"Font.Size.", tkUnknown},
        {"Constraints.MinWidth", tkInteger},
        {"BackGroundColor", tkInteger},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPropertyType(&label, QString(), QString::fromLatin1(c.path)), c.kind) << c.path;
    // With a name given, the path must begin with it, so X.Caption resolves as Caption.
    EXPECT_EQ(GetPropertyType(&label, QStringLiteral("X"), QStringLiteral("X.Caption")), tkLString);
    // The path is trimmed where it joins a name, also on the way into a class property.
    EXPECT_EQ(GetPropertyType(&label, QStringLiteral(" X "), QStringLiteral("x.font.SIZE")), tkInteger);
    // With spaces inside the path's own first segment, the lookup gives tkUnknown.
    EXPECT_EQ(GetPropertyType(&label, QStringLiteral(" X "), QStringLiteral(" X .Font.Size")), tkUnknown);
    TTypeKind kind = tkUnknown;
    // PropertyVarType on the control answers the same question through an out parameter, also
    // without regard to case.
    label.PropertyVarType(QStringLiteral("font.size"), kind);
    EXPECT_EQ(kind, tkInteger);
}

// Each of 400 rounds loads six random lines into a label and into an arrow. The only outcomes
// allowed are full consumption or an InstrumentError.
TEST(PropertyText, HostileLinesNeverCrash)
{
    // Property files come from anywhere: every mix of real and broken paths with every kind
    // of bad value either applies or raises the conversion error, into a label (with a
    // reference to follow) and an LED arrow.
    const QStringList names{QStringLiteral("Caption"),
                            QStringLiteral("Font.Style"),
                            QStringLiteral("font.size"),
                            QStringLiteral("Font.Name"),
                            QStringLiteral("FocusControl.Caption"),
                            QStringLiteral("FocusControl.Font.Color"),
                            QStringLiteral("Constraints.MaxWidth"),
                            QStringLiteral("Constraints.MinHeight"),
                            QStringLiteral("Width"),
                            QStringLiteral("Height"),
                            QStringLiteral("Style"),
                            QStringLiteral("ArrowHeadSize"),
                            QStringLiteral("ArrowBodyLength"),
                            QStringLiteral("Active"),
                            QStringLiteral("Alignment"),
                            QStringLiteral("BorderStyle"),
                            QStringLiteral("Anchors"),
                            QStringLiteral("File Type"),
                            QString(),
                            QStringLiteral("."),
                            QStringLiteral("Font."),
                            QStringLiteral(".Font"),
                            QStringLiteral("Font..Color"),
                            QStringLiteral("Nope.Deeper.Still"),
                            QStringLiteral("AutoSize")};
    const QStringList values{QString(),
                             QStringLiteral("x"),
                             QStringLiteral("-1"),
                             QStringLiteral("0"),
                             QStringLiteral("1"),
                             QStringLiteral("3"),
                             QStringLiteral("5"),
                             QStringLiteral("16"),
                             QStringLiteral("2147483648"),
                             QStringLiteral("-2147483648"),
                             QStringLiteral("$FFFFFFFF"),
                             QStringLiteral("1e400"),
                             QStringLiteral("1,5"),
                             QStringLiteral("#13#10"),
                             QStringLiteral("\u00e4="),
                             QString(300, u'z')};
    // The fixed seed makes every run draw the same 400 rounds, so a failure can be repeated.
    std::mt19937 random(16);
    auto pick = [&](const QStringList& list) { return list[static_cast<qsizetype>(random() % list.size())]; };
    for (int round = 0; round < 400; ++round) {
        QStringList lines;
        for (int i = 0; i < 6; ++i)
            lines << pick(names) + (random() % 4 ? QStringLiteral(" = ") : QStringLiteral("=")) +
                         pick(values);
        TiLabel focus;
        TiLabel label;
        label.SetFocusControl(&focus);
        TiLedArrow arrow;
        for (QObject* target : {static_cast<QObject*>(&label), static_cast<QObject*>(&arrow)}) {
            // Each target gets its own copy, since loading removes lines from the list.
            QStringList left = lines;
            try {
                LoadObjectFromStringList(target, QString(), left);
                EXPECT_TRUE(left.isEmpty());
            } catch (const InstrumentError& e) {
                // On success every line was consumed; on an error at least the failing line
                // remains.
                EXPECT_FALSE(left.isEmpty()) << e.what(); // the failing line stays
            }
        }
        // Whatever was loaded, the arrow keeps a non-negative width and can still paint.
        EXPECT_GE(arrow.width(), 0);
        EXPECT_FALSE(arrow.Snapshot().isNull());
    }
}

// AssignObject copies properties between two labels. From a label to a panel it changes nothing,
// and the panel keeps its default title.
TEST(PropertyText, AssignObjectCopiesPlainProperties)
{
    TiLabel a;
    TiLabel b;
    a.SetCaption(QStringLiteral("copied"));
    a.SetShadowXOffset(9);
    AssignObject(&a, &b);
    EXPECT_EQ(b.GetCaption(), QStringLiteral("copied"));
    EXPECT_EQ(b.GetShadowXOffset(), 9);
    TiPanel other;
    AssignObject(&a, &other); // another class: nothing
    EXPECT_EQ(other.GetTitleText(), QStringLiteral("Title"));
}

} // namespace

#include "test_property_text.moc"
