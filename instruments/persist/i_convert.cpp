#include "instruments/persist/i_convert.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_numbers.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

QString InvalidIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

QString InvalidFloatMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

namespace {

[[noreturn]] void RaiseInteger(const QString& text);

} // namespace

int CheckedSize(int value)
{
    if (value < 0 || value > kMaxScreenExtent) RaiseInteger(QString::number(value));
    return value;
}

int CheckedMargin(int value)
{
    if (value < -kMaxScreenExtent || value > kMaxScreenExtent) RaiseInteger(QString::number(value));
    return value;
}

const QString& CheckedText(const QString& text)
{
    if (text.size() > kMaxScreenExtent)
        throw InstrumentError("String Exceeds " + std::to_string(kMaxScreenExtent) + " Characters");
    return text;
}

namespace {

[[noreturn]] void RaiseInteger(const QString& text)
{
    throw InstrumentError(InvalidIntegerMessage(text).toStdString());
}

[[noreturn]] void RaiseFloat(const QString& text)
{
    throw InstrumentError(InvalidFloatMessage(text).toStdString());
}

bool IsDigit(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (base == 16) return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    return u >= '0' && u < '0' + base;
}

int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return u - 'A' + 10;
}

// The digits of text in base, up to 32 bits; nullopt for no digits, a foreign character or
// more than 32 bits.
std::optional<std::uint32_t> ParseDigits(QStringView digits, int base)
{
    if (digits.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        if (!IsDigit(c, base)) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(c));
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

QString iTrim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

std::int32_t StrToInt(const QString& text)
{
    const QString t = iTrim(text);
    QStringView v(t);
    bool negative = false;
    if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+')) {
        negative = v.front() == u'-';
        v = v.mid(1);
    }
    if (v.startsWith(u'$') || v.startsWith(u"0x", Qt::CaseInsensitive)) {
        const auto bits = ParseDigits(v.mid(v.front() == u'$' ? 1 : 2), 16);
        if (!bits) RaiseInteger(text);
        const auto value = static_cast<std::int32_t>(*bits);
        return negative ? static_cast<std::int32_t>(0u - *bits) : value;
    }
    const auto magnitude = ParseDigits(v, 10);
    if (!magnitude) RaiseInteger(text);
    const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        RaiseInteger(text);
    return static_cast<std::int32_t>(value);
}

QChar LocaleDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

double StrToFloat(const QString& text)
{
    const QString t = iTrim(text);
    const QChar point = LocaleDecimalPoint();
    std::string s;
    s.reserve(static_cast<std::size_t>(t.size()));
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (c == point)
            s.push_back('.');
        else if ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == 'e' || u == 'E')
            s.push_back(static_cast<char>(u));
        else
            RaiseFloat(text); // no "." under a "," locale, no "inf" or "nan"
    }
    std::size_t start = (!s.empty() && s.front() == '+') ? 1 : 0;
    if (start < s.size() && s[start] == '-' && start == 1) RaiseFloat(text);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    if (s.size() == start || error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        RaiseFloat(text);
    return value;
}

QString FloatToStr(double value)
{
    QString text = QString::number(value, 'g', 15);
    const QChar point = LocaleDecimalPoint();
    if (point != u'.') text.replace(u'.', point);
    return text;
}

void SeparateStrings(const QString& text, const QString& separator, QString& left, QString& right)
{
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (p < 0) {
        left.clear();
        right.clear();
        return;
    }
    left = iTrim(text.left(p));
    right = iTrim(text.mid(p + 1));
}

