// Theme folders from the settings, vendor and user theme files into a control, applying a
// scheme.
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_panel.h"
#include "tests/instruments/instrument_files.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both settings scopes point into a temporary folder for the test; the configuration files
// are written by hand as an administrator would.
class Themes : public testing::Test
{
protected:
    // Both QSettings scopes are pointed into the temporary folder, so no real system or user
    // settings are read or changed. The vendor and mine folders hold the theme files that some
    // tests write.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("system/Solvar"));
        QDir(root.path()).mkpath(QStringLiteral("user/Solvar"));
        QDir(root.path()).mkpath(QStringLiteral("vendor"));
        QDir(root.path()).mkpath(QStringLiteral("mine"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           root.filePath(QStringLiteral("system")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           root.filePath(QStringLiteral("user")));
    }

    // The whole file is rewritten on each call. The General group makes the keys top-level
    // settings.
    void Configure(const char* scope, const QByteArray& lines)
    {
        WriteAll(root.filePath(QString::fromLatin1(scope) + QStringLiteral("/Solvar/Themes.conf")),
                 "[General]\n" + lines);
    }

    QString Dir(const char* name) const { return root.filePath(QString::fromLatin1(name)); }

    // The folder and everything in it is removed when the fixture is destroyed.
    QTemporaryDir root;
};

TEST_F(Themes, FoldersFromTheSystemAndTheUser)
{
    TiPanel panel;
    QString vendor = QStringLiteral("x"), user = QStringLiteral("y");
    // With no configuration both outputs are overwritten with empty strings; the x and y are there
    // to prove that.
    panel.GetThemePaths(vendor, user);
    EXPECT_TRUE(vendor.isEmpty());
    EXPECT_TRUE(user.isEmpty());

    // Values are trimmed and given one trailing slash: "  /opt/themes  " becomes "/opt/themes/",
    // while "/srv/user/" keeps its single slash.
    Configure("system", "Solvar Defined Theme Path=  /opt/themes  \nUser Defined Theme Path=/srv/user/\n");
    panel.GetThemePaths(vendor, user);
    EXPECT_EQ(vendor, QStringLiteral("/opt/themes/"));
    EXPECT_EQ(user, QStringLiteral("/srv/user/"));

    // The user scope's path replaces the system one. Its blank vendor value does not clear the
    // system's vendor path.
    Configure("user", "User Defined Theme Path=/home/me/themes\nSolvar Defined Theme Path=  \n");
    panel.GetThemePaths(vendor, user);
    EXPECT_EQ(vendor, QStringLiteral("/opt/themes/"));
    EXPECT_EQ(user, QStringLiteral("/home/me/themes/"));
}

// One category holding one scheme with three properties. TitleFont.Color reaches into a nested
// font, and False is a Boolean text.
const QByteArray kVendorFile = "<SchemeTypes>\r\n<SchemeType>\r\n<Name>Colors</Name>\r\n"
                               "<Scheme>\r\n<Name>Night</Name>\r\n<Properties>\r\n"
                               "<BackGroundColor>0</BackGroundColor>\r\n"
                               "<TitleFont.Color>65280</TitleFont.Color>\r\n"
                               "<ShowTitleBevel>False</ShowTitleBevel>\r\n"
                               "</Properties>\r\n</Scheme>\r\n</SchemeType>\r\n</SchemeTypes>\r\n";
// The category name differs only in case from the vendor's. TitleMarginLeft holds a value that
// does not convert to a number.
const QByteArray kUserFile = "<SchemeTypes>\r\n<SchemeType>\r\n<Name>colors</Name>\r\n"
                             "<Scheme>\r\n<Name>Mine</Name>\r\n<Properties>\r\n"
                             "<TitleText>My title</TitleText>\r\n<TitleMarginLeft>x</TitleMarginLeft>\r\n"
                             "</Properties>\r\n</Scheme>\r\n</SchemeType>\r\n</SchemeTypes>\r\n";

TEST_F(Themes, VendorAndUserFilesLoadAndApply)
{
    Configure("system", "Solvar Defined Theme Path=" + Dir("vendor").toUtf8() + "\n");
    Configure("user", "User Defined Theme Path=" + Dir("mine").toUtf8() + "\n");
    // The vendor file is named after the control's class, and the user file adds User to that
    // name.
    WriteAll(Dir("vendor") + QStringLiteral("/TiPanel.xml"), kVendorFile);
    WriteAll(Dir("mine") + QStringLiteral("/TiPanelUser.xml"), kUserFile);

    TiPanel panel;
    panel.LoadThemes();
    // The two files' categories are matched without regard to case, so they merge into one
    // category that keeps the vendor's spelling.
    ASSERT_EQ(panel.GetThemeCategoryCount(), 1);
    EXPECT_EQ(panel.GetThemeCategoryName(0), QStringLiteral("Colors"));
    ASSERT_EQ(panel.GetThemeCategorySchemeCount(0), 2);
    EXPECT_EQ(panel.GetThemeCategorySchemeName(0, 0), QStringLiteral("Night"));
    EXPECT_FALSE(panel.GetThemeCategorySchemeIsUser(0, 0));
    EXPECT_EQ(panel.GetThemeCategorySchemeName(0, 1), QStringLiteral("Mine"));
    EXPECT_TRUE(panel.GetThemeCategorySchemeIsUser(0, 1));

    panel.ApplyScheme(0, 0);
    EXPECT_EQ(panel.GetBackGroundColor(), 0);
    EXPECT_EQ(panel.GetTitleFont().Color(), 65280);
    EXPECT_FALSE(panel.GetShowTitleBevel());

    // A value that does not convert stops the scheme; what came before it stays set.
    EXPECT_THROW(panel.ApplyScheme(0, 1), InstrumentError);
    EXPECT_EQ(panel.GetTitleText(), QStringLiteral("My title"));
    // A scheme index past the end throws, and so does a category index.
    EXPECT_THROW(panel.ApplyScheme(0, 2), InstrumentError);
    EXPECT_THROW(panel.GetThemeCategoryName(1), InstrumentError);

    // Loading again starts from an empty store.
    panel.LoadThemes();
    // Still 2 schemes rather than 4, so a reload does not duplicate what the earlier load put in.
    EXPECT_EQ(panel.GetThemeCategorySchemeCount(0), 2);
    panel.ClearAllSchemes();
    EXPECT_EQ(panel.GetThemeCategoryCount(), 0);
}

TEST_F(Themes, NoFolderLoadsNothing)
{
    // Not even a file of that name in the working folder: one of the test's own, so that no
    // file of the user's is written over or removed.
    const QString workingFolder = Dir("working");
    ASSERT_TRUE(QDir().mkpath(workingFolder));
    // A theme file sits in the working folder, yet with no folder configured it is not picked up.
    WriteAll(workingFolder + QStringLiteral("/TiPanel.xml"), kVendorFile);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingFolder));
    TiPanel panel;
    panel.LoadThemes();
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(panel.GetThemeCategoryCount(), 0);

    Configure("system", "Solvar Defined Theme Path=" + Dir("vendor").toUtf8() + "\n");
    panel.LoadThemes(); // folder set, file missing
    EXPECT_EQ(panel.GetThemeCategoryCount(), 0);
}

