#pragma once
// The window-level half of an instrument control: input events translated the way the
// controls expect them (clicks synthesised from press and release, keys routed once, the
// focus chain for the keys a control does not want), the lock around drawing, a private
// timer, and transparency over the parent.

#include "instruments/framework/ti_component.h"
#include "instruments/opc/i_opc_item.h"
#include "instruments/xml/theme_store.h"

#include <QByteArray>

#include <memory>
#include <mutex>

class QTimer;
class TJPEGImage;
class TiStoredFormReader;
class TiStoredFormWriter;

class TiVCLComponent : public TiComponent, private TiOPCItemOwner
{
    Q_OBJECT

public:
    explicit TiVCLComponent(QWidget* parent = nullptr);
    ~TiVCLComponent() override;

    void Lock() override;
    void Unlock() override;

    bool GetTimerRunning() const override;
    // The shortest period the private timer runs at, the window system's own: a shorter one
    // would only wake the GUI thread on every pass of its event loop.
    static constexpr int kMinTimerPeriod = 10;
    // A delay or interval as the timer takes it, the one rule for both: below zero is none (as
    // 0 is), anything else at least kMinTimerPeriod.
    static int TimerPeriod(int milliseconds);
    void TimerStart(int InitialDelay, int Interval) override;
    void TimerStop() override;
    TNotifyEvent OnTimerTick;

    bool GetTransparent() const { return Transparent; }
    virtual void SetTransparent(bool value);

    void SetBounds(int left, int top, int width, int height) override;

    // Themes: named sets of property values for this control's class, read from
    // <vendor folder>/<class>.xml and <user folder>/<class>User.xml. The folders come from
    // QSettings "Solvar"/"Themes", keys "Solvar Defined Theme Path" and "User Defined Theme
    // Path": the system scope, each overridden by a non-empty user-scope value.
    void GetThemePaths(QString& VendorPath, QString& UserPath) const;
    void LoadThemes();
    void LoadAllThemes(TiXMLMemoryStream& Stream, TiSchemeOrigin Origin);
    void ClearAllSchemes();
    // The category of that name, ignoring letter case; appended empty when absent. The
    // reference holds until the store next changes.
    TiThemeCategory& GetThemeCategoryListByName(const QString& Name);
    int GetThemeCategoryCount() const;
    QString GetThemeCategoryName(int Index) const;
    int GetThemeCategorySchemeCount(int Category) const;
    QString GetThemeCategorySchemeName(int Category, int Scheme) const;
    bool GetThemeCategorySchemeIsUser(int Category, int Scheme) const;
    const TiThemeStore& GetThemeStore() const { return ThemeStore; }
    // Sets the scheme's properties one by one, each repainting as it is set.
    void ApplyScheme(int Category, int Scheme);

    // The control's picture as an SVG file (the metafile of this system), a JPEG or a PNG
    // file, a JPEG image object or encoded bytes. Files are written whole or not at all; an
    // out-of-range compression raises before anything is drawn.
    void SaveImageToMetaFile(const QString& FileName);
    void SaveImageToJPEG(const QString& FileName, int Compression, bool Progressive);
    void SaveImageToPNG(const QString& FileName, int Compression);
    std::unique_ptr<TJPEGImage> GetJPEG(int Compression, bool Progressive);
    QByteArray GetBytesJPEG(int Compression, bool Progressive);
    QByteArray GetBytesPNG(int Compression);

    // Process data: the control's items (instruments/opc/i_opc_item.h), addressed by index.
    TiOPCItemManager& GetOPCItemManager() const { return *OPCItemManager; }
    int OPCAddItem();
    int OPCItemCount() const;
    void OPCRemoveAllItems();
    void OPCDeleteItem(int Index);
    void OPCItemActivate(int Index);
    void OPCItemDeactivate(int Index);
    void OPCItemUpdateResume(int Index);
    void OPCItemUpdateSuspend(int Index);
    void OPCItemLoaded(int Index);
    TiOPCItem* GetOPCItem(int Index) const;
    void SetOPCItemData(int Index, const QVariant& Value);
    void SetOPCItemComputerName(int Index, const QString& Value);
    void SetOPCItemServerName(int Index, const QString& Value);
    void SetOPCItemItemName(int Index, const QString& Value);
    void SetOPCItemPropertyName(int Index, const QString& Value);
    void SetOPCItemAutoConnect(int Index, bool Value);
    void SetOPCItemUpdateRate(int Index, int Value);
    QString GetOPCItemComputerName(int Index) const;
    QString GetOPCItemServerName(int Index) const;
    QString GetOPCItemItemName(int Index) const;
    QString GetOPCItemPropertyName(int Index) const;
    bool GetOPCItemAutoConnect(int Index) const;
    int GetOPCItemUpdateRate(int Index) const;
    QVariant GetOPCItemData(int Index) const;
    std::uint16_t GetOPCItemQuality(int Index) const;
    double GetOPCItemTimeStamp(int Index) const;
    // An item's new reading: applied to its property when the quality is good.
    void OPCNewData(QObject* Item);
    // Sends Value to every active item bound to PropertyName, except a value that is being
    // applied from process data right now.
    bool OPCOutputData(const QString& PropertyName, const QVariant& Value) override;
    bool GetApplyingOPCData() const { return ApplyingOPCData; }
    // The control's own stored properties beside the published ones: "OPCItems" when there
    // are items. ReadDefinedProperty reads the value of a property whose name was read and
    // answers whether the name was one of them. A control that stores more writes its own
    // after these and reads them when this answers false.
    virtual void WriteDefinedProperties(TiStoredFormWriter& Writer) const;
    virtual bool ReadDefinedProperty(const QString& Name, TiStoredFormReader& Reader);

    TIndexObjectEvent OnNewOPCData;
    TBeforeOPCNewDataEvent OnBeforeNewOPCData;

protected:
    void DrawBackGround(TCanvas& Canvas, TColor Color) override;
    // A descendant that applies a property's process data itself answers true.
    virtual bool OPCNewDataSpecial(const QString& PropertyName, QVariant& Data);
    virtual void UpdateOPCSpecialList() {}

    // Which keys the control takes itself; the others move the focus as dialog keys do.
    bool WantsKey(int key, Qt::KeyboardModifiers modifiers);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool OPCOwnerLoading() const override { return GetLoading(); }
    void OPCOwnerSetErrorActive(bool Value) override { SetErrorActive(Value); }

    void TimerTick();

    TiThemeStore ThemeStore;
    std::recursive_mutex LockMutex;
    bool Destroying = false;
    bool Transparent = false;
    QTimer* PrivateTimer = nullptr;
    bool FirstTickPending = false;
    int TimerInterval = 0;
    // A left press that began on the control; its release inside makes a click.
    bool Clicked = false;
    std::unique_ptr<TiOPCItemManager> OPCItemManager;
    bool ApplyingOPCData = false;
};

// The base every concrete control derives from; it adds nothing of its own.
class TiCustomComponent : public TiVCLComponent
{
    Q_OBJECT

public:
    using TiVCLComponent::TiVCLComponent;
};
