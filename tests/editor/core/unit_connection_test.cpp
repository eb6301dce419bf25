// The connection's state table without a window: a host that records what it is asked to do,
// and each row driven from the state it starts in. Expected steps are written from the scan,
// identify and unlock rules by hand. What reaches the unit and the user is recorded in order; the
// link's settings are recorded as the state they leave, since the unit sees their values, not the
// order in which they were made.
#include "editor/core/unit_connection.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "link/lcomm.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Gives each timer the word used in the log and in assertion messages; any timer other than
// Disconnect is named as the unlock prompt.
const char* Name(ConnectionTimer which)
{
    return which == ConnectionTimer::Disconnect ? "disconnect" : "unlock prompt";
}

// What the connection set on the link it has; unset is what a new link starts with.
struct LinkSettings
{
    // Each field stays unset until its setter runs while a link is held, so a row can tell a
    // setting never made apart from any value.
    std::optional<int> replyWait{};
    std::optional<int> retries{};
    std::optional<int> pollId{};
    std::optional<bool> pollPaused{};

    // The defaulted comparison covers all four fields, unset ones included, so a row's expected
    // settings must name every field it leaves set and no other.
    bool operator==(const LinkSettings&) const = default;
};

// gtest calls this to print a LinkSettings that failed to match, so a failing row shows each
// field's value or unset.
void PrintTo(const LinkSettings& s, std::ostream* os)
{
    // Generic over the value type, so one lambda serves the int and bool fields; a bool prints as
    // 1 or 0.
    auto show = [os](const char* name, const auto& value) {
        *os << name << "=";
        if (value)
            *os << *value;
        else
            *os << "unset";
        *os << " ";
    };
    show("wait", s.replyWait);
    show("retries", s.retries);
    show("poll id", s.pollId);
    show("poll paused", s.pollPaused);
}

// A link that probes: short reply waits and no rewrites.
const LinkSettings kProbing{.replyWait = 100, .retries = 0};
// Unit 1 found on a 3x6 link: the program's waits and rewrites, polled.
const LinkSettings kFoundUnit1{.replyWait = 6000, .retries = 2, .pollId = 1, .pollPaused = false};
// No link.
const LinkSettings kNoLink{};

// Stands in for the window. Each call the connection makes either appends a step to log, changes
// the recorded link settings, or arms or disarms a timer. Nothing runs on its own: timers fire
// only when a test calls Bench::Fire.
class RecordingHost final : public UnitConnectionHost
{
public:
    bool HasLink() const override { return link; }
    LinkOpening OpenLink() override
    {
        log.push_back("open");
        // A new link starts with every setting unset, so nothing set on an earlier link carries
        // over into a row's result.
        link = opens;
        settings = {};
        return {opens, openFailure};
    }
    void CloseLink(bool releaseUnits) override
    {
        // Closing with no link records no step, so a disconnect after the link has gone leaves the
        // log empty, as the deferred rows expect.
        if (link) log.push_back(releaseUnits ? "close releasing" : "close");
        link = false;
        settings = {};
    }
    void Send(const LCmd& command) override
    {
        // 48 bytes hold the text with room to spare; data bytes then follow as decimals, e.g.
        // command 0x1a to 7 with data {1} gives "send 1a to 7 1".
        char text[48];
        std::snprintf(text, sizeof text, "send %02x to %d", command.GetCommand(), command.GetId());
        std::string step = text;
        for (uint8_t b : command.GetData())
            step += " " + std::to_string(b);
        log.push_back(step);
        // Taken at the moment of sending, so a row can check the wait in force for that command,
        // not the one a later setter left.
        sentWithWait.push_back(settings.replyWait);
    }
    // As the window's host: a setting without a link goes nowhere.
    void SetReplyWait(int ms) override
    {
        if (link) settings.replyWait = ms;
    }
    void SetRetryCount(int count) override
    {
        if (link) settings.retries = count;
    }
    void SetPollId(uint8_t id) override
    {
        if (link) settings.pollId = id;
    }
    void SetPollPause(bool paused) override
    {
        if (link) settings.pollPaused = paused;
    }
    // These only append a step; their texts are what the rows' expected steps spell out.
    void AbandonFrameInFlight() override { log.push_back("abandon"); }
    void ReadUnitBack(int append) override { log.push_back("read back " + std::to_string(append)); }
    void StopLevelPolling() override { log.push_back("levels off"); }
    void Inform(const std::string& text, const std::string& reason) override
    {
        // An empty reason adds nothing; otherwise it follows " | ", as in the row for a port that
        // will not open.
        log.push_back("tell " + text + (reason.empty() ? "" : " | " + reason));
    }
    void PortScanResult(bool found) override { log.push_back(found ? "port found" : "next port"); }
    void ShowScanPosition(int id) override { log.push_back("bar " + std::to_string(id)); }
    void ShowScanCount(const std::string& text) override { log.push_back("count " + text); }
    void ClearFoundUnits() override { log.push_back("ids cleared"); }
    void AddFoundUnit(int index, uint8_t id) override
    {
        log.push_back("id " + std::to_string(index) + ": " + std::to_string(id));
    }
    void ShowOnline(bool online) override { log.push_back(online ? "OnLine" : "OffLine"); }
    void ShowDisconnected() override { log.push_back("shown offline"); }
    void SetFormEnabled(bool enabled) override { log.push_back(enabled ? "form enabled" : "form disabled"); }
    void ShowUnlockPrompt() override { log.push_back("unlock prompt"); }
    void SetPasswordResult(uint8_t result) override { log.push_back("password " + std::to_string(result)); }
    void StartTimer(ConnectionTimer which, int ms) override
    {
        // armed is a set, so a timer started twice is armed once; stopping one records no step,
        // which is why a cancelled timer shows in no log.
        armed.insert(which);
        log.push_back(std::string("timer ") + Name(which) + " " + std::to_string(ms));
    }
    void StopTimer(ConnectionTimer which) override { armed.erase(which); }

