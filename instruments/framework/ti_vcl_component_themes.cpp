// TiVCLComponent's themes: where the theme files are, reading them into the control's store
// and applying a scheme.
#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/persist/i_persist.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kVendorKey = QStringLiteral("Solvar Defined Theme Path");
const QString kUserKey = QStringLiteral("User Defined Theme Path");

QString TrimmedValue(const QSettings& settings, const QString& key)
{
    return settings.value(key).toString().trimmed();
}

[[noreturn]] void RaiseIndex(int index)
{
    throw InstrumentError("List index out of bounds (" + std::to_string(index) + ")");
}

// Bounds-checked element access for the theme lists. A negative index or one at or past the size
// raises. For example, with three categories, index 3 raises "List index out of bounds (3)".
template <typename List>
const auto& At(const List& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) RaiseIndex(index);
    return list[static_cast<std::size_t>(index)];
}

} // namespace

// The system scope gives the defaults, and a user-scope value overrides one only when it is
// non-empty after trimming. Fallbacks are off, so the user lookup reads the user scope alone and
// cannot hand the system value back.
void TiVCLComponent::GetThemePaths(QString& VendorPath, QString& UserPath) const
{
    const QSettings machine(QSettings::SystemScope, QStringLiteral("Solvar"), QStringLiteral("Themes"));
    VendorPath = TrimmedValue(machine, kVendorKey);
    UserPath = TrimmedValue(machine, kUserKey);

    QSettings user(QSettings::UserScope, QStringLiteral("Solvar"), QStringLiteral("Themes"));
    user.setFallbacksEnabled(false);
    if (const QString v = TrimmedValue(user, kVendorKey); !v.isEmpty()) VendorPath = v;
    if (const QString v = TrimmedValue(user, kUserKey); !v.isEmpty()) UserPath = v;

    // Each configured folder ends in a slash so that the class name can be appended directly:
    // "/opt/themes" becomes "/opt/themes/". An empty path stays empty.
    for (QString* path : {&VendorPath, &UserPath})
        if (!path->isEmpty() && !path->endsWith(u'/')) path->append(u'/');
}

void TiVCLComponent::LoadAllThemes(TiXMLMemoryStream& Stream, TiSchemeOrigin Origin)
{
    // XML errors are rethrown as InstrumentError, so callers of the theme code catch one exception
    // type.
    try {
        ::LoadAllThemes(Stream, ThemeStore, Origin);
    } catch (const TiXMLError& e) {
        throw InstrumentError(e.what());
    }
}

void TiVCLComponent::LoadThemes()
{
    // The store is emptied first. If the user file then fails, the vendor schemes read before the
    // failure remain in the store.
    ClearAllSchemes();
    QString vendorPath;
    QString userPath;
    GetThemePaths(vendorPath, userPath);
    const QString className = QString::fromLatin1(metaObject()->className());
    // A folder that is not configured loads nothing, rather than whatever lies in the
    // working folder.
    const std::pair<QString, TiSchemeOrigin> files[] = {
        {vendorPath.isEmpty() ? QString() : vendorPath + className + QStringLiteral(".xml"),
         TiSchemeOrigin::Vendor},
        {userPath.isEmpty() ? QString() : userPath + className + QStringLiteral("User.xml"),
         TiSchemeOrigin::User},
    };
    for (const auto& [file, origin] : files) {
        // A missing file is skipped quietly. A file that exists but cannot be read, or is larger
        // than kMaxThemeFileBytes, raises.
        if (file.isEmpty() || !QFileInfo(file).isFile()) continue;
        TiXMLMemoryStream stream;
        try {
            // QFile::encodeName gives the path in the local file-system encoding that the
            // byte-string loader expects.
            stream.LoadFromFile(QFile::encodeName(file).toStdString(), kMaxThemeFileBytes);
        } catch (const TiXMLError& e) {
            throw InstrumentError(e.what());
        }
        LoadAllThemes(stream, origin);
    }
}

void TiVCLComponent::ClearAllSchemes()
{
    ThemeStore.Clear();
}

// Not const, because an absent name appends an empty category, which can invalidate references
// handed out earlier.
TiThemeCategory& TiVCLComponent::GetThemeCategoryListByName(const QString& Name)
{
    return ThemeStore.CategoryByName(Name.toStdString());
}

int TiVCLComponent::GetThemeCategoryCount() const
{
    return static_cast<int>(ThemeStore.Categories().size());
}

QString TiVCLComponent::GetThemeCategoryName(int Index) const
{
    return QString::fromStdString(At(ThemeStore.Categories(), Index).Name);
}

int TiVCLComponent::GetThemeCategorySchemeCount(int Category) const
{
    return static_cast<int>(At(ThemeStore.Categories(), Category).Schemes.size());
}

QString TiVCLComponent::GetThemeCategorySchemeName(int Category, int Scheme) const
{
    return QString::fromStdString(At(At(ThemeStore.Categories(), Category).Schemes, Scheme).Name);
}

bool TiVCLComponent::GetThemeCategorySchemeIsUser(int Category, int Scheme) const
{
    return At(At(ThemeStore.Categories(), Category).Schemes, Scheme).IsUser();
}

void TiVCLComponent::ApplyScheme(int Category, int Scheme)
{
    // A copy: applying a property may reload the themes.
    const std::vector<std::string> lines = At(At(ThemeStore.Categories(), Category).Schemes, Scheme).Lines;
    bool applied = false;
    // The first callback applies each line as a string property through OPCSetProperty; the second
    // reports whether any line was applied.
    ReadProperties(
        [&] {
            for (const std::string& line : lines) {
                std::string name;
                std::string value;
                SeparateNameValue(line, name, value);
                // A line whose name part is empty is passed over and does not count as applied.
                if (name.empty()) continue;
                OPCSetProperty(this, QString(), QString::fromStdString(name),
                               QVariant(QString::fromStdString(value)));
                applied = true;
            }
        },
        [&] { return applied; });
}
