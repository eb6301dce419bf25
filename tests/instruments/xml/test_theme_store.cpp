// Theme files into the theme store: categories, schemes and their origin, malformed files.
#include "instruments/xml/theme_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A vendor file for a panel, written by hand in the file layout.
const std::string kVendor = "<SchemeTypes>\r\n"
                            "<SchemeType>\r\n"
                            "<Name>Colors</Name>\r\n"
                            "<Scheme>\r\n"
                            "<Name>Night</Name>\r\n"
                            "<Properties>\r\n"
                            "<BackGroundColor>0</BackGroundColor>\r\n"
                            "<TitleFont.Color>65280</TitleFont.Color>\r\n"
                            "</Properties>\r\n"
                            "</Scheme>\r\n"
                            "<Scheme>\r\n"
                            "<Name>Empty</Name>\r\n"
                            "<Properties>\r\n"
                            "</Properties>\r\n"
                            "</Scheme>\r\n"
                            "</SchemeType>\r\n"
                            "<SchemeType>\r\n"
                            "<Name>Sizes</Name>\r\n"
                            "</SchemeType>\r\n"
                            "</SchemeTypes>\r\n";

// COLORS differs from the vendor's Colors only in case, and Text is a new category.
const std::string kUser = "<SchemeTypes>\r\n"
                          "<SchemeType>\r\n"
                          "<Name>COLORS</Name>\r\n"
                          "<Scheme>\r\n"
                          "<Name>Mine</Name>\r\n"
                          "<Properties>\r\n"
                          "<TitleText>a = b</TitleText>\r\n"
                          "</Properties>\r\n"
                          "</Scheme>\r\n"
                          "</SchemeType>\r\n"
                          "<SchemeType>\r\n"
                          "<Name>Text</Name>\r\n"
                          "<Scheme>\r\n"
                          "<Name>Big</Name>\r\n"
                          "<Properties>\r\n"
                          "<TitleFont.Size>14</TitleFont.Size>\r\n"
                          "</Properties>\r\n"
                          "</Scheme>\r\n"
                          "</SchemeType>\r\n"
                          "</SchemeTypes>\r\n";

// Categories keep the order they were first met in, and a case-only match keeps the vendor's
// spelling. User schemes go after the vendor's in the same category and are marked as user
// schemes.
TEST(ThemeStore, VendorAndUserFilesMerge)
{
    TiThemeStore store;
    TiXMLMemoryStream vendor(kVendor);
    LoadAllThemes(vendor, store, TiSchemeOrigin::Vendor);
    TiXMLMemoryStream user(kUser);
    LoadAllThemes(user, store, TiSchemeOrigin::User);

    const auto& categories = store.Categories();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0].Name, "Colors");
    EXPECT_EQ(categories[1].Name, "Sizes");
    EXPECT_EQ(categories[2].Name, "Text");

    const auto& colors = categories[0].Schemes;
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0].Name, "Night");
    EXPECT_FALSE(colors[0].IsUser());
    // Each property element becomes one "name = value" line, in file order.
    EXPECT_EQ(colors[0].Lines, (std::vector<std::string>{"BackGroundColor = 0", "TitleFont.Color = 65280"}));
    EXPECT_EQ(colors[1].Name, "Empty");
    EXPECT_TRUE(colors[1].Lines.empty());
    EXPECT_EQ(colors[2].Name, "Mine");
    EXPECT_TRUE(colors[2].IsUser());
    // The value "a = b" is kept whole, with its own equals sign.
    EXPECT_EQ(colors[2].Lines, std::vector<std::string>{"TitleText = a = b"});
    // A category with no schemes is still kept, with an empty list.
    EXPECT_TRUE(categories[1].Schemes.empty());
    ASSERT_EQ(categories[2].Schemes.size(), 1u);
    EXPECT_TRUE(categories[2].Schemes[0].IsUser());
}

// CategoryByName makes a category when no name matches ignoring case, and otherwise returns the
// one already there.
TEST(ThemeStore, CategoriesAreFoundIgnoringCase)
{
    TiThemeStore store;
    TiThemeCategory& a = store.CategoryByName("Colors");
    a.Schemes.push_back({});
    // The same object comes back, so the scheme pushed through a is in it.
    EXPECT_EQ(&store.CategoryByName("cOLORS"), &store.Categories()[0]);
    store.CategoryByName("Other");
    EXPECT_EQ(store.Categories().size(), 2u);
    store.Clear();
    EXPECT_TRUE(store.Categories().empty());
}

// One break in kVendor, the message the load must throw, and how many schemes must be left.
struct Malformed
{
    const char* what;
    std::string from, to; // replaced in the vendor file
    std::string message;
    std::size_t schemesKept; // in the first category
};

// Each case edits one spot in kVendor and expects the load to throw. The schemes finished before
// the break stay in Colors: 1 is Night, 2 is Night and Empty, and 0 means no category was made.
TEST(ThemeStore, MalformedFiles)
{
    // The malformed message comes when the wrong tag shows up, "EOF" when the bytes run out first,
    // and the "/" message when a tag sits inside a value.
    const Malformed cases[] = {
        {"missing end of scheme", "</Properties>\r\n</Scheme>\r\n<Scheme>", "</Properties>\r\n<Scheme>",
         "Error Loading Scheme. XML File Malformed", 1},
        {"missing end of properties", "</Properties>\r\n</Scheme>\r\n<Scheme>", "</Scheme>\r\n<Scheme>",
         "EOF", 1},
        {"missing end of category", "</SchemeType>\r\n<SchemeType>", "<SchemeType>",
         "Error Loading Scheme. XML File Malformed", 2},
        {"missing end of file", "</SchemeTypes>\r\n", "", "EOF", 2},
        {"wrong end of file", "</SchemeTypes>", "</Other>", "Error Loading Scheme. XML File Malformed", 2},
        {"no theme at all", kVendor, "<Other></Other>", "EOF", 0},
        {"indented property", "<BackGroundColor>", "  <BackGroundColor>", "EOF", 1},
        {"nested value", "<BackGroundColor>0</BackGroundColor>",
         "<BackGroundColor>0<X></X></BackGroundColor>", "XML Parsing Error - \"/\" not Found", 1},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = kVendor;
        // Only the first occurrence is replaced, and ASSERT makes sure the edit really happened.
        const std::size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, c.from.size(), c.to);
        TiThemeStore store;
        TiXMLMemoryStream stream(bytes);
        try {
            LoadAllThemes(stream, store, TiSchemeOrigin::Vendor);
            ADD_FAILURE() << "no error";
        } catch (const TiXMLError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // If the error came before any category was made there is nothing to count, so this counts
        // 0.
        const std::size_t kept = store.Categories().empty() ? 0 : store.Categories()[0].Schemes.size();
        EXPECT_EQ(kept, c.schemesKept);
    }
}

// The name loses its blanks, and the value starts two characters after the first equals sign. So a
// trailing blank stays ("255 "), and "A=1" loses the 1.
TEST(ThemeStore, SeparateNameValue)
{
    struct Case
    {
        std::string line, name, value;
    };
    const Case cases[] = {
        {"Color = 255", "Color", "255"},
        {"  Font.Color   = 255 ", "Font.Color", "255 "},
        {"A = b = c", "A", "b = c"},
        {"A=1", "A", ""}, // the character after "=" is always dropped
        {"A =", "A", ""},
        {"no sign", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start non-empty, to show that a line with no equals sign still sets them to
        // empty.
        std::string name = "x", value = "y";
        SeparateNameValue(c.line, name, value);
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

} // namespace
