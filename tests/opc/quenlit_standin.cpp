// A stand-in for the OPC client library, for the tests: every export of the C interface (built
// once more without GroupAdd, and once without EditorComputerBranchGetItemData), an in-memory set of signals
// and groups, a fixed network neighbourhood, and test hooks (QuenlitTest_*) that the tests reach through
// dlsym. The hooks can also make it hostile: texts whose length prefix lies, a listing that
// claims any count, and a thread of its own that calls a callback without end.
#include "instruments/opc/quenlit_abi.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#define QL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::u16string ToUtf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07u;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0Fu;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1Fu;
            extra = 1;
        }
        for (std::size_t k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size())
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string In(const char16_t* text)
{
    return text ? std::u16string(text, QlStringLength(text)) : std::u16string();
}

// The byte length that texts handed out claim, when a test asked for a lie; 0 for the truth.
std::uint32_t& ClaimedBytes()
{
    static std::uint32_t bytes = 0;
    return bytes;
}

char16_t* MakeText(const std::u16string& text)
{
    char16_t* made = QlStringMake(text.data(), static_cast<std::uint32_t>(text.size()));
    if (made && ClaimedBytes() != 0)
        std::memcpy(reinterpret_cast<unsigned char*>(made) - sizeof(std::uint32_t), &ClaimedBytes(),
                    sizeof(std::uint32_t));
    return made;
}

void Out(char16_t** target, const std::u16string& text)
{
    if (target) *target = MakeText(text);
}

void CopyVariant(const QlVariant& from, QlVariant& to)
{
    QlVariantClear(&to);
    to = from;
    if (from.vt == QL_VT_BSTR) to.value.bstr = QlStringMake(from.value.bstr, QlStringLength(from.value.bstr));
}

struct Signal
{
    QlSignalUpdate* callback = nullptr;
    bool suspended = false;
};

struct Group
{
    std::u16string name, computer, server;
    std::int32_t rate = 0;
};

struct Entry
{
    std::uint8_t kind;
    std::int32_t scope, type, displayType, usage;
    std::string local, remote, comment, provider;
};

// The neighbourhood: children by the remote name of their container ("" the top level).
// BROKEN's listing fails when its entries are counted, HALF's at its second entry. CASES, which
// no listing names, holds computers whose names differ in case.
const std::map<std::string, std::vector<Entry>>& Neighbourhood()
{
    static const std::map<std::string, std::vector<Entry>> net{
        {"",
         {{1, 2, 1, 5, 2, "", "WORKGROUP", "the office", "Network"},
          {0, 2, 1, 1, 2, "", "EMPTY", "", "Network"},
          {7, 0, 0, 0, 0, "", "ODD", "", ""},
          {0, 2, 1, 1, 2, "", "BROKEN", "", "Network"},
          {0, 2, 1, 1, 2, "", "HALF", "", "Network"}}},
        {"WORKGROUP",
         {{2, 2, 1, 2, 2, "", "ZED", "", "Network"},
          {2, 2, 1, 2, 2, "", "ALPHA", "", "Network"},
          {2, 2, 1, 2, 2, "", "MIDDLE", "", "Network"}}},
        {"EMPTY", {}},
        {"BROKEN", {}},
        {"HALF", {{2, 2, 1, 2, 2, "", "ONE", "", "Network"}, {2, 2, 1, 2, 2, "", "TWO", "", "Network"}}},
        {"CASES",
         {{2, 2, 1, 2, 2, "", "zeta", "", "Network"},
          {2, 2, 1, 2, 2, "", "Workgroup", "", "Network"},
          {2, 2, 1, 2, 2, "", "beta", "", "Network"},
          {2, 2, 1, 2, 2, "", "MIDDLE", "", "Network"},
          {2, 2, 1, 2, 2, "", "Alpha", "", "Network"}}},
    };
    return net;
}

struct State
{
    std::vector<std::string> log;
    std::string logText;
    std::string failFunction;
    std::u16string failText;
    std::u16string lastError;
    std::string lastTexts;
    std::map<std::int32_t, Signal> signals;
    std::int32_t nextSignal = 1;
    std::map<std::int32_t, Group> groups;
    std::int32_t nextGroup = 100;
    QlVariant reading{};
    double stamp = 0;
    std::uint16_t quality = 0xC0;
    QlVariant sent{};
    std::string openBranch;
    bool branchOpen = false;
    std::int32_t claimedItems = 0;     // 0: the real count
    std::string madeUpName;            // the name of the last made-up entry
    std::int32_t failingTopEntry = -1; // the top-level entry that reports failTopText
    std::u16string failTopText;

