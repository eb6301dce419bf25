// Property text without the values a fresh control has, and the designing mark.
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_label.h"
#include "instruments/framework/i_form_helpers.h"
#include "instruments/persist/i_persist.h"

#include <gtest/gtest.h>

#include <limits>

// A label that cannot be made through its meta-object: no invokable constructor of its own.
class UnmadeLabel : public TiLabel
{
    Q_OBJECT

public:
    using TiLabel::TiLabel;
};

namespace {

const QStringList kGeometryAndTexts{
    QStringLiteral("Name"),   QStringLiteral("Left"), QStringLiteral("Top"),     QStringLiteral("Width"),
    QStringLiteral("Height"), QStringLiteral("Hint"), QStringLiteral("Caption"), QStringLiteral("Font.Name")};

TEST(SkipDefaults, OnlyWhatDiffersFromAFreshControl)
{
    TiCheckBox box;
    box.SetChecked(true);
    box.SetAlignment(taLeftJustify);
    TFont font = box.GetFont();
    font.SetColor(255);
    box.SetFont(font);

    QStringList lines;
    SaveObjectToStringList(&box, QString(), lines, kGeometryAndTexts, true);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Checked = 1"), QStringLiteral("Alignment = 0"),
                                  QStringLiteral("Font.Color = 255")}));

    // Without the option every one is there.
    QStringList all;
    SaveObjectToStringList(&box, QString(), all, kGeometryAndTexts);
    EXPECT_TRUE(all.contains(QStringLiteral("AutoSize = 1")));
    EXPECT_TRUE(all.contains(QStringLiteral("Font.Height = -11")));

    // What was left out is what a fresh control has already.
    TiCheckBox copy;
    LoadObjectFromStringList(&copy, QString(), lines);
    EXPECT_TRUE(copy.GetChecked());
    EXPECT_EQ(copy.GetAlignment(), taLeftJustify);
    EXPECT_TRUE(copy.GetFont().SameAs(font));
}

TEST(SkipDefaults, PrefixAndReferencedControl)
{
    TiLabel a;
    TiLabel b;
    a.SetFocusControl(&b);
    b.SetShadowColor(255);
    a.SetShadowXOffset(4);
    QStringList lines;
    // Sizes follow the caption, which a fresh label lays out later; they and the texts are
    // left out here.
    QStringList exclusions;
    for (const QString& prefix : {QStringLiteral("Top."), QStringLiteral("Top.FocusControl.")})
        for (const QString& name : kGeometryAndTexts)
            exclusions << prefix + name;
    SaveObjectToStringList(&a, QStringLiteral("Top"), lines, exclusions, true);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Top.ShadowXOffset = 4"),
                                  QStringLiteral("Top.FocusControl.ShadowColor = 255")}));
}

TEST(SkipDefaults, WithoutAFreshControlOnlyTheNoDefaultMarkIsLeftOut)
{
    UnmadeLabel label;
    label.SetTag(std::numeric_limits<std::int32_t>::min());
    QStringList lines;
    SaveObjectToStringList(&label, QString(), lines, {}, true);
    EXPECT_FALSE(lines.contains(QStringLiteral("Tag = -2147483648")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ShadowShow = 0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("UpdateFrameRate = 60")));
}

TEST(Designing, MarksTheObjectAloneAndTheHandlerHasTheLastWord)
{
    TiLabel parent;
    TiLabel child(&parent);
    EXPECT_FALSE(parent.GetIsDesigning());
    iSetDesigning(&parent);
    EXPECT_TRUE(iIsDesigning(&parent));
    EXPECT_TRUE(parent.GetIsDesigning());
    EXPECT_FALSE(child.GetIsDesigning());
    iSetDesigning(nullptr);

    bool seen = false;
    parent.OnGetDesigning = [&](QObject*, bool& designing) {
        seen = designing;
        designing = false;
    };
    EXPECT_FALSE(parent.GetIsDesigning());
    EXPECT_TRUE(seen) << "the handler starts from the mark";

    // The mark is no published property.
    QStringList lines;
    SaveObjectToStringList(&parent, QString(), lines);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("esigning"))) << line.toStdString();
}

} // namespace

#include "test_skip_defaults.moc"
