// Enumerations, sets, records and event types shared by the instrument library. The ordinal
// order of every enumeration is stored in property text, so members are never reordered.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;

enum TiBevelStyle : std::uint8_t
{
    ibsNone,
    ibsRaised,
    ibsLowered
};
enum TiAlignmentHorizontal : std::uint8_t
{
    iahCenter,
    iahLeft,
    iahRight
};
// The label's own border and the LED arrow's shapes: published properties whose names the
// property walk must know.
enum TiLabelBorderStyle
{
    ilbsNone,
    ilbsSingle,
    ilbsLowered,
    ilbsRaised
};
enum TiLedArrowStyle : std::uint8_t
{
    ilasRight,
    ilasLeft,
    ilasUp,
    ilasDown,
    ilasLeftRight,
    ilasUpDown
};
enum TiRepaintType : std::uint8_t
{
    irtInvalidate,
    irtBackGround,
    irtNone
};
enum TiTextFlag : std::uint8_t
{
    itfHLeft,
    itfHCenter,
    itfHRight,
    itfVTop,
    itfVCenter,
    itfVBottom,
    itfWordBreak,
    itfSingleLine,
    itfExpandTabs,
    itfNoClip,
    itfShowPrefix,
    itfCalcRect,
    itfEndEllipsis,
    itfPathEllipsis,
    itfWordEllipsis,
    itfModifyString
};
enum TiDrawEdgeStyle : std::uint8_t
{
    idesSunken,
    idesRaised,
    idesFlat
};
enum TiOrientation : std::uint8_t
{
    ioVertical,
    ioHorizontal
};
enum TiOrientationSide : std::uint8_t
{
    iosBottomRight,
    iosTopLeft
};
enum TiQuadDirection : std::uint8_t
{
    iqdLeft,
    iqdTop,
    iqdRight,
    iqdBottom
};
enum TiDirection : std::uint8_t
{
    idUp,
    idDown,
    idRight,
    idLeft
};
enum TiRotationAngle : std::uint8_t
{
    ira000,
    ira090,
    ira180,
    ira270
};
enum TiFillDirection : std::uint8_t
{
    ifdTopBottom,
    ifdBottomTop,
    ifdLeftRight,
    ifdRightLeft,
    ifdTopLeftBottomRight,
    ifdBottomRightTopLeft,
    ifdBottomLeftTopRight,
    ifdTopRightBottomLeft,
    ifdRectangleOut,
    ifdRectangleIn,
    ifdCircleOut,
    ifdCircleIn
};
enum TiIntegerFormatStyle : std::uint8_t
{
    iifsInteger,
    iifsHex,
    iifsBinary,
    iifsOctal
};
enum TiPrecisionStyle : std::uint8_t
{
    ipsSignificantDigits,
    ipsFixedDecimalPoints
};
enum TiChannelLineStyle : std::uint8_t
{
    iclsSolid,
    iclsDash,
    iclsDot,
    iclsDashDot,
    iclsDashDotDot
};
enum TiChannelDataSatus : std::uint8_t
{
    icdsActual,
    icdsNull,
    icdsInterpolated
};
enum TiBrowseType : std::uint8_t
{
    ibtBranch,
    ibtLeaf,
    ibtFlat
};
enum TiURLShowCommand : std::uint8_t
{
    ssHide,
    ssMaximize,
    ssMinimize,
    ssRestore,
    ssShow,
    ssShowDefault,
    ssShowMaximized,
    ssShowMinimized,
    ssShowMinNoActivate,
    ssShowNA,
    ssShowNoActivate,
    ssShowNormal
};
// The strip chart's published modes.
enum TiAutoScroll : std::uint8_t
{
    iasSmooth,
    iasStep,
    iasPage,
    iasSmoothOffset
};
enum TiAutoScrollFirstStyle : std::uint8_t
{
    iasfsAuto,
    iasfsLeftJustify,
    iasfsRightJustify
};
enum TiStripChartMode : std::uint8_t
{
    iscmPlot,
    iscmScrollX,
    iscmScrollY,
    iscmScrollXY,
    iscmCursor,
    iscmZoomX,
    iscmZoomY,
    iscmZoomXY,
    iscmZoomBox
};
enum TPrinterOrientation : std::uint8_t
{
    poPortrait,
    poLandscape
};

