// The binding to libQuenlit.so in each environment: no library, a library without GroupAdd,
// the full stand-in by LD_LIBRARY_PATH, and the full stand-in beside the program ($ORIGIN).
#include "instruments/canvas/i_exception.h"
#include "standin.h"

#include <QDateTime>

namespace {

// A library that stands in is never taken from the working folder, which holds one here.
TEST(OpcNone, WithoutTheLibraryEverythingAnswersItsDefault)
{
    // Tests for any other environment skip here. OpcModeCheck at the end of the file fails the run
    // if the mode names no known environment, so these skips cannot silently pass the whole run.
    OPC_REQUIRE_MODE("none");
    EXPECT_TRUE(OPCDLLNotLoaded());
    // With no library, each query returns a fixed default: -1 for a session, 0 for counts and the
    // manager, and an empty QString for texts and the last error.
    EXPECT_EQ(OPCDLLEditorSessionStart(), -1);
    EXPECT_EQ(OPCDLLEditorComputerBranchGetItemCount(0), 0);
    EXPECT_EQ(OPCDLLEditorItemGetBranchItems(0, ibtLeaf), QString());
    EXPECT_EQ(OPCDLLLastCallErrorString(), QString());
    EXPECT_EQ(OPCDLLManagerCreated(), 0);
    const TiNetData untouched = OPCDLLEditorComputerBranchGetItemData(0, 0);
    // EXPECT_EQ takes its arguments by reference, and a reference cannot bind to a member of a
    // packed struct, so the pointer is copied into a local first.
    const char* remote = untouched.RemoteName; // packed: read by value
    EXPECT_EQ(remote, nullptr);
    // Calls that act on the server do not fall back to a default. They raise the not-found error,
    // both for a single-argument call and for GroupAdd with its texts.
    EXPECT_RAISES(OPCDLLSignalRemove(1), "Solvar OPC DLL Not Found.");
    EXPECT_RAISES(OPCDLLGroupAdd("a", "b", "c", 500, nullptr), "Solvar OPC DLL Not Found.");
}

TEST(OpcOrigin, TheLibraryBesideTheProgramIsFound)
{
    // In this environment the library is found only beside the program, so finding it shows that
    // the program's own RUNPATH was searched.
    OPC_REQUIRE_MODE("origin");
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's dlopen interceptor becomes the caller, and the loader then searches its
    // RUNPATH instead of the program's.
    GTEST_SKIP() << "RUNPATH of the program is not searched under AddressSanitizer";
#endif
    EXPECT_FALSE(OPCDLLNotLoaded());
    // 7 is the answer from the loaded library, unlike the -1 the same call gives without it, so
    // the call really reached the library.
    EXPECT_EQ(OPCDLLEditorSessionStart(), 7);
}

TEST(OpcPartial, AMissingFunctionIsNamedWhileTheOthersWork)
{
    OPC_REQUIRE_MODE("partial");
    // lib is fetched after the mode check, so the other environments never touch it.
    StandIn lib = StandIn::Get();
    // The failed lookup names both the missing function and the library it was sought in.
    EXPECT_RAISES(OPCDLLGroupAdd("a", "b", "c", 500, nullptr),
                  R"(Function "GroupAdd" not found in "libQuenlit.so".)");
    // The empty log shows that the failed lookup made no call into the library, not even the error
    // query.
    EXPECT_EQ(lib.TakeLog(), "");
    EXPECT_EQ(OPCDLLGroupGetCount(), 0);
    EXPECT_EQ(OPCDLLEditorSessionStart(), 7);
    EXPECT_EQ(OPCDLLServerConnectionGetName(3), "Server 3");
    // Each wrapper call is followed by one GetLastCallErrorString. The functions that exist keep
    // working next to the missing one.
    EXPECT_EQ(lib.TakeLog(), "GroupGetCount,GetLastCallErrorString,EditorSessionStart,GetLastCallErrorString,"
                             "ServerConnectionGetName,GetLastCallErrorString");
}

class OpcFull : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The mode check comes first, so lib is fetched only in the full environment.
        OPC_REQUIRE_MODE("full");
        lib = StandIn::Get();
    }
    StandIn lib{};
};

