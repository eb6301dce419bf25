// Data items and their manager against the stand-in client library, and without it.
#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/opc/i_opc_item.h"
#include "instruments/persist/i_stored_form.h"
#include "standin.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <thread>

namespace {

// A control with one property of each kind an item feeds.
class TestControl : public TiCustomComponent
{
    Q_OBJECT
    Q_PROPERTY(int Position READ GetPosition WRITE SetPosition)
    Q_PROPERTY(double Level READ GetLevel WRITE SetLevel)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

public:
    // Position is the only property whose setter reports to the items, so the tests on sending
    // data use it.
    int GetPosition() const { return Position; }
    void SetPosition(int value)
    {
        Position = value;
        // The result of OPCOutputData is ignored: a refused send still keeps the new value.
        OPCOutputData(QStringLiteral("Position"), value);
    }
    double GetLevel() const { return Level; }
    // Level and Caption change only locally; setting them never calls OPCOutputData.
    void SetLevel(double value) { Level = value; }
    QString GetCaption() const { return Caption; }
    void SetCaption(const QString& value) { Caption = value; }

protected:
    void iPaintTo(TCanvas&) override {}

private:
    int Position = 0;
    double Level = 0;
    QString Caption;
};

// An item bound to Position, ready to subscribe.
TiOPCItem& BoundItem(TestControl& control, const QString& property = QStringLiteral("Position"))
{
    // A new item starts with AutoConnect on, so it is turned off before the other setters. That
    // way none of them subscribes, and each test calls Activate itself.
    TiOPCItem& item = *control.GetOPCItem(control.OPCAddItem());
    item.SetAutoConnect(false);
    item.SetPropertyName(property);
    item.SetServerName(QStringLiteral("Srv"));
    item.SetItemName(QStringLiteral("Düse.Druck"));
    return item;
}

QlVariant Int(int32_t value)
{
    // Builds a four-byte integer reading, for use with SetReading and Fire.
    QlVariant v{};
    v.vt = QL_VT_I4;
    v.value.i4 = value;
    return v;
}

TEST(OpcScale, ReadingsAreScaledAndOffsetKeepingTheirKind)
{
    struct Case
    {
        QVariant in;
        double scalar, offset;
        QVariant out;
    };
    // Integer results are rounded half to even: 3*2+0.5 = 6.5 gives 6, and 3*2.5 = 7.5 gives 8. A
    // scalar of 0 leaves the value unscaled, so short -7 with offset 1 becomes the int -6. Small
    // integers widen to int and UInt to qlonglong. 3 times 2^70 no longer fits 64 bits and becomes
    // a double. Texts, qulonglong and bool pass through unchanged.
    const Case cases[] = {
        {QVariant(3), 2, 0.5, QVariant(6)}, // 6, then Round(6.5) = 6
        {QVariant(3), 2.5, 0, QVariant(8)}, // Round(7.5) = 8
        {QVariant(3.0), 2, 0.5, QVariant(6.5)},
        {QVariant::fromValue<float>(1.5f), 2, 0, QVariant(3.0)},
        {QVariant::fromValue<short>(-7), 0, 0, QVariant::fromValue<short>(-7)},
        {QVariant::fromValue<short>(-7), 0, 1, QVariant(-6)},
        {QVariant::fromValue<uchar>(200), 2, 0, QVariant(400)},
        {QVariant(4000000000u), 1, 0, QVariant(qlonglong(4000000000LL))},
        {QVariant(qlonglong(3)), std::ldexp(1.0, 70), 0, QVariant(std::ldexp(3.0, 70))},
        {QVariant(QStringLiteral("7")), 2, 1, QVariant(QStringLiteral("7"))},
        {QVariant(qulonglong(5)), 2, 0, QVariant(qulonglong(5))},
        {QVariant(true), 2, 0, QVariant(true)},
    };
    for (const Case& c : cases) {
        const QVariant got = OPCScaleReading(c.in, c.scalar, c.offset);
        // Both the kind and the value are compared, because QVariant equality alone would accept 6
        // and 6.0 as equal.
        EXPECT_EQ(got.metaType(), c.out.metaType()) << c.in.toString().toStdString();
        EXPECT_EQ(got, c.out) << c.in.toString().toStdString();
    }
}

// The stored form of one item bound to "P", everything else at its default, written out by
// hand: the name, the collection, one property list in the published order (UpdateSuspended is
// not stored), the two list ends.
TEST(OpcStoredForm, OneItemIsWrittenAsACollection)
{
    // A name is one length byte followed by the text, so these names must be shorter than 256
    // characters.
    auto name = [](const char* text) { return QByteArray(1, static_cast<char>(qstrlen(text))) + text; };
    // A string value is a leading byte, then the length as one byte followed by three zero bytes,
    // then the text. This matches only for lengths below 256.
    auto string = [](const char* text) {
        return QByteArray::fromHex("06") + QByteArray(1, static_cast<char>(qstrlen(text))) +
               QByteArray::fromHex("000000") + text;
    };
    const QByteArray expected = name("OPCItems") + QByteArray::fromHex("0e01") + name("PropertyName") +
                                string("P") + name("GroupName") + string("") + name("ComputerName") +
                                string("Local") + name("ServerName") + string("") + name("ItemName") +
                                string("") + name("Scalar") + QByteArray::fromHex("050000000000000000") +
                                name("Offset") + QByteArray::fromHex("050000000000000000") +
                                name("UpdateRate") + QByteArray::fromHex("04f4010000") + name("AutoConnect") +
                                QByteArray::fromHex("09") + name("AutoError") + QByteArray::fromHex("08") +
                                QByteArray::fromHex("0000");
    TestControl control;
    // Only PropertyName is set; every other property keeps its default.
    control.GetOPCItem(control.OPCAddItem())->SetPropertyName(QStringLiteral("P"));
    TiStoredFormWriter writer;
    control.WriteDefinedProperties(writer);
    // The comparison is done in hex so that a mismatch is printed readably.
    EXPECT_EQ(writer.Bytes().toHex(), expected.toHex());
}

// A form sets only the item's own properties: one of QObject's is passed over while the rest of
// the item is still read.
TEST(OpcStoredForm, AnItemTakesOnlyItsOwnStoredProperties)
{
    TiStoredFormWriter writer;
    // The form holds a collection with one item, and objectName sits between two of the item's own
    // properties.
    writer.WriteName(QStringLiteral("OPCItems"));
    writer.WriteCollection();
    writer.WriteListBegin();
    writer.WriteName(QStringLiteral("AutoConnect"));
    writer.WriteBoolean(false);
    writer.WriteName(QStringLiteral("objectName"));
    writer.WriteString(QStringLiteral("Hijacked"));
    writer.WriteName(QStringLiteral("PropertyName"));
    writer.WriteString(QStringLiteral("Caption"));
    writer.WriteListEnd();
    // The first WriteListEnd closes the item's property list, the second closes the collection.
    writer.WriteListEnd();

    TestControl control;
    TiStoredFormReader reader(writer.Bytes());
    ASSERT_TRUE(control.ReadDefinedProperty(reader.ReadName(), reader));
    ASSERT_EQ(control.OPCItemCount(), 1);
    const TiOPCItem& item = *control.GetOPCItem(0);
    // objectName is skipped, yet PropertyName, which follows it, is still read.
    EXPECT_EQ(item.objectName(), QString());
    EXPECT_EQ(item.GetPropertyName(), "Caption");
    EXPECT_FALSE(item.GetAutoConnect());
}

TEST(OpcNone, ItemsDoNothingWithoutTheLibrary)
{
    OPC_REQUIRE_MODE("none");
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    // Without the library the item still keeps its own defaults and settings.
    EXPECT_EQ(item.GetComputerName(), "Local");
    EXPECT_EQ(item.GetUpdateRate(), 500);
    EXPECT_EQ(item.Scalar, 0);
    EXPECT_EQ(item.Offset, 0);
    // Activating and switching AutoConnect on here make no subscription, so the handle stays 0.
    item.Activate();
    item.SetAutoConnect(true);
    item.SetData(QVariant(5));
    std::uint16_t quality = 7;
    // GetDataNow overwrites the caller's quality (7 here) with 0 when nothing can be read.
    EXPECT_FALSE(item.GetDataNow(quality).isValid());
    EXPECT_EQ(quality, 0);
    EXPECT_EQ(item.GetHandle(), 0);
    EXPECT_FALSE(item.GetActive());
    // OPCOutputData reports false when nothing can be sent.
    EXPECT_FALSE(control.OPCOutputData(QStringLiteral("Position"), 1));
}

class OpcItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OPC_REQUIRE_MODE("full");
        lib = StandIn::Get();
    }
    StandIn lib{};
};

