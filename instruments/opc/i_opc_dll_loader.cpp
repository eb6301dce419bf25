#include "instruments/opc/i_opc_dll_loader.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/opc/quenlit_abi.h"

#include <QCoreApplication>
#include <QDateTime>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kLibraryName = "libQuenlit.so";

// The longest text taken from the library, in characters: names, paths and values, never
// anything near this long.
constexpr qsizetype kMaxTextChars = 1 << 20;

// Calls of the library into our callback blocks that have begun and not yet returned, and
// whether the binding is being taken down. Both are constant-initialised and need no
// destructor, so a thread of the library that calls after the binding is gone still finds
// them.
std::atomic<int> callsInFlight{0};
std::atomic<bool> closing{false};

// The neighbourhood record is read field by field as the library lays it out.
static_assert(sizeof(TiNetData) == sizeof(QlNetData));
static_assert(offsetof(TiNetData, Scope) == offsetof(QlNetData, Scope));
static_assert(offsetof(TiNetData, LocalName) == offsetof(QlNetData, LocalName));
static_assert(offsetof(TiNetData, Provider) == offsetof(QlNetData, Provider));

// What the library holds for one callback.
struct CallbackBlock
{
    QlSignalUpdate header;
    std::uint64_t id;
};
static_assert(offsetof(CallbackBlock, header) == 0);

// Every block ever handed out. Never freed, not even at the end: the library may read a block
// (its table of functions) whenever it likes, after the item behind it is gone and while the
// program ends. Each is a few bytes, one per subscribing item.
std::deque<CallbackBlock>& CallbackBlocks()
{
    static auto* blocks = new std::deque<CallbackBlock>;
    return *blocks;
}

struct Binding
{
    void* module = nullptr;
#define QL_ENTRY(name) Ql##name* name = nullptr;
    QUENLIT_EXPORTS(QL_ENTRY)
#undef QL_ENTRY

    std::unordered_map<IOPCSignalUpdate*, CallbackBlock*> blockOf;
    std::unordered_map<std::uint64_t, IOPCSignalUpdate*> live;
    std::uint64_t nextId = 1;
    // The thread that may be called back directly; any other is queued to the application.
    const std::thread::id owner = std::this_thread::get_id();

    Binding()
    {
        // A bare name: the loader searches LD_LIBRARY_PATH, RUNPATH and the system's folders.
        module = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!module) return;
#define QL_BIND(name) name = reinterpret_cast<Ql##name*>(dlsym(module, #name));
        QUENLIT_EXPORTS(QL_BIND)
#undef QL_BIND
    }
    ~Binding()
    {
        // A thread of the library may go on calling back while the program ends: from here on
        // every call is refused before it reaches the binding, and the calls already under
        // way are waited for before the binding's tables go. The library itself stays mapped,
        // because such a thread may still be running its code; its own finalisers run as the
        // process ends.
        closing.store(true);
        while (callsInFlight.load() != 0)
            std::this_thread::yield();
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
};

Binding& TheBinding()
{
    static Binding binding;
    return binding;
}

[[noreturn]] void RaiseFunctionNotFound(const char* name)
{
    throw InstrumentError(std::string("Function \"") + name + "\" not found in \"" + kLibraryName + "\".");
}

// The entry of a raising wrapper: the library and the function must be there.
template <typename F>
F* Need(F* function, const char* name)
{
    if (!TheBinding().module) throw InstrumentError("Solvar OPC DLL Not Found.");
    if (!function) RaiseFunctionNotFound(name);
    return function;
}
#define QL_NEED(name) Need(TheBinding().name, #name)

// The entry of a quiet wrapper, or null.
#define QL_QUIET(name) (TheBinding().module ? TheBinding().name : nullptr)

// The characters of a text the library handed out: as many as its length prefix claims, but
// never past its terminator, which bounds what it really handed over, nor past kMaxTextChars.
qsizetype HandedLength(const char16_t* text)
{
    if (!text) return 0;
    const qsizetype claimed = std::min<qsizetype>(QlStringLength(text), kMaxTextChars);
    qsizetype length = 0;
    while (length < claimed && text[length] != 0)
        ++length;
    return length;
}

QString HandedText(const char16_t* text)
{
    return text ? QString::fromUtf16(text, HandedLength(text)) : QString();
}

