// The check box's and radio group's published properties in property files, themes and the
// process-data setter: the caption side, the fonts, the tab order and the selected item.
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/persist/i_persist.h"
#include "tests/instruments/instrument_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ChoiceFiles : public testing::Test
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    QWidget form;
};

// A fresh check box and a fresh radio group must save byte for byte what the golden files hold, so
// any change to a default value or to the order in which the writer puts its lines shows up here.
TEST_F(ChoiceFiles, DefaultsMatchTheGoldenFiles)
{
    TiCheckBox box(&form);
    TiRadioGroup group(&form);
    box.SavePropertiesToFile(Path("box.txt"));
    group.SavePropertiesToFile(Path("group.txt"));
    EXPECT_EQ(ReadAll(Path("box.txt")), Golden("ti_check_box_default.txt"));
    EXPECT_EQ(ReadAll(Path("group.txt")), Golden("ti_radio_group_default.txt"));
}

// Sets the box to the left side and gives it a font, saves, then loads the file into a second box
// to check that both come back.
TEST_F(ChoiceFiles, CheckBoxSideAndFontComeBack)
{
    TiCheckBox source(&form);
    source.SetAlignment(taLeftJustify);
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetColor(255);
    font.SetStyle(fsItalic);
    source.SetFont(font);
    source.SavePropertiesToFile(Path("box.txt"));
    const QByteArray bytes = ReadAll(Path("box.txt"));
    // Each expected text starts and ends with CRLF, so it matches only whole lines. Left justify
    // is written as 0, and the font lines follow one another in the order Name, Pitch, Style, with
    // italic alone written as 2.
    EXPECT_TRUE(bytes.contains("\r\nAlignment = 0\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nFont.Name = Arial\r\nFont.Pitch = 0\r\nFont.Style = 2\r\n"));

    TiCheckBox copy(&form);
    copy.LoadPropertiesFromFile(Path("box.txt"));
    EXPECT_EQ(copy.GetAlignment(), taLeftJustify);
    // SameAs compares the whole font, so the colour 255 has to come back from the file as well as
    // the name and style.
    EXPECT_TRUE(copy.GetFont().SameAs(font));
}

TEST_F(ChoiceFiles, RadioGroupIndexAndFontComeBack)
{
    // A fresh group: its items are not in the file, its first item still selected after.
    TiRadioGroup fresh(&form);
    fresh.SavePropertiesToFile(Path("fresh.txt"));
    TiRadioGroup freshCopy(&form);
    freshCopy.LoadPropertiesFromFile(Path("fresh.txt"));
    EXPECT_EQ(freshCopy.GetItemIndex(), 0);

    TiRadioGroup source(&form);
    source.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    source.SetItemIndex(2);
    TFont font;
    font.SetHeight(-20);
    source.SetFont(font);
    source.SavePropertiesToFile(Path("group.txt"));
    EXPECT_TRUE(ReadAll(Path("group.txt")).contains("\r\nFont.Height = -20\r\n"));

    TiRadioGroup copy(&form);
    // The copy is given three items of its own before loading, so an index of 2 has an item to
    // select whether or not the file carries the source's items.
    copy.SetItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    copy.LoadPropertiesFromFile(Path("group.txt"));
    EXPECT_EQ(copy.GetItemIndex(), 2);
    EXPECT_EQ(copy.GetFont().Height(), -20);
}

// A group with no parent. Until items are given, an index past the end leaves item 0 selected, and
// a font change does not move it. A negative index (-4 here) reads back as -1. Once items are set,
// even an empty list, the index is held to them: 0 becomes -1 because no item exists.
TEST(ChoiceProperties, RadioGroupIndexBeforeAndAfterItems)
{
    TiRadioGroup group;
    group.SetItemIndex(3);
    EXPECT_EQ(group.GetItemIndex(), 0) << "no items yet: the first stays selected";
    TFont font;
    font.SetColor(255);
    group.SetFont(font);
    EXPECT_EQ(group.GetItemIndex(), 0) << "a font change keeps it";
    group.SetItemIndex(-4);
    EXPECT_EQ(group.GetItemIndex(), -1);
    group.SetItemIndex(0);
    group.SetItems({});
    EXPECT_EQ(group.GetItemIndex(), -1) << "given items, even none, bound it";
    group.SetItemIndex(0);
    EXPECT_EQ(group.GetItemIndex(), -1);
}

