/*
 * Converts a settings image to and from the unit's fixed-layout settings text, and wraps that text
 * as a preset-file line. The layout is the name, then each input's fields, each output's fields,
 * the two mute bytes, and one bypass byte per input and per output; every 16-bit field is stored
 * high byte first. BuildSettingsText writes through TextWriter and ParseSettingsText reads through
 * TextReader, field by field, so both must list the fields in the same order and widths. The
 * channel counts come from the model, not from the image.
 */
#include "unit/settings_text.h"

#include <cstdint>

#include "unit/model_params.h"

namespace {

class TextWriter
{
public:
    explicit TextWriter(std::string& out) : out_(out) {}
    void Byte(unsigned value) { out_.push_back(static_cast<char>(value & 0xFF)); }
    // High byte first: 0x1234 is written as 0x12, 0x34, unlike the low-first delay command sent
    // over the link.
    void Word(unsigned value)
    {
        Byte(value >> 8);
        Byte(value);
    }

private:
    std::string& out_;
};

void WriteFilter(TextWriter& w, const FilterSettings& f)
{
    w.Byte(f.slope);
    w.Word(f.frequency);
}

void WriteBand(TextWriter& w, const PeqBand& b)
{
    w.Byte(b.gain);
    w.Word(b.frequency);
    w.Byte(b.q);
    w.Byte(b.type);
}

// Reads fields in text order.
class TextReader
{
public:
    explicit TextReader(std::string_view text) : text_(text) {}

    uint8_t Byte() { return Next(); }
    uint16_t Word()
    {
        const uint16_t hi = Next();
        const uint16_t lo = Next();
        return static_cast<uint16_t>(hi << 8 | lo);
    }
    bool ok() const { return ok_; }

private:
    // The field layout comes from the model table; a table that asks for more bytes than the text
    // holds spoils the read instead of reading past the text.
    uint8_t Next()
    {
        // Once past the end, every read returns 0 and the flag stays down, so a parse runs through
        // and is judged once at its end.
        if (pos_ >= text_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint8_t>(text_[pos_++]);
    }
    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

void ReadFilter(TextReader& r, FilterSettings& f)
{
    f.slope = r.Byte();
    f.frequency = r.Word();
}

void ReadBand(TextReader& r, PeqBand& b)
{
    b.gain = r.Byte();
    b.frequency = r.Word();
    b.q = r.Byte();
    b.type = r.Byte();
}

} // namespace

std::size_t SettingsTextSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.SETTINGS_TEXT_SIZE);
}

std::string BuildSettingsText(const UnitSettings& s, const ModelParams& model)
{
    std::string text;
    text.reserve(SettingsTextSize(model));
    TextWriter w(text);
    // The name is cut or space-filled to kPresetNameSize bytes, so every text starts with a name
    // of the same width.
    for (int i = 0; i < kPresetNameSize; ++i)
        w.Byte(i < static_cast<int>(s.name.size()) ? static_cast<uint8_t>(s.name[i]) : ' ');

    // Channels the image lacks are written from default-constructed settings, and entries beyond
    // the model's count are left out, so the text always has the model's channel count.
    const InputSettings defaultInput{};
    for (int i = 0; i < model.N_IN; ++i) {
        const InputSettings& in = i < static_cast<int>(s.inputs.size()) ? s.inputs[i] : defaultInput;
        w.Byte(in.gate.attack);
        w.Word(in.gate.release);
        w.Byte(in.gate.threshold);
        w.Byte(in.gain);
        w.Byte(in.polarity);
        WriteFilter(w, in.highPass);
        WriteFilter(w, in.lowPass);
        for (const PeqBand& b : in.bands)
            WriteBand(w, b);
        w.Word(in.delay);
    }
    const OutputSettings defaultOutput{};
    for (int o = 0; o < model.N_OUT; ++o) {
        const OutputSettings& out = o < static_cast<int>(s.outputs.size()) ? s.outputs[o] : defaultOutput;
        w.Byte(out.routing);
        WriteFilter(w, out.highPass);
        WriteFilter(w, out.lowPass);
        for (const PeqBand& b : out.bands)
            WriteBand(w, b);
        w.Byte(out.gain);
        w.Byte(out.polarity);
        w.Byte(out.limiter.ratio);
        w.Byte(out.limiter.attack);
        w.Word(out.limiter.release);
        w.Byte(out.limiter.threshold);
        w.Word(out.delay);
    }
    w.Byte(s.inputMute);
    w.Byte(s.outputMute);
    for (int i = 0; i < model.N_IN; ++i)
        w.Byte(i < static_cast<int>(s.inputBypass.size()) ? s.inputBypass[i] : 0);
    for (int o = 0; o < model.N_OUT; ++o)
        w.Byte(o < static_cast<int>(s.outputBypass.size()) ? s.outputBypass[o] : 0);
    return text;
}

std::optional<UnitSettings> ParseSettingsText(std::string_view text, const UnitSettings& base,
                                              const ModelParams& model)
{
    // A text shorter than the model's size is refused at once; bytes beyond what the fields read
    // are ignored.
    if (text.size() < SettingsTextSize(model)) return std::nullopt;

    // Fields of the image that the text does not carry keep base's values; the channel vectors are
    // resized to the model's counts so the loops read exactly that many.
    UnitSettings s = base;
    s.inputs.resize(model.N_IN);
    s.outputs.resize(model.N_OUT);
    s.inputBypass.resize(model.N_IN);
    s.outputBypass.resize(model.N_OUT);

    TextReader r(text);
    // The name is taken raw, fill spaces included; the loop after it only moves the reader past
    // those bytes.
    s.name.assign(text.substr(0, kPresetNameSize));
    for (int i = 0; i < kPresetNameSize; ++i)
        r.Byte();

    for (InputSettings& in : s.inputs) {
        in.gate.attack = r.Byte();
        in.gate.release = r.Word();
        in.gate.threshold = r.Byte();
        in.gain = r.Byte();
        in.polarity = r.Byte();
        ReadFilter(r, in.highPass);
        ReadFilter(r, in.lowPass);
        for (PeqBand& b : in.bands)
            ReadBand(r, b);
        in.delay = r.Word();
    }
    for (OutputSettings& out : s.outputs) {
        out.routing = r.Byte();
        ReadFilter(r, out.highPass);
        ReadFilter(r, out.lowPass);
        for (PeqBand& b : out.bands)
            ReadBand(r, b);
        out.gain = r.Byte();
        out.polarity = r.Byte();
        out.limiter.ratio = r.Byte();
        out.limiter.attack = r.Byte();
        out.limiter.release = r.Word();
        out.limiter.threshold = r.Byte();
        out.delay = r.Word();
    }
    s.inputMute = r.Byte();
    s.outputMute = r.Byte();
    for (uint8_t& mask : s.inputBypass)
        mask = r.Byte();
    for (uint8_t& mask : s.outputBypass)
        mask = r.Byte();

    if (!r.ok()) return std::nullopt;
    return s;
}

// A preset file holds the settings text with a CR LF after it.
std::string PresetFileBytes(std::string_view settingsText)
{
    std::string out(settingsText);
    out += "\r\n";
    return out;
}
