// Building the pages and the block diagram from the page tables. Geometry is fixed, as on the
// unit's own forms: the 3x6 and the 4x8 build share one layout whose columns narrow with the
// channel count.
#include "editor/channel_pages.h"

#include "editor/core/page_tables.h"
#include "editor/page_widgets.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_panel.h"
#include "platform/qt/latin1.h"
#include "response/curves/response_plot_model.h"
#include "response/widgets/command_keys.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/progress_bar.h"
#include "response/widgets/up_down.h"
#include "response/widgets/wheel_focus.h"
#include "unit/settings_types.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

#include <utility>
#include <vector>

namespace {

namespace cs = control_suffix;

// Every page and the block-diagram panel are this wide. Column widths divide it by the channel
// count: (815-40)/9 = 86 in the 3x6 build and (815-40)/12 = 64 in the 4x8 build.
constexpr int kPageWidth = 815;
// The constructor adds this margin to the extent it measures over all pages.
constexpr int kPageMargin = 2; // below and right of a page's lowest and rightmost control
constexpr int kTitleHeight = 22;
constexpr int kEditHeight = 20;
constexpr int kUpDownWidth = 16;
constexpr int kBlockLabelHeight = 16;

// The caption is always 16 pixels tall and vertical centring is always added, so callers pass only
// the horizontal alignment.
QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int width,
                Qt::Alignment align = Qt::AlignCenter)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(x, y, width, 16);
    return label;
}

// Qt's parent ownership frees the group together with its page.
QGroupBox* Group(QWidget* parent, const QString& title, int x, int y, int width, int height)
{
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(x, y, width, height);
    return group;
}

// The Gain and Delay pages share one frame: an "Input" and an "Output" group side by side, one
// captioned column per channel, inputs first.
struct ChannelColumns
{
    QGroupBox* outputs;
    std::vector<std::pair<QGroupBox*, int>> columns; // per tag: its group and the x of its column
};

ChannelColumns BuildChannelColumns(QWidget* page, const ModelParams& model, int column, int top, int height)
{
    QGroupBox* inputs = Group(page, QStringLiteral(" Input "), 8, top, model.N_IN * column + 8, height);
    QGroupBox* outputs = Group(page, QStringLiteral(" Output "), inputs->geometry().right() + 12, top,
                               model.N_OUT * column + 8, height);
    ChannelColumns frame{outputs, {}};
    for (int tag = 0; tag < ChannelCount(model); ++tag) {
        const bool input = tag < model.N_IN;
        QGroupBox* group = input ? inputs : outputs;
        // The x is local to its group: Out2 (tag 4, N_IN 3) gets 4 + 1*86 = 90 in the output
        // group.
        const int x = 4 + (input ? tag : tag - model.N_IN) * column;
        // The caption sits at y 18, under the group title; the controls below it start at 36.
        Caption(group, Latin1(ChannelKey(model, tag)), x, 18, column);
        frame.columns.emplace_back(group, x);
    }
    return frame;
}

// Every block label gets a fresh copy of this small bold face.
TFont BlockFont()
{
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-10);
    font.SetStyle(fsBold);
    return font;
}

} // namespace

// Joins the prefix, the channel key and the suffix, e.g. "tb" + "InA" + suffix. For a tag outside
// the model, ControlName returns empty, so the name is empty.
QString ChannelPages::Name(const char* prefix, int tag, const char* suffix) const
{
    return Latin1(ControlName(prefix, model, tag, suffix));
}

// The tag is kept both as a "Tag" property and, for TiComponent controls, through SetTag, so
// handlers can read it either way. The index is keyed on the lower-cased name, so lookups must
// lower-case too.
void ChannelPages::Register(QObject* control, const QString& name, int tag)
{
    control->setObjectName(name);
    control->setProperty("Tag", tag);
    if (auto* component = qobject_cast<TiComponent*>(control)) component->SetTag(tag);
    index.insert(name.toLower(), control);
}

// Pages join the stack in the order they are made, so the constructor's call order fixes each
// page's index in the stack.
TiPanel* ChannelPages::MakePage(const QString& name, const QString& title)
{
    auto* page = new TiPanel(pageArea);
    page->setObjectName(name);
    page->SetTitleText(title);
    page->SetTitleFont([] {
        TFont font;
        font.SetName(QStringLiteral("Arial"));
        font.SetHeight(-12);
        font.SetStyle(fsBold);
        return font;
    }());
    pageArea->addWidget(page);
    return page;
}

