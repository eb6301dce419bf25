// Text output of TCanvas: single runs and the formatted, wrapped, ellipsised text of DrawText.
#include "instruments/canvas/canvas.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/canvas_glyph_stamps.h"
#include "instruments/canvas/canvas_scope.h"
#include "instruments/canvas/canvas_text_cache.h"
#include "instruments/canvas/i_numbers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using canvas_detail::Scope;

struct TextLine
{
    QString text;
    int underline = -1; // index of the accelerator character, -1 for none
};

// Removes the accelerator marks: "&&" is one ampersand, "&x" underlines x.
QString StripPrefix(const QString& text, int& underline)
{
    QString out;
    out.reserve(text.size());
    underline = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 >= text.size()) break;
            ++i;
            if (text[i] != QLatin1Char('&') && underline < 0) underline = static_cast<int>(out.size());
        }
        out.append(text[i]);
    }
    return out;
}

int Advance(const QFont& font, const QString& text)
{
    return TTextShapeCache::Shared().Advance(font, text);
}

int AdvanceOf(const QFont& font, const QString& text, int tabWidth)
{
    if (tabWidth <= 0 || !text.contains(QLatin1Char('\t'))) return Advance(font, text);
    int x = 0;
    const QStringList pieces = text.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) x = (x / tabWidth + 1) * tabWidth;
        x += Advance(font, pieces[i]);
    }
    return x;
}