// A text handed in: made before the call, freed after it on every path.
class InText
{
public:
    explicit InText(const QString& text)
        : text_(QlStringMake(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<std::uint32_t>(text.size())))
    {
        if (!text_) throw std::bad_alloc();
    }
    ~InText() { QlStringFree(text_); }
    InText(const InText&) = delete;
    InText& operator=(const InText&) = delete;
    const char16_t* get() const { return text_; }

private:
    char16_t* text_;
};

// A text handed out: null on entry, freed by us.
class OutText
{
public:
    OutText() = default;
    ~OutText() { QlStringFree(text_); }
    OutText(const OutText&) = delete;
    OutText& operator=(const OutText&) = delete;
    char16_t** address() { return &text_; }
    QString Text() const { return HandedText(text_); }

private:
    char16_t* text_ = nullptr;
};

class ScopedVariant
{
public:
    ScopedVariant() = default;
    ~ScopedVariant() { QlVariantClear(&value); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    QlVariant value{};
};

QDateTime DaysToDateTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 1e7) return QDateTime();
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return epoch.addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
}

double DateTimeToDays(const QDateTime& value)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return static_cast<double>(epoch.msecsTo(value.toUTC())) / 86400000.0;
}

QVariant FromLibrary(const QlVariant& v)
{
    switch (v.vt) {
    case QL_VT_I2: return QVariant::fromValue<short>(v.value.i2);
    case QL_VT_I4: return QVariant::fromValue<int>(v.value.i4);
    case QL_VT_R4: return QVariant::fromValue<float>(v.value.r4);
    case QL_VT_R8: return QVariant::fromValue<double>(v.value.r8);
    case QL_VT_DATE: return QVariant::fromValue(DaysToDateTime(v.value.date));
    case QL_VT_BSTR: return QVariant::fromValue(HandedText(v.value.bstr));
    case QL_VT_BOOL: return QVariant::fromValue<bool>(v.value.boolean != 0);
    case QL_VT_I1: return QVariant::fromValue<signed char>(v.value.i1);
    case QL_VT_UI1: return QVariant::fromValue<uchar>(v.value.ui1);
    case QL_VT_UI2: return QVariant::fromValue<ushort>(v.value.ui2);
    case QL_VT_UI4: return QVariant::fromValue<uint>(v.value.ui4);
    case QL_VT_I8: return QVariant::fromValue<qlonglong>(v.value.i8);
    case QL_VT_UI8: return QVariant::fromValue<qulonglong>(v.value.ui8);
    default: return QVariant();
    }
}

// The variant that crosses for value; a type without an OLE counterpart goes as its text.
void ToLibrary(const QVariant& value, QlVariant& v)
{
    v = QlVariant{};
    if (!value.isValid()) return;
    switch (value.metaType().id()) {
    case QMetaType::Short:
        v.vt = QL_VT_I2;
        v.value.i2 = value.value<short>();
        return;
    case QMetaType::Int:
        v.vt = QL_VT_I4;
        v.value.i4 = value.toInt();
        return;
    case QMetaType::Float:
        v.vt = QL_VT_R4;
        v.value.r4 = value.toFloat();
        return;
    case QMetaType::Double:
        v.vt = QL_VT_R8;
        v.value.r8 = value.toDouble();
        return;
    case QMetaType::QDateTime:
        v.vt = QL_VT_DATE;
        v.value.date = DateTimeToDays(value.toDateTime());
        return;
    case QMetaType::Bool:
        v.vt = QL_VT_BOOL;
        v.value.boolean = value.toBool() ? -1 : 0;
        return;
    case QMetaType::SChar:
        v.vt = QL_VT_I1;
        v.value.i1 = value.value<signed char>();
        return;
    case QMetaType::UChar:
        v.vt = QL_VT_UI1;
        v.value.ui1 = value.value<uchar>();
        return;
    case QMetaType::UShort:
        v.vt = QL_VT_UI2;
        v.value.ui2 = value.value<ushort>();
        return;
    case QMetaType::UInt:
        v.vt = QL_VT_UI4;
        v.value.ui4 = value.toUInt();
        return;
    case QMetaType::LongLong:
        v.vt = QL_VT_I8;
        v.value.i8 = value.toLongLong();
        return;
    case QMetaType::ULongLong:
        v.vt = QL_VT_UI8;
        v.value.ui8 = value.toULongLong();
        return;
    default: break;
    }
    const QString text = value.toString();
    v.value.bstr = QlStringMake(reinterpret_cast<const char16_t*>(text.utf16()),
                                static_cast<std::uint32_t>(text.size()));
    if (!v.value.bstr) throw std::bad_alloc();
    v.vt = QL_VT_BSTR;
}

