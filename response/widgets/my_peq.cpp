/*
 * Builds a group box of EQ band rows, each with a number, frequency, Q and gain edits with up-down
 * arrows, a filter type list and a bypass box, and lays out only the first channelNumber_ rows.
 * The up-down positions hold the values: frequency as a grid step from 1 kHz, Q as an index into
 * PeqQTable, gain in half-decibel steps. Each edit's text is rewritten from its position. Typed
 * text is parsed on Enter or when focus moves to another control, then snapped to the grid or put
 * back. User edits go through Edited, which records the row in nowIndex_ before Change raises
 * OnChange, unless changeHeld_ is set.
 */
#include "response/widgets/my_peq.h"

#include "instruments/canvas/canvas_color.h"
#include "platform/qt/enter_key.h"
#include "response/curves/value_scales.h"
#include "response/widgets/command_keys.h"
#include "response/widgets/limited_line_edit.h"
#include "response/widgets/up_down.h"
#include "response/widgets/wheel_focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int kFrequencyMin = kFreqIndexMin - kFreqIndexOf1kHz; // up-down position = index - 170
constexpr int kFrequencyMax = kFreqIndexMax - kFreqIndexOf1kHz;
constexpr int kGainSteps = 24; // 0.5 dB steps each way
// The Q position of a new row, and the one GetQValue reads for an invalid row.
constexpr int kInitialQIndex = 20;

// Turns an up-down position back into a grid index and then its frequency; position 0 is the 1 kHz
// index.
float FrequencyOfPosition(int position)
{
    return IndexToFreq(position + kFreqIndexOf1kHz);
}

QString FrequencyQText(float hz)
{
    return QString::fromStdString(FrequencyText(hz));
}

// Positions outside 0 to kQIndexMax read the nearest end of the table instead of going out of
// range.
float QOfPosition(int position)
{
    return PeqQTable[static_cast<std::size_t>(std::clamp(position, 0, kQIndexMax))];
}

// The general format with three significant digits: 0.4, 1.26, 128.
QString QText(float q)
{
    return QString::asprintf("%.3g", static_cast<double>(q));
}

// The shortest decimal form of a value followed by "dB": 3.5dB, -12dB, 0dB.
QString GainText(float db)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, db + 0.0f); // no "-0"
    // to_chars writes no terminating NUL, so the length comes from the end pointer it returns.
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer)) + QStringLiteral("dB");
}

std::optional<double> ParseNumber(const QString& text)
{
    const std::string s = text.toStdString();
    double v = 0.0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "12x" fails on its trailing text, and from_chars takes no
    // leading space or plus sign.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Digits and at most one point, not empty, not "." and not zero: what a frequency or Q field
// accepts once its suffixes are gone.
std::optional<double> ParsePositive(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String(".")) return std::nullopt;
    // Only ASCII digits count, so digits of other scripts that isDigit accepts are refused.
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.')) return std::nullopt;
    if (text.count(QLatin1Char('.')) > 1) return std::nullopt;
    const std::optional<double> v = ParseNumber(text);
    // Zero is refused as well as a bad format, so callers only get a positive value.
    if (!v || *v == 0.0) return std::nullopt;
    return v;
}

// For each suffix found anywhere in the text, the last two characters are removed; each suffix
// passed here is two characters long. Example: "3.5dB" becomes "3.5".
void RemoveSuffixes(QString& text, std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes)
        if (text.contains(QLatin1String(suffix))) text.chop(2);
}

std::optional<double> ParseTypedGain(QString text)
{
    RemoveSuffixes(text, {"DB", "Db", "dB", "db"});
    // After the suffix, a lone sign or point is refused; the checks below allow one minus, only at
    // the front, and one point followed by a digit, so "3." and "1-2" fail.
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(".")) return std::nullopt;
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return std::nullopt;
    if (text.count(QLatin1Char('.')) > 1 || text.count(QLatin1Char('-')) > 1) return std::nullopt;
    if (text.indexOf(QLatin1Char('-')) > 0) return std::nullopt;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && (point + 1 >= text.size() || !text[point + 1].isDigit())) return std::nullopt;
    // The minus is stripped before parsing and applied after: "-3.5dB" becomes "-3.5", is parsed
    // as 3.5 and returned as -3.5.
    const bool negative = text.startsWith(QLatin1Char('-'));
    std::optional<double> v = ParseNumber(negative ? text.mid(1) : text);
    if (!v) return std::nullopt;
    return negative ? -*v : *v;
}

