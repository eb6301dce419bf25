// The XML memory stream: line writing with its limits, the forward-only reader's rules.
#include "instruments/xml/xml_memory_stream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using Op = std::function<std::string(TiXMLMemoryStream&)>;

// A read on fixed bytes, with either its result or its error message, and the position it must
// stop at.
struct ReadCase
{
    const char* what;
    std::string bytes;
    Op op;
    std::string result;       // expected when message is empty
    std::size_t position;     // expected position afterwards
    std::string message = {}; // expected error
};

class XmlRead : public testing::TestWithParam<ReadCase>
{
};

// The position is checked in both the success and the error case, so where a failing read stops is
// fixed as well.
TEST_P(XmlRead, ResultPositionOrMessage)
{
    const ReadCase& c = GetParam();
    TiXMLMemoryStream stream(c.bytes);
    if (c.message.empty()) {
        EXPECT_EQ(c.op(stream), c.result);
    } else {
        try {
            c.op(stream);
            ADD_FAILURE() << "no error";
        } catch (const TiXMLError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(stream.Position(), c.position);
}

// Reads exactly one byte with ReadChar.
std::string One(TiXMLMemoryStream& s)
{
    return std::string(1, s.ReadChar());
}

// Positions count the bytes consumed. For "<Name a=1>x", GetNameElementStart returns the name up
// to the blank, and GetNextPiece the whole tag text. Both stop after the ">" at 10. CR LF before a
// tag and end tags before a start tag are passed over, and names are compared case-sensitively. A
// "<" is not consumed by GetElementValue, and PeekNextPiece leaves the position at 0 even when it
// throws.
const ReadCase kReadCases[] = {
    {"one byte", "A", One, "A", 1},
    {"past the end", "A",
     [](auto& s) {
         // After this the stream is at its end, so the next byte throws "EOF" and the position
         // stays at 1.
         s.ReadChar();
         return One(s);
     },
     "", 1, "EOF"},
    {"start tag name", "\r\n<Name>", [](auto& s) { return s.GetNameElementStart(); }, "Name", 8},
    {"attributes skipped", "<Name a=1>x", [](auto& s) { return s.GetNameElementStart(); }, "Name", 10},
    {"whole tag as piece", "<Name a=1>x", [](auto& s) { return s.GetNextPiece(); }, "Name a=1", 10},
    {"end tag passed over", "</A>\r\n<B>", [](auto& s) { return s.GetNameElementStart(); }, "B", 9},
    {"goto missing", "<A>1</A>\r\n",
     [](auto& s) {
         // The search runs to the end of the bytes (10) without finding B and throws "EOF" there.
         s.GotoElementStart("B");
         return std::string();
     },
     "", 10, "EOF"},
    {"case-sensitive", "<name>1</name>", [](auto& s) { return s.GetElement("Name"); }, "", 14, "EOF"},
    {"leaf passes over other", "<X>1</X>\r\n<Y>2</Y>\r\n", [](auto& s) { return s.GetElement("Y"); }, "2",
     18},
    {"empty value", "<X></X>", [](auto& s) { return s.GetElement("X"); }, "", 7},
    {"value keeps CR LF", "<X>a\r\nb</X>", [](auto& s) { return s.GetElement("X"); }, "a\r\nb", 11},
    {"other end tag before own", "<X>1</Y></X>", [](auto& s) { return s.GetElement("X"); }, "1", 12},
    {"nested start tag", "<X>a<Y>b</Y></X>", [](auto& s) { return s.GetElement("X"); }, "", 6,
     "XML Parsing Error - \"/\" not Found"},
    {"value stops on less than", "abc<", [](auto& s) { return s.GetElementValue(); }, "abc", 3},
    {"stop needs less than", "x</X>", [](auto& s) { return s.GetNameElementStop(); }, "", 1,
     "XML Parsing Error - \"<\" not Found"},
    {"stop needs slash", "<X>", [](auto& s) { return s.GetNameElementStop(); }, "", 2,
     "XML Parsing Error - \"/\" not Found"},
    {"stop name to blank", "</X y>", [](auto& s) { return s.GetNameElementStop(); }, "X", 6},
    {"piece after CR LF", "\r\n<Scheme>", [](auto& s) { return s.GetNextPiece(); }, "Scheme", 10},
    {"blanks are a text run", "  <Scheme>", [](auto& s) { return s.GetNextPiece(); }, "  ", 2},
    {"end tag piece", "</Properties>", [](auto& s) { return s.GetNextPiece(); }, "/Properties", 13},
    {"peek keeps position", "\r\n<A>", [](auto& s) { return s.PeekNextPiece(); }, "A", 0},
    {"peek at the end", "\r\n", [](auto& s) { return s.PeekNextPiece(); }, "", 0, "EOF"},
    {"text run to the end", "abc", [](auto& s) { return s.GetNextPiece(); }, "", 3, "EOF"},
};

// Each case name comes from its description, with every character that is not a letter or digit
// turned into an underscore so it makes a valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, XmlRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             std::string name = param.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Each call writes one line ended with CR LF, and WriteStringCRLF writes the text as it is.
TEST(XmlWrite, LinesAsWritten)
{
    TiXMLMemoryStream s;
    s.StartElement("A");
    s.WriteElement("X", "1.5");
    s.EndElement("A");
    s.WriteStringCRLF("raw");
    EXPECT_EQ(s.Bytes(), "<A>\r\n<X>1.5</X>\r\n</A>\r\nraw\r\n");
}

TEST(XmlWrite, LeafElementIsTwelveBytes)
{
    TiXMLMemoryStream s;
    s.WriteElement("X", "1.5");
    // "<X>1.5</X>" is 10 bytes, and the CR LF makes 12.
    EXPECT_EQ(s.Size(), 12u);
}

// One write may hold at most 255 bytes. A write that is too long throws and adds nothing.
TEST(XmlWrite, TheLimitCountsBytes)
{
    TiXMLMemoryStream s;
    s.WriteString(std::string(255, 'a'));
    EXPECT_EQ(s.Size(), 255u);
    EXPECT_THROW(
        {
            try {
                s.WriteString(std::string(256, 'a'));
            } catch (const TiXMLError& e) {
                EXPECT_STREQ(e.what(), "String Exceeds 255 Characters");
                throw;
            }
        },
        TiXMLError);
    EXPECT_EQ(s.Size(), 255u);

    // 128 two-byte characters are 256 bytes.
    std::string umlauts;
    for (int i = 0; i < 128; ++i)
        umlauts += "\xC3\xA4";
    TiXMLMemoryStream t;
    // The check counts bytes, not characters: 128 two-byte characters are 256 bytes.
    EXPECT_THROW(t.WriteStringCRLF(umlauts), TiXMLError);
    EXPECT_EQ(t.Size(), 0u);
    // A leaf line is checked whole: 5 + 2 * 1 + 249 = 256 bytes.
    EXPECT_THROW(t.WriteElement("X", std::string(249, 'v')), TiXMLError);
    EXPECT_EQ(t.Size(), 0u);
    // 5 + 2 + 248 = 255 bytes passes. The CR LF after it is not counted, which gives a size of
    // 257.
    t.WriteElement("X", std::string(248, 'v'));
    EXPECT_EQ(t.Size(), 257u);
}

// A name may not hold "<", ">", "/", a blank, CR or LF, and a value may not hold "<". The same
// check applies to StartElement and EndElement, and a refused write adds nothing.
TEST(XmlWrite, ReservedCharactersWriteNothing)
{
    struct Case
    {
        std::string name, value;
    };
    const Case cases[] = {{"X", "a<b"}, {"A<", "1"},  {"A>", "1"}, {"A/B", "1"},
                          {"A B", "1"}, {"A\r", "1"}, {"A\n", "1"}};
    for (const Case& c : cases) {
        TiXMLMemoryStream s;
        try {
            s.WriteElement(c.name, c.value);
            ADD_FAILURE() << c.name << " " << c.value;
        } catch (const TiXMLError& e) {
            EXPECT_STREQ(e.what(), "XML Writing Error - Reserved Character");
        }
        EXPECT_THROW(s.StartElement(c.name == "X" ? "<" : c.name), TiXMLError);
        EXPECT_THROW(s.EndElement(c.name == "X" ? ">" : c.name), TiXMLError);
        EXPECT_EQ(s.Size(), 0u);
    }
    TiXMLMemoryStream s;
    // ">" and "/" are only reserved in names, so this value reads back unchanged.
    s.WriteElement("Font.Color", "a > b / c"); // allowed in a value
    s.SetPosition(0);
    EXPECT_EQ(s.GetElement("Font.Color"), "a > b / c");
}

// UTF-8 bytes pass through as they are, and an empty value reads back empty. After the two values,
// the next piece is the end tag.
TEST(XmlWrite, WrittenElementsReadBack)
{
    TiXMLMemoryStream s;
    s.StartElement("Data");
    s.WriteElement("Title", "Levels \xC3\xA4");
    s.WriteElement("Empty", "");
    s.EndElement("Data");
    s.SetPosition(0);
    EXPECT_EQ(s.GetElement("Title"), "Levels \xC3\xA4");
    EXPECT_EQ(s.GetElement("Empty"), "");
    EXPECT_EQ(s.GetNextPiece(), "/Data");
}

class XmlFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The name includes the random seed and the test name, so parallel runs and different
        // tests do not share a directory.
        dir = std::filesystem::temp_directory_path() /
              ("xml_stream_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left from an earlier run of the same name is cleared first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

// The file holds exactly the written bytes, and the directory has only that one file, so no
// temporary file is left. Loading replaces the "junk" and sets the position back to 0.
TEST_F(XmlFile, SavedWholeAndLoadedFromTheStart)
{
    const auto file = dir / "a.xml";
    TiXMLMemoryStream s;
    s.WriteElement("X", "1");
    s.SaveToFile(file.string());
    EXPECT_EQ(Read(file), "<X>1</X>\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);

    TiXMLMemoryStream t;
    t.WriteString("junk");
    t.LoadFromFile(file.string());
    EXPECT_EQ(t.Position(), 0u);
    EXPECT_EQ(t.GetElement("X"), "1");
}

// The parent directory does not exist, so the save fails with the path in the message and no file
// appears.
TEST_F(XmlFile, FailedSaveKeepsNothingAndSaysSo)
{
    TiXMLMemoryStream s;
    s.WriteElement("X", "1");
    const auto file = dir / "missing" / "a.xml";
    try {
        s.SaveToFile(file.string());
        ADD_FAILURE();
    } catch (const TiXMLError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + file.string() + "\"");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A failed load leaves both the content and the position as they were, so the element can still be
// read.
TEST_F(XmlFile, MissingFileLeavesTheStream)
{
    TiXMLMemoryStream s("<X>1</X>");
    EXPECT_THROW(s.LoadFromFile((dir / "none.xml").string()), TiXMLError);
    EXPECT_EQ(s.GetElement("X"), "1");
}

} // namespace