TEST_F(Themes, MalformedFileKeepsWhatWasRead)
{
    Configure("system", "Solvar Defined Theme Path=" + Dir("vendor").toUtf8() + "\n");
    QByteArray broken = kVendorFile;
    // Removing the scheme's closing tag makes the file malformed after the first scheme has been
    // read.
    broken.replace("</Scheme>\r\n</SchemeType>", "</SchemeType>");
    WriteAll(Dir("vendor") + QStringLiteral("/TiPanel.xml"), broken);
    TiPanel panel;
    try {
        panel.LoadThemes();
        ADD_FAILURE();
    } catch (const InstrumentError& e) {
        EXPECT_STREQ(e.what(), "Error Loading Scheme. XML File Malformed");
    }
    // The category and scheme read before the error stay in the store.
    ASSERT_EQ(panel.GetThemeCategoryCount(), 1);
    EXPECT_EQ(panel.GetThemeCategorySchemeCount(0), 1);
}

TEST_F(Themes, CategoryByNameFindsOrAppends)
{
    Configure("system", "Solvar Defined Theme Path=" + Dir("vendor").toUtf8() + "\n");
    WriteAll(Dir("vendor") + QStringLiteral("/TiPanel.xml"), kVendorFile);
    TiPanel panel;
    panel.LoadThemes();

    // The lookup ignores case and returns the existing category without adding one.
    TiThemeCategory& colors = panel.GetThemeCategoryListByName(QStringLiteral("COLORS"));
    EXPECT_EQ(colors.Name, "Colors");
    ASSERT_EQ(colors.Schemes.size(), 1u);
    EXPECT_EQ(colors.Schemes[0].Name, "Night");
    EXPECT_EQ(panel.GetThemeCategoryCount(), 1);

    // An unknown name appends a new, empty category at the end.
    TiThemeCategory& sizes = panel.GetThemeCategoryListByName(QStringLiteral("Sizes"));
    EXPECT_EQ(sizes.Name, "Sizes");
    EXPECT_TRUE(sizes.Schemes.empty());
    ASSERT_EQ(panel.GetThemeCategoryCount(), 2);
    EXPECT_EQ(panel.GetThemeCategoryName(1), QStringLiteral("Sizes"));
    EXPECT_EQ(panel.GetThemeCategorySchemeCount(1), 0);
    // A later lookup in other case returns the same object, not a copy.
    EXPECT_EQ(&panel.GetThemeCategoryListByName(QStringLiteral("sizes")), &sizes);
}

} // namespace
