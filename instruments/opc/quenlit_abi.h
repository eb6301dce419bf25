/* The C interface of libQuenlit.so, the OPC client library that the instrument library reaches
 * by name at run time. Any library that stands in for it exports these functions with C
 * linkage under exactly these names.
 *
 * Strings cross as UTF-16, zero-terminated, with a 32-bit byte length just before the first
 * character; only the helpers below make and free them (malloc/free). A string handed in is a
 * pointer to its characters, owned by the caller, valid for the call only. A string handed out
 * goes into a char16_t* variable of the caller that is null on entry; the caller frees it.
 * Variants handed out arrive empty on entry; the caller clears them. Every call leaves its
 * error text for GetLastCallErrorString, empty when it succeeded. NewData of a signal's
 * callback is meant for the thread that subscribed. */
#ifndef QUENLIT_ABI_H
#define QUENLIT_ABI_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- strings */

/* A string of count characters copied from chars (which may be null when count is 0). */
static inline char16_t* QlStringMake(const char16_t* chars, uint32_t count)
{
    unsigned char* block = (unsigned char*)malloc(sizeof(uint32_t) + ((size_t)count + 1) * sizeof(char16_t));
    if (!block) return NULL;
    uint32_t bytes = count * (uint32_t)sizeof(char16_t);
    memcpy(block, &bytes, sizeof bytes);
    char16_t* text = (char16_t*)(block + sizeof(uint32_t));
    if (count) memcpy(text, chars, (size_t)count * sizeof(char16_t));
    text[count] = 0;
    return text;
}

/* Number of characters, from the length prefix; 0 for null. */
static inline uint32_t QlStringLength(const char16_t* text)
{
    if (!text) return 0;
    uint32_t bytes;
    memcpy(&bytes, (const unsigned char*)text - sizeof(uint32_t), sizeof bytes);
    return bytes / (uint32_t)sizeof(char16_t);
}

static inline void QlStringFree(char16_t* text)
{
    if (text) free((unsigned char*)text - sizeof(uint32_t));
}

/* ---- variants: the OLE type numbers that cross */

enum
{
    QL_VT_EMPTY = 0,
    QL_VT_I2 = 2,
    QL_VT_I4 = 3,
    QL_VT_R4 = 4,
    QL_VT_R8 = 5,
    QL_VT_DATE = 7,  /* days since 30 December 1899 */
    QL_VT_BSTR = 8,  /* a string made by QlStringMake, owned by the variant */
    QL_VT_BOOL = 11, /* -1 true, 0 false */
    QL_VT_I1 = 16,
    QL_VT_UI1 = 17,
    QL_VT_UI2 = 18,
    QL_VT_UI4 = 19,
    QL_VT_I8 = 20,
    QL_VT_UI8 = 21
};

typedef struct QlVariant
{
    uint16_t vt;
    uint16_t reserved1;
    uint16_t reserved2;
    uint16_t reserved3;
    union {
        int8_t i1;
        uint8_t ui1;
        int16_t i2;
        uint16_t ui2;
        int32_t i4;
        uint32_t ui4;
        int64_t i8;
        uint64_t ui8;
        float r4;
        double r8;
        double date;
        int16_t boolean;
        char16_t* bstr;
    } value;
} QlVariant;

#ifdef __cplusplus
static_assert(sizeof(QlVariant) == 16, "a variant is 16 bytes");
#else
_Static_assert(sizeof(QlVariant) == 16, "a variant is 16 bytes");
#endif

/* Frees what the variant owns and leaves it empty. */
static inline void QlVariantClear(QlVariant* v)
{
    if (!v) return;
    if (v->vt == QL_VT_BSTR) QlStringFree(v->value.bstr);
    memset(v, 0, sizeof *v);
}

/* ---- records */

/* One entry of the network neighbourhood. Packed; the texts are zero-terminated UTF-8 owned by
 * whoever filled the record (in an item until the library's next call, in an open request for
 * the duration of the call). A null text reads as empty. */
#pragma pack(push, 1)
typedef struct QlNetData
{
    uint8_t HasParent;
    uint8_t NodeKind;
    int32_t Scope;
    int32_t Type;
    int32_t DisplayType;
    int32_t Usage;
    const char* LocalName;
    const char* RemoteName;
    const char* Comment;
    const char* Provider;
} QlNetData;
#pragma pack(pop)