TEST_F(OpcFull, TextsCrossBothWaysUnchanged)
{
    // The non-ASCII texts check the conversion in both directions. LastTexts joins the texts the
    // library received with "|".
    const std::int32_t group = OPCDLLGroupAdd(QStringLiteral("Düse"), QStringLiteral("Rechner"),
                                              QStringLiteral("Server €"), 250, nullptr);
    EXPECT_STREQ(lib.LastTexts(), "Düse|Rechner|Server €");
    EXPECT_EQ(OPCDLLGroupGetName(group), QStringLiteral("Düse"));
    EXPECT_EQ(OPCDLLGroupGetOPCServerName(group), QStringLiteral("Server €"));
    EXPECT_EQ(OPCDLLGroupGetUpdateRate(group), 250);
    // Looking a group up by its name returns the same handle that GroupAdd gave.
    EXPECT_EQ(OPCDLLGroupGetHandleByName(QStringLiteral("Düse")), group);
    // The qualified name joins the branch and the item with a dot, keeping both umlauts.
    EXPECT_EQ(OPCDLLEditorItemGetQualifiedName(0, QStringLiteral("Düse"), QStringLiteral("Öl")),
              QStringLiteral("Düse.Öl"));
}

TEST_F(OpcFull, TheLibrarysErrorTextIsRaisedVerbatim)
{
    // FailNext makes only the next call to the named function fail, with this error text.
    lib.FailNext("GroupDelete", "Gruppe „Düse“ unbekannt");
    // The curly quotes must arrive in the raised error exactly as the library wrote them.
    EXPECT_RAISES(OPCDLLGroupDelete(5), "Gruppe „Düse“ unbekannt");
    // The next call succeeds again.
    OPCDLLGroupDelete(5);
    // A quiet wrapper raises too once the library has spoken.
    lib.FailNext("EditorSessionStop", "no session");
    // EditorSessionStop returns nothing, yet its error check still raises the library's text.
    EXPECT_RAISES(OPCDLLEditorSessionStop(3), "no session");
}

TEST_F(OpcFull, AnErrorAfterSignalAddLeavesNoSubscription)
{
    lib.FailNext("SignalAdd", "Item unknown");
    // The empty string and the 0 are the arguments left blank. Only the failure matters here.
    EXPECT_RAISES(OPCDLLSignalAdd("Local", "Srv", "Item", "", 500, false, 0, nullptr), "Item unknown");
    EXPECT_EQ(lib.LiveCount(), 0);
    // After the failed SignalAdd the wrapper calls SignalRemove itself, each call with its own
    // error check, so no live subscription remains.
    EXPECT_EQ(lib.TakeLog(), "SignalAdd,GetLastCallErrorString,SignalRemove,GetLastCallErrorString");
}

