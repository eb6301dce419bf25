// The instrument library's only way to the OPC client library libQuenlit.so. The library is
// looked for once, at the first call of any function here: by its bare name through
// LD_LIBRARY_PATH, the program's RUNPATH and the system's folders (never the working folder),
// silently. Without it the data items and the computer selector do nothing. Texts from the
// library are read up to their terminator at most, whatever their length prefix claims, and
// at most 1 Mi characters.
//
// Two kinds of wrapper. Raising ones (Signal, Group, ServerConnection,
// CloseAllServerConnections) raise InstrumentError "Solvar OPC DLL Not Found." without the
// library, `Function "<name>" not found in "libQuenlit.so".` without the function, and the
// library's own error text after a failed call. Quiet ones (Editor, Manager) answer their
// default (-1, 0, empty text, an untouched record) without the library or the function.
// GUI thread only.
#pragma once

#include "instruments/canvas/i_types.h"
#include "instruments/persist/i_convert.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

bool OPCDLLNotLoaded();
// The error text of the library's last call; empty without the library or the function.
QString OPCDLLLastCallErrorString();

// The client library calls back->NewData(handle) on the GUI thread (a call from another thread
// is queued to it) while callback is registered; the registration ends with
// OPCDLLForgetCallback, after which calls for it are dropped. Calls made while the program
// ends (after the application is gone, or once the binding is being taken down) are dropped
// as well.
std::int32_t OPCDLLSignalAdd(const QString& Computer, const QString& Server, const QString& Item,
                             const QString& Group, std::int32_t UpdateRate, bool StartSuspended,
                             std::uint16_t VarType, IOPCSignalUpdate* Callback);
void OPCDLLForgetCallback(IOPCSignalUpdate* Callback);
void OPCDLLSignalRemove(std::int32_t Handle);
void OPCDLLSignalSuspend(std::int32_t Handle);
void OPCDLLSignalResume(std::int32_t Handle);
bool OPCDLLSignalGetActive(std::int32_t Handle);
bool OPCDLLSignalGetUpdateSuspended(std::int32_t Handle);
std::int32_t OPCDLLSignalGetGroupHandle(std::int32_t Handle);
void OPCDLLSignalSendData(std::int32_t Handle, const QVariant& Value);
void OPCDLLSignalGetDataNow(std::int32_t Handle);
// Variants arrive as QVariants of these types: 2 short, 3 int, 4 float, 5 double, 7 QDateTime,
// 8 QString, 11 bool, 16 signed char, 17 uchar, 18 ushort, 19 uint, 20 qlonglong,
// 21 qulonglong; empty and unknown types as an invalid QVariant.
QVariant OPCDLLSignalGetData(std::int32_t Handle);
TDateTime OPCDLLSignalGetTimeStamp(std::int32_t Handle);
std::uint16_t OPCDLLSignalGetQuality(std::int32_t Handle);

std::int32_t OPCDLLEditorSessionStart();
void OPCDLLEditorSessionStop(std::int32_t Session);
void OPCDLLEditorComputerBranchOpen(std::int32_t Session, const TiNetData& Request);
void OPCDLLEditorComputerBranchClose(std::int32_t Session);
// The most entries of one level that are listed; a larger count from the library is taken as
// this many, a negative one as none.
inline constexpr std::int32_t kOPCMaxBranchItems = 4096;
// 0 as well when the library cannot hand out the entries (no EditorComputerBranchGetItemData).
std::int32_t OPCDLLEditorComputerBranchGetItemCount(std::int32_t Session);
// The entry's texts belong to the library and stay valid until its next call.
TiNetData OPCDLLEditorComputerBranchGetItemData(std::int32_t Session, std::int32_t Index);
void OPCDLLEditorServerSetup(std::int32_t Session, const QString& Text);
std::int32_t OPCDLLEditorServerGetCount(std::int32_t Session);
// The record's content is the library's; it is handed on unread.
QByteArray OPCDLLEditorServerGetData(std::int32_t Session, std::int32_t Index);
void OPCDLLEditorItemSetup(std::int32_t Session, const QString& Text1, const QString& Text2);
std::int32_t OPCDLLEditorItemGetBrowseType(std::int32_t Session);
void OPCDLLEditorItemSetPath(std::int32_t Session, const QString& Text);
QString OPCDLLEditorItemGetBranchItems(std::int32_t Session, TiBrowseType BrowseType);
QString OPCDLLEditorItemGetQualifiedName(std::int32_t Session, const QString& Text1, const QString& Text2);

std::int32_t OPCDLLGroupAdd(const QString& Text1, const QString& Text2, const QString& Text3,
                            std::int32_t UpdateRate, IOPCGroupUpdate* Callback);
void OPCDLLGroupDelete(std::int32_t Handle);
void OPCDLLGroupResume(std::int32_t Handle);
void OPCDLLGroupSuspend(std::int32_t Handle);
std::int32_t OPCDLLGroupGetCount();
std::int32_t OPCDLLGroupGetHandleByName(const QString& Name);
QString OPCDLLGroupGetName(std::int32_t Handle);
QString OPCDLLGroupGetComputerName(std::int32_t Handle);
QString OPCDLLGroupGetOPCServerName(std::int32_t Handle);
std::int32_t OPCDLLGroupGetUpdateRate(std::int32_t Handle);
void OPCDLLGroupSetUpdateRate(std::int32_t Handle, std::int32_t Rate);
std::int32_t OPCDLLGroupGetHandle(std::int32_t Index);

void OPCDLLCloseAllServerConnections();
std::int32_t OPCDLLServerConnectionGetCount();
QString OPCDLLServerConnectionGetName(std::int32_t Index);
std::int32_t OPCDLLServerConnectionGetGroupCount();
QString OPCDLLServerConnectionGetGroupName(std::int32_t Index);
void OPCDLLServerConnectionReconnect(const QString& Name);
void OPCDLLServerConnectionDisconnect(const QString& Name);

std::int32_t OPCDLLManagerCreated();
void OPCDLLManagerAddItem(const QString& Name, std::int32_t Value);
void OPCDLLManagerDestroyed();