TEST_F(OpcItems, ANewItemStartsWithTheDefaults)
{
    TiOPCItemManager manager;
    // Add returns the index of the new item, 0 here.
    TiOPCItem& item = *manager.GetItem(manager.Add());
    EXPECT_EQ(item.GetComputerName(), "Local");
    EXPECT_EQ(item.GetUpdateRate(), 500);
    EXPECT_TRUE(item.GetAutoConnect());
    EXPECT_FALSE(item.GetAutoError());
    EXPECT_EQ(item.Scalar, 0);
    EXPECT_EQ(item.Offset, 0);
    EXPECT_EQ(item.GetHandle(), 0);
    EXPECT_EQ(item.GetManager(), &manager);
    // With one item, index 1 is already out of range, and the error names the index.
    EXPECT_RAISES(manager.GetItem(1), "List index out of bounds (1)");
}

TEST_F(OpcItems, EachRoadMakesItsCallsAndChecksErrorsAfterEach)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    // AutoError is turned on so that its error-state query appears in the log below.
    item.SetAutoError(true);
    lib.ClearLog();
    item.Activate();
    // Each text or number that SignalAdd received, in order, is joined with "|": computer, server,
    // item, group, update rate and two further arguments.
    EXPECT_STREQ(lib.LastTexts(), "Local|Srv|Düse.Druck||500|0|0");
    // The error state, the old subscription, then the new one.
    EXPECT_EQ(lib.TakeLog(), "SignalGetActive,GetLastCallErrorString,SignalGetActive,GetLastCallErrorString,"
                             "SignalAdd,GetLastCallErrorString");
    // With a handle already held, Activate removes the old subscription before adding the new one.
    item.Activate(); // now holding a handle
    EXPECT_EQ(lib.TakeLog(), "SignalGetActive,GetLastCallErrorString,SignalRemove,GetLastCallErrorString,"
                             "SignalGetActive,GetLastCallErrorString,SignalAdd,GetLastCallErrorString");
    // With AutoError off again, the logs below contain only the data reads.
    item.SetAutoError(false);

    const QlVariant v = Int(5);
    lib.SetReading(&v, 1.5, 0xC0);
    // Fire reports 1 for this handle. The callback then reads data, time stamp and quality, in
    // that order, and each read is followed by its error check.
    ASSERT_EQ(lib.Fire(item.GetHandle()), 1);
    EXPECT_EQ(lib.TakeLog(), "SignalGetData,GetLastCallErrorString,SignalGetTimeStamp,GetLastCallErrorString,"
                             "SignalGetQuality,GetLastCallErrorString");
    EXPECT_EQ(control.GetPosition(), 5);
    EXPECT_EQ(item.GetTimeStamp(), 1.5);

    std::uint16_t quality = 0;
    // GetDataNow first asks for a fresh value, then reads the same three values as a callback
    // does, and returns the quality through its argument.
    EXPECT_EQ(item.GetDataNow(quality), QVariant(5));
    EXPECT_EQ(quality, 0xC0);
    EXPECT_EQ(lib.TakeLog(),
              "SignalGetDataNow,GetLastCallErrorString,SignalGetData,GetLastCallErrorString,"
              "SignalGetTimeStamp,GetLastCallErrorString,SignalGetQuality,GetLastCallErrorString");
}