// Input labels run in 6 columns of 40+2 pixels from x 34. The matrix follows at 34 + 6*42 + 4 =
// 290. Then come the output keys and 7 output columns sharing what is left of the width. These
// counts match the 6 input and 7 output sections of BlockLabels.
void ChannelPages::BuildBlockDiagram(QWidget* blockArea)
{
    const int rowsHeight = kMatrixHeight + kBlockLabelHeight;
    blockArea->setFixedHeight(kTitleHeight + rowsHeight + 4);
    auto* panel = new TiPanel(blockArea);
    panel->setObjectName(QStringLiteral("ipPanelBlock"));
    panel->SetTitleText(QStringLiteral("Block Diagram"));
    panel->SetBounds(0, 0, kPageWidth, blockArea->height());

    // The top row offset is 0, so with this half-label shift an output label on that row starts at
    // matrixTop - 8 = kTitleHeight, just under the title.
    const int matrixTop = kTitleHeight + kBlockLabelHeight / 2;
    const int inputLabelWidth = 40;
    const int inputLeft = 34;
    const int matrixLeft = inputLeft + 6 * (inputLabelWidth + 2) + 4;
    const int outputKeyLeft = matrixLeft + kMatrixWidth + 4;
    const int outputLeft = outputKeyLeft + 30;
    const int outputLabelWidth = (kPageWidth - 6 - outputLeft) / 7 - 2;

    const std::vector<BlockLabelInfo> labels = BlockLabels(model);
    const auto inputRows = MatrixInputRows(model);
    const auto outputRows = MatrixOutputRows(model);
    for (int t = 0; t < static_cast<int>(labels.size()); ++t) {
        const BlockLabelInfo& info = labels[static_cast<std::size_t>(t)];
        // channelTag comes from BlockLabels, which only yields tags inside the model, so the
        // address is always present here.
        const auto address = DecodeTag(model, info.channelTag);
        const bool input = address->io == 0;
        const int rowCentre = matrixTop + (input ? inputRows[static_cast<std::size_t>(address->channel)]
                                                 : outputRows[static_cast<std::size_t>(address->channel)]);
        const int top = rowCentre - kBlockLabelHeight / 2;
        // Only the first label of a channel gets its key. For inputs the key goes at the left
        // edge; for outputs it goes between the matrix and the output labels.
        if (info.column == 0) {
            auto* key = new QLabel(Latin1(ChannelKey(model, info.channelTag)), panel);
            key->setGeometry(input ? 4 : outputKeyLeft, top, 30, kBlockLabelHeight);
        }
        auto* label = new TiLabel(panel);
        // The tag is the label's index in BlockLabels, the same order that blockLabelNames and
        // blockPanelNames are built in below. The shared click handler can therefore use the
        // sender's tag to find both.
        Register(label, Latin1(info.name), t);
        label->iSetAutoSize(false);
        label->SetFont(BlockFont());
        label->SetAlignment(iahCenter);
        label->SetCaption(Latin1(info.caption));
        // Label 0 is InA's Gain label, whose panel is the Gain page. It starts lowered and lime,
        // matching the Gain page that the constructor brings to front.
        label->SetBorderStyle(t == 0 ? ilbsLowered : ilbsRaised);
        label->SetBackGroundColor(t == 0 ? clLime : clBtnFace);
        const int width = input ? inputLabelWidth : outputLabelWidth;
        const int left = (input ? inputLeft : outputLeft) + info.column * (width + 2);
        label->SetBounds(left, top, width, kBlockLabelHeight);
        label->OnClick = [this](QObject* sender) { ilbInAGainClick(sender); };
    }
    blockLabelNames = BlockLabelNames(model);
    blockPanelNames = BlockPanelNames(model);

    // The matrix is not drawn here: each paint calls DrawMatrix through the draw callback.
    matrixPicture = new MatrixPicture(panel);
    matrixPicture->setObjectName(QStringLiteral("pbMatrix"));
    matrixPicture->setGeometry(matrixLeft, matrixTop, kMatrixWidth, kMatrixHeight + 1);
    matrixPicture->draw = [this](QPainter& painter) { DrawMatrix(painter); };
}