QString LastError()
{
    QlGetLastCallErrorString* get = QL_QUIET(GetLastCallErrorString);
    if (!get) return QString();
    OutText text;
    get(text.address());
    return text.Text();
}

// Run after every call into the library.
void CheckLastCallError()
{
    const QString text = LastError();
    if (!text.isEmpty()) throw InstrumentError(text.toStdString());
}

IOPCSignalUpdate* LiveCallback(std::uint64_t id)
{
    const auto& live = TheBinding().live;
    const auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

int32_t BlockQueryInterface(QlSignalUpdate* self, const QlGuid* iid, void** object)
{
    static const QlGuid kSignalUpdate = QL_IID_SIGNAL_UPDATE;
    static const QlGuid kUnknown = QL_IID_UNKNOWN;
    if (object) *object = nullptr;
    if (!iid || !object) return QL_E_NOINTERFACE;
    if (std::memcmp(iid, &kSignalUpdate, sizeof(QlGuid)) != 0 &&
        std::memcmp(iid, &kUnknown, sizeof(QlGuid)) != 0)
        return QL_E_NOINTERFACE;
    *object = self;
    return 0;
}

// The item's lifetime is its manager's: counting references changes nothing.
int32_t BlockAddRef(QlSignalUpdate*)
{
    return -1;
}

int32_t BlockRelease(QlSignalUpdate*)
{
    return -1;
}

void Deliver(std::uint64_t id, std::int32_t handle)
{
    try {
        if (closing.load()) return;
        if (IOPCSignalUpdate* callback = LiveCallback(id)) callback->NewData(handle);
    } catch (...) {
        // Nothing may unwind into the library; the reading is simply lost.
    }
}

// Counts the call as under way for as long as it runs.
class CallInFlight
{
public:
    CallInFlight() { callsInFlight.fetch_add(1); }
    ~CallInFlight() { callsInFlight.fetch_sub(1); }
    CallInFlight(const CallInFlight&) = delete;
    CallInFlight& operator=(const CallInFlight&) = delete;
};

// The application that calls from other threads are queued to, and the guard of both its
// pointer and the queuing: the application clears it as its destruction begins, so no call is
// queued to an application that is going. Neither needs a destructor.
std::mutex queueGuard;
QCoreApplication* queueTarget = nullptr;

void ApplicationEnding()
{
    const std::lock_guard lock(queueGuard);
    queueTarget = nullptr;
}

// Called on the GUI thread whenever a callback is handed to the library.
void NoteApplication()
{
    QCoreApplication* app = QCoreApplication::instance();
    const std::lock_guard lock(queueGuard);
    if (!app || queueTarget == app) return;
    queueTarget = app;
    qAddPostRoutine(ApplicationEnding);
}

void BlockNewData(QlSignalUpdate* self, int32_t handle)
{
    const CallInFlight call;
    // Counted before the look, so the binding's end either sees this call or this call sees
    // the end.
    if (closing.load() || !self) return;
    try {
        const std::uint64_t id = reinterpret_cast<CallbackBlock*>(self)->id;
        if (std::this_thread::get_id() == TheBinding().owner) {
            Deliver(id, handle);
            return;
        }
        // Without an application a call from another thread has nowhere to go: dropped.
        const std::lock_guard lock(queueGuard);
        if (queueTarget)
            QMetaObject::invokeMethod(
                queueTarget, [id, handle] { Deliver(id, handle); }, Qt::QueuedConnection);
    } catch (...) {
    }
}

const QlSignalUpdateFunctions kBlockFunctions = {BlockQueryInterface, BlockAddRef, BlockRelease,
                                                 BlockNewData};

QlSignalUpdate* BlockFor(IOPCSignalUpdate* callback)
{
    if (!callback) return nullptr;
    NoteApplication();
    Binding& b = TheBinding();
    if (const auto it = b.blockOf.find(callback); it != b.blockOf.end()) return &it->second->header;
    CallbackBlock* raw = &CallbackBlocks().emplace_back(CallbackBlock{{&kBlockFunctions}, b.nextId++});
    b.blockOf.emplace(callback, raw);
    b.live.emplace(raw->id, callback);
    return &raw->header;
}

// The simple shapes of raising wrapper.
#define QL_RAISING_HANDLE(wrapper, name)                                                                     \
    void wrapper(std::int32_t Handle)                                                                        \
    {                                                                                                        \
        QL_NEED(name)(Handle);                                                                               \
        CheckLastCallError();                                                                                \
    }
#define QL_RAISING_HANDLE_OUT(wrapper, name, type, result)                                                   \
    type wrapper(std::int32_t Handle)                                                                        \
    {                                                                                                        \
        auto* f = QL_NEED(name);                                                                             \
        result value = 0;                                                                                    \
        f(Handle, &value);                                                                                   \
        CheckLastCallError();                                                                                \
        return static_cast<type>(value);                                                                     \
    }
#define QL_RAISING_HANDLE_TEXT(wrapper, name)                                                                \
    QString wrapper(std::int32_t Handle)                                                                     \
    {                                                                                                        \
        auto* f = QL_NEED(name);                                                                             \
        OutText text;                                                                                        \
        f(Handle, text.address());                                                                           \
        CheckLastCallError();                                                                                \
        return text.Text();                                                                                  \
    }
#define QL_RAISING_INDEX_TEXT(wrapper, name)                                                                 \
    QString wrapper(std::int32_t Index)                                                                      \
    {                                                                                                        \
        auto* f = QL_NEED(name);                                                                             \
        OutText text;                                                                                        \
        f(text.address(), Index);                                                                            \
        CheckLastCallError();                                                                                \
        return text.Text();                                                                                  \
    }

} // namespace