TEST_F(OpcItems, ItemsWithoutAPlaceOnTheServerSubscribeNothing)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    // An empty server name with a group of only spaces is not subscribed.
    item.SetServerName(QString());
    item.SetGroupName(QStringLiteral("  "));
    item.Activate();
    EXPECT_EQ(item.GetHandle(), 0);
    EXPECT_EQ(lib.LiveCount(), 0);
    item.SetGroupName(QStringLiteral("G"));
    // A whitespace-only item name is refused just like an empty one.
    item.SetItemName(QStringLiteral(" "));
    item.Activate();
    EXPECT_EQ(lib.LiveCount(), 0);
}

TEST_F(OpcItems, AnErrorOnSubscribingLeavesHandleZeroAndNoSubscription)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    lib.FailNext("SignalAdd", "Server „Srv“ unbekannt");
    // The library's error text is raised from Activate itself.
    EXPECT_RAISES(item.Activate(), "Server „Srv“ unbekannt");
    // No handle is kept from the failed call, and the subscription the library made is gone.
    EXPECT_EQ(item.GetHandle(), 0);
    EXPECT_EQ(lib.LiveCount(), 0);
}

TEST_F(OpcItems, AutoConnectSubscribesOnAndLeavesTheSubscriptionOff)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    EXPECT_EQ(lib.LiveCount(), 0);
    item.SetAutoConnect(true);
    EXPECT_NE(item.GetHandle(), 0);
    EXPECT_TRUE(item.GetActive());
    // Turning AutoConnect off keeps the existing subscription: the item stays active and one
    // subscription remains live.
    item.SetAutoConnect(false);
    EXPECT_TRUE(item.GetActive());
    EXPECT_EQ(lib.LiveCount(), 1);

    // A control still loading leaves the subscribing to Loaded.
    TestControl loading;
    // While the control is loading, AutoConnect only records the wish, so no handle exists yet.
    loading.SetLoading(true);
    TiOPCItem& later = BoundItem(loading);
    later.SetAutoConnect(true);
    EXPECT_EQ(later.GetHandle(), 0);
}