bool OnApplicationThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Text that drawGlyphRun draws exactly as drawText, on the application's thread: on a raster device (vector
// engines such as SVG and PDF write glyph runs as outlines, not as text), one plain line without control
// characters, and no decorations, which the two calls draw differently.
bool PlainRun(const QPainter& p, const QFont& font, const QString& text)
{
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return false;
    // Glyph runs hold font engines, which belong to the thread that made them; the shared
    // runs are made and drawn on the application's thread only.
    if (!OnApplicationThread()) return false;
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// How far from the device origin a text is drawn without the painter's translation: far
// enough for any device, near enough that a position plus a glyph offset stays exact.
constexpr std::int64_t kDirectReach = std::int64_t{1} << 24;

// Whether the painter maps user space onto the device by a whole-pixel shift at most.
bool WholePixelShift(const QPainter& p)
{
    if (p.viewTransformEnabled()) return false;
    const QTransform& t = p.worldTransform();
    if (t.type() > QTransform::TxTranslate) return false;
    return t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// Writes the glyphs of `runs` with their baseline at `baseline` straight into the painter's
// image, when that puts down the very pixels drawGlyphRun would: an opaque ink copied onto a
// 32-bit image, every glyph an unsmoothed one on a whole pixel, text antialiasing as the stamps
// were learnt with. False, with nothing drawn, otherwise.
bool StampGlyphs(QPainter& p, QPointF baseline, const QList<QGlyphRun>& runs, const QColor& ink)
{
    if (!canvas_detail::WritesDirect(ink, p.compositionMode()) ||
        !p.testRenderHint(QPainter::TextAntialiasing))
        return false;
    const std::optional<canvas_detail::DirectImage> direct = canvas_detail::DirectImageOf(p);
    if (!direct) return false;
    struct Placed
    {
        const canvas_detail::Stamp* stamp;
        long long x, y;
    };
    thread_local std::vector<Placed> placed;
    placed.clear();
    for (const QGlyphRun& run : runs) {
        TGlyphStamps::Font& font = TGlyphStamps::Shared().Of(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.size() != positions.size()) return false;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF at = baseline + positions[i];
            if (at.x() != std::floor(at.x()) || at.y() != std::floor(at.y()) ||
                std::abs(at.x()) > kDirectReach || std::abs(at.y()) > kDirectReach)
                return false;
            const canvas_detail::Stamp* stamp = font.Find(indexes[i]);
            if (!stamp) return false;
            placed.push_back(Placed{stamp, static_cast<long long>(at.x()), static_cast<long long>(at.y())});
        }
    }
    const quint32 value = ink.rgba();
    for (const Placed& glyph : placed)
        direct->Put(*glyph.stamp, glyph.x, glyph.y, value);
    return true;
}

// The line under the accelerator character of a text whose baseline starts at `baseline`.
void DrawAccelerator(QPainter& p, const QFont& font, const QString& text, int index, QPoint baseline,
                     int underlinePos, int lineWidth, const QColor& ink)
{
    const int from = Advance(font, text.left(index));
    const int to = Advance(font, text.left(index + 1));
    p.fillRect(QRect(baseline.x() + from, baseline.y() + std::max(1, underlinePos), std::max(1, to - from),
                     std::max(1, lineWidth)),
               ink);
}

TextLine Slice(const QString& s, int underline, qsizetype from, qsizetype to)
{
    TextLine line{s.mid(from, to - from), -1};
    if (underline >= from && underline < to) line.underline = static_cast<int>(underline - from);
    return line;
}

// Greedy word wrap: a word wider than the width keeps a line of its own and is clipped. Each
// line takes as many words as fit; how many is found by doubling and halving the count, so a
// long paragraph costs about its length times a logarithm, not its length times its words.
void WrapParagraph(const QString& s, int underline, qsizetype from, qsizetype to, int width,
                   const QFont& font, int tabWidth, std::vector<TextLine>& lines)
{
    if (from == to) {
        lines.push_back(TextLine{});
        return;
    }
    qsizetype start = from;
    std::vector<qsizetype> ends; // where the line's first, second, ... word ends
    while (start < to) {
        ends.clear();
        const auto wordEnd = [&](std::size_t i) -> bool { // is there an i-th (from 0) word end?
            while (ends.size() <= i) {
                qsizetype k = ends.empty() ? start : ends.back();
                while (k < to && s[k] == QLatin1Char(' '))
                    ++k;
                while (k < to && s[k] != QLatin1Char(' '))
                    ++k;
                if (k == (ends.empty() ? start : ends.back())) return false;
                ends.push_back(k);
            }
            return true;
        };
        const auto fits = [&](std::size_t i) {
            QString candidate = s.mid(start, ends[i] - start);
            while (candidate.endsWith(QLatin1Char(' ')))
                candidate.chop(1);
            return AdvanceOf(font, candidate, tabWidth) <= width;
        };
        // The first word always stands; find the last word count that still fits.
        std::size_t good = 0;
        std::size_t bad = 0; // 0: no count known not to fit
        for (std::size_t step = 1; wordEnd(good + step); step *= 2) {
            if (!fits(good + step)) {
                bad = good + step;
                break;
            }
            good += step;
        }
        // Out of words while doubling: every count up to the last word is still open.
        if (bad == 0) bad = ends.size();
        while (good + 1 < bad) {
            const std::size_t mid = good + (bad - good) / 2;
            if (fits(mid))
                good = mid;
            else
                bad = mid;
        }
        const qsizetype end = ends[good];
        qsizetype visibleEnd = end;
        while (visibleEnd > start && s[visibleEnd - 1] == QLatin1Char(' '))
            --visibleEnd;
        lines.push_back(Slice(s, underline, start, visibleEnd));
        start = end;
        while (start < to && s[start] == QLatin1Char(' '))
            ++start;
    }
}

QString Ellipsised(const QString& text, int width, const QFont& font, int tabWidth, unsigned format)
{
    const QString dots = QStringLiteral("...");
    if (AdvanceOf(font, text, tabWidth) <= width) return text;
    if (format & dtPathEllipsis) {
        // Keep the last path element whole and shorten what stands before it; a text without a
        // path separator loses its middle.
        const qsizetype cut =
            std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
        if (cut >= 0) {
            const QString tail = text.mid(cut);
            for (qsizetype n = cut; n >= 0; --n) {
                const QString candidate = text.left(n) + dots + tail;
                if (AdvanceOf(font, candidate, tabWidth) <= width || n == 0) return candidate;
            }
        }
        for (qsizetype n = text.size() - 1; n > 0; --n) {
            const QString candidate = text.left(n - n / 2) + dots + text.right(n / 2);
            if (AdvanceOf(font, candidate, tabWidth) <= width) return candidate;
        }
        return dots;
    }
    if (format & dtWordEllipsis) {
        for (qsizetype n = text.size(); n > 0; --n) {
            if (n < text.size() && text[n] != QLatin1Char(' ')) continue;
            QString head = text.left(n);
            while (head.endsWith(QLatin1Char(' ')))
                head.chop(1);
            if (AdvanceOf(font, head + dots, tabWidth) <= width) return head + dots;
        }
        return dots;
    }
    for (qsizetype n = text.size(); n > 0; --n) {
        const QString candidate = text.left(n) + dots;
        if (AdvanceOf(font, candidate, tabWidth) <= width) return candidate;
    }
    return dots;
}

} // namespace