/* The server record of EditorServerGetData: its content is the library's own. */
typedef struct QlServerData
{
    unsigned char bytes[256];
} QlServerData;

typedef struct QlGuid
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} QlGuid;

#define QL_E_NOINTERFACE ((int32_t)0x80004002u)

/* {7F440F9E-2014-4D28-8C84-83B938DBACC0} */
#define QL_IID_SIGNAL_UPDATE                                                                                 \
    {                                                                                                        \
        0x7F440F9Eu, 0x2014u, 0x4D28u,                                                                       \
        {                                                                                                    \
            0x8C, 0x84, 0x83, 0xB9, 0x38, 0xDB, 0xAC, 0xC0                                                   \
        }                                                                                                    \
    }
/* {00000000-0000-0000-C000-000000000046} */
#define QL_IID_UNKNOWN                                                                                       \
    {                                                                                                        \
        0u, 0u, 0u,                                                                                          \
        {                                                                                                    \
            0xC0, 0, 0, 0, 0, 0, 0, 0x46                                                                     \
        }                                                                                                    \
    }

/* The callback of one signal: the library keeps the pointer and calls NewData(self, handle)
 * when the signal has new data. AddRef and Release do not govern its lifetime. */
typedef struct QlSignalUpdate QlSignalUpdate;
typedef struct QlSignalUpdateFunctions
{
    int32_t (*QueryInterface)(QlSignalUpdate* self, const QlGuid* iid, void** object);
    int32_t (*AddRef)(QlSignalUpdate* self);
    int32_t (*Release)(QlSignalUpdate* self);
    void (*NewData)(QlSignalUpdate* self, int32_t handle);
} QlSignalUpdateFunctions;
struct QlSignalUpdate
{
    const QlSignalUpdateFunctions* functions;
};

/* The group callback: only passed through. */
typedef struct QlGroupUpdate QlGroupUpdate;

/* ---- the exports; Booleans, handles, indices, counts, rates and the browse type are 32-bit */

typedef void QlSignalAdd(int32_t* handle, const char16_t* computer, const char16_t* server,
                         const char16_t* item, const char16_t* group, int32_t updateRate,
                         int32_t startSuspended, uint16_t requestedType, QlSignalUpdate* callback);
typedef void QlSignalRemove(int32_t handle);
typedef void QlSignalSuspend(int32_t handle);
typedef void QlSignalResume(int32_t handle);
typedef void QlSignalGetActive(int32_t handle, int32_t* active);
typedef void QlSignalGetUpdateSuspended(int32_t handle, int32_t* suspended);
typedef void QlSignalGetGroupHandle(int32_t handle, int32_t* groupHandle);
typedef void QlSignalSendData(int32_t handle, const QlVariant* value);
typedef void QlSignalGetDataNow(int32_t handle);
typedef void QlSignalGetData(int32_t handle, QlVariant* value);
typedef void QlSignalGetTimeStamp(int32_t handle, double* timeStamp);
typedef void QlSignalGetQuality(int32_t handle, uint16_t* quality);
typedef int32_t QlEditorSessionStart(void);
typedef void QlEditorSessionStop(int32_t session);
typedef void QlEditorComputerBranchOpen(int32_t session, QlNetData request);
typedef void QlEditorComputerBranchClose(int32_t session);
typedef int32_t QlEditorComputerBranchGetItemCount(int32_t session);
typedef void QlEditorComputerBranchGetItemData(QlNetData* item, int32_t session, int32_t index);
typedef void QlEditorServerSetup(int32_t session, const char16_t* text);
typedef int32_t QlEditorServerGetCount(int32_t session);
typedef void QlEditorServerGetData(QlServerData* record, int32_t session, int32_t index);
typedef void QlEditorItemSetup(int32_t session, const char16_t* text1, const char16_t* text2);
typedef int32_t QlEditorItemGetBrowseType(int32_t session);
typedef void QlEditorItemSetPath(int32_t session, const char16_t* text);
typedef void QlEditorItemGetBranchItems(char16_t** text, int32_t session, int32_t browseType);
typedef void QlEditorItemGetQualifiedName(char16_t** text, int32_t session, const char16_t* text1,
                                          const char16_t* text2);
typedef void QlGroupAdd(int32_t* handle, const char16_t* text1, const char16_t* text2, const char16_t* text3,
                        int32_t updateRate, QlGroupUpdate* callback);