// Stacks a fader, a dB readout, a mute panel and a polarity box down one column of the given
// width. With twin set, the controls take the twin suffixes and the backup fader handler. This
// keeps the PEQ page's copy apart, by name, from the Gain page's strip of the same channel.
// Heights below the fader add up to 72 pixels (edit +4, mute +28, box +54, 18 tall).
void ChannelPages::BuildGainStrip(QWidget* parent, int tag, bool twin, int x, int y, int width,
                                  int faderHeight)
{
    auto* fader = new LMyTrackBar(parent);
    Register(fader, Name("tb", tag, twin ? cs::kGainTwin : cs::kGain), tag);
    fader->setRange(kGainPositionMin, kGainPositionMax);
    fader->SetLineLength(1);
    fader->setPageStep(10);
    fader->SetPosition(0);
    fader->SetThumbColor(clBlue);
    // The 30-pixel fader is centred in the column.
    fader->setGeometry(x + (width - 30) / 2, y, 30, faderHeight);
    connect(fader, &LMyTrackBar::userChanged, this,
            [this, fader, twin] { twin ? tbInAGainBackupChange(fader) : tbInAGainChange(fader); });

    auto* text = new LimitedLineEdit(parent);
    Register(text, Name("ed", tag, twin ? cs::kGainTwin : cs::kGain), tag);
    // The readout is read-only, so only code sets its text; the fader is the way to change gain.
    text->setTypingLimit(7);
    text->setReadOnly(true);
    text->setAlignment(Qt::AlignCenter);
    text->setText(QStringLiteral("+0.0dB"));
    // A column of 86 gives min(82, 52) = 52, while a 40-pixel column would give 36. The mute panel
    // and the polarity box reuse this width.
    const int editWidth = std::min(width - 4, 52);
    text->setGeometry(x + (width - editWidth) / 2, y + faderHeight + 4, editWidth, kEditHeight);

    auto* mute = new ClickPanel(QStringLiteral("MUTE"), parent);
    Register(mute, Name("pl", tag, twin ? cs::kMuteTwin : cs::kMute), tag);
    mute->setGeometry(x + (width - editWidth) / 2, y + faderHeight + 28, editWidth, 22);
    connect(mute, &ClickPanel::clicked, this, [this, mute] { plInAMuteClick(mute); });

    auto* polarity = new QCheckBox(QStringLiteral("180") + QChar(0xB0), parent);
    Register(polarity, Name("cb", tag, twin ? cs::kPolarityTwin : cs::kPolarity), tag);
    polarity->setGeometry(x + (width - editWidth) / 2 + 2, y + faderHeight + 54, editWidth, 18);
    connect(polarity, &QCheckBox::clicked, this, [this, polarity] { cbInAPolaClick(polarity); });
}

void ChannelPages::BuildGainPage()
{
    TiPanel* page = MakePage(QStringLiteral("ipPanelGain"), QStringLiteral("Gain & Phase"));
    Register(page, QStringLiteral("ipPanelGain"), 0);
    const int channels = ChannelCount(model);
    // The 40 pixels cover the two groups' padding and the 12-pixel gap. The group height of
    // faderHeight + 112 holds a strip at y 36: 36 + 250 + 72 = 358.
    const int column = (kPageWidth - 40) / channels;
    const int faderHeight = 250;
    const int groupTop = kTitleHeight + 4;
    const int groupHeight = faderHeight + 112;
    const ChannelColumns frame = BuildChannelColumns(page, model, column, groupTop, groupHeight);
    for (int tag = 0; tag < channels; ++tag) {
        const auto [group, x] = frame.columns[static_cast<std::size_t>(tag)];
        BuildGainStrip(group, tag, false, x, 36, column, faderHeight);
    }
}

// A lamp is a one-step meter (max 1) for an output's limiter. A level meter gets max 4 on outputs
// and 5 on inputs, as many steps as the scale marks the Gate page puts beside it. Every meter,
// lamps included, is kept in meters.
LProgressBar* ChannelPages::BuildMeter(QWidget* parent, const QString& name, int tag, bool output, bool lamp)
{
    auto* meter = new LProgressBar(parent);
    Register(meter, name, tag);
    if (lamp) {
        meter->SetFirstNum(0);
        meter->SetSecondNum(1);
        meter->SetThirdNum(0);
        meter->SetMax(1);
    } else {
        meter->SetSecondNum(output ? 0 : 1);
        meter->SetMax(output ? 4 : 5);
    }
    meters.push_back(meter);
    return meter;
}

