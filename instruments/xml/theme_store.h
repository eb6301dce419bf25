#pragma once
// Named sets of property values per control class, read from theme files: categories in the
// order first met, each with its schemes in file order. A scheme holds property lines
// "path = value" and knows whether it came from the vendor's file or the user's.
//
// Standard library only.

#include "instruments/xml/xml_memory_stream.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

inline constexpr const char* kThemeMalformed = "Error Loading Scheme. XML File Malformed";

// A theme file holds a few categories of schemes for one control class; a file beyond these
// is no theme file and is refused (the size with the stream's "Cannot open file", the count
// with kThemeMalformed).
inline constexpr std::size_t kMaxThemeFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxThemeCategories = 1000;

enum class TiSchemeOrigin
{
    Vendor,
    User
};

struct TiSchemeList
{
    std::string Name;
    TiSchemeOrigin Origin = TiSchemeOrigin::Vendor;
    std::vector<std::string> Lines;
    bool IsUser() const { return Origin == TiSchemeOrigin::User; }
};

struct TiThemeCategory
{
    std::string Name;
    std::vector<TiSchemeList> Schemes;
};

class TiThemeStore
{
public:
    void Clear()
    {
        categories_.clear();
        index_.clear();
    }
    // The category of that name, ignoring ASCII letter case; appended empty when absent.
    TiThemeCategory& CategoryByName(std::string_view name);
    // The category of that name, ignoring ASCII letter case; nullptr when absent.
    TiThemeCategory* FindCategory(std::string_view name);
    const std::vector<TiThemeCategory>& Categories() const { return categories_; }

private:
    std::vector<TiThemeCategory> categories_;
    // Position of each category by its name in lower case, so a file of many categories loads
    // in linear time.
    std::unordered_map<std::string, std::size_t> index_;
};

// Reads one theme file from the stream's position into the store, every scheme marked with
// origin. Raises kThemeMalformed when the end tags come out of order or the store would hold
// more than kMaxThemeCategories categories, and the stream's own
// errors (kXmlEof, ...) on the way; schemes read before a failure stay in the store.
void LoadAllThemes(TiXMLMemoryStream& stream, TiThemeStore& store, TiSchemeOrigin origin);

// The name and value of a scheme line: the name is the text before the first "=" with blanks
// trimmed, the value everything after the "=" and the one character following it (so
// "Color = 255" gives "255"). No "=": both empty.
void SeparateNameValue(std::string_view line, std::string& name, std::string& value);