TEST_F(OpcItems, ANewServerSubscribesAgainAndTheRestOnlyWhenActive)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    // An item that is not active ignores changes and subscribes nothing.
    item.SetServerName(QStringLiteral("Other")); // not active: nothing
    EXPECT_EQ(lib.LiveCount(), 0);
    item.Activate();
    const std::int32_t first = item.GetHandle();
    // A new server name, while active, subscribes again under a new handle and keeps a single live
    // subscription.
    item.SetServerName(QStringLiteral("Öfen"));
    EXPECT_NE(item.GetHandle(), first);
    EXPECT_EQ(lib.LiveCount(), 1);
    EXPECT_STREQ(lib.LastTexts(), "Local|Öfen|Düse.Druck||500|0|0");
    // Changing the update rate also subscribes again, now with 100.
    item.SetUpdateRate(100);
    EXPECT_STREQ(lib.LastTexts(), "Local|Öfen|Düse.Druck||100|0|0");
    // A new property name only changes the recorded kind. The texts sent stay those of the last
    // SignalAdd.
    item.SetPropertyName(QStringLiteral("Caption")); // only the kind follows
    EXPECT_EQ(item.GetPropertyKind(), tkLString);
    EXPECT_STREQ(lib.LastTexts(), "Local|Öfen|Düse.Druck||100|0|0");
    item.ActivateSuspend(); // a text property asks for text
    // The second-to-last argument becomes 1 when suspended, and the last argument changes for a
    // text property.
    EXPECT_STREQ(lib.LastTexts(), "Local|Öfen|Düse.Druck||100|1|8");
    EXPECT_TRUE(item.GetUpdateSuspended());
    // Resuming afterwards leaves the item running normally once the test ends.
    item.UpdateResume();
}

TEST_F(OpcItems, FreeingTheControlEndsEverySubscription)
{
    {
        TestControl control;
        BoundItem(control).Activate();
        BoundItem(control).Activate();
        EXPECT_EQ(lib.LiveCount(), 2);
    }
    // The control's destructor removed both subscriptions.
    EXPECT_EQ(lib.LiveCount(), 0);
}

