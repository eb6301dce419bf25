// Counts and lengths beyond any use: titles longer than a screen is wide, stored forms of
// endless items or nesting. Refused with the format's message, before anything is made.
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/persist/i_stored_form.h"
#include "tests/instruments/persist/hostile_input.h"

namespace {

TEST_F(HostileFile, TitlesLongerThanAScreenIsWideAreRefused)
{
    const QByteArray longest(32767, 'x');
    TiPanel panel;
    panel.LoadPropertiesFromFile(Write("panel.txt", "TitleText = " + longest + "\r\n"));
    EXPECT_EQ(panel.GetTitleText().size(), 32767);
    EXPECT_EQ(MessageOf([&] {
                  panel.LoadPropertiesFromFile(Write("long.txt", "TitleText = y" + longest + "\r\n"));
              }),
              "Error Loading Properties - String Exceeds 32767 Characters");
    EXPECT_EQ(panel.GetTitleText(), QString::fromLatin1(longest));
    EXPECT_THROW(panel.ReadTitleText(QString(32768, u'z')), InstrumentError);
    EXPECT_EQ(panel.GetTitleText(), QString::fromLatin1(longest));

    TiLabel label;
    EXPECT_EQ(MessageOf([&] {
                  label.LoadPropertiesFromFile(Write("caption.txt", "Caption = y" + longest + "\r\n"));
              }),
              "Error Loading Properties - String Exceeds 32767 Characters");
    EXPECT_EQ(label.GetCaption(), QStringLiteral("iLabel"));
}

TEST_F(HostileFile, ALabelIsSizedOnceAfterItsLines)
{
    // A file of many sizing lines measures the caption once, after the last, and ends at the
    // size the same changes give one by one.
    QByteArray lines = "Caption = Some words\r\n";
    for (int i = 0; i < 500; ++i)
        lines += "OuterMarginTop = 1\r\nOuterMarginTop = 2\r\nOuterMarginLeft = 3\r\n";
    TiLabel loaded;
    int measured = 0;
    loaded.OnAfterAutoSize = [&](QObject*) { ++measured; };
    loaded.LoadPropertiesFromFile(Write("sizing.txt", lines));
    EXPECT_EQ(measured, 1);
    TiLabel direct;
    direct.SetCaption(QStringLiteral("Some words"));
    direct.SetOuterMarginTop(2);
    direct.SetOuterMarginLeft(3);
    EXPECT_EQ(loaded.size(), direct.size());

    // An update bracket in code holds back the repaint, not the size.
    direct.BeginUpdate();
    direct.SetOuterMarginBottom(10);
    EXPECT_EQ(direct.height(), loaded.height() + 10);
    direct.EndUpdate();
    EXPECT_EQ(direct.height(), loaded.height() + 10);
}

// The items a control keeps in a stored form: a collection of property lists.
QByteArray StoredItems(int count, int nesting)
{
    TiStoredFormWriter w;
    w.WriteName(QStringLiteral("OPCItems"));
    w.WriteCollection();
    for (int i = 0; i < count; ++i) {
        w.WriteListBegin();
        if (nesting > 0) {
            w.WriteName(QStringLiteral("Deep"));
            for (int d = 0; d < nesting; ++d)
                w.WriteListBegin();
            for (int d = 0; d < nesting; ++d)
                w.WriteListEnd();
        }
        w.WriteListEnd();
    }
    w.WriteListEnd();
    return w.Bytes();
}

TEST(HostileStoredForm, ItemsBeyondUseAndEndlessNestingAreRefusedWhole)
{
    struct Case
    {
        int count;
        int nesting;
        bool accepted;
    };
    // The nesting counts the collection and the item's own list as well.
    const Case cases[] = {{1024, 0, true}, {1025, 0, false}, {1000000, 0, false},
                          {1, 30, true},   {1, 31, false},   {1, 100000, false}};
    for (const Case& c : cases) {
        TiLabel control;
        control.OPCAddItem();
        TiStoredFormReader reader(StoredItems(c.count, c.nesting));
        const QString name = reader.ReadName();
        if (c.accepted) {
            ASSERT_TRUE(control.ReadDefinedProperty(name, reader)) << c.count;
            EXPECT_EQ(control.OPCItemCount(), c.count);
            EXPECT_TRUE(reader.AtEnd());
        } else {
            EXPECT_EQ(MessageOf([&] { control.ReadDefinedProperty(name, reader); }), "Stored form read error")
                << c.count << " " << c.nesting;
            EXPECT_EQ(control.OPCItemCount(), 1); // the items it had stay
        }
    }
}

} // namespace