    // opens and openFailure decide what the next OpenLink returns; link says whether one is held.
    bool opens = true;
    std::string openFailure;
    bool link = false;
    std::set<ConnectionTimer> armed;
    Steps log;
    LinkSettings settings;
    // The reply wait in force as each command was handed to the link.
    std::vector<std::optional<int>> sentWithWait;
};

// The string's bytes with no terminator, the form in which version replies are fed.
std::vector<uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Six-byte lock states differing only in the last byte: the rows treat 1 there as locked and 0 as
// unlocked.
const std::vector<uint8_t> kUnlocked = {0, 0, 0, 0, 0, 0};
const std::vector<uint8_t> kLocked = {0, 0, 0, 0, 0, 1};

// connection is declared after host and unit, so both exist before it is built from them. The
// constructor starts every row with device id 1 and last scan id 1.
struct Bench
{
    explicit Bench(const ModelParams& m = kModel3x6) : model(m), unit(m), connection(m, unit, host)
    {
        connection.SetDeviceId(1);
        connection.SetLastScanId(1);
    }

    // Fires a timer the connection armed, as its host does when the time has come.
    void Fire(ConnectionTimer which)
    {
        // An ASSERT in a void helper returns from Fire only; the row still fails, and the handler
        // is not run.
        ASSERT_EQ(host.armed.count(which), 1u) << Name(which) << " was not armed";
        // Disarmed before the handler runs, so a timer the handler starts again is seen as freshly
        // armed.
        host.armed.erase(which);
        connection.OnTimer(which);
    }
    // The states a row starts from; the log then holds only what the row does.
    void Scanning()
    {
        // Connect opens the link and sends the first probe; clearing the log drops those steps.
        ASSERT_TRUE(connection.Connect());
        host.log.clear();
    }
    void Identifying()
    {
        Scanning();
        // A reply from id 1, the last scan id, ends the scan and asks for the version, as the row
        // for an answered probe shows.
        connection.OnScanReply(1, {});
        host.log.clear();
    }
    void Online(const std::string& version)
    {
        Identifying();
        // The version text must match the bench's model, e.g. "3x6 V017" for the 3x6 build.
        connection.OnVersionReply(1, Text(version));
        ASSERT_TRUE(connection.Online());
        host.log.clear();
    }

    ModelParams model;
    RecordingHost host;
    LUnitControl unit;
    UnitConnection connection;
};

struct Case
{
    const char* name;
    std::function<void(Bench&)> run;
    Steps steps;
    LinkSettings link; // as the row leaves it
};

