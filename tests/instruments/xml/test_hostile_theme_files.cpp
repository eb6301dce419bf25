// Theme and XML files out to do harm: pipes, devices and files beyond any theme's size, more
// categories than a theme has use for, a save past the file-size limit.
#include "instruments/xml/theme_store.h"
#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

// Each test gets a fresh directory made by mkdtemp, and it is removed with everything in it
// afterwards.
class HostileXmlFile : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "hostile_xml_XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the buffer passed must be the string's own
        // writable data. ASSERT ends SetUp if no directory was made.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the bytes to a file in the test directory and returns its full path.
    std::string Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts every entry in the directory, so a temporary file left behind by a save shows up.
    std::size_t FileCount() const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
    }

    std::filesystem::path dir;
};

// Returns the TiXMLError text of a load, or "no error" if it loaded.
std::string Message(TiMemoryStream& stream, const std::string& path, std::size_t limit)
{
    try {
        stream.LoadFromFile(path, limit);
    } catch (const TiXMLError& e) {
        return e.what();
    }
    return "no error";
}

// With a limit of 8 bytes, a FIFO, /dev/zero, a directory and a 9-byte file each fail to open, and
// the stream keeps its old content. "fits.xml" is exactly 8 bytes, so the limit includes its own
// size.
TEST_F(HostileXmlFile, OnlyPlainFilesWithinTheLimitAreLoaded)
{
    const std::string fifo = (dir / "fifo.xml").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string fits = Write("fits.xml", "<X>1</X>");
    const std::string large = Write("large.xml", "<X>12</X>");
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.string(), large}) {
        TiXMLMemoryStream stream("<Y>2</Y>");
        EXPECT_EQ(Message(stream, path, 8), "Cannot open file \"" + path + "\"");
        EXPECT_EQ(stream.GetElement("Y"), "2") << "the stream is left as it was";
        TiXMLMemoryStream unbounded;
        // With no limit, the special files still fail, while the 9-byte file would simply load.
        if (path != large) {
            EXPECT_THROW(unbounded.LoadFromFile(path), TiXMLError) << path;
        }
    }
    TiXMLMemoryStream stream;
    stream.LoadFromFile(fits, 8);
    EXPECT_EQ(stream.GetElement("X"), "1");
}

// Builds a theme file of count categories named C0 to C(distinct − 1), repeating, so duplicates
// can be tested apart from distinct names.
std::string Categories(int count, int distinct)
{
    std::string file = "<SchemeTypes>\r\n";
    for (int i = 0; i < count; ++i)
        file += "<SchemeType>\r\n<Name>C" + std::to_string(i % distinct) + "</Name>\r\n</SchemeType>\r\n";
    return file + "</SchemeTypes>\r\n";
}

TEST(HostileTheme, MoreCategoriesThanAThemeHasUseForAreRefused)
{
    TiThemeStore store;
    TiXMLMemoryStream within(Categories(kMaxThemeCategories, kMaxThemeCategories));
    LoadAllThemes(within, store, TiSchemeOrigin::Vendor);
    EXPECT_EQ(store.Categories().size(), kMaxThemeCategories);

    // A name met again is the category already there, however often it comes.
    TiThemeStore repeated;
    // 200000 entries that use only 10 names give 10 categories.
    TiXMLMemoryStream again(Categories(200000, 10));
    LoadAllThemes(again, repeated, TiSchemeOrigin::Vendor);
    EXPECT_EQ(repeated.Categories().size(), 10u);

    TiThemeStore beyond;
    // With every name distinct, the load runs past kMaxThemeCategories and throws kThemeMalformed.
    TiXMLMemoryStream many(Categories(200000, 200000));
    try {
        LoadAllThemes(many, beyond, TiSchemeOrigin::Vendor);
        ADD_FAILURE();
    } catch (const TiXMLError& e) {
        EXPECT_EQ(std::string(e.what()), kThemeMalformed);
    }
    EXPECT_EQ(beyond.Categories().size(), kMaxThemeCategories) << "what was read before stays";
    // The last category kept is C999, found by its lowercase name, and C1000 was never added.
    EXPECT_EQ(beyond.FindCategory("c999"), &beyond.Categories().back()) << "found ignoring case";
    EXPECT_EQ(beyond.FindCategory("C1000"), nullptr);
}

// 100 lines of 6 + 200 + 7 + 2 = 215 bytes make 21500 bytes, well past the 4096-byte limit.
TEST_F(HostileXmlFile, SaveBeyondTheFileSizeLimitFailsAndLeavesTheOldFile)
{
    const std::string path = Write("theme.xml", "<Old>1</Old>\r\n");
    TiXMLMemoryStream stream;
    for (int i = 0; i < 100; ++i)
        stream.WriteElement("Line", std::string(200, 'x'));
    {
        // The limit lasts only for this block, so the read and the count that follow are not
        // limited.
        const FileSizeLimit limit(4096);
        EXPECT_THROW(stream.SaveToFile(path), TiXMLError);
    }
    EXPECT_EQ(Read(path), "<Old>1</Old>\r\n");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left beside it";
}

} // namespace