void TCanvas::SelectLogFont(const std::optional<TLogFont>& font)
{
    logFont_ = font;
}

int TCanvas::CurrentEscapement() const
{
    return logFont_ ? logFont_->Escapement : 0;
}

const TCanvas::TextFont& TCanvas::CurrentTextFont() const
{
    // A selected log font is described as a TFont too: the QFont depends on nothing else.
    std::optional<TFont> fromLog;
    if (logFont_) {
        fromLog.emplace();
        fromLog->SetHeight(logFont_->Height);
        fromLog->SetName(logFont_->FaceName);
        fromLog->SetStyle((logFont_->Weight >= 600 ? fsBold : 0u) | (logFont_->Italic ? fsItalic : 0u) |
                          (logFont_->Underline ? fsUnderline : 0u) |
                          (logFont_->StrikeOut ? fsStrikeOut : 0u));
    }
    const TFont& wanted = fromLog ? *fromLog : Font;
    // QFont resolves its engine per thread and is not to be shared between threads.
    std::list<TextFont>& fonts = OnApplicationThread() ? SharedTextFonts() : textFonts_;
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        if (SameQFont(it->key, wanted)) {
            // Moving a kept node keeps references to it valid.
            if (it != fonts.begin()) fonts.splice(fonts.begin(), fonts, it);
            return fonts.front();
        }
    }
    if (fonts.size() >= kKeptTextFonts) fonts.pop_back();
    TextFont& tf = fonts.emplace_front();
    tf.key = wanted; // the copy takes the fields, not the handler
    tf.font = ToQFont(wanted);
    const QFontMetrics fm(tf.font);
    tf.height = fm.height();
    tf.ascent = fm.ascent();
    tf.underlinePos = fm.underlinePos();
    tf.lineWidth = fm.lineWidth();
    tf.averageCharWidth = fm.averageCharWidth();
    return tf;
}

std::list<TCanvas::TextFont>& TCanvas::SharedTextFonts()
{
    // Never destroyed, like the shape cache: the fonts must not outlive the application.
    static auto* fonts = new std::list<TextFont>();
    return *fonts;
}

TSize TCanvas::TextExtent(const QString& text) const
{
    const TextFont& tf = CurrentTextFont();
    return TSize{Advance(tf.font, text), tf.height};
}