// The up-down position of a frequency: the grid step, rounded as the unit's editor rounds it
// (three significant digits, then a first decimal of 6 or more moves one step away from zero).
int FrequencyPosition(float hz)
{
    if (!(hz > 0.0f)) return kFrequencyMin; // also NaN: no frequency, lowest step
    if (std::isinf(hz)) return kFrequencyMax;
    // t counts grid steps from 1 kHz: the logarithm of hz / 1000 to base kFreqStepRatio.
    const double t = std::log(static_cast<double>(hz) / 1000.0) / std::log(kFreqStepRatio);
    char buffer[64];
    // Rounded to three significant digits as text, so t = 2.6449 gives "2.64"; a very large or
    // small t may come out in exponent form, which skips the step below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::general, 3);
    const std::string text(buffer, result.ptr);
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    const std::size_t point = text.find('.');
    if (text.find('e') == std::string::npos && point != std::string::npos && point + 1 < text.size() &&
        text[point + 1] >= '6')
        rounded += rounded < 0.0 ? -1.0 : 1.0;
    // The result is held to the frequency up-down's range.
    return static_cast<int>(std::clamp(std::trunc(rounded), static_cast<double>(kFrequencyMin),
                                       static_cast<double>(kFrequencyMax)));
}

} // namespace

TMyPEQ::TMyPEQ(QWidget* owner) : QGroupBox(owner)
{
    const char* headerTexts[5] = {"EQ", "Frequency", "Q", "Gain", "Type"};
    for (std::size_t k = 0; k < headers_.size(); ++k) {
        headers_[k] = new QLabel(QString::fromLatin1(headerTexts[k]), this);
        // The layout gives the headers a row's height; their text stays at the top of it.
        headers_[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        headers_[k]->setObjectName(QStringLiteral("lbHeader%1").arg(k));
    }
    for (int i = 0; i < kMaxRows; ++i)
        BuildRow(i);
    resize(490, 220);
    // Lays out for the construction size; later size changes lay out again from resizeEvent or
    // paintEvent.
    LayOut();
}

void TMyPEQ::BuildRow(int i)
{
    Row& row = rows_[static_cast<std::size_t>(i)];
    const QString n = QString::number(i);

    row.number = new QLabel(QString::number(i + 1), this);
    row.number->setObjectName(QStringLiteral("lbNumber") + n);
    row.number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Only rows with an entry in PeqBandColors get a coloured number; autoFillBackground makes the
    // label paint its Window colour.
    if (i < static_cast<int>(PeqBandColors.size())) {
        QPalette p = row.number->palette();
        p.setColor(QPalette::Window,
                   ToQColor(static_cast<TColor>(PeqBandColors[static_cast<std::size_t>(i)])));
        row.number->setPalette(p);
        row.number->setAutoFillBackground(true);
    }

    auto makeField = [&](const char* name, const QString& text, int minimum, int maximum, int position,
                         LimitedLineEdit*& edit, UpDown*& upDown) {
        edit = new LimitedLineEdit(this);
        edit->setObjectName(QStringLiteral("ed%1%2").arg(QLatin1String(name), n));
        edit->setTypingLimit(kEditLimit);
        edit->setText(text);
        // The group box filters each edit's events, so Enter or leaving the field reaches
        // eventFilter and the text gets parsed.
        edit->installEventFilter(this);
        upDown = new UpDown(this);
        upDown->setObjectName(QStringLiteral("ud%1%2").arg(QLatin1String(name), n));
        upDown->setRange(minimum, maximum);
        upDown->setPosition(position);
    };
    makeField("Frequency", QStringLiteral("1.00KHz"), kFrequencyMin, kFrequencyMax, 0, row.frequency,
              row.frequencyUpDown);
    makeField("Q", QStringLiteral("1.26"), 0, kQIndexMax, kInitialQIndex, row.q, row.qUpDown);
    makeField("Gain", QStringLiteral("0dB"), -kGainSteps, kGainSteps, 0, row.gain, row.gainUpDown);

    row.type = new QComboBox(this);
    row.type->setObjectName(QStringLiteral("cbType") + n);
    for (const char* text : PeqTypeTexts)
        row.type->addItem(QString::fromLatin1(text));
    // New rows start at the list's second type.
    row.type->setCurrentIndex(1);
    TakeWheelOnlyWithFocus(row.type);
    TakeNoCommandKeys(row.type);

    row.bypass = new QCheckBox(QStringLiteral("ByPass"), this);
    row.bypass->setObjectName(QStringLiteral("cbByPass") + n);

    // User-only signals: the program's own changes go through the setters below.
    connect(row.type, &QComboBox::activated, this, [this, i](int) { PeqTypeChange(i); });
    // Each handler captures its row index, so the handlers know which row's widgets to read.
    connect(row.bypass, &QCheckBox::clicked, this, [this, i](bool) { ByPassClick(i); });
    connect(row.frequencyUpDown, &UpDown::clicked, this,
            [this, i](UpDown::Button) { FrequencyUpDownClick(i); });
    connect(row.qUpDown, &UpDown::clicked, this, [this, i](UpDown::Button) { QfactorUpDownClick(i); });
    connect(row.gainUpDown, &UpDown::clicked, this, [this, i](UpDown::Button) { GainUpDownClick(i); });
}

void TMyPEQ::LayOut()
{
    // Recording the size laid out lets resizeEvent and paintEvent skip layout while the size is
    // unchanged.
    laidOut_ = size();
    const int w = width();
    const int h = height();
    const int n = channelNumber_; // 1..15, so the divisions below are safe
    // Five equal columns share the width left after fixed margins, and n + 1 rows the height.
    // Example: 490 by 220 with 4 rows gives q = 81 and r = (220 - 4 - 30) / 5 = 37.
    const int q = (w - 84) / 5;
    const int r = (h - n - 30) / (n + 1);
    // With four rows or fewer, numbers and arrows keep a fixed 18-pixel height instead of
    // following r.
    const int small = n <= 4;
    auto place = [](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    };

    place(headers_[0], 8, 15, 20, r);
    for (int k = 1; k <= 4; ++k)
        place(headers_[static_cast<std::size_t>(k)], 12 * k + (k - 1) * q + 33, 15, q, r);

    for (int i = 0; i < kMaxRows; ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        QWidget* widgets[] = {row.number,     row.frequency, row.frequencyUpDown,
                              row.q,          row.qUpDown,   row.gain,
                              row.gainUpDown, row.type,      row.bypass};
        if (i >= n) {
            for (QWidget* widget : widgets) {
                widget->hide();
                // Rows beyond channelNumber_ are hidden and moved to y = 10000, keeping their x.
                widget->move(widget->x(), 10000);
            }
            continue;
        }
        // With r = 37, row 0 starts at y = 54 and row 1 at 93.
        const int top = r + i * (r + 2) + 17;
        const int upDownHeight = small ? 18 : r - 1;
        place(row.number, 8, top, 20, small ? 18 : r - 2);
        auto field = [&](LimitedLineEdit* edit, UpDown* upDown, int left, int fieldTop) {
            place(edit, left, fieldTop, q, r);
            // The arrows sit inside the right end of their edit, 2 pixels in from its edge and 2
            // down.
            place(upDown, left + q - 2 - 20, fieldTop + 2, 20, upDownHeight);
        };
        field(row.frequency, row.frequencyUpDown, 40, top);
        field(row.q, row.qUpDown, 28 + q + 24, top - 1);
        field(row.gain, row.gainUpDown, 28 + 2 * q + 36, top - 1);
        place(row.type, 28 + 3 * q + 48, top - 1, q, r);
        place(row.bypass, 28 + 4 * q + 60, top - 1, q - 20, r);
        for (QWidget* widget : widgets)
            widget->show();
        // The arrows sit on top of their edits.
        row.frequencyUpDown->raise();
        row.qUpDown->raise();
        row.gainUpDown->raise();
    }
}

void TMyPEQ::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // Only a real size change lays out again.
    if (size() != laidOut_) LayOut();
}

