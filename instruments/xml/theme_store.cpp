/*
 * Reads theme files into a TiThemeStore and keeps a case-insensitive index of its categories.
 * LoadAllThemes walks the stream one SchemeType at a time. For each it finds or appends the
 * category through CategoryByName, then appends each Scheme with its properties flattened into
 * "path = value" lines, which SeparateNameValue splits apart again. Lookups go through index_,
 * keyed by the ASCII lower-cased name, while categories_ keeps the spelling first met.
 */
#include "instruments/xml/theme_store.h"

#include <algorithm>

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view s)
{
    std::string lower(s);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

bool IsBlank(char c)
{
    // Every byte up to the space counts as blank, so CR, LF and tab do too. The unsigned cast
    // keeps bytes of 0x80 and above, such as UTF-8 sequences, from reading as negative and so as
    // blank.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

void Expect(TiXMLMemoryStream& stream, std::string_view piece)
{
    if (stream.GetNextPiece() != piece) throw TiXMLError(kThemeMalformed);
}

} // namespace

TiThemeCategory* TiThemeStore::FindCategory(std::string_view name)
{
    const auto found = index_.find(LowerAscii(name));
    // The pointer points into categories_ and lasts only until CategoryByName next appends, which
    // may move the vector.
    return found == index_.end() ? nullptr : &categories_[found->second];
}

TiThemeCategory& TiThemeStore::CategoryByName(std::string_view name)
{
    if (TiThemeCategory* category = FindCategory(name)) return *category;
    // The index entry takes the position that the push_back below fills, so "Button" and then
    // "BUTTON" land in one category named "Button".
    index_.emplace(LowerAscii(name), categories_.size());
    categories_.push_back(TiThemeCategory{std::string(name), {}});
    return categories_.back();
}

void LoadAllThemes(TiXMLMemoryStream& stream, TiThemeStore& store, TiSchemeOrigin origin)
{
    stream.GotoElementStart("SchemeTypes");
    while (stream.PeekNextPiece() == "SchemeType") {
        stream.GotoElementStart("SchemeType");
        const std::string name = stream.GetElement("Name");
        // Only a new name counts against the limit, and the count includes categories from earlier
        // loads into the same store.
        if (!store.FindCategory(name) && store.Categories().size() >= kMaxThemeCategories)
            throw TiXMLError(kThemeMalformed);
        // Categories are only added here, so the reference holds for this category's schemes.
        std::vector<TiSchemeList>& schemes = store.CategoryByName(name).Schemes;
        while (stream.PeekNextPiece() == "Scheme") {
            stream.GotoElementStart("Scheme");
            schemes.push_back(TiSchemeList{stream.GetElement("Name"), origin, {}});
            TiSchemeList& scheme = schemes.back();
            stream.GotoElementStart("Properties");
            for (std::string path = stream.PeekNextPiece(); path != "/Properties";
                 path = stream.PeekNextPiece()) {
                std::string value = stream.GetElement(path);
                // An element with an empty tag name is still consumed, so the loop moves on, but
                // it leaves no line.
                if (!path.empty()) scheme.Lines.push_back(path + " = " + value);
            }
            Expect(stream, "/Properties");
            Expect(stream, "/Scheme");
        }
        Expect(stream, "/SchemeType");
    }
    Expect(stream, "/SchemeTypes");
}

void SeparateNameValue(std::string_view line, std::string& name, std::string& value)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        name.clear();
        value.clear();
        return;
    }
    name = Trimmed(line.substr(0, equals));
    // The min keeps a trailing "=" from running past the end, so "Width=" gives an empty value.
    const std::size_t valueStart = std::min(line.size(), equals + 2);
    value = line.substr(valueStart);
}