TEST_F(OpcFull, VariantsArriveWithTheirTypes)
{
    struct Case
    {
        uint16_t vt;
        int64_t bits;
        QMetaType::Type type;
        QVariant expected;
    };
    const Case cases[] = {
        {QL_VT_I2, -5, QMetaType::Short, QVariant::fromValue<short>(-5)},
        {QL_VT_I4, 70000, QMetaType::Int, QVariant(70000)},
        {QL_VT_BOOL, -1, QMetaType::Bool, QVariant(true)},
        {QL_VT_I1, -3, QMetaType::SChar, QVariant::fromValue<signed char>(-3)},
        {QL_VT_UI1, 200, QMetaType::UChar, QVariant::fromValue<uchar>(200)},
        {QL_VT_UI2, 60000, QMetaType::UShort, QVariant::fromValue<ushort>(60000)},
        {QL_VT_UI4, 4000000000LL, QMetaType::UInt, QVariant(4000000000u)},
        {QL_VT_I8, -9000000000LL, QMetaType::LongLong, QVariant(qlonglong(-9000000000LL))},
        {QL_VT_UI8, 9000000000LL, QMetaType::ULongLong, QVariant(qulonglong(9000000000ULL))},
    };
    // One subscription serves every case. Each SetReading replaces the value that SignalGetData
    // returns for it.
    const std::int32_t h = OPCDLLSignalAdd("Local", "Srv", "Item", "", 500, false, 0, nullptr);
    for (const Case& c : cases) {
        QlVariant v{};
        v.vt = c.vt;
        // Each raw value is written through the 64-bit member. The vt tag decides the QMetaType of
        // the result: QL_VT_BOOL with -1 gives true, and QL_VT_UI4 with 4000000000 gives a UInt.
        v.value.i8 = c.bits;
        lib.SetReading(&v, 0, 0xC0);
        const QVariant got = OPCDLLSignalGetData(h);
        // Streaming c.vt names the failing case in the message.
        EXPECT_EQ(got.metaType().id(), c.type) << c.vt;
        EXPECT_EQ(got, c.expected) << c.vt;
    }
    QlVariant r{};
    r.vt = QL_VT_R8;
    r.value.r8 = 2.5;
    lib.SetReading(&r, 0, 0xC0);
    EXPECT_EQ(OPCDLLSignalGetData(h), QVariant(2.5));
    r.vt = QL_VT_R4;
    r.value.r4 = 1.5f;
    lib.SetReading(&r, 0, 0xC0);
    EXPECT_EQ(OPCDLLSignalGetData(h), QVariant(1.5f));
    // Noon of 1 January 1900.
    r.vt = QL_VT_DATE;
    // 2.5 is two whole days plus half a day. The expected value places the whole days on 1 January
    // 1900 and the half day at 12:00.
    r.value.date = 2.5;
    lib.SetReading(&r, 0, 0xC0);
    EXPECT_EQ(OPCDLLSignalGetData(h).toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(12, 0), Qt::UTC));
    // A tag the wrapper does not know (99) yields an invalid QVariant.
    r.vt = 99;
    lib.SetReading(&r, 0, 0xC0);
    EXPECT_FALSE(OPCDLLSignalGetData(h).isValid());
}

TEST_F(OpcFull, StringVariantsCrossBothWaysAndAreFreed)
{
    const std::u16string text = u"Düse offen";
    QlVariant v{};
    v.vt = QL_VT_BSTR;
    v.value.bstr = QlStringMake(text.data(), static_cast<uint32_t>(text.size()));
    lib.SetReading(&v, 0, 0xC0);
    // v is cleared before the text is read back, so the expectation below relies on SetReading
    // keeping its own copy of the string.
    QlVariantClear(&v);
    const std::int32_t h = OPCDLLSignalAdd("Local", "Srv", "Item", "", 500, false, 8, nullptr);
    EXPECT_EQ(OPCDLLSignalGetData(h), QVariant(QStringLiteral("Düse offen")));

    OPCDLLSignalSendData(h, QVariant(QStringLiteral("Öl")));
    QlVariant sent{};
    lib.LastSent(&sent);
    ASSERT_EQ(sent.vt, QL_VT_BSTR);
    EXPECT_EQ(std::u16string(sent.value.bstr, QlStringLength(sent.value.bstr)), u"Öl");
    // sent holds a string allocated for the copy, so it is cleared before LastSent fills it again.
    QlVariantClear(&sent);
    OPCDLLSignalSendData(h, QVariant(true));
    lib.LastSent(&sent);
    EXPECT_EQ(sent.vt, QL_VT_BOOL);
    EXPECT_EQ(sent.value.boolean, -1);
}