void TMyPEQ::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    // Checked at paint too, in case the size changed since the last layout.
    if (size() != laidOut_) LayOut();
}

void TMyPEQ::SetChannelNumber(int n)
{
    // Counts outside 1 to kMaxRows are clamped; an unchanged count does nothing.
    n = std::clamp(n, 1, kMaxRows);
    if (n == channelNumber_) return;
    channelNumber_ = n;
    LayOut();
    update();
}

void TMyPEQ::SetColor(int row, TColor tcolor)
{
    if (!ValidRow(row)) return;
    const QColor color = ToQColor(tcolor);
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // The three edits take the colour as their text colour and the bypass box as its label colour;
    // the number label keeps its band colour.
    for (QWidget* edit :
         {static_cast<QWidget*>(r.frequency), static_cast<QWidget*>(r.q), static_cast<QWidget*>(r.gain)}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, color);
        edit->setPalette(p);
    }
    QPalette p = r.bypass->palette();
    p.setColor(QPalette::WindowText, color);
    r.bypass->setPalette(p);
}

void TMyPEQ::Change()
{
    // While changeHeld_ is set no OnChange is raised, and nothing records that a change was
    // skipped.
    if (changeHeld_) return;
    emit OnChange(this);
}

void TMyPEQ::Edited(int row)
{
    // nowIndex_ holds the row last edited by the user, set before OnChange goes out.
    nowIndex_ = row;
    Change();
}