    ~State()
    {
        QlVariantClear(&reading);
        QlVariantClear(&sent);
    }
};

State& S()
{
    static State state;
    return state;
}

// Every export starts here: logged, the error text of the previous call gone, and the error
// asked for by the test set.
void Begin(const char* name)
{
    State& s = S();
    s.log.emplace_back(name);
    s.lastError.clear();
    if (s.failFunction == name) {
        s.lastError = s.failText;
        s.failFunction.clear();
    }
}

void Texts(std::initializer_list<const char16_t*> texts)
{
    std::string joined;
    for (const char16_t* t : texts) {
        if (!joined.empty()) joined += '|';
        joined += ToUtf8(In(t));
    }
    S().lastTexts = joined;
}

[[maybe_unused]] bool Failed()
{
    return !S().lastError.empty();
}

} // namespace

// ---- signals

QL_EXPORT void SignalAdd(int32_t* handle, const char16_t* computer, const char16_t* server,
                         const char16_t* item, const char16_t* group, int32_t updateRate,
                         int32_t startSuspended, uint16_t requestedType, QlSignalUpdate* callback)
{
    Begin("SignalAdd");
    Texts({computer, server, item, group});
    State& s = S();
    s.lastTexts += "|" + std::to_string(updateRate) + "|" + std::to_string(startSuspended) + "|" +
                   std::to_string(requestedType);
    // Like a library that reports an error after it has subscribed: the handle still comes.
    const std::int32_t h = s.nextSignal++;
    s.signals[h] = Signal{callback, startSuspended != 0};
    *handle = h;
}

QL_EXPORT void SignalRemove(int32_t handle)
{
    Begin("SignalRemove");
    S().signals.erase(handle);
}

QL_EXPORT void SignalSuspend(int32_t handle)
{
    Begin("SignalSuspend");
    if (auto it = S().signals.find(handle); it != S().signals.end()) it->second.suspended = true;
}

QL_EXPORT void SignalResume(int32_t handle)
{
    Begin("SignalResume");
    if (auto it = S().signals.find(handle); it != S().signals.end()) it->second.suspended = false;
}

QL_EXPORT void SignalGetActive(int32_t handle, int32_t* active)
{
    Begin("SignalGetActive");
    // Only the low byte means anything; the rest is left as noise.
    *active = static_cast<int32_t>(0x5A5A5A00u) | (S().signals.count(handle) ? 1 : 0);
}

QL_EXPORT void SignalGetUpdateSuspended(int32_t handle, int32_t* suspended)
{
    Begin("SignalGetUpdateSuspended");
    const auto it = S().signals.find(handle);
    *suspended = it != S().signals.end() && it->second.suspended ? 1 : 0;
}

QL_EXPORT void SignalGetGroupHandle(int32_t handle, int32_t* groupHandle)
{
    Begin("SignalGetGroupHandle");
    *groupHandle = handle + 1000;
}

QL_EXPORT void SignalSendData(int32_t, const QlVariant* value)
{
    Begin("SignalSendData");
    if (value) CopyVariant(*value, S().sent);
}

QL_EXPORT void SignalGetDataNow(int32_t)
{
    Begin("SignalGetDataNow");
}

QL_EXPORT void SignalGetData(int32_t, QlVariant* value)
{
    Begin("SignalGetData");
    CopyVariant(S().reading, *value);
    if (value->vt == QL_VT_BSTR) {
        char16_t* text = MakeText(In(value->value.bstr));
        QlStringFree(value->value.bstr);
        value->value.bstr = text;
    }
}

QL_EXPORT void SignalGetTimeStamp(int32_t, double* timeStamp)
{
    Begin("SignalGetTimeStamp");
    *timeStamp = S().stamp;
}

QL_EXPORT void SignalGetQuality(int32_t, uint16_t* quality)
{
    Begin("SignalGetQuality");
    *quality = S().quality;
}

// ---- the editor's browsing

QL_EXPORT int32_t EditorSessionStart(void)
{
    Begin("EditorSessionStart");
    return 7;
}

