// The stored form of the data items: bytes as the layout gives them, reading back, refusing
// what is short or out of order, and a control's properties through the writer.
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/persist/i_persist.h"
#include "instruments/persist/i_stored_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <variant>
#include <vector>

namespace {

// Each write has a matching read below, in the same order. The reader has to be driven through the
// same sequence of calls the writer used, so the bytes are checked from both sides. An empty name
// is written and read back as an empty QString, not skipped.
TEST(StoredForm, BytesAsLaidOut)
{
    TiStoredFormWriter w;
    w.WriteCollection();
    w.WriteListBegin();
    w.WriteName(QStringLiteral("Rate"));
    w.WriteInteger(-2);
    w.WriteName(QStringLiteral("Scalar"));
    w.WriteDouble(1.5);
    w.WriteName(QStringLiteral("Item"));
    w.WriteString(QStringLiteral("a\u00e4"));
    w.WriteName(QString());
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteListEnd();
    const QByteArray expected = QByteArray::fromHex("0E"
                                                    "01"
                                                    "0452617465"
                                                    "04FEFFFFFF"
                                                    "065363616C6172"
                                                    "05000000000000F83F"
                                                    "044974656D"
                                                    "060300000061C3A4"
                                                    "00"
                                                    "09"
                                                    "08"
                                                    "00");
    // Both sides are compared as hex text, so a failure prints readable digits rather than raw
    // bytes.
    EXPECT_EQ(w.Bytes().toHex(), expected.toHex());

    TiStoredFormReader r(w.Bytes());
    r.ReadCollection();
    r.ReadListBegin();
    EXPECT_EQ(r.ReadName(), QStringLiteral("Rate"));
    EXPECT_EQ(r.ReadInteger(), -2);
    EXPECT_EQ(r.ReadName(), QStringLiteral("Scalar"));
    EXPECT_EQ(r.ReadDouble(), 1.5);
    EXPECT_EQ(r.ReadName(), QStringLiteral("Item"));
    EXPECT_EQ(r.ReadString(), QStringLiteral("a\u00e4"));
    EXPECT_EQ(r.ReadName(), QString());
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    // EndOfList reports the closing mark before ReadListEnd consumes it, and AtEnd is true only
    // after that close.
    EXPECT_TRUE(r.EndOfList());
    r.ReadListEnd();
    EXPECT_TRUE(r.AtEnd());
}

// Each case pairs some input with the one read that must refuse it. A read that returns instead of
// throwing fails the case and prints its bytes, and every refusal must carry the same message. An
// empty input is refused even for a list opening.
TEST(StoredForm, ShortOrMisplacedBytesAreRefused)
{
    const std::pair<QByteArray, std::function<void(TiStoredFormReader&)>> cases[] = {
        {QByteArray(), [](auto& r) { r.ReadListBegin(); }},
        {QByteArray::fromHex("0401"), [](auto& r) { r.ReadInteger(); }},
        {QByteArray::fromHex("05000000"), [](auto& r) { r.ReadDouble(); }},
        {QByteArray::fromHex("06FFFFFFFF41"), [](auto& r) { r.ReadString(); }},
        {QByteArray::fromHex("0541"), [](auto& r) { r.ReadName(); }},
        {QByteArray::fromHex("04"), [](auto& r) { r.ReadString(); }},
        {QByteArray::fromHex("07"), [](auto& r) { r.NextKind(); }},
        {QByteArray::fromHex("01"), [](auto& r) { r.ReadBoolean(); }},
    };
    for (const auto& [bytes, read] : cases) {
        TiStoredFormReader r(bytes);
        try {
            read(r);
            ADD_FAILURE() << bytes.toHex().toStdString();
        } catch (const InstrumentError& e) {
            EXPECT_STREQ(e.what(), "Stored form read error");
        }
    }
    TiStoredFormWriter w;
    // A name of 256 characters is refused. Bytes() staying empty shows that a refused write leaves
    // nothing partial behind.
    EXPECT_THROW(w.WriteName(QString(256, u'n')), InstrumentError);
    EXPECT_TRUE(w.Bytes().isEmpty());
}

// Lists nest as deep as the reader allows and no deeper; a list closed gives its level back.
TEST(StoredForm, NestingIsBounded)
{
    // The collection read first takes up one level, so depth - 1 list openings fill the bound. The
    // depth closings then return every level, and one more opening from the trailing input is
    // accepted again.
    const int depth = TiStoredFormReader::kMaxDepth;
    const QByteArray deepest =
        QByteArray(1, '\x0E') + QByteArray(depth - 1, '\x01') + QByteArray(depth, '\x00');
    TiStoredFormReader r(deepest + QByteArray::fromHex("0101"));
    r.ReadCollection();
    for (int i = 1; i < depth; ++i)
        r.ReadListBegin();
    for (int i = 0; i < depth; ++i)
        r.ReadListEnd();
    r.ReadListBegin();
    // One of the two trailing openings is still unread, so the reader is not at its end.
    EXPECT_FALSE(r.AtEnd());

    // Without a collection first, depth list openings fill the bound and the next one must throw.
    TiStoredFormReader tooDeep(QByteArray(depth + 1, '\x01'));
    for (int i = 0; i < depth; ++i)
        tooDeep.ReadListBegin();
    try {
        tooDeep.ReadListBegin();
        ADD_FAILURE() << "a list deeper than the bound was read";
    } catch (const InstrumentError& e) {
        EXPECT_STREQ(e.what(), "Stored form read error");
    }
    EXPECT_FALSE(tooDeep.AtEnd()); // the position stays before the refused list
    // NextKind only looks at the next item without consuming it, so it still sees the refused
    // opening.
    EXPECT_EQ(tooDeep.NextKind(), TiStoredKind::ListBegin);
}

TEST(StoredForm, ControlPropertiesThroughTheWriter)
{
    TiLedArrow arrow;
    arrow.SetStyle(ilasUpDown);
    arrow.SetActive(true);
    TiStoredFormWriter w;
    // The reader loop below uses no list calls, so the properties come out as a flat run of name
    // and value pairs.
    WriterWriteProperties(w, &arrow);

    TiStoredFormReader r(w.Bytes());
    QStringList names;
    std::map<QString, std::variant<std::int32_t, double, QString, bool>> values;
    while (!r.AtEnd()) {
        const QString name = r.ReadName();
        names << name;
        // The value's kind picks the read. Any kind other than integer, double or string is read
        // as a Boolean.
        switch (r.NextKind()) {
        case TiStoredKind::Integer: values[name] = r.ReadInteger(); break;
        case TiStoredKind::Double: values[name] = r.ReadDouble(); break;
        case TiStoredKind::String: values[name] = r.ReadString(); break;
        default: values[name] = r.ReadBoolean(); break;
        }
    }
    // The identity and geometry properties lead, in this order.
    EXPECT_EQ(names.mid(0, 6),
              (QStringList{QStringLiteral("Name"), QStringLiteral("Tag"), QStringLiteral("Left"),
                           QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height")}));
    // The arrow's style enum is stored as its integer, 5 for ilasUpDown.
    EXPECT_EQ(std::get<std::int32_t>(values[QStringLiteral("Style")]), 5);
    EXPECT_EQ(std::get<bool>(values[QStringLiteral("Active")]), true);
    // Nested properties appear under dotted names.
    EXPECT_EQ(std::get<std::int32_t>(values[QStringLiteral("Constraints.MaxWidth")]), 0);
    EXPECT_EQ(std::get<std::int32_t>(values[QStringLiteral("Width")]), arrow.width());
    EXPECT_EQ(std::get<std::int32_t>(values[QStringLiteral("BackGroundColor")]), clBtnFace);
    // Transparent is the last property written.
    EXPECT_EQ(names.back(), QStringLiteral("Transparent"));
}

} // namespace