// Builds the groups itself rather than through BuildChannelColumns, because its titles differ and
// its captions are padded and sit at y 16. Fields start at 58 + 100 + 10 = 168. Four 40-pixel rows
// plus 6 give a group height of 334, enough for an output's four fields; inputs use three.
void ChannelPages::BuildGatePage()
{
    TiPanel* page = MakePage(QStringLiteral("ipPanelGate"), QStringLiteral("Gate & Limit"));
    Register(page, QStringLiteral("ipPanelGate"), 0);
    const int channels = ChannelCount(model);
    const int column = (kPageWidth - 40) / channels;
    const int groupTop = kTitleHeight + 4;
    const int meterTop = 58;
    const int meterHeight = 100;
    const int fieldsTop = meterTop + meterHeight + 10;
    const int groupHeight = fieldsTop + 4 * 40 + 6;
    QGroupBox* inputs =
        Group(page, QStringLiteral(" In Gate "), 8, groupTop, model.N_IN * column + 8, groupHeight);
    QGroupBox* outputs = Group(page, QStringLiteral(" Out Comp "), inputs->geometry().right() + 12, groupTop,
                               model.N_OUT * column + 8, groupHeight);

    for (int tag = 0; tag < channels; ++tag) {
        const bool output = tag >= model.N_IN;
        QGroupBox* group = output ? outputs : inputs;
        const int x = 4 + (output ? tag - model.N_IN : tag) * column;
        Caption(group, QStringLiteral(" %1 ").arg(Latin1(ChannelKey(model, tag))), x, 16, column);

        // The meter sits 22 pixels in from the column's right edge. Captions and scale marks take
        // the column - 24 pixels to its left, right-aligned against it.
        const int meterLeft = x + column - 22;
        if (output) {
            // Only outputs get the limit lamp, 18 pixels above the level meter.
            LProgressBar* lamp = BuildMeter(group, Name("pb", tag, cs::kLimit), tag, true, true);
            lamp->setGeometry(meterLeft, meterTop - 18, 14, 14);
            Caption(group, QStringLiteral("Limit"), x, meterTop - 19, column - 24, Qt::AlignRight);
        }
        LProgressBar* meter = BuildMeter(group, Name("pb", tag, cs::kLevel), tag, output, false);
        meter->setGeometry(meterLeft, meterTop, 14, meterHeight);
        // The scale beside the meter: one mark at the top of each segment.
        const QStringList scale = output ? QStringList{" Clip", "+0dB", "-10dB", "-30dB"}
                                         : QStringList{" Clip", "+5dB", "+0dB", "-10dB", "-30dB"};
        // The marks are spaced by the meter's own segment count. With five segments, (100-2)/5 =
        // 19, so the marks fall at meterTop+1, +20, +39 and so on.
        const int segment = (meterHeight - 2) / meter->SegmentCount();
        for (int k = 0; k < scale.size(); ++k) {
            QLabel* mark =
                Caption(group, scale[k], x, meterTop + 1 + k * segment, column - 24, Qt::AlignRight);
            QFont small = mark->font();
            small.setPointSize(7);
            mark->setFont(small);
        }

        const std::vector<GateFieldInfo> fields = GateFields(output);
        // Column 86 gives min(66, 52) = 52; column 64 gives min(44, 52) = 44.
        const int editWidth = std::min(column - kUpDownWidth - 4, 52);
        // Narrow columns (the 4x8 build) still show "-60.0dB" whole.
        QFont editFont = group->font();
        // Only the 4x8 build's 64-pixel columns fall below 80; the 3x6 build keeps the group font.
        if (column < 80) editFont.setPointSize(7);
        for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
            const GateFieldInfo& field = fields[static_cast<std::size_t>(f)];
            // Each field row puts the caption at its top and the edit with its up-down 16 pixels
            // lower.
            const int top = fieldsTop + f * 40;
            Caption(group, QLatin1String(field.caption), x, top, column, Qt::AlignLeft);
            auto* edit = new EntryEdit(group);
            Register(edit, Name("ed", tag, field.suffix), tag);
            edit->setTypingLimit(field.typingLimit);
            edit->setFont(editFont);
            edit->setTextMargins(0, 0, 0, 0);
            edit->setGeometry(x + 2, top + 16, editWidth, kEditHeight);
            auto* upDown = new UpDown(group);
            Register(upDown, Name("ud", tag, field.suffix), tag);
            upDown->setRange(field.minimum, field.maximum);
            upDown->setGeometry(x + 2 + editWidth, top + 16, kUpDownWidth, kEditHeight);
            // The kind is captured by value, so each lambda calls the handler for its own field.
            // Inputs have no Ratio row, so for them the Ratio case never fires.
            const GateField kind = field.field;
            connect(upDown, &UpDown::changingEx, this, [this, upDown, kind](int proposed) {
                switch (kind) {
                case GateField::Attack: udInAAttachChangingEx(upDown, proposed); break;
                case GateField::Release: udInAReleaseChangingEx(upDown, proposed); break;
                case GateField::Threshold: udInAThresholdChangingEx(upDown, proposed); break;
                case GateField::Ratio: udOut1RatioChangingEx(upDown, proposed); break;
                }
            });
            connect(edit, &EntryEdit::entered, this, [this, edit, kind] {
                switch (kind) {
                case GateField::Attack: edInAAttachExit(edit); break;
                case GateField::Release: edInAReleaseExit(edit); break;
                case GateField::Threshold: edInAThresholdExit(edit); break;
                case GateField::Ratio: edOut1RatioExit(edit); break;
                }
            });
        }
    }
}