// Which side a caption stands on, in the class library's order.
enum TLeftRight : std::uint8_t
{
    taLeftJustify,
    taRightJustify
};
// How a list box draws its items, and whether a control starts a drag by itself.
enum TListBoxStyle : std::uint8_t
{
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};
enum TDragMode : std::uint8_t
{
    dmManual,
    dmAutomatic
};

// Set of TiTextFlag, stored as 16 bits: bit n is the flag with ordinal n.
class TiTextFlags
{
public:
    constexpr TiTextFlags() = default;
    constexpr TiTextFlags(std::initializer_list<TiTextFlag> flags)
    {
        for (TiTextFlag f : flags)
            bits_ = static_cast<std::uint16_t>(bits_ | Bit(f));
    }
    static constexpr TiTextFlags FromBits(std::uint16_t bits)
    {
        TiTextFlags s;
        s.bits_ = bits;
        return s;
    }

    constexpr std::uint16_t Bits() const { return bits_; }
    constexpr bool Contains(TiTextFlag f) const { return (bits_ & Bit(f)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TiTextFlags& Include(TiTextFlag f)
    {
        bits_ = static_cast<std::uint16_t>(bits_ | Bit(f));
        return *this;
    }
    constexpr TiTextFlags& Exclude(TiTextFlag f)
    {
        bits_ = static_cast<std::uint16_t>(bits_ & ~Bit(f));
        return *this;
    }
    constexpr TiTextFlags operator+(TiTextFlag f) const { return TiTextFlags(*this).Include(f); }
    constexpr TiTextFlags operator-(TiTextFlag f) const { return TiTextFlags(*this).Exclude(f); }
    friend constexpr bool operator==(TiTextFlags a, TiTextFlags b) = default;

private:
    static constexpr std::uint16_t Bit(TiTextFlag f) { return static_cast<std::uint16_t>(1u << f); }
    std::uint16_t bits_ = 0;
};

struct TPointDouble
{
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPointDouble&, const TPointDouble&) = default;
};

// Event types; the sender is the control that raises the event.
using TNotifyEvent = std::function<void(QObject* Sender)>;
using TRequestEditEvent = std::function<void(QObject* Sender, const QString& PropName, bool& CanEdit)>;
using TChangePropertyEvent = std::function<void(QObject* Sender, const QString& PropName)>;
using TGetDesigningEvent = std::function<void(QObject* Sender, bool& Designing)>;
using TIndexObjectEvent = std::function<void(int Index)>;
using TBeforeOPCNewDataEvent = std::function<void(int Index, QVariant& Data)>;
using TOPCObjectUpdate = std::function<void(int Handle)>;

// The process-data callback that a data item implements: the client library calls NewData
// with the handle of the signal that has new data.
class IOPCSignalUpdate
{
public:
    virtual ~IOPCSignalUpdate() = default;
    virtual void NewData(std::int32_t handle) = 0;
};

// The group callback handed to the client library when a group is added. The library only
// passes it on and implements it nowhere, so it declares no operations of its own.
class IOPCGroupUpdate
{
public:
    virtual ~IOPCGroupUpdate() = default;
};

// One entry of the network neighbourhood as exchanged with the client library: packed, no
// padding, the numbers passed through unchanged. In an open request HasParent says whether
// the rest describes the resource whose children are wanted; in an item NodeKind 0 or 1 is a
// container and 2 a computer. The texts are zero-terminated 8-bit strings owned by whoever
// filled the record.
#pragma pack(push, 1)
struct TiNetData
{
    std::uint8_t HasParent = 0;
    std::uint8_t NodeKind = 0;
    std::int32_t Scope = 0;
    std::int32_t Type = 0;
    std::int32_t DisplayType = 0;
    std::int32_t Usage = 0;
    const char* LocalName = nullptr;
    const char* RemoteName = nullptr;
    const char* Comment = nullptr;
    const char* Provider = nullptr;
};
#pragma pack(pop)
static_assert(sizeof(TiNetData) == 18 + 4 * sizeof(const char*), "TiNetData is packed");