// ---- reading and filling rows ----

double TMyPEQ::GetFreqValue(int row) const
{
    // An invalid row reads as 1 kHz, no gain, type 0 and not bypassed; its Q is the initial
    // position's.
    if (!ValidRow(row)) return 1000.0;
    // The frequency comes from the position, not the text: position p gives 1000 times
    // kFreqStepRatio to the power p, so position 0 is 1000 Hz.
    return 1000.0 *
           std::pow(kFreqStepRatio, rows_[static_cast<std::size_t>(row)].frequencyUpDown->position());
}

float TMyPEQ::GetQValue(int row) const
{
    if (!ValidRow(row)) return QOfPosition(kInitialQIndex);
    return QOfPosition(rows_[static_cast<std::size_t>(row)].qUpDown->position());
}

double TMyPEQ::GetGainValue(int row) const
{
    if (!ValidRow(row)) return 0.0;
    // Positions count half-decibel steps: 7 reads as 3.5 dB.
    return rows_[static_cast<std::size_t>(row)].gainUpDown->position() * 0.5;
}

int TMyPEQ::GetTypeValue(int row) const
{
    if (!ValidRow(row)) return 0;
    return rows_[static_cast<std::size_t>(row)].type->currentIndex();
}

bool TMyPEQ::GetBypassValue(int row) const
{
    return ValidRow(row) && rows_[static_cast<std::size_t>(row)].bypass->isChecked();
}

void TMyPEQ::SetFreqValue(int row, float hz)
{
    if (!ValidRow(row)) return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // The frequency is snapped to a grid step first, and the text shows the snapped value, not the
    // one given.
    r.frequencyUpDown->setPosition(FrequencyPosition(hz));
    r.frequency->setText(FrequencyQText(FrequencyOfPosition(r.frequencyUpDown->position())));
    Change();
}

void TMyPEQ::SetQValue(int row, float qIndex)
{
    if (!ValidRow(row)) return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // NaN leaves the position unchanged; qIndex is a table index, truncated, not a Q value. Unlike
    // the other setters this one raises no OnChange.
    if (!std::isnan(qIndex))
        r.qUpDown->setPosition(static_cast<int>(std::clamp(std::trunc(qIndex), -1.0f, kQIndexMax + 1.0f)));
    r.q->setText(QText(QOfPosition(r.qUpDown->position())));
}

void TMyPEQ::SetGainValue(int row, float db)
{
    if (!ValidRow(row)) return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (std::isfinite(db)) {
        // The position is truncated to half-decibel steps while the text shows db as given: 3.7
        // sets position 7, which reads as 3.5 dB, with text "3.7dB".
        const double steps =
            std::clamp(std::trunc(2.0 * static_cast<double>(db)), -kGainSteps - 1.0, kGainSteps + 1.0);
        r.gainUpDown->setPosition(static_cast<int>(steps));
        r.gain->setText(GainText(db));
    } else {
        // An infinite or NaN db keeps the position and rewrites the text from it.
        r.gain->setText(GainText(static_cast<float>(r.gainUpDown->position()) * 0.5f));
    }
    Change();
}

void TMyPEQ::SetTypeValue(int row, int item)
{
    if (!ValidRow(row)) return;
    QComboBox* type = rows_[static_cast<std::size_t>(row)].type;
    // An index outside the list leaves the type as it was; OnChange is raised either way.
    if (item >= 0 && item < type->count()) type->setCurrentIndex(item);
    Change();
}

void TMyPEQ::SetBypassValue(int row, bool on)
{
    if (!ValidRow(row)) return;
    QCheckBox* box = rows_[static_cast<std::size_t>(row)].bypass;
    // Only a real change of state toggles the box and runs the click handler, which records the
    // row.
    if (box->isChecked() != on) {
        box->setChecked(on);
        ByPassClick(row); // as the box does when its state changes
    }
    Change();
}

// ---- user edits ----

void TMyPEQ::PeqTypeChange(int row)
{
    Edited(row);
}