// The property path is matched without regard to case ("font.name" finds Font.Name). A font's
// style is a set, while its colour and the tab order are integers.
TEST(ChoiceProperties, KindsAndOPCSetProperty)
{
    TiCheckBox box;
    TiRadioGroup group;
    struct Case
    {
        QObject* object;
        const char* path;
        TTypeKind kind;
    };
    const Case kinds[] = {
        {&box, "Alignment", tkEnumeration}, {&box, "font.name", tkLString},
        {&box, "Font.Style", tkSet},        {&box, "TabOrder", tkInteger},
        {&group, "Font.Color", tkInteger},  {&group, "TabOrder", tkInteger},
    };
    for (const Case& c : kinds)
        EXPECT_EQ(GetPropertyType(c.object, QString(), QString::fromLatin1(c.path)), c.kind) << c.path;

    // The name "alignment" in lower case still finds the property, and the text "False" gives
    // taLeftJustify.
    OPCSetProperty(&box, QString(), QStringLiteral("alignment"), QStringLiteral("False"));
    EXPECT_EQ(box.GetAlignment(), taLeftJustify);
    // Two members: any text but "0" is the second.
    OPCSetProperty(&box, QString(), QStringLiteral("Alignment"), QStringLiteral("7"));
    EXPECT_EQ(box.GetAlignment(), taRightJustify);
    OPCSetProperty(&box, QString(), QStringLiteral("Font.Name"), QStringLiteral("Arial"));
    EXPECT_EQ(box.GetFont().Name(), QStringLiteral("Arial"));
    // The style is given as the integer 1 rather than as text, and it reads back as the set that
    // holds bold alone.
    OPCSetProperty(&group, QString(), QStringLiteral("Font.Style"), 1);
    EXPECT_EQ(group.GetFont().Style(), TFontStyles{fsBold});
}

// A control with no parent reports -1 and ignores SetTabOrder. Siblings start at 0, 1, 2 in
// creation order. Giving c 0 moves the others up ({1,2,0}), and the focus chain follows that
// order. A value past the end (99) puts a control last, and a negative value (-3) puts it first.
TEST(ChoiceProperties, TabOrderAmongSiblings)
{
    QWidget form;
    TiCheckBox a(&form);
    TiRadioGroup b(&form);
    TiCheckBox c(&form);
    TiCheckBox alone;
    EXPECT_EQ(alone.GetTabOrder(), -1);
    alone.SetTabOrder(2);
    EXPECT_EQ(alone.GetTabOrder(), -1);
    EXPECT_EQ((std::vector<int>{a.GetTabOrder(), b.GetTabOrder(), c.GetTabOrder()}),
              (std::vector<int>{0, 1, 2}));

    c.SetTabOrder(0);
    EXPECT_EQ((std::vector<int>{a.GetTabOrder(), b.GetTabOrder(), c.GetTabOrder()}),
              (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(c.nextInFocusChain(), &a);
    EXPECT_EQ(a.nextInFocusChain(), &b);

    a.SetTabOrder(99);
    EXPECT_EQ((std::vector<int>{a.GetTabOrder(), b.GetTabOrder(), c.GetTabOrder()}),
              (std::vector<int>{2, 1, 0}));
    b.SetTabOrder(-3);
    EXPECT_EQ((std::vector<int>{a.GetTabOrder(), b.GetTabOrder(), c.GetTabOrder()}),
              (std::vector<int>{2, 0, 1}));

    // Through the property text, as a property file sets it.
    QStringList lines{QStringLiteral("TabOrder = 2")};
    // Goes through the same text path a property file uses, and moves b from 0 to 2.
    LoadObjectFromStringList(&b, QString(), lines);
    EXPECT_EQ(b.GetTabOrder(), 2);
}

} // namespace