// A text's length prefix is the library's word; its terminator is what it really handed over.
TEST_F(OpcFull, TextsAreReadNoFurtherThanTheyReach)
{
    const std::int32_t group = OPCDLLGroupAdd(QStringLiteral("Düse"), QStringLiteral("Rechner"),
                                              QStringLiteral("Server"), 250, nullptr);
    const std::u16string text = u"Öl";
    QlVariant v{};
    v.vt = QL_VT_BSTR;
    v.value.bstr = QlStringMake(text.data(), static_cast<uint32_t>(text.size()));
    lib.SetReading(&v, 0, 0xC0);
    QlVariantClear(&v);
    const std::int32_t h = OPCDLLSignalAdd("Local", "Srv", "Item", "", 500, false, 8, nullptr);

    // From here on the library's length prefixes claim far more bytes than the texts hold. Every
    // text below must still end at its real terminator, including the error text.
    lib.ClaimTextBytes(0x7FFFFFFEu); // 2 GB
    EXPECT_EQ(OPCDLLGroupGetName(group), QStringLiteral("Düse"));
    EXPECT_EQ(OPCDLLServerConnectionGetName(3), "Server 3");
    EXPECT_EQ(OPCDLLSignalGetData(h), QVariant(QStringLiteral("Öl")));
    lib.FailNext("GroupDelete", "Gruppe unbekannt");
    EXPECT_RAISES(OPCDLLGroupDelete(group + 1), "Gruppe unbekannt");

    // Two bytes are one UTF-16 unit, so only the first character of "Düse" is read, even though
    // the terminator lies further on.
    lib.ClaimTextBytes(2); // one character of four
    EXPECT_EQ(OPCDLLGroupGetName(group), QStringLiteral("D"));
}

TEST_F(OpcFull, AListingCountIsTakenWithinBounds)
{
    // A branch is opened first so that the count below refers to it.
    OPCDLLEditorComputerBranchOpen(0, TiNetData{});
    // The claimed count is clamped to the range 0 to kOPCMaxBranchItems. For example, 2147483647
    // gives kOPCMaxBranchItems, -5 gives 0, and 3 stays 3.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {2147483647, kOPCMaxBranchItems}, {kOPCMaxBranchItems + 1, kOPCMaxBranchItems}, {-5, 0}, {3, 3}};
    for (const auto& [claimed, taken] : cases) {
        lib.ClaimItems(claimed);
        EXPECT_EQ(OPCDLLEditorComputerBranchGetItemCount(0), taken) << claimed;
    }
}

TEST_F(OpcFull, OutBooleansReadOnlyTheLowByte)
{
    // The true argument here is what makes GetActive and GetUpdateSuspended report true below.
    const std::int32_t h = OPCDLLSignalAdd("Local", "Srv", "Item", "", 500, true, 0, nullptr);
    EXPECT_TRUE(OPCDLLSignalGetActive(h));
    // A handle that was never subscribed answers false.
    EXPECT_FALSE(OPCDLLSignalGetActive(h + 1));
    EXPECT_TRUE(OPCDLLSignalGetUpdateSuspended(h));
    // Resuming clears the suspended flag that the subscription started with.
    OPCDLLSignalResume(h);
    EXPECT_FALSE(OPCDLLSignalGetUpdateSuspended(h));
}

} // namespace

namespace {

// Without a known environment every test of one would skip and the run pass having tried
// nothing, so such a run fails before its first test.
class OpcModeCheck : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // An unset variable also fails here, so CTest's setting of OPC_TEST_MODE is required for
        // every run.
        ASSERT_TRUE(IsKnownOpcTestMode(OpcTestMode()))
            << "OPC_TEST_MODE is \"" << OpcTestMode()
            << "\": set it to full, partial, nodata, none or origin, as CTest does";
    }
};

// The object is created during static initialisation so that it is registered before the tests
// run. Google Test takes ownership of the environment, and the pointer is kept only for that side
// effect.
[[maybe_unused]] ::testing::Environment* const kModeCheck =
    ::testing::AddGlobalTestEnvironment(new OpcModeCheck);

} // namespace