bool OPCDLLNotLoaded()
{
    return TheBinding().module == nullptr;
}

QString OPCDLLLastCallErrorString()
{
    return LastError();
}

// ---- signals

std::int32_t OPCDLLSignalAdd(const QString& Computer, const QString& Server, const QString& Item,
                             const QString& Group, std::int32_t UpdateRate, bool StartSuspended,
                             std::uint16_t VarType, IOPCSignalUpdate* Callback)
{
    auto* add = QL_NEED(SignalAdd);
    const InText computer(Computer), server(Server), item(Item), group(Group);
    std::int32_t handle = 0;
    add(&handle, computer.get(), server.get(), item.get(), group.get(), UpdateRate, StartSuspended ? 1 : 0,
        VarType, BlockFor(Callback));
    const QString error = LastError();
    if (!error.isEmpty()) {
        // A subscription the library made despite its error would call back an item that
        // never learns the handle: end it before reporting.
        if (handle != 0) {
            if (QlSignalRemove* remove = TheBinding().SignalRemove) {
                remove(handle);
                LastError();
            }
        }
        throw InstrumentError(error.toStdString());
    }
    return handle;
}

void OPCDLLForgetCallback(IOPCSignalUpdate* Callback)
{
    Binding& b = TheBinding();
    const auto it = b.blockOf.find(Callback);
    if (it == b.blockOf.end()) return;
    b.live.erase(it->second->id);
    b.blockOf.erase(it);
}

QL_RAISING_HANDLE(OPCDLLSignalRemove, SignalRemove)
QL_RAISING_HANDLE(OPCDLLSignalSuspend, SignalSuspend)
QL_RAISING_HANDLE(OPCDLLSignalResume, SignalResume)
QL_RAISING_HANDLE(OPCDLLSignalGetDataNow, SignalGetDataNow)
QL_RAISING_HANDLE_OUT(OPCDLLSignalGetGroupHandle, SignalGetGroupHandle, std::int32_t, std::int32_t)
QL_RAISING_HANDLE_OUT(OPCDLLSignalGetTimeStamp, SignalGetTimeStamp, TDateTime, double)
QL_RAISING_HANDLE_OUT(OPCDLLSignalGetQuality, SignalGetQuality, std::uint16_t, std::uint16_t)

// An out Boolean: only its low byte counts.
bool OPCDLLSignalGetActive(std::int32_t Handle)
{
    auto* f = QL_NEED(SignalGetActive);
    std::int32_t value = 0;
    f(Handle, &value);
    CheckLastCallError();
    return (value & 0xFF) != 0;
}

bool OPCDLLSignalGetUpdateSuspended(std::int32_t Handle)
{
    auto* f = QL_NEED(SignalGetUpdateSuspended);
    std::int32_t value = 0;
    f(Handle, &value);
    CheckLastCallError();
    return (value & 0xFF) != 0;
}

void OPCDLLSignalSendData(std::int32_t Handle, const QVariant& Value)
{
    auto* f = QL_NEED(SignalSendData);
    ScopedVariant v;
    ToLibrary(Value, v.value);
    f(Handle, &v.value);
    CheckLastCallError();
}

QVariant OPCDLLSignalGetData(std::int32_t Handle)
{
    auto* f = QL_NEED(SignalGetData);
    ScopedVariant v;
    f(Handle, &v.value);
    CheckLastCallError();
    return FromLibrary(v.value);
}