TEST_F(OpcItems, NewDataForAFreedItemIsDropped)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    item.Activate();
    const std::int32_t handle = item.GetHandle();
    // The callback object registered with the library for this handle.
    QlSignalUpdate* callback = lib.Callback(handle);
    ASSERT_NE(callback, nullptr);
    // Both reference-count calls answer -1.
    EXPECT_EQ(callback->functions->AddRef(callback), -1);
    EXPECT_EQ(callback->functions->Release(callback), -1);
    const QlVariant v = Int(9);
    lib.SetReading(&v, 0, 0xC0);
    // The item is freed while the library still holds its callback.
    control.OPCDeleteItem(0);
    lib.ClearLog();
    // A late notification for the freed item makes no library call and does not touch the control.
    callback->functions->NewData(callback, handle);
    EXPECT_EQ(lib.TakeLog(), "");
    EXPECT_EQ(control.GetPosition(), 0);
}

TEST_F(OpcItems, NewDataFromAnotherThreadArrivesOnTheGuiThread)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    item.Activate();
    const QlVariant v = Int(42);
    lib.SetReading(&v, 0, 0xC0);
    // The notification is fired on another thread and that thread finishes before any assertion.
    std::thread([&] { lib.Fire(item.GetHandle()); }).join();
    // The value is not applied on the firing thread; it waits for this thread's event loop.
    EXPECT_EQ(control.GetPosition(), 0);
    QCoreApplication::processEvents();
    // Processing events delivers it, and SetPosition runs here.
    EXPECT_EQ(control.GetPosition(), 42);
}

TEST_F(OpcItems, BadQualityKeepsThePropertyAndShowsTheError)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control, QStringLiteral("Level"));
    // Scalar and Offset are plain fields, set directly: 3*2+0.5 gives the 6.5 below.
    item.Scalar = 2;
    item.Offset = 0.5;
    item.SetAutoError(true);
    item.Activate();
    int notified = -1;
    control.OnNewOPCData = [&](int index) { notified = index; };
    QlVariant r{};
    r.vt = QL_VT_R8;
    r.value.r8 = 3;
    lib.SetReading(&r, 0, 0xC0);
    lib.Fire(item.GetHandle());
    // With quality 0xC0 the scaled value is applied and no error is shown.
    EXPECT_EQ(control.GetLevel(), 6.5);
    EXPECT_FALSE(control.GetErrorActive());
    r.value.r8 = 10;
    // With quality 0x40 the test expects the property to stay at 6.5 and the error to show.
    lib.SetReading(&r, 0, 0x40);
    notified = -1;
    lib.Fire(item.GetHandle());
    EXPECT_EQ(control.GetLevel(), 6.5);
    // GetData holds the raw reading, so 10 is neither scaled nor applied to the property.
    EXPECT_EQ(item.GetData(), QVariant(10.0)); // unscaled: bad readings are not applied
    EXPECT_TRUE(control.GetErrorActive());
    // OnNewOPCData is still called, with the item's index 0.
    EXPECT_EQ(notified, 0);
}

TEST_F(OpcItems, AValueJustReceivedIsNotSentBack)
{
    TestControl control;
    TiOPCItem& item = BoundItem(control);
    item.Activate();
    const QlVariant v = Int(3);
    lib.SetReading(&v, 0, 0xC0);
    lib.ClearLog();
    // Fire sets Position through SetPosition, whose send is refused because that value just came
    // from the server.
    lib.Fire(item.GetHandle()); // SetPosition asks to send and is refused
    EXPECT_EQ(std::string(lib.Log()).find("SignalSendData"), std::string::npos);
    // A value set by the control itself is sent as a four-byte integer.
    control.SetPosition(4);
    QlVariant sent{};
    lib.LastSent(&sent);
    EXPECT_EQ(sent.vt, QL_VT_I4);
    EXPECT_EQ(sent.value.i4, 4);
    // No item is bound to Caption, so OPCOutputData reports false.
    EXPECT_FALSE(control.OPCOutputData(QStringLiteral("Caption"), QStringLiteral("x")));
}