int TCanvas::DrawTextLine(QPainter& p, int x, int y, const QString& text, int underlineIndex)
{
    // Called inside a drawing scope; tabs were expanded or replaced by the caller.
    const TextFont& tf = CurrentTextFont();
    const QFont& font = tf.font;
    const bool plain = PlainRun(p, font, text);
    QList<QGlyphRun> runs;
    const int width =
        plain ? TTextShapeCache::Shared().AdvanceAndRuns(font, text, p.device(), runs) : Advance(font, text);
    const QColor ink = ToQColor(Font.Color());
    const int esc = CurrentEscapement();
    const std::int64_t left64 = std::int64_t{x} + origin_.X;
    const std::int64_t top64 = std::int64_t{y} + origin_.Y;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (plain && esc == 0 && WholePixelShift(p) && std::abs(left64) <= kDirectReach &&
        std::abs(top64) <= kDirectReach) {
        const int left = static_cast<int>(left64);
        const int top = static_cast<int>(top64);
        // Unturned glyph runs under a whole-pixel shift land on the pixels they would under the
        // extra translation (glyph positions are multiples of 1/64 and the offsets whole, so
        // the sums are exact), and they take neither the painter's font nor its state: no
        // save and restore, only the pen, set back afterwards.
        if (Brush.Style == TBrushStyle::bsSolid)
            p.fillRect(QRect(left, top, width, tf.height), ToQColor(Brush.Color));
        const QPointF baseline(left, top + tf.ascent);
        if (!StampGlyphs(p, baseline, runs, ink)) {
            const QPen oldPen = p.pen();
            p.setPen(ink);
            for (const QGlyphRun& run : runs)
                p.drawGlyphRun(baseline, run);
            p.setPen(oldPen);
        }
        if (underlineIndex >= 0 && underlineIndex < text.size())
            DrawAccelerator(p, font, text, underlineIndex, QPoint(left, top + tf.ascent), tf.underlinePos,
                            tf.lineWidth, ink);
        return width;
    }
    p.save();
    p.translate(static_cast<double>(x) + origin_.X, static_cast<double>(y) + origin_.Y);
    if (esc != 0) p.rotate(-esc / 10.0);
    if (Brush.Style == TBrushStyle::bsSolid) p.fillRect(QRect(0, 0, width, tf.height), ToQColor(Brush.Color));
    p.setFont(font);
    p.setPen(ink);
    if (plain) {
        // The same glyphs at the same places as drawText, without laying the text out again.
        for (const QGlyphRun& run : runs)
            p.drawGlyphRun(QPointF(0, tf.ascent), run);
    } else {
        p.drawText(QPoint(0, tf.ascent), text);
    }
    if (underlineIndex >= 0 && underlineIndex < text.size())
        DrawAccelerator(p, font, text, underlineIndex, QPoint(0, tf.ascent), tf.underlinePos, tf.lineWidth,
                        ink);
    p.restore();
    return width;
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    QPainter* p = ActivePainter();
    if (!p) {
        PenPos = TPoint{x + TextExtent(text).cx, y};
        return;
    }
    Scope scope(*p, userClip_, origin_);
    PenPos = TPoint{x + DrawTextLine(*p, x, y, text, -1), y};
}

void TCanvas::TextRect(const TRect& clip, int x, int y, const QString& text)
{
    QPainter* p = ActivePainter();
    if (!p) return;
    // Only the part of the clip on the device shows: cut to it first, its sides are device ints.
    const TRect cut = IntersectRect(clip, ClipRect());
    const std::optional<QRect> c = cut.IsEmpty() ? std::nullopt : DeviceRect(cut);
    if (!c) return;
    Scope scope(*p, userClip_, origin_);
    p->save();
    p->setClipRect(*c, Qt::IntersectClip);
    if (Brush.Style == TBrushStyle::bsSolid) p->fillRect(*c, ToQColor(Brush.Color));
    DrawTextLine(*p, x, y, text, -1);
    p->restore();
}