void TMyPEQ::ByPassClick(int row)
{
    Edited(row);
}

void TMyPEQ::FrequencyUpDownClick(int row)
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // The up-down has already moved, so the text is rewritten from its new position.
    r.frequency->setText(FrequencyQText(FrequencyOfPosition(r.frequencyUpDown->position())));
    Edited(row);
}

void TMyPEQ::QfactorUpDownClick(int row)
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    r.q->setText(QText(QOfPosition(r.qUpDown->position())));
    Edited(row);
}

void TMyPEQ::GainUpDownClick(int row)
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    r.gain->setText(GainText(static_cast<float>(r.gainUpDown->position()) * 0.5f));
    Edited(row);
    // Focus goes back to the arrows, but only while they are shown.
    if (r.gainUpDown->isVisible()) r.gainUpDown->setFocus();
}

bool TMyPEQ::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter =
        event->type() == QEvent::KeyPress && IsReturnOrEnter(static_cast<QKeyEvent*>(event)->key());
    // Leaving the field for another control counts; the window losing the focus or a pop-up
    // menu opening does not.
    bool exit = false;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        exit = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }
    if (enter || exit) {
        // The watched object is matched against each row's three edits; a match parses that field.
        for (int i = 0; i < kMaxRows; ++i) {
            const Row& r = rows_[static_cast<std::size_t>(i)];
            if (watched == r.frequency) FieldEntered(i, Field::Frequency);
            if (watched == r.q) FieldEntered(i, Field::Q);
            if (watched == r.gain) FieldEntered(i, Field::Gain);
        }
    }
    // The event is always passed on, so the edit still gets its key or focus change.
    return QGroupBox::eventFilter(watched, event);
}

void TMyPEQ::FieldEntered(int row, Field field)
{
    switch (field) {
    case Field::Frequency: ParseFrequency(row); break;
    case Field::Q: ParseQ(row); break;
    case Field::Gain: ParseGain(row); break;
    }
    // Edited runs whether or not the text parsed, so a rejected entry also raises OnChange for the
    // row.
    Edited(row);
}

void TMyPEQ::ParseFrequency(int row)
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    QString text = r.frequency->text();
    // Example: "1.5kHz" loses "Hz" to become "1.5k", then the k is chopped with kilohertz set to
    // 1, leaving "1.5".
    RemoveSuffixes(text, {"HZ", "Hz", "hZ", "hz"});
    int kilohertz = 0;
    for (const char* k : {"k", "K"}) {
        if (text.contains(QLatin1String(k))) {
            text.chop(1);
            kilohertz = 1;
        }
    }
    if (const std::optional<double> v = ParsePositive(text)) {
        // The number and the kilohertz flag go to PeqFrequencyToIndex; position and text both
        // follow the returned grid index.
        const int index = PeqFrequencyToIndex(*v, kilohertz);
        r.frequencyUpDown->setPosition(index - kFreqIndexOf1kHz);
        r.frequency->setText(FrequencyQText(IndexToFreq(index)));
        return;
    }
    // Text that does not parse is put back to the current position's frequency, and the cursor
    // moves to the end.
    r.frequency->setText(FrequencyQText(IndexToFreq(r.frequencyUpDown->position() + kFreqIndexOf1kHz)));
    r.frequency->end(false);
}

void TMyPEQ::ParseQ(int row)
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (const std::optional<double> v = ParsePositive(r.q->text())) {
        const int index = QValueToIndex(*v);
        // The index from QValueToIndex is clamped to the table, and the text shows the table's Q,
        // not the typed one.
        r.qUpDown->setPosition(std::clamp(index, 0, kQIndexMax));
        r.q->setText(QText(QOfPosition(r.qUpDown->position())));
        return;
    }
    r.q->setText(QText(QOfPosition(r.qUpDown->position())));
    r.q->end(false);
}

void TMyPEQ::ParseGain(int row)
{
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (const std::optional<double> v = ParseTypedGain(r.gain->text())) {
        // Example: "-13.7dB" is held to -12 dB, which is position -24; "3.7" gives position
        // trunc(7.4) = 7, shown as "3.5dB".
        const double db = std::clamp(*v, -12.0, 12.0);
        r.gainUpDown->setPosition(static_cast<int>(std::trunc(2.0 * db)));
        r.gain->setText(GainText(static_cast<float>(r.gainUpDown->position()) * 0.5f));
        return;
    }
    r.gain->setText(GainText(static_cast<float>(r.gainUpDown->position()) * 0.5f));
    r.gain->end(false);
}