// ---- the editor's browsing

std::int32_t OPCDLLEditorSessionStart()
{
    QlEditorSessionStart* f = QL_QUIET(EditorSessionStart);
    if (!f) return -1;
    const std::int32_t session = f();
    CheckLastCallError();
    return session;
}

void OPCDLLEditorSessionStop(std::int32_t Session)
{
    if (QlEditorSessionStop* f = QL_QUIET(EditorSessionStop)) {
        f(Session);
        CheckLastCallError();
    }
}

void OPCDLLEditorComputerBranchOpen(std::int32_t Session, const TiNetData& Request)
{
    if (QlEditorComputerBranchOpen* f = QL_QUIET(EditorComputerBranchOpen)) {
        QlNetData request;
        std::memcpy(&request, &Request, sizeof request);
        f(Session, request);
        CheckLastCallError();
    }
}

void OPCDLLEditorComputerBranchClose(std::int32_t Session)
{
    if (QlEditorComputerBranchClose* f = QL_QUIET(EditorComputerBranchClose)) {
        f(Session);
        CheckLastCallError();
    }
}

std::int32_t OPCDLLEditorComputerBranchGetItemCount(std::int32_t Session)
{
    QlEditorComputerBranchGetItemCount* f = QL_QUIET(EditorComputerBranchGetItemCount);
    // Entries that cannot be fetched would be read from an untouched record.
    if (!f || !TheBinding().EditorComputerBranchGetItemData) return 0;
    const std::int32_t count = f(Session);
    CheckLastCallError();
    return std::clamp(count, 0, kOPCMaxBranchItems);
}

TiNetData OPCDLLEditorComputerBranchGetItemData(std::int32_t Session, std::int32_t Index)
{
    TiNetData item;
    if (QlEditorComputerBranchGetItemData* f = QL_QUIET(EditorComputerBranchGetItemData)) {
        QlNetData out;
        std::memcpy(&out, &item, sizeof out);
        f(&out, Session, Index);
        CheckLastCallError();
        std::memcpy(static_cast<void*>(&item), &out, sizeof out);
    }
    return item;
}

void OPCDLLEditorServerSetup(std::int32_t Session, const QString& Text)
{
    if (QlEditorServerSetup* f = QL_QUIET(EditorServerSetup)) {
        const InText text(Text);
        f(Session, text.get());
        CheckLastCallError();
    }
}

std::int32_t OPCDLLEditorServerGetCount(std::int32_t Session)
{
    QlEditorServerGetCount* f = QL_QUIET(EditorServerGetCount);
    if (!f) return 0;
    const std::int32_t count = f(Session);
    CheckLastCallError();
    return count;
}

QByteArray OPCDLLEditorServerGetData(std::int32_t Session, std::int32_t Index)
{
    QlServerData record{};
    if (QlEditorServerGetData* f = QL_QUIET(EditorServerGetData)) {
        f(&record, Session, Index);
        CheckLastCallError();
    }
    return QByteArray(reinterpret_cast<const char*>(record.bytes), sizeof record.bytes);
}

void OPCDLLEditorItemSetup(std::int32_t Session, const QString& Text1, const QString& Text2)
{
    if (QlEditorItemSetup* f = QL_QUIET(EditorItemSetup)) {
        const InText text1(Text1), text2(Text2);
        f(Session, text1.get(), text2.get());
        CheckLastCallError();
    }
}

std::int32_t OPCDLLEditorItemGetBrowseType(std::int32_t Session)
{
    QlEditorItemGetBrowseType* f = QL_QUIET(EditorItemGetBrowseType);
    if (!f) return 0;
    const std::int32_t type = f(Session);
    CheckLastCallError();
    return type;
}

void OPCDLLEditorItemSetPath(std::int32_t Session, const QString& Text)
{
    if (QlEditorItemSetPath* f = QL_QUIET(EditorItemSetPath)) {
        const InText text(Text);
        f(Session, text.get());
        CheckLastCallError();
    }
}

QString OPCDLLEditorItemGetBranchItems(std::int32_t Session, TiBrowseType BrowseType)
{
    QlEditorItemGetBranchItems* f = QL_QUIET(EditorItemGetBranchItems);
    if (!f) return QString();
    OutText text;
    f(text.address(), Session, static_cast<std::int32_t>(BrowseType));
    CheckLastCallError();
    return text.Text();
}

