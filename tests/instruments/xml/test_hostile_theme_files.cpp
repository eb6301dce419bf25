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

class HostileXmlFile : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "hostile_xml_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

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
    std::size_t FileCount() const
    {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
    }

    std::filesystem::path dir;
};

std::string Message(TiMemoryStream& stream, const std::string& path, std::size_t limit)
{
    try {
        stream.LoadFromFile(path, limit);
    } catch (const TiXMLError& e) {
        return e.what();
    }
    return "no error";
}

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
        if (path != large) {
            EXPECT_THROW(unbounded.LoadFromFile(path), TiXMLError) << path;
        }
    }
    TiXMLMemoryStream stream;
    stream.LoadFromFile(fits, 8);
    EXPECT_EQ(stream.GetElement("X"), "1");
}

TEST_F(HostileXmlFile, SaveBeyondTheFileSizeLimitFailsAndLeavesTheOldFile)
{
    const std::string path = Write("theme.xml", "<Old>1</Old>\r\n");
    TiXMLMemoryStream stream;
    for (int i = 0; i < 100; ++i)
        stream.WriteElement("Line", std::string(200, 'x'));
    {
        const FileSizeLimit limit(4096);
        EXPECT_THROW(stream.SaveToFile(path), TiXMLError);
    }
    EXPECT_EQ(Read(path), "<Old>1</Old>\r\n");
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left beside it";
}

} // namespace