bool GetPropertyValueString(const QString& name, QString& value, QStringList& list)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& line = list[i];
        const qsizetype p = line.indexOf(u'=');
        const QString lineName = p < 0 ? line : line.left(p);
        value = p < 0 ? QString() : iTrim(line.mid(p + 1));
        if (iTrim(lineName).compare(name, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

int GetDecimalPoints(double a, double b, int precision, TiPrecisionStyle style)
{
    switch (style) {
    case ipsFixedDecimalPoints: return precision;
    case ipsSignificantDigits: {
        if (precision <= 0) return 0;
        const double s = std::fabs(a - b);
        if (!std::isfinite(s)) return 0;
        long long n = 0;
        if (s != 0) n = precision - (static_cast<long long>(std::trunc(std::log10(s))) + 1);
        if (s < 1) n += 1;
        return static_cast<int>(std::clamp<long long>(n, 0, 400));
    }
    }
    return 0;
}

QString iFormatPrecisionStyle(double value, double span, int precision, TiPrecisionStyle style)
{
    const int n = std::clamp(GetDecimalPoints(span, 0, precision, style), 0, 99);
    QString text = QString::number(value, 'f', n);
    const QChar point = LocaleDecimalPoint();
    if (point != u'.') text.replace(u'.', point);
    return iTrim(text);
}

std::int32_t iStrToInt(const QString& text)
{
    if (text.startsWith(u'b') || text.startsWith(u'o')) {
        const auto value = ParseDigits(QStringView(text).mid(1), text.front() == u'b' ? 2 : 8);
        if (!value) RaiseInteger(text);
        return static_cast<std::int32_t>(*value);
    }
    return StrToInt(text);
}

QString iIntToStr(std::uint32_t value, TiIntegerFormatStyle style, int digits, bool pad)
{
    QString text;
    switch (style) {
    case iifsInteger: text = QString::number(value); break;
    case iifsHex: text = QStringLiteral("%1").arg(value, 8, 16, QChar(u'0')).toUpper(); break;
    case iifsBinary: text = QStringLiteral("%1").arg(value, 32, 2, QChar(u'0')); break;
    case iifsOctal: text = QStringLiteral("%1").arg(value, 11, 8, QChar(u'0')); break;
    default: break;
    }
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == u'0')
        ++zeros;
    text.remove(0, zeros);
    if (pad && text.size() < digits) text.prepend(QString(digits - text.size(), u'0'));
    if (text.isEmpty()) text = QStringLiteral("0");
    return text;
}

namespace {

struct DayAndTime
{
    std::int64_t days = 0;
    std::int64_t h = 0, m = 0, s = 0, ms = 0;
};

std::optional<DayAndTime> Split(TDateTime value)
{
    // Beyond this many days no count fits 32 bits anyway.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
    DayAndTime r;
    r.days = static_cast<std::int64_t>(std::trunc(value + 1e-15));
    std::int64_t msOfDay = std::llround(std::fabs(value - std::trunc(value)) * 86400000.0);
    r.h = msOfDay / 3600000;
    msOfDay %= 3600000;
    r.m = msOfDay / 60000;
    msOfDay %= 60000;
    r.s = msOfDay / 1000;
    r.ms = msOfDay % 1000;
    return r;
}

std::int32_t Fit(std::optional<std::int64_t> count, std::int32_t onNegative)
{
    if (!count || *count > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (*count < 0) return onNegative;
    return static_cast<std::int32_t>(*count);
}

constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t DateToMilliSeconds(TDateTime value)
{
    const auto t = Split(value);
    return Fit(t ? std::optional(t->days * 86400000 + t->h * 3600000 + t->m * 60000 + t->s * 1000 + t->ms)
                 : std::nullopt,
               kMaxCount);
}

std::int32_t DateToSeconds(TDateTime value)
{
    const auto t = Split(value);
    return Fit(t ? std::optional(t->days * 86400 + t->h * 3600 + t->m * 60 + t->s) : std::nullopt, kMaxCount);
}

std::int32_t DateToMinutes(TDateTime value)
{
    const auto t = Split(value);
    if (!t && std::isfinite(value) && value < 0) return 10000;
    return Fit(t ? std::optional(t->days * 1440 + t->h * 60 + t->m) : std::nullopt, 10000);
}

std::int32_t DateToHours(TDateTime value)
{
    const auto t = Split(value);
    return Fit(t ? std::optional(t->days * 24 + t->h) : std::nullopt, kMaxCount);
}

void iDecodeDate(TDateTime date, int& year, int& month, int& day)
{
    year = month = day = 0;
    if (!std::isfinite(date) || std::fabs(date) > 1e9) return;
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(date)));
    if (!d.isValid()) return;
    d.getDate(&year, &month, &day);
}

double MMToInches(double millimetres)
{
    return millimetres / 10 / 2.54;
}

namespace {

struct PaperSize
{
    std::int16_t code;
    double width, height;
    bool metric;
};

// The platform's paper codes 3 .. 68 (48 and 49 are unused).
constexpr std::array<PaperSize, 64> kPaperSizes{{
    {3, 11, 17, false},        {4, 17, 11, false},      {5, 8.5, 14, false},      {6, 5.5, 8.5, false},
    {7, 7.25, 10.5, false},    {8, 297, 420, true},     {9, 210, 297, true},      {10, 210, 297, true},
    {11, 148, 210, true},      {12, 250, 354, true},    {13, 182, 257, true},     {14, 8.5, 13, false},
    {15, 215, 275, true},      {16, 10, 14, false},     {17, 11, 17, false},      {18, 8.5, 11, false},
    {19, 3.875, 8.875, false}, {20, 4.125, 9.5, false}, {21, 4.5, 10.375, false}, {22, 4.75, 11, false},
    {23, 5, 11.5, false},      {24, 17, 22, false},     {25, 22, 34, false},      {26, 34, 44, false},
    {27, 110, 220, true},      {28, 162, 229, true},    {29, 324, 458, true},     {30, 229, 324, true},
    {31, 114, 162, true},      {32, 114, 229, true},    {33, 250, 353, true},     {34, 176, 250, true},
    {35, 176, 125, true},      {36, 110, 230, true},    {37, 3.875, 7.5, false},  {38, 3.625, 6.5, false},
    {39, 14.875, 11, false},   {40, 8.5, 12, false},    {41, 8.5, 13, false},     {42, 250, 353, true},
    {43, 100, 148, true},      {44, 9, 11, false},      {45, 10, 11, false},      {46, 15, 11, false},
    {47, 220, 220, true},      {50, 9.5, 12, false},    {51, 9.5, 15, false},     {52, 11.69, 18, false},
    {53, 9.27, 12.69, false},  {54, 8.5, 11, false},    {55, 210, 297, true},     {56, 9.5, 12, false},
    {57, 227, 356, true},      {58, 305, 487, true},    {59, 8.5, 12.69, false},  {60, 210, 330, true},
    {61, 148, 210, true},      {62, 182, 257, true},    {63, 322, 445, true},     {64, 174, 235, true},
    {65, 201, 276, true},      {66, 420, 594, true},    {67, 297, 420, true},     {68, 322, 445, true},
}};

std::optional<TPrinterPaper> DefaultPrinterPaper()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info);
    TPrinterPaper paper;
    paper.PaperCode = static_cast<std::int16_t>(printer.pageLayout().pageSize().windowsId());
    paper.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return paper;
}