QString OPCDLLEditorItemGetQualifiedName(std::int32_t Session, const QString& Text1, const QString& Text2)
{
    QlEditorItemGetQualifiedName* f = QL_QUIET(EditorItemGetQualifiedName);
    if (!f) return QString();
    const InText text1(Text1), text2(Text2);
    OutText text;
    f(text.address(), Session, text1.get(), text2.get());
    CheckLastCallError();
    return text.Text();
}

// ---- groups

std::int32_t OPCDLLGroupAdd(const QString& Text1, const QString& Text2, const QString& Text3,
                            std::int32_t UpdateRate, IOPCGroupUpdate* Callback)
{
    auto* f = QL_NEED(GroupAdd);
    const InText text1(Text1), text2(Text2), text3(Text3);
    std::int32_t handle = 0;
    f(&handle, text1.get(), text2.get(), text3.get(), UpdateRate, reinterpret_cast<QlGroupUpdate*>(Callback));
    CheckLastCallError();
    return handle;
}

QL_RAISING_HANDLE(OPCDLLGroupDelete, GroupDelete)
QL_RAISING_HANDLE(OPCDLLGroupResume, GroupResume)
QL_RAISING_HANDLE(OPCDLLGroupSuspend, GroupSuspend)
QL_RAISING_HANDLE_TEXT(OPCDLLGroupGetName, GroupGetName)
QL_RAISING_HANDLE_TEXT(OPCDLLGroupGetComputerName, GroupGetComputerName)
QL_RAISING_HANDLE_TEXT(OPCDLLGroupGetOPCServerName, GroupGetOPCServerName)
QL_RAISING_HANDLE_OUT(OPCDLLGroupGetUpdateRate, GroupGetUpdateRate, std::int32_t, std::int32_t)
QL_RAISING_HANDLE_OUT(OPCDLLGroupGetHandle, GroupGetHandle, std::int32_t, std::int32_t)

std::int32_t OPCDLLGroupGetCount()
{
    auto* f = QL_NEED(GroupGetCount);
    std::int32_t count = 0;
    f(&count);
    CheckLastCallError();
    return count;
}

std::int32_t OPCDLLGroupGetHandleByName(const QString& Name)
{
    auto* f = QL_NEED(GroupGetHandleByName);
    const InText name(Name);
    std::int32_t handle = 0;
    f(name.get(), &handle);
    CheckLastCallError();
    return handle;
}

void OPCDLLGroupSetUpdateRate(std::int32_t Handle, std::int32_t Rate)
{
    QL_NEED(GroupSetUpdateRate)(Handle, Rate);
    CheckLastCallError();
}

// ---- server connections

void OPCDLLCloseAllServerConnections()
{
    QL_NEED(CloseAllServerConnections)();
    CheckLastCallError();
}

std::int32_t OPCDLLServerConnectionGetCount()
{
    const std::int32_t count = QL_NEED(ServerConnectionGetCount)();
    CheckLastCallError();
    return count;
}

std::int32_t OPCDLLServerConnectionGetGroupCount()
{
    const std::int32_t count = QL_NEED(ServerConnectionGetGroupCount)();
    CheckLastCallError();
    return count;
}

QL_RAISING_INDEX_TEXT(OPCDLLServerConnectionGetName, ServerConnectionGetName)
QL_RAISING_INDEX_TEXT(OPCDLLServerConnectionGetGroupName, ServerConnectionGetGroupName)

void OPCDLLServerConnectionReconnect(const QString& Name)
{
    auto* f = QL_NEED(ServerConnectionReconnect);
    const InText name(Name);
    f(name.get());
    CheckLastCallError();
}

void OPCDLLServerConnectionDisconnect(const QString& Name)
{
    auto* f = QL_NEED(ServerConnectionDisconnect);
    const InText name(Name);
    f(name.get());
    CheckLastCallError();
}

// ---- the manager notes

std::int32_t OPCDLLManagerCreated()
{
    QlManagerCreated* f = QL_QUIET(ManagerCreated);
    if (!f) return 0;
    const std::int32_t value = f();
    CheckLastCallError();
    return value;
}

void OPCDLLManagerAddItem(const QString& Name, std::int32_t Value)
{
    if (QlManagerAddItem* f = QL_QUIET(ManagerAddItem)) {
        const InText name(Name);
        f(name.get(), Value);
        CheckLastCallError();
    }
}

void OPCDLLManagerDestroyed()
{
    if (QlManagerDestroyed* f = QL_QUIET(ManagerDestroyed)) {
        f();
        CheckLastCallError();
    }
}
