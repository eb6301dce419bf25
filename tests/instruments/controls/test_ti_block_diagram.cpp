// A block diagram composed the way the editor composes its own: rows of section labels on a
// panel above a stack of titled pages. Which label is selected, and which page that brings
// forward, is the editor's business; here the labels and panels only have to show it. The
// picture is written as a PNG for a look by eye.
#include "instruments/canvas/canvas_color.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_panel.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

#include <vector>

namespace {

struct Section
{
    const char* key;     // channel key
    const char* name;    // section in the label name
    const char* caption; // shown on the label
};

const std::vector<Section> kSections = {
    {"InA", "Gain", "GAIN"},      {"InA", "Phase", "PHASE"},  {"InA", "Gate", "GATE"},
    {"InA", "Xover", "HP/LP"},    {"InA", "Peq", "PEQ"},      {"InA", "Delay", "DELAY"},
    {"Out1", "Matrix", "MATRIX"}, {"Out1", "Xover", "HP/LP"}, {"Out1", "Peq", "PEQ"},
    {"Out1", "Gain", "GAIN"},     {"Out1", "Comp", "COMP"},   {"Out1", "Phase", "PHASE"},
    {"Out1", "Delay", "DELAY"},
};

const std::vector<std::pair<const char*, const char*>> kPages = {
    {"ipPanelGain", "Gain & Phase"},
    {"ipPanelGate", "Gate & Limit"},
    {"ipPanelDelay", "Delay"},
    {"ipPanelMatrix", "Matrix"},
    {"ipPanelPeqInA", "InA PEQ & Xover"},
    {"ipPanelPeqOut1", "Out1 PEQ & Xover"},
};

QString LabelName(const Section& s)
{
    return QStringLiteral("ilb%1%2").arg(QLatin1String(s.key), QLatin1String(s.name));
}

TFont BlockFont()
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-11);
    f.SetStyle(fsBold);
    return f;
}

// The editor's form, reduced to the block diagram and its pages.
class BlockForm : public QWidget
{
public:
    BlockForm()
    {
        resize(560, 330);
        setObjectName(QStringLiteral("fmMain"));
        block = new TiPanel(this);
        block->setObjectName(QStringLiteral("ipPanelBlock"));
        block->SetBounds(5, 5, 550, 95);
        block->SetTitleText(QStringLiteral("Block Diagram"));

        for (int t = 0; t < static_cast<int>(kSections.size()); ++t) {
            const Section& s = kSections[t];
            const bool input = QLatin1String(s.key).startsWith(QLatin1String("In"));
            const int column = input ? t : t - 6;
            auto* l = new TiLabel(block);
            l->SetName(LabelName(s));
            l->SetTag(t);
            l->iSetAutoSize(false);
            l->SetFont(BlockFont());
            l->SetAlignment(iahCenter);
            l->SetCaption(QLatin1String(s.caption));
            l->SetBorderStyle(ilbsRaised);
            l->SetBounds(60 + column * 68, input ? 28 : 58, 62, 22);
            auto* key = new TiLabel(block);
            key->SetFont(BlockFont());
            key->SetCaption(QLatin1String(s.key));
            key->move(12, input ? 32 : 62);
        }

        for (const auto& [name, title] : kPages) {
            auto* page = new TiPanel(this);
            page->SetName(QLatin1String(name));
            page->SetTitleText(QLatin1String(title));
            page->SetBounds(5, 105, 550, 220);
            auto* note = new TiLabel(page);
            note->iSetAutoSize(false);
            note->SetBounds(20, 40, 510, 160);
            note->SetBorderStyle(ilbsLowered);
            note->SetWordWrap(true);
            note->SetAlignment(iahCenter);
            note->SetCaption(QStringLiteral("page %1").arg(QLatin1String(title)));
        }

        Show(0, true);
        findChild<TiPanel*>(QStringLiteral("ipPanelGain"))->BringToFront();
    }

    // How the editor marks the selected block: lowered on lime; the others raised.
    void Show(int tag, bool selected)
    {
        auto* label = findChild<TiLabel*>(LabelName(kSections[tag]));
        label->SetBorderStyle(selected ? ilbsLowered : ilbsRaised);
        label->SetBackGroundColor(selected ? clLime : clBtnFace);
    }

    TiLabel* Label(int tag) const { return findChild<TiLabel*>(LabelName(kSections[tag])); }
    TiPanel* Page(const char* name) const { return findChild<TiPanel*>(QLatin1String(name)); }
    // The page that shows at a point of the page area.
    TiPanel* FrontPage() const
    {
        QWidget* w = childAt(300, 300);
        while (w && !qobject_cast<TiPanel*>(w))
            w = w->parentWidget();
        return qobject_cast<TiPanel*>(w);
    }

    TiPanel* block = nullptr;
};

QRgb At(const QImage& image, QPoint p)
{
    return image.pixel(p) & 0xFFFFFF;
}

QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

// A pixel inside the label's border, clear of its caption.
QPoint Inside(const TiLabel* l)
{
    return l->mapTo(l->window(), QPoint(3, 3));
}

TEST(TiBlockDiagram, LabelsShowTheirMarkingAndThePageBroughtForwardShows)
{
    BlockForm form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.FrontPage(), form.Page("ipPanelGain"));

    TiLabel* comp = form.Label(10);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(comp->GetTag(), 10);
    form.Show(0, false);
    form.Show(10, true);
    form.Page("ipPanelGate")->BringToFront();
    QApplication::processEvents();
    EXPECT_EQ(form.FrontPage(), form.Page("ipPanelGate"));

    const QImage image = form.grab().toImage();
    EXPECT_EQ(At(image, Inside(comp)), Rgb(clLime));
    EXPECT_EQ(At(image, Inside(form.Label(0))), Rgb(clBtnFace));
    EXPECT_TRUE(KeepPicture(image, QStringLiteral("ti_block_diagram.png")));

    form.Page("ipPanelPeqOut1")->BringToFront();
    QApplication::processEvents();
    EXPECT_EQ(form.FrontPage(), form.Page("ipPanelPeqOut1"));
}

} // namespace