TPrinterPaperSource& PaperSource()
{
    static TPrinterPaperSource source;
    return source;
}

} // namespace

void GetPaperTypePaperSize(std::int16_t paperCode, double& width, double& height)
{
    width = 8.5;
    height = 11;
    for (const PaperSize& p : kPaperSizes) {
        if (p.code != paperCode) continue;
        width = p.metric ? MMToInches(p.width) : p.width;
        height = p.metric ? MMToInches(p.height) : p.height;
        return;
    }
}

void SetPrinterPaperSource(TPrinterPaperSource source)
{
    PaperSource() = std::move(source);
}

void GetPrinterPaperSize(double& width, double& height)
{
    const TPrinterPaperSource& source = PaperSource();
    auto ask = [&] { return source ? source() : DefaultPrinterPaper(); };
    std::optional<TPrinterPaper> paper = ask();
    if (!paper) paper = ask(); // a printer selected again may have its settings by now
    if (!paper) throw InstrumentError("Could not initialize printer DeviceMode Structure");
    GetPaperTypePaperSize(paper->PaperCode, width, height);
    if (paper->Landscape) std::swap(width, height);
}

QWidget* GetCustomFormOwner(QObject* component)
{
    QObject* owner = component ? component->parent() : nullptr;
    QWidget* lastWidget = nullptr;
    for (; owner; owner = owner->parent()) {
        auto* widget = qobject_cast<QWidget*>(owner);
        if (!widget) continue;
        if (widget->isWindow()) return widget;
        lastWidget = widget;
    }
    return lastWidget;
}

namespace {

// A dynamic property: not a published one, so no property text or stored form carries it.
constexpr const char* kDesigningMark = "_iDesigning";

} // namespace

void iSetDesigning(QObject* component)
{
    if (component) component->setProperty(kDesigningMark, true);
}

bool iIsDesigning(const QObject* component)
{
    return component && component->property(kDesigningMark).toBool();
}

bool GetShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool GetCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool GetAltDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

void SwapIntegers(int& a, int& b)
{
    std::swap(a, b);
}