typedef void QlGroupDelete(int32_t handle);
typedef void QlGroupResume(int32_t handle);
typedef void QlGroupSuspend(int32_t handle);
typedef void QlGroupGetCount(int32_t* count);
typedef void QlGroupGetHandleByName(const char16_t* name, int32_t* handle);
typedef void QlGroupGetName(int32_t handle, char16_t** text);
typedef void QlGroupGetComputerName(int32_t handle, char16_t** text);
typedef void QlGroupGetOPCServerName(int32_t handle, char16_t** text);
typedef void QlGroupGetUpdateRate(int32_t handle, int32_t* rate);
typedef void QlGroupSetUpdateRate(int32_t handle, int32_t rate);
typedef void QlGroupGetHandle(int32_t index, int32_t* handle);
typedef void QlCloseAllServerConnections(void);
typedef int32_t QlServerConnectionGetCount(void);
typedef void QlServerConnectionGetName(char16_t** text, int32_t index);
typedef int32_t QlServerConnectionGetGroupCount(void);
typedef void QlServerConnectionGetGroupName(char16_t** text, int32_t index);
typedef void QlServerConnectionReconnect(const char16_t* name);
typedef void QlServerConnectionDisconnect(const char16_t* name);
typedef int32_t QlManagerCreated(void);
typedef void QlManagerAddItem(const char16_t* name, int32_t value);
typedef void QlManagerDestroyed(void);
typedef void QlGetLastCallErrorString(char16_t** text);

/* The export names in binding order; X(name) is expanded once per export, whose function type
 * is Ql##name. */
#define QUENLIT_EXPORTS(X)                                                                                   \
    X(SignalAdd)                                                                                             \
    X(SignalRemove)                                                                                          \
    X(SignalSuspend)                                                                                         \
    X(SignalResume)                                                                                          \
    X(SignalGetActive)                                                                                       \
    X(SignalGetUpdateSuspended)                                                                              \
    X(SignalGetGroupHandle)                                                                                  \
    X(SignalSendData)                                                                                        \
    X(SignalGetDataNow)                                                                                      \
    X(SignalGetData)                                                                                         \
    X(SignalGetTimeStamp)                                                                                    \
    X(SignalGetQuality)                                                                                      \
    X(EditorSessionStart)                                                                                    \
    X(EditorSessionStop)                                                                                     \
    X(EditorComputerBranchOpen)                                                                              \
    X(EditorComputerBranchClose)                                                                             \
    X(EditorComputerBranchGetItemCount)                                                                      \
    X(EditorComputerBranchGetItemData)                                                                       \
    X(EditorServerSetup)                                                                                     \
    X(EditorServerGetCount)                                                                                  \
    X(EditorServerGetData)                                                                                   \
    X(EditorItemSetup)                                                                                       \
    X(EditorItemGetBrowseType)                                                                               \
    X(EditorItemSetPath)                                                                                     \
    X(EditorItemGetBranchItems)                                                                              \
    X(EditorItemGetQualifiedName)                                                                            \
    X(GroupAdd)                                                                                              \
    X(GroupDelete)                                                                                           \
    X(GroupResume)                                                                                           \
    X(GroupSuspend)                                                                                          \
    X(GroupGetCount)                                                                                         \
    X(GroupGetHandleByName)                                                                                  \
    X(GroupGetName)                                                                                          \
    X(GroupGetComputerName)                                                                                  \
    X(GroupGetOPCServerName)                                                                                 \
    X(GroupGetUpdateRate)                                                                                    \
    X(GroupSetUpdateRate)                                                                                    \
    X(GroupGetHandle)                                                                                        \
    X(CloseAllServerConnections)                                                                             \
    X(ServerConnectionGetCount)                                                                              \
    X(ServerConnectionGetName)                                                                               \
    X(ServerConnectionGetGroupCount)                                                                         \
    X(ServerConnectionGetGroupName)                                                                          \
    X(ServerConnectionReconnect)                                                                             \
    X(ServerConnectionDisconnect)                                                                            \
    X(ManagerCreated)                                                                                        \
    X(ManagerAddItem)                                                                                        \
    X(ManagerDestroyed)                                                                                      \
    X(GetLastCallErrorString)

#ifdef __cplusplus
}
#endif

#endif /* QUENLIT_ABI_H */