TEST(UnitConnection, StateTable)
{
    // Each row starts from a fresh Bench, runs its steps, then is checked on the full log and on
    // the settings it leaves.
    const Case cases[] = {
        {"a port that opens is probed for the chosen id",
         [](Bench& b) {
             // Both ids move to 5, so the probe goes to 5 and 5 is also where the scan ends.
             b.connection.SetDeviceId(5);
             b.connection.SetLastScanId(5);
             b.connection.Connect();
             // Its first reply wait is already the short one.
             EXPECT_EQ(b.host.sentWithWait, (std::vector<std::optional<int>>{100}));
         },
         {"open", "ids cleared", "levels off", "send 10 to 5"},
         kProbing},
        {"a port that will not open is reported with its reason and passed over",
         [](Bench& b) {
             b.host.opens = false;
             // The reason is passed to the user unchanged after the fixed message.
             b.host.openFailure = "COM2 (/dev/ttyS1): permission denied";
             b.connection.Connect();
         },
         {"open", "tell COM Port Error!! | COM2 (/dev/ttyS1): permission denied", "next port"},
         kNoLink},
        {"probe answered: the last id found is identified",
         [](Bench& b) {
             b.Scanning();
             b.connection.OnScanReply(1, {});
         },
         {"bar 1", "id 0: 1", "send 13 to 1"},
         kFoundUnit1},
        {"probe answered below the last id: the next id is probed",
         [](Bench& b) {
             // With 3 as the last id the scan goes on to 2; the found id is already set for
             // polling, but the probe's waits stay.
             b.connection.SetLastScanId(3);
             b.Scanning();
             b.connection.OnScanReply(1, {});
         },
         {"bar 1", "id 0: 1", "send 10 to 2"},
         {.replyWait = 100, .retries = 0, .pollId = 1}},
        {"probe unanswered on the last id: the link goes and the next port is tried",
         [](Bench& b) {
             b.Scanning();
             // No reply from id 1 with 1 the last id ends this port: the count reads 1/1 and the
             // link closes without releasing units.
             b.connection.OnCommError(CE_NO_REPLY, 1);
         },
         {"count 1/1", "bar 1", "close", "next port"},
         kNoLink},
        {"probe unanswered below the last id: the next id is probed behind it",
         [](Bench& b) {
             b.connection.SetLastScanId(3);
             b.Scanning();
             // The next probe is handed to the link before the unanswered frame is abandoned, as
             // the step order shows.
             b.connection.OnCommError(CE_NO_REPLY, 1);
         },
         {"count 1/3", "bar 1", "send 10 to 2", "abandon"},
         kProbing},
        {"a port that dies under the probe is passed over",
         [](Bench& b) {
             b.Scanning();
             // This error with id 0 is taken as the port dying: it is closed and passed over with
             // no count or bar.
             b.connection.OnCommError(CE_WAIT_EVENT, 0);
         },
         {"close", "next port"},
         kNoLink},
        {"a scan reply from id 0 only enables the window",
         [](Bench& b) {
             b.Scanning();
             // Settings are left as probing: nothing is identified or polled.
             b.connection.OnScanReply(0, {});
         },
         {"form enabled"},
         kProbing},
        {"matching type and version: online, and the lock state is asked",
         [](Bench& b) {
             b.Identifying();
             // Text after the version is allowed.
             b.connection.OnVersionReply(1, Text("3x6 V017 extra"));
         },
         {"port found", "OnLine", "send 2c to 1"},
         kFoundUnit1},
        {"type mismatch: released, told, and disconnected 1000 ms later",
         [](Bench& b) {
             b.Identifying();
             // A 4x8 answer to the 3x6 build: the release goes to 255 before the user is told, and
             // closing waits for the timer.
             b.connection.OnVersionReply(1, Text("4x8 V013"));
             // The released unit is not polled back into use meanwhile.
             EXPECT_EQ(b.host.settings.pollPaused, true);
             // The marker splits what happens at once from what the timer brings.
             b.host.log.push_back("--");
             b.Fire(ConnectionTimer::Disconnect);
         },
         {"port found", "send 11 to 255", "tell The Control Unit's Type is UnMatched!!",
          "timer disconnect 1000", "--", "close releasing", "OffLine", "shown offline"},
         kNoLink},
        {"version mismatch: released, told, and disconnected 1000 ms later",
         [](Bench& b) {
             b.Identifying();
             // V016 against this build: the same steps as a type mismatch, with the version
             // message instead.
             b.connection.OnVersionReply(1, Text("3x6 V016"));
             // The released unit is not polled back into use meanwhile.
             EXPECT_EQ(b.host.settings.pollPaused, true);
             b.host.log.push_back("--");
             b.Fire(ConnectionTimer::Disconnect);
         },
         {"port found", "send 11 to 255", "tell The Control Unit's Version is UnMatched!!",
          "timer disconnect 1000", "--", "close releasing", "OffLine", "shown offline"},
         kNoLink},
        {"the deferred disconnect finds the link gone: nothing",
         [](Bench& b) {
             b.Identifying();
             b.connection.OnVersionReply(1, Text("3x6 V016"));
             // Fire requires the timer still armed, so this row expects Disconnect to leave it
             // running; the handler must then find the link gone on its own.
             b.connection.Disconnect();
             b.host.log.clear();
             b.Fire(ConnectionTimer::Disconnect);
         },
         {},
         kNoLink},
        {"unlocked: the read-back chain starts",
         [](Bench& b) {
             b.Online("3x6 V017");
             // The unlocked state starts the read-back with 0 passed on.
             b.connection.OnStatusReply(1, kUnlocked);
         },
         {"read back 0"},
         kFoundUnit1},
        {"locked: the unlock prompt opens 100 ms later, and nothing is read",
         [](Bench& b) {
             b.Online("3x6 V017");
             // The prompt is deferred by the timer, and no read-back starts.
             b.connection.OnStatusReply(1, kLocked);
             b.host.log.push_back("--");
             b.Fire(ConnectionTimer::UnlockPrompt);
         },
         {"timer unlock prompt 100", "--", "unlock prompt"},
         kFoundUnit1},
        {"locked, and the link goes first: no prompt for a unit gone",
         [](Bench& b) {
             b.Online("3x6 V017");
             b.connection.OnStatusReply(1, kLocked);
             // As with the deferred disconnect, the prompt timer survives Disconnect and its
             // handler must see the unit gone.
             b.connection.Disconnect();
             b.host.log.clear();
             b.Fire(ConnectionTimer::UnlockPrompt);
         },
         {},
         kNoLink},
        {"a short lock state changes nothing",
         [](Bench& b) {
             b.Online("3x6 V017");
             // Five bytes, one short of a lock state, so the locked byte is never looked at.
             b.connection.OnStatusReply(1, Bytes{0, 0, 0, 0, 1});
         },
         {},
         kFoundUnit1},
        {"password error: the dialog gets the unit's 0",
         [](Bench& b) {
             b.Online("3x6 V017");
             // The first byte must be 0 for the reply to count; the second goes to the dialog as
             // it is.
             b.connection.OnPassReply(1, Bytes{0, 0});
         },
         {"password 0"},
         kFoundUnit1},
        {"password accepted: the dialog gets the unit's 1",
         [](Bench& b) {
             b.Online("3x6 V017");
             b.connection.OnPassReply(1, Bytes{0, 1});
         },
         {"password 1"},
         kFoundUnit1},
        {"a password reply for another selector, or a short one, changes nothing",
         [](Bench& b) {
             b.Online("3x6 V017");
             b.connection.OnPassReply(1, Bytes{1, 0});
             b.connection.OnPassReply(1, Bytes{0});
         },
         {},
         kFoundUnit1},
        {"a link error while online disconnects, and says so once",
         [](Bench& b) {
             b.Online("3x6 V017");
             // Once: a single close with release, one OffLine and one offline display.
             b.connection.OnCommError(CE_NO_REPLY, 1);
         },
         {"close releasing", "OffLine", "shown offline"},
         kNoLink},
        {"a link error while identifying is ignored",
         [](Bench& b) {
             b.Identifying();
             // Neither a missing reply nor a read error closes the link or changes its settings
             // here.
             b.connection.OnCommError(CE_NO_REPLY, 1);
             b.connection.OnCommError(CE_READ, 0);
         },
         {},
         kFoundUnit1},
        {"a new connect cancels what was deferred for the link before",
         [](Bench& b) {
             b.Online("3x6 V017");
             // The locked state arms the prompt timer; Connect must stop it and drop the owed
             // prompt before closing the old link without release.
             b.connection.OnStatusReply(1, kLocked);
             b.connection.Connect();
             EXPECT_TRUE(b.host.armed.empty());
             EXPECT_FALSE(b.connection.UnlockPromptOwed());
         },
         {"timer unlock prompt 100", "close", "open", "ids cleared", "levels off", "send 10 to 1"},
         kProbing},
        {"choosing the unit already current reads nothing",
         [](Bench& b) {
             b.Online("3x6 V017");
             // Index 0 is unit 1, the one already current.
             b.connection.SelectUnit(0);
         },
         {},
         kFoundUnit1},
        {"choosing another unit found reads its presets and settings",
         [](Bench& b) {
             // Two units found, 1 and 2; the scan ends polling 2, so index 0 is another unit. The
             // poll id stays 2 afterwards: choosing changes the device id only.
             b.connection.SetLastScanId(2);
             b.Scanning();
             b.connection.OnScanReply(1, {});
             b.connection.OnScanReply(2, {});
             b.host.log.clear();
             b.connection.SelectUnit(0);
             EXPECT_EQ(b.connection.DeviceId(), 1);
         },
         {"read back 1"},
         {.replyWait = 6000, .retries = 2, .pollId = 2, .pollPaused = false}},
        {"changing the id: the unit, the box, the scan and the poll follow id 1",
         [](Bench& b) {
             // Starting from unit 7, ChangeId sends 1a to 7 with data 1, then the found list holds
             // id 1 alone, and every id the checks read follows it.
             b.connection.SetDeviceId(7);
             b.connection.SetLastScanId(7);
             b.Scanning();
             b.connection.OnScanReply(7, {});
             b.host.log.clear();
             b.connection.ChangeId();
             EXPECT_EQ(b.connection.DeviceId(), 1);
             EXPECT_EQ(b.connection.LastScanId(), 1);
             EXPECT_EQ(b.unit.GetScanIdAt(0), 1);
             EXPECT_EQ(b.connection.FoundCount(), 1);
         },
         {"send 1a to 7 1", "ids cleared", "id 0: 1"},
         kFoundUnit1},
    };
    // A new Bench per row, so no log, setting or armed timer passes to the next; the row's name
    // tags both checks.
    for (const Case& c : cases) {
        Bench bench;
        c.run(bench);
        EXPECT_EQ(bench.host.log, c.steps) << c.name;
        EXPECT_EQ(bench.host.settings, c.link) << c.name;
    }
}