int TCanvas::DrawText(const QString& text, TRect& rect, unsigned format)
{
    const TextFont& tf = CurrentTextFont();
    const QFont& font = tf.font;
    const int lineHeight = tf.height;
    const int tabWidth = (format & dtExpandTabs) ? 8 * std::max(1, tf.averageCharWidth) : 0;
    // Wide differences: a rectangle may span the whole int range.
    const int width = SaturatedInt(std::int64_t{rect.Right} - rect.Left);
    const int height = SaturatedInt(std::int64_t{rect.Bottom} - rect.Top);

    int underline = -1;
    QString s = (format & dtNoPrefix) ? text : StripPrefix(text, underline);
    if (tabWidth == 0) s.replace(QLatin1Char('\t'), QLatin1Char(' '));

    std::vector<TextLine> lines;
    if (format & dtSingleLine) {
        TextLine line;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) continue;
            if (i == underline) line.underline = static_cast<int>(line.text.size());
            line.text.append(s[i]);
        }
        lines.push_back(line);
    } else {
        // Paragraphs end at CR LF, a lone CR or a lone LF; a break at the very end adds no line.
        qsizetype start = 0;
        for (qsizetype i = 0; i <= s.size(); ++i) {
            const bool end = i == s.size();
            if (!end && s[i] != QLatin1Char('\r') && s[i] != QLatin1Char('\n')) continue;
            if (end && start == s.size() && !lines.empty()) break;
            if (format & dtWordBreak)
                WrapParagraph(s, underline, start, i, width, font, tabWidth, lines);
            else
                lines.push_back(Slice(s, underline, start, i));
            if (!end && s[i] == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }

    const bool calc = (format & dtCalcRect) != 0;
    if (!calc && (format & (dtEndEllipsis | dtPathEllipsis | dtWordEllipsis))) {
        for (auto& line : lines) {
            const QString shortened = Ellipsised(line.text, width, font, tabWidth, format);
            if (shortened != line.text) {
                line.text = shortened;
                line.underline = -1;
            }
        }
    }

    int widest = 0;
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const auto& line : lines) {
        widths.push_back(AdvanceOf(font, line.text, tabWidth));
        widest = std::max(widest, widths.back());
    }
    const int total = SaturatedInt(std::int64_t{lineHeight} * static_cast<std::int64_t>(lines.size()));

    if (calc) {
        rect.Right = SaturatedInt(std::int64_t{rect.Left} + widest);
        rect.Bottom = SaturatedInt(std::int64_t{rect.Top} + total);
        return total;
    }

    std::int64_t top = rect.Top;
    const bool single = (format & dtSingleLine) != 0;
    if (single && (format & dtVCenter))
        top = rect.Top + (std::int64_t{height} - lineHeight) / 2;
    else if (single && (format & dtBottom))
        top = std::int64_t{rect.Bottom} - lineHeight;
    const int result =
        (single && (format & (dtVCenter | dtBottom))) ? SaturatedInt(top - rect.Top + total) : total;
    QPainter* p = ActivePainter();
    if (!p) return result;
    Scope scope(*p, userClip_, origin_);
    p->save();
    if (!(format & dtNoClip))
        p->setClipRect(QRect(SaturatedInt(std::int64_t{rect.Left} + origin_.X),
                             SaturatedInt(std::int64_t{rect.Top} + origin_.Y), std::max(0, width),
                             std::max(0, height)),
                       Qt::IntersectClip);
    for (size_t i = 0; i < lines.size(); ++i, top += lineHeight) {
        const int y = SaturatedInt(top);
        std::int64_t left = rect.Left;
        if (format & dtCenter)
            left = rect.Left + (std::int64_t{width} - widths[i]) / 2;
        else if (format & dtRight)
            left = std::int64_t{rect.Right} - widths[i];
        const int x = SaturatedInt(left);
        const TextLine& line = lines[i];
        if (tabWidth > 0 && line.text.contains(QLatin1Char('\t'))) {
            // Each tab-separated piece starts at the next tab stop.
            int cx = 0;
            qsizetype offset = 0;
            const QStringList pieces = line.text.split(QLatin1Char('\t'));
            for (qsizetype k = 0; k < pieces.size(); ++k) {
                if (k > 0) cx = (cx / tabWidth + 1) * tabWidth;
                const int u = (line.underline >= offset && line.underline < offset + pieces[k].size())
                                  ? static_cast<int>(line.underline - offset)
                                  : -1;
                DrawTextLine(*p, SaturatedInt(std::int64_t{x} + cx), y, pieces[k], u);
                cx += Advance(font, pieces[k]);
                offset += pieces[k].size() + 1;
            }
        } else {
            DrawTextLine(*p, x, y, line.text, line.underline);
        }
    }
    p->restore();
    return result;
}
