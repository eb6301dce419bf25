// Feeds arbitrary bytes to the theme reader as a theme file would, and the same bytes to the
// stream's element reader. Every failure must be the stream's own error; the store keeps only
// what it read whole.

#include "instruments/xml/theme_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    TiThemeStore store;
    TiXMLMemoryStream stream(bytes);
    try {
        LoadAllThemes(stream, store, TiSchemeOrigin::User);
    } catch (const TiXMLError&) {
    }
    if (stream.Position() > bytes.size()) std::abort();
    for (const TiThemeCategory& category : store.Categories())
        for (const TiSchemeList& scheme : category.Schemes) {
            if (!scheme.IsUser()) std::abort();
            for (const std::string& line : scheme.Lines) {
                std::string name, value;
                SeparateNameValue(line, name, value);
                if (line.find(" = ") == std::string::npos) std::abort();
            }
        }

    TiXMLMemoryStream pieces(bytes);
    try {
        for (;;) {
            const std::size_t before = pieces.Position();
            const std::string peeked = pieces.PeekNextPiece();
            if (pieces.Position() != before || pieces.GetNextPiece() != peeked) std::abort();
            if (pieces.Position() == before) std::abort(); // a piece always moves on
        }
    } catch (const TiXMLError&) {
    }
    return 0;
}