void ChannelPages::BuildDelayPage()
{
    TiPanel* page = MakePage(QStringLiteral("ipPanelDelay"), QStringLiteral("Delay"));
    Register(page, QStringLiteral("ipPanelDelay"), 0);
    const int channels = ChannelCount(model);
    const int unitsWidth = 72;
    // The units group takes 72 pixels and 44 go to padding and gaps. That leaves (815-44-72)/9 =
    // 77 per column in 3x6 and 58 in 4x8.
    const int column = (kPageWidth - 44 - unitsWidth) / channels;
    const int groupTop = kTitleHeight + 4;
    const int faderHeight = 280;
    const int groupHeight = faderHeight + 70;
    const ChannelColumns frame = BuildChannelColumns(page, model, column, groupTop, groupHeight);
    for (int tag = 0; tag < channels; ++tag) {
        const auto [group, x] = frame.columns[static_cast<std::size_t>(tag)];
        auto* text = new LimitedLineEdit(group);
        Register(text, Name("ed", tag, cs::kDelay), tag);
        text->setTypingLimit(7);
        text->setReadOnly(true);
        text->setAlignment(Qt::AlignCenter);
        text->setText(QStringLiteral("0.000 ms"));
        // Column 77 gives min(73, 62) = 62.
        const int editWidth = std::min(column - 4, 62);
        text->setGeometry(x + (column - editWidth) / 2, 36, editWidth, kEditHeight);
        auto* fader = new LMyTrackBar(group);
        Register(fader, Name("tb", tag, cs::kDelay), tag);
        // The fader's range tops out at 0 and it starts there.
        fader->setRange(kDelayPositionMin, 0);
        fader->SetLineLength(1);
        fader->setPageStep(48);
        fader->SetPosition(0);
        fader->setGeometry(x + (column - 30) / 2, 60, 30, faderHeight);
        connect(fader, &LMyTrackBar::userChanged, this, [this, fader] { tbInADelayChange(fader); });
    }

    // The units group sits 8 pixels past the output group's right edge.
    auto* units = Group(page, QStringLiteral(" Units "), frame.outputs->geometry().right() + 8, groupTop,
                        unitsWidth, 100);
    Register(units, QStringLiteral("rdDelayUnit"), 0);
    delayUnitButtons = new QButtonGroup(units);
    for (int u = 0; u < static_cast<int>(DelayUnitTexts.size()); ++u) {
        auto* button = new QRadioButton(QLatin1String(DelayUnitTexts[static_cast<std::size_t>(u)]), units);
        button->setGeometry(10, 22 + u * 24, unitsWidth - 14, 20);
        delayUnitButtons->addButton(button, u);
    }
    // The first unit starts checked, so one unit is always selected. rdDelayUnitClick takes no
    // argument, so it must read the choice from delayUnitButtons.
    delayUnitButtons->button(0)->setChecked(true);
    connect(delayUnitButtons, &QButtonGroup::idClicked, this, [this] { rdDelayUnitClick(); });
}