void iAlignVCenterControl(const QWidget& reference, QWidget& control)
{
    const int top = reference.y() + reference.height() / 2 - control.height() / 2;
    // An instrument control moves through its published Top, which keeps its own bounds rules.
    if (control.metaObject()->indexOfProperty("Top") >= 0)
        control.setProperty("Top", top);
    else
        control.move(control.x(), top);
}

void iSetFocus(QWidget& control)
{
    control.setFocus(Qt::OtherFocusReason);
}

void SetActivePageIndex(QTabWidget& pages, int index)
{
    if (index >= 0 && index < pages.count()) pages.setCurrentIndex(index);
}

int GetActivePageIndex(const QTabWidget& pages)
{
    return pages.currentIndex();
}

// ---- automatic axis scaling

namespace {

// The tick count nearest the desired one whose step is nice; maxTicks + 1 when none is.
int NiceTickCount(int desired, int maxTicks, double span)
{
    int bestDistance = 99999;
    int best = 0;
    for (int n = 2; n <= maxTicks; ++n) {
        const double step = span / (n - 1);
        if (!(step > 0) || !std::isfinite(step)) continue;
        const double k = std::trunc(std::log10(step));
        const double m = RoundHalfEven(step / std::pow(10.0, k) * 1000);
        static constexpr std::array<double, 10> kNice{100, 200, 250, 500, 750, 1000, 2000, 2500, 5000, 7500};
        if (std::find(kNice.begin(), kNice.end(), m) == kNice.end()) continue;
        const int distance = std::abs(desired - n);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = n;
        }
    }
    return best != 0 ? best : maxTicks + 1;
}

// The starting magnitude of the candidate spans.
double SpanMagnitude(double span)
{
    double g = std::pow(10.0, std::trunc(std::log10(span)));
    if (span < 1) g /= 10;
    return g;
}

// Grid points are whole multiples of the step; they are found by floor and ceiling rather
// than by stepping, so a range far from zero costs no more than one near it.
bool PlaceCovering(double min, double max, double span, int ticks, double& first, double& last)
{
    const double step = span / (ticks - 1);
    if (min < 0 && max > 0) {
        first = std::floor(min / step) * step;
        last = first + span;
    } else if (max > 0) {
        last = std::ceil(max / step) * step;
        first = last - span;
        if (first < 0) {
            const double k = std::ceil(-first / step);
            first += k * step;
            last += k * step;
            if (first < 0) {
                first += step;
                last += step;
            }
        }
    } else {
        first = std::floor(min / step) * step;
        last = first + span;
        if (last > 0) {
            first -= step;
            last -= step;
        }
    }
    return first <= min && last >= max;
}

bool PlaceInside(double min, double max, double span, int ticks, double& first, double& last)
{
    const double step = span / (ticks - 1);
    if (min >= 0 || max > 0) {
        first = std::ceil(min / step) * step;
        last = first + span;
    } else {
        last = std::floor(max / step) * step;
        first = last - span;
    }
    return first >= min && last <= max && max < last + step;
}

bool Degenerate(double min, double max, double& first, double& last, int& ticks)
{
    if (min != max && std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min)) return false;
    first = min;
    last = max;
    ticks = 2;
    return true;
}

} // namespace

void GetAutoScaleValuesAdjustable(double min, double max, int desiredTicks, int maxTicks, double& first,
                                  double& last, int& ticks)
{
    if (Degenerate(min, max, first, last, ticks)) return;
    ticks = desiredTicks;
    const double s = std::fabs(max - min);
    const double g = SpanMagnitude(s);
    for (int i = 2; i <= 40; ++i) {
        const double c = g * 0.5 * i;
        if (s > c) continue;
        ticks = NiceTickCount(desiredTicks, maxTicks, c);
        if (ticks <= maxTicks && PlaceCovering(min, max, c, ticks, first, last)) return;
    }
}

void GetAutoScaleValuesFixed(double min, double max, int desiredTicks, int maxTicks, double& first,
                             double& last, int& ticks)
{
    if (Degenerate(min, max, first, last, ticks)) return;
    ticks = desiredTicks;
    const double s = std::fabs(max - min);
    const double g = SpanMagnitude(s);
    for (int j = 100; j >= 2; --j) {
        const double c = g * 0.1 * j;
        if (s < c) continue;
        for (int limit = maxTicks; limit >= 2; --limit) {
            ticks = NiceTickCount(desiredTicks, limit, c);
            if (ticks <= limit && PlaceInside(min, max, c, ticks, first, last)) return;
        }
    }
}