TEST_F(OpcItems, OPCItemsRoundTripThroughTheStoredForm)
{
    TestControl source;
    TiOPCItem& a = BoundItem(source);
    a.SetGroupName(QStringLiteral("Gruppe"));
    a.SetComputerName(QStringLiteral("Rechner"));
    a.Scalar = 2.5;
    a.Offset = -1;
    a.SetUpdateRate(250);
    a.SetAutoError(true);
    TiOPCItem& b = BoundItem(source, QStringLiteral("Caption"));
    // b subscribes in source now, so liveBefore already counts it.
    b.SetAutoConnect(true); // subscribes again when read
    const std::int32_t liveBefore = lib.LiveCount();

    TiStoredFormWriter writer;
    source.WriteDefinedProperties(writer);
    // Writing a property after the items checks that reading stops exactly at the end of the
    // OPCItems value.
    writer.WriteName(QStringLiteral("Next"));
    writer.WriteInteger(1);

    TestControl target;
    TiStoredFormReader reader(writer.Bytes());
    ASSERT_TRUE(target.ReadDefinedProperty(reader.ReadName(), reader));
    EXPECT_EQ(reader.ReadName(), "Next");
    ASSERT_EQ(target.OPCItemCount(), 2);
    const TiOPCItem& ra = *target.GetOPCItem(0);
    EXPECT_EQ(ra.GetPropertyName(), "Position");
    EXPECT_EQ(ra.GetGroupName(), "Gruppe");
    EXPECT_EQ(ra.GetComputerName(), "Rechner");
    EXPECT_EQ(ra.GetServerName(), "Srv");
    EXPECT_EQ(ra.GetItemName(), QStringLiteral("Düse.Druck"));
    EXPECT_EQ(ra.Scalar, 2.5);
    EXPECT_EQ(ra.Offset, -1);
    EXPECT_EQ(ra.GetUpdateRate(), 250);
    // a's AutoConnect stayed off, so the copy of a is not subscribed after reading.
    EXPECT_FALSE(ra.GetAutoConnect());
    EXPECT_TRUE(ra.GetAutoError());
    EXPECT_EQ(ra.GetHandle(), 0);
    const TiOPCItem& rb = *target.GetOPCItem(1);
    EXPECT_EQ(rb.GetPropertyKind(), tkLString);
    // Only b's copy subscribes while it is read, which adds exactly one live subscription.
    EXPECT_NE(rb.GetHandle(), 0);
    EXPECT_EQ(lib.LiveCount(), liveBefore + 1);
}

TEST_F(OpcItems, AControlWithoutItemsStoresNothing)
{
    TestControl control;
    TiStoredFormWriter writer;
    control.WriteDefinedProperties(writer);
    // Without items the OPCItems property is not written at all, not even as an empty collection.
    EXPECT_TRUE(writer.Bytes().isEmpty());
}

TEST_F(OpcItems, AValueThatIsNotACollectionIsSkippedWhole)
{
    // "OPCItems" holding a list of an integer and a string, then "Next" = 1.
    const QByteArray bytes = QByteArray::fromHex("084f50434974656d73"
                                                 "01"
                                                 "0405000000"
                                                 "06020000006869"
                                                 "00"
                                                 "044e657874"
                                                 "0401000000");
    TestControl control;
    // An item exists before the read, and the expected count of 0 shows that reading the property
    // first removes it.
    control.OPCAddItem();
    TiStoredFormReader reader(bytes);
    ASSERT_TRUE(control.ReadDefinedProperty(reader.ReadName(), reader));
    EXPECT_EQ(control.OPCItemCount(), 0);
    // The whole value is skipped, so the reader stands on the next property.
    EXPECT_EQ(reader.ReadName(), "Next");
    EXPECT_EQ(reader.ReadInteger(), 1);
}

TEST_F(OpcItems, DeeplyNestedListsAreRefusedWithoutExhaustingTheStack)
{
    // "OPCItems" holding 400 KB of list beginnings, as a damaged or hostile form might.
    const QByteArray bytes = QByteArray::fromHex("084f50434974656d73") + QByteArray(400 * 1024, '\x01');
    TestControl control;
    TiStoredFormReader reader(bytes);
    const QString name = reader.ReadName();
    try {
        // Reading must stop with an InstrumentError and not recurse through every level.
        control.ReadDefinedProperty(name, reader);
        ADD_FAILURE() << "the nested lists were read";
    } catch (const InstrumentError& e) {
        // The nesting is reported as a general read error.
        EXPECT_STREQ(e.what(), "Stored form read error");
    }
    // No item is left over from the refused read.
    EXPECT_EQ(control.OPCItemCount(), 0);
}

} // namespace

#include "test_opc_item.moc"