void ChannelPages::BuildMatrixPage()
{
    TiPanel* page = MakePage(QStringLiteral("ipPanelMatrix"), QStringLiteral("Matrix"));
    Register(page, QStringLiteral("ipPanelMatrix"), 0);
    // There is one group per output, side by side: (815-16)/6 - 6 = 127 pixels each for six
    // outputs, 93 for eight. Each group is tall enough for one 26-pixel row per input.
    const int width = (kPageWidth - 16) / model.N_OUT - 6;
    for (int o = 0; o < model.N_OUT; ++o) {
        QGroupBox* group = Group(page, QStringLiteral(" Out %1 ").arg(o + 1), 8 + o * (width + 6),
                                 kTitleHeight + 8, width, 30 + model.N_IN * 26);
        for (int i = 0; i < model.N_IN; ++i) {
            const QString input = QStringLiteral("In") + QChar('A' + i);
            auto* box = new QCheckBox(i == 0 ? QStringLiteral(" ") + input : input, group);
            // The box's tag is RoutingTag (input*N_OUT + output), so the single handler can
            // recover both indices with DecodeRoutingTag.
            Register(box, Latin1(RoutingBoxName(model, i, o)), RoutingTag(model, i, o));
            box->setGeometry(14, 24 + i * 26, width - 20, 20);
            connect(box, &QCheckBox::clicked, this, [this, box] { cbOut1MatrixInAClick(box); });
        }
    }
}

// highPass picks the group title and, through cs::Frequency and cs::Slope, the name suffixes. The
// two groups of one channel therefore get distinct control names.
void ChannelPages::BuildXoverGroup(QWidget* parent, int tag, bool highPass, int x, int y)
{
    const int width = 200;
    QGroupBox* group =
        Group(parent, highPass ? QStringLiteral("HighPass Filter") : QStringLiteral("LowPass Filter"), x, y,
              width, 96);
    const char* freq = cs::Frequency(highPass);
    const char* slope = cs::Slope(highPass);

    Caption(group, QStringLiteral("Slope"), 8, 20, 50, Qt::AlignLeft);
    // The covered text and up-down under the list: filled with it, never seen, and so never
    // given the focus either: a key there would change the slope behind the list's back.
    auto* slopeText = new LimitedLineEdit(group);
    Register(slopeText, Name("ed", tag, slope), tag);
    slopeText->setReadOnly(true);
    slopeText->setFocusPolicy(Qt::NoFocus);
    slopeText->setGeometry(8, 38, width - 16 - kUpDownWidth, 22);
    auto* slopeUpDown = new UpDown(group);
    Register(slopeUpDown, Name("ud", tag, slope), tag);
    slopeUpDown->setFocusPolicy(Qt::NoFocus);
    // The up-down's range is the model's slope range, while the list shows kSlopeCodes entries.
    slopeUpDown->setRange(model.XOVER_SLOPE_MIN, model.XOVER_SLOPE_MAX);
    slopeUpDown->setGeometry(width - 8 - kUpDownWidth, 38, kUpDownWidth, 22);
    auto* slopeList = new QComboBox(group);
    TakeWheelOnlyWithFocus(slopeList);
    TakeNoCommandKeys(slopeList);
    Register(slopeList, Name("cb", tag, slope), tag);
    for (int code = 0; code < kSlopeCodes; ++code)
        slopeList->addItem(Latin1(SlopeItemText(code)));
    slopeList->setGeometry(8, 38, width - 16, 22);
    // The list and the covered text with its up-down share one place. Raising the list puts it
    // above them, since they were made first.
    slopeList->raise();

    Caption(group, QStringLiteral("Freq."), 8, 66, 40, Qt::AlignLeft);
    auto* freqText = new EntryEdit(group);
    Register(freqText, Name("ed", tag, freq), tag);
    freqText->setTypingLimit(8);
    freqText->setGeometry(50, 64, 76, kEditHeight);
    auto* freqUpDown = new UpDown(group);
    Register(freqUpDown, Name("ud", tag, freq), tag);
    freqUpDown->setRange(kXoverFreqPositionMin, kXoverFreqPositionMax);
    // A new high-pass starts at the lowest frequency position and a low-pass at the highest.
    freqUpDown->setPosition(highPass ? kXoverFreqPositionMin : kXoverFreqPositionMax);
    freqUpDown->setGeometry(126, 64, kUpDownWidth, kEditHeight);
}