QL_EXPORT void EditorSessionStop(int32_t)
{
    Begin("EditorSessionStop");
}

QL_EXPORT void EditorComputerBranchOpen(int32_t, QlNetData request)
{
    Begin("EditorComputerBranchOpen");
    State& s = S();
    s.openBranch = request.HasParent && request.RemoteName ? request.RemoteName : "";
    s.lastTexts = s.openBranch + "|" + std::to_string(request.Scope) + "|" + std::to_string(request.Type) +
                  "|" + std::to_string(request.DisplayType) + "|" + std::to_string(request.Usage) + "|" +
                  (request.Comment ? request.Comment : "") + "|" + (request.Provider ? request.Provider : "");
    s.branchOpen = true;
}

QL_EXPORT void EditorComputerBranchClose(int32_t)
{
    Begin("EditorComputerBranchClose");
    S().branchOpen = false;
}

QL_EXPORT int32_t EditorComputerBranchGetItemCount(int32_t)
{
    Begin("EditorComputerBranchGetItemCount");
    State& s = S();
    if (!s.branchOpen) return 0;
    if (s.openBranch == "BROKEN") {
        s.lastError = u"The network path was not found.";
        return 0;
    }
    if (s.claimedItems != 0) return s.claimedItems;
    const auto it = Neighbourhood().find(s.openBranch);
    return it == Neighbourhood().end() ? 0 : static_cast<int32_t>(it->second.size());
}

#ifndef QUENLIT_WITHOUT_ITEM_DATA
QL_EXPORT void EditorComputerBranchGetItemData(QlNetData* item, int32_t, int32_t index)
{
    Begin("EditorComputerBranchGetItemData");
    if (S().claimedItems != 0) {
        // Any index is a computer of its own, as far as the claim reaches.
        S().madeUpName = "PC" + std::to_string(index);
        *item = QlNetData{0, 2, 2, 1, 2, 2, "", S().madeUpName.c_str(), "", ""};
        return;
    }
    const auto it = Neighbourhood().find(S().openBranch);
    if (it == Neighbourhood().end() || index < 0 || static_cast<std::size_t>(index) >= it->second.size())
        return;
    if (S().openBranch.empty() && index == S().failingTopEntry) {
        S().lastError = S().failTopText;
        return;
    }
    if (S().openBranch == "HALF" && index == 1) {
        S().lastError = u"The connection was lost.";
        return;
    }
    const Entry& e = it->second[static_cast<std::size_t>(index)];
    *item = QlNetData{0,
                      e.kind,
                      e.scope,
                      e.type,
                      e.displayType,
                      e.usage,
                      e.local.c_str(),
                      e.remote.c_str(),
                      e.comment.c_str(),
                      e.provider.c_str()};
}

#endif

QL_EXPORT void EditorServerSetup(int32_t, const char16_t* text)
{
    Begin("EditorServerSetup");
    Texts({text});
}

QL_EXPORT int32_t EditorServerGetCount(int32_t)
{
    Begin("EditorServerGetCount");
    return 1;
}

QL_EXPORT void EditorServerGetData(QlServerData* record, int32_t, int32_t index)
{
    Begin("EditorServerGetData");
    record->bytes[0] = static_cast<unsigned char>(index + 1);
}

QL_EXPORT void EditorItemSetup(int32_t, const char16_t* text1, const char16_t* text2)
{
    Begin("EditorItemSetup");
    Texts({text1, text2});
}

QL_EXPORT int32_t EditorItemGetBrowseType(int32_t)
{
    Begin("EditorItemGetBrowseType");
    return 2;
}

QL_EXPORT void EditorItemSetPath(int32_t, const char16_t* text)
{
    Begin("EditorItemSetPath");
    Texts({text});
}

QL_EXPORT void EditorItemGetBranchItems(char16_t** text, int32_t, int32_t browseType)
{
    Begin("EditorItemGetBranchItems");
    Out(text, u"branch " + ToUtf16(std::to_string(browseType)));
}

QL_EXPORT void EditorItemGetQualifiedName(char16_t** text, int32_t, const char16_t* text1,
                                          const char16_t* text2)
{
    Begin("EditorItemGetQualifiedName");
    Out(text, In(text1) + u"." + In(text2));
}

// ---- groups

