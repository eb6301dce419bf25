// The library's messages whole: a value quoted from a file may hold a NUL byte, and what
// follows it stays in the message.
#include "instruments/controls/ti_label.h"
#include "tests/instruments/persist/hostile_input.h"

namespace {

TEST_F(HostileFile, MessagesKeepWhatFollowsANul)
{
    const QString path = Write("nul.txt", QByteArray("ShadowXOffset = 1\0x\r\n", 21));
    TiLabel label;
    std::string text;
    QString message;
    try {
        label.LoadPropertiesFromFile(path);
    } catch (const InstrumentError& e) {
        text = e.Text();
        message = e.Message();
    }
    const std::string expected("Error Loading Properties - '1\0x' is not a valid integer value", 61);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(message, QString::fromStdString(expected));
    EXPECT_EQ(label.GetShadowXOffset(), 1);
}

} // namespace