// One page per channel, named by PeqPageName (e.g. "ipPanelPeqInA") so the page name matches the
// panel name BlockLabels gives its Xover and PEQ labels. The page is registered with the channel's
// tag, not 0.
void ChannelPages::BuildPeqPage(int tag)
{
    const QString key = Latin1(ChannelKey(model, tag));
    TiPanel* page = MakePage(Latin1(PeqPageName(model, tag)), key + QStringLiteral(" PEQ & Xover"));
    Register(page, Latin1(PeqPageName(model, tag)), tag);
    const bool output = tag >= model.N_IN;

    QGroupBox* strip = Group(page, QString(), 4, kTitleHeight, 96, 400);
    Caption(strip, QStringLiteral("Gain"), 0, 8, 96);
    // This twin strip repeats the channel's gain, mute and polarity controls under the twin
    // suffixes.
    BuildGainStrip(strip, tag, true, 0, 26, 96, 290);

    // The response display of the channel takes this place.
    auto* response = new QWidget(page);
    response->setObjectName(QStringLiteral("responseArea") + key);
    response->setGeometry(104, kTitleHeight + 2, kMainFormDisplayWidth, kMainFormDisplayHeight);
    // This is a bare placeholder; whatever later fills it finds it through responseAreas, in tag
    // order.
    responseAreas.push_back(response);

    auto* peq = new TMyPEQ(page);
    Register(peq, Name("peq", tag, cs::kBandEditor), tag);
    peq->setTitle(QStringLiteral(" PEQ "));
    // The PEQ editor's band count depends on whether the channel is an input or an output.
    peq->SetChannelNumber(output ? kOutputBands : kInputBands);
    const int peqTop = kTitleHeight + kMainFormDisplayHeight + 6;
    peq->setGeometry(QRect(QPoint(104, peqTop), kMainFormPeqSize));

    const int xoverLeft = 104 + kMainFormPeqSize.width() + 2;
    BuildXoverGroup(page, tag, true, xoverLeft, peqTop);
    // The low-pass group sits 104 pixels below the high-pass one: its 96-pixel height plus 8.
    BuildXoverGroup(page, tag, false, xoverLeft, peqTop + 104);

    QGroupBox* level = Group(page, QStringLiteral(" Level "), 760, kTitleHeight + 2, 50, 200);
    if (output) {
        LProgressBar* lamp = BuildMeter(level, Name("pb", tag, cs::kLimitTwin), tag, true, true);
        lamp->setGeometry(18, 22, 14, 14);
    }
    // Level meter for this page. Its twin suffixes keep it apart from the Gate page's meter of the
    // same channel; like that one, it is added to meters.
    LProgressBar* meter = BuildMeter(level, Name("pb", tag, cs::kLevelTwin), tag, output, false);
    meter->setGeometry(18, 42, 14, 150);
}

ChannelPages::ChannelPages(const ModelParams& modelParams, LUnitControl& unitControl, QStackedWidget* pages,
                           QWidget* blockArea, QObject* parent)
    : QObject(parent), model(modelParams), unit(unitControl), pageArea(pages)
{
    // Only a size hint: the index still grows if more controls are registered.
    index.reserve(6 * ChannelCount(model) * 8);
    // Pages are built in the order Pages() lists them (Gain, Gate, Delay, Matrix, then one PEQ
    // page per tag), so stack indices follow that list.
    BuildBlockDiagram(blockArea);
    BuildGainPage();
    BuildGatePage();
    BuildDelayPage();
    BuildMatrixPage();
    for (int tag = 0; tag < ChannelCount(model); ++tag)
        BuildPeqPage(tag);
    // The pages are laid out by hand: the place they stand in never shrinks below what the
    // largest of them holds, or a narrow window would cut controls off.
    QSize extent(kPageWidth, 0);
    for (int p = 0; p < pageArea->count(); ++p) {
        const QRect used = pageArea->widget(p)->childrenRect();
        // childrenRect().right() is the last pixel column, so +1 gives a width. A child ending at
        // x 812 needs 812 + 1 + 2 = 815.
        extent = extent.expandedTo(QSize(used.right() + 1 + kPageMargin, used.bottom() + 1 + kPageMargin));
    }
    pageArea->setMinimumSize(extent);
    blockArea->setMinimumWidth(kPageWidth);
    // The Gain page is shown first, matching block label 0, which starts lowered.
    BringPageToFront(QStringLiteral("ipPanelGain"));
}