#ifndef QUENLIT_WITHOUT_GROUP_ADD
QL_EXPORT void GroupAdd(int32_t* handle, const char16_t* text1, const char16_t* text2, const char16_t* text3,
                        int32_t updateRate, QlGroupUpdate*)
{
    Begin("GroupAdd");
    Texts({text1, text2, text3});
    if (Failed()) return;
    State& s = S();
    const std::int32_t h = s.nextGroup++;
    s.groups[h] = Group{In(text1), In(text2), In(text3), updateRate};
    *handle = h;
}
#endif

QL_EXPORT void GroupDelete(int32_t handle)
{
    Begin("GroupDelete");
    S().groups.erase(handle);
}

QL_EXPORT void GroupResume(int32_t)
{
    Begin("GroupResume");
}

QL_EXPORT void GroupSuspend(int32_t)
{
    Begin("GroupSuspend");
}

QL_EXPORT void GroupGetCount(int32_t* count)
{
    Begin("GroupGetCount");
    *count = static_cast<int32_t>(S().groups.size());
}

QL_EXPORT void GroupGetHandleByName(const char16_t* name, int32_t* handle)
{
    Begin("GroupGetHandleByName");
    for (const auto& [h, g] : S().groups)
        if (g.name == In(name)) *handle = h;
}

namespace {
const Group* FindGroup(int32_t handle)
{
    const auto it = S().groups.find(handle);
    if (it != S().groups.end()) return &it->second;
    S().lastError = u"No such group";
    return nullptr;
}
} // namespace

QL_EXPORT void GroupGetName(int32_t handle, char16_t** text)
{
    Begin("GroupGetName");
    if (const Group* g = FindGroup(handle)) Out(text, g->name);
}

QL_EXPORT void GroupGetComputerName(int32_t handle, char16_t** text)
{
    Begin("GroupGetComputerName");
    if (const Group* g = FindGroup(handle)) Out(text, g->computer);
}

QL_EXPORT void GroupGetOPCServerName(int32_t handle, char16_t** text)
{
    Begin("GroupGetOPCServerName");
    if (const Group* g = FindGroup(handle)) Out(text, g->server);
}

QL_EXPORT void GroupGetUpdateRate(int32_t handle, int32_t* rate)
{
    Begin("GroupGetUpdateRate");
    if (const Group* g = FindGroup(handle)) *rate = g->rate;
}

QL_EXPORT void GroupSetUpdateRate(int32_t handle, int32_t rate)
{
    Begin("GroupSetUpdateRate");
    if (auto it = S().groups.find(handle); it != S().groups.end()) it->second.rate = rate;
}

QL_EXPORT void GroupGetHandle(int32_t index, int32_t* handle)
{
    Begin("GroupGetHandle");
    int32_t i = 0;
    for (const auto& entry : S().groups)
        if (i++ == index) *handle = entry.first;
}

// ---- server connections

QL_EXPORT void CloseAllServerConnections(void)
{
    Begin("CloseAllServerConnections");
}

QL_EXPORT int32_t ServerConnectionGetCount(void)
{
    Begin("ServerConnectionGetCount");
    return 1;
}

QL_EXPORT void ServerConnectionGetName(char16_t** text, int32_t index)
{
    Begin("ServerConnectionGetName");
    Out(text, u"Server " + ToUtf16(std::to_string(index)));
}

QL_EXPORT int32_t ServerConnectionGetGroupCount(void)
{
    Begin("ServerConnectionGetGroupCount");
    return static_cast<int32_t>(S().groups.size());
}

QL_EXPORT void ServerConnectionGetGroupName(char16_t** text, int32_t index)
{
    Begin("ServerConnectionGetGroupName");
    Out(text, u"Group " + ToUtf16(std::to_string(index)));
}

QL_EXPORT void ServerConnectionReconnect(const char16_t* name)
{
    Begin("ServerConnectionReconnect");
    Texts({name});
}

QL_EXPORT void ServerConnectionDisconnect(const char16_t* name)
{
    Begin("ServerConnectionDisconnect");
    Texts({name});
}

// ---- manager notes

QL_EXPORT int32_t ManagerCreated(void)
{
    Begin("ManagerCreated");
    return 1;
}

QL_EXPORT void ManagerAddItem(const char16_t* name, int32_t)
{
    Begin("ManagerAddItem");
    Texts({name});
}