// The 4x8 build ends the scan on its own reply wait and leaves the reply wait alone when
// another unit is chosen.
TEST(UnitConnection, TheModelsWaits)
{
    // After ids 1 and 2 are found on the 4x8 build the wait is 1000, not the 3x6's 6000, and
    // choosing unit 1 reads back without changing it.
    Bench bench(kModel4x8);
    bench.connection.SetLastScanId(2);
    bench.Scanning();
    bench.connection.OnScanReply(1, {});
    bench.connection.OnScanReply(2, {});
    EXPECT_EQ(bench.host.settings.replyWait, 1000);
    bench.host.log.clear();
    bench.connection.SelectUnit(0);
    EXPECT_EQ(bench.host.log, (Steps{"read back 1"}));
    EXPECT_EQ(bench.host.settings.replyWait, 1000);
}

TEST(UnitConnection, ScanningAndOnlineFollowTheReplies)
{
    // Scanning holds only from Connect to the first scan reply; Online only from a matching
    // version until Disconnect, which also drops the link.
    Bench bench;
    EXPECT_FALSE(bench.connection.Scanning());
    bench.Scanning();
    EXPECT_TRUE(bench.connection.Scanning());
    bench.connection.OnScanReply(1, {});
    EXPECT_FALSE(bench.connection.Scanning());
    EXPECT_FALSE(bench.connection.Online());
    bench.connection.OnVersionReply(1, Text("3x6 V017"));
    EXPECT_TRUE(bench.connection.Online());
    bench.connection.Disconnect();
    EXPECT_FALSE(bench.connection.Online());
    EXPECT_FALSE(bench.host.link);
}

} // namespace