QL_EXPORT void ManagerDestroyed(void)
{
    Begin("ManagerDestroyed");
}

QL_EXPORT void GetLastCallErrorString(char16_t** text)
{
    S().log.emplace_back("GetLastCallErrorString");
    if (!S().lastError.empty()) Out(text, S().lastError);
}

// ---- test hooks

QL_EXPORT void QuenlitTest_Reset(void)
{
    State& s = S();
    s.log.clear();
    s.failFunction.clear();
    s.lastError.clear();
    s.signals.clear();
    s.groups.clear();
    QlVariantClear(&s.reading);
    QlVariantClear(&s.sent);
    s.stamp = 0;
    s.quality = 0xC0;
    s.claimedItems = 0;
    s.failingTopEntry = -1;
    ClaimedBytes() = 0;
}

// The calls since the last reset or ClearLog, comma-separated.
QL_EXPORT const char* QuenlitTest_Log(void)
{
    State& s = S();
    s.logText.clear();
    for (const std::string& name : s.log) {
        if (!s.logText.empty()) s.logText += ',';
        s.logText += name;
    }
    return s.logText.c_str();
}

QL_EXPORT void QuenlitTest_ClearLog(void)
{
    S().log.clear();
}

// The next call of function reports text (UTF-8) as its error.
QL_EXPORT void QuenlitTest_FailNext(const char* function, const char* text)
{
    S().failFunction = function;
    S().failText = ToUtf16(text);
}

// Fetching the top-level entry at index reports text (UTF-8) as its error, until the reset.
QL_EXPORT void QuenlitTest_FailTopLevelEntry(int32_t index, const char* text)
{
    S().failingTopEntry = index;
    S().failTopText = ToUtf16(text);
}

QL_EXPORT void QuenlitTest_SetReading(const QlVariant* value, double stamp, uint16_t quality)
{
    CopyVariant(*value, S().reading);
    S().stamp = stamp;
    S().quality = quality;
}

QL_EXPORT void QuenlitTest_LastSent(QlVariant* value)
{
    CopyVariant(S().sent, *value);
}

// The text arguments of the last call that took any, UTF-8, joined by '|'.
QL_EXPORT const char* QuenlitTest_LastTexts(void)
{
    return S().lastTexts.c_str();
}

QL_EXPORT int32_t QuenlitTest_LiveCount(void)
{
    return static_cast<int32_t>(S().signals.size());
}

QL_EXPORT QlSignalUpdate* QuenlitTest_Callback(int32_t handle)
{
    const auto it = S().signals.find(handle);
    return it == S().signals.end() ? nullptr : it->second.callback;
}

// Calls the signal's NewData as the library does when data arrive; 0 when nothing was called.
QL_EXPORT int32_t QuenlitTest_Fire(int32_t handle)
{
    const auto it = S().signals.find(handle);
    if (it == S().signals.end() || it->second.suspended || !it->second.callback) return 0;
    QlSignalUpdate* cb = it->second.callback;
    cb->functions->NewData(cb, handle);
    return 1;
}

// Texts handed out from now on claim this byte length, whatever they hold (0: the truth).
QL_EXPORT void QuenlitTest_ClaimTextBytes(uint32_t bytes)
{
    ClaimedBytes() = bytes;
}

// Every listing claims count entries (0: the real ones), each a computer "PC<index>".
QL_EXPORT void QuenlitTest_ClaimItems(int32_t count)
{
    S().claimedItems = count;
}

namespace {
std::atomic<std::int64_t> threadCalls{0};
} // namespace

// A thread of the library's own that calls the signal's NewData over and over, and never
// stops: not when the signal is removed, not when the program ends. It holds only what it was
// given, so it outlives everything else here.
QL_EXPORT int32_t QuenlitTest_CallFromThread(int32_t handle)
{
    QlSignalUpdate* cb = QuenlitTest_Callback(handle);
    if (!cb) return 0;
    std::thread([cb, handle] {
        for (;;) {
            cb->functions->NewData(cb, handle);
            threadCalls.fetch_add(1);
        }
    }).detach();
    return 1;
}

// How often that thread has called so far.
QL_EXPORT int64_t QuenlitTest_ThreadCalls(void)
{
    return threadCalls.load();
}
