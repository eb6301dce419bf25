// A control's Left and Top as its property file holds them: what was set is what is saved,
// whether the control sits on a form or stands as a window of its own with a frame.
#include "instruments/controls/ti_panel.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Saved(TiPanel& panel, const QString& path)
{
    panel.SavePropertiesToFile(path);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TiComponentPosition, AWindowOfItsOwnSavesThePositionItWasGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        bool window;
        QPoint at;
    };
    // A window at the screen's corner has its frame there, not its inside.
    for (const Case& c : {Case{"on a form", false, {3, 4}}, Case{"window of its own", true, {3, 4}},
                          Case{"window at the corner", true, {0, 0}}}) {
        QWidget form;
        TiPanel panel(c.window ? nullptr : &form);
        panel.SetOptionSaveAllProperties(true); // position and size are saved only then
        panel.SetBounds(c.at.x(), c.at.y(), 50, 20);
        if (c.window)
            panel.show();
        else
            form.show();
        EXPECT_EQ(panel.GetLeft(), c.at.x()) << c.name;
        EXPECT_EQ(panel.GetTop(), c.at.y()) << c.name;
        panel.SetWidth(60);
        EXPECT_EQ(panel.pos(), c.at) << c.name;
        EXPECT_EQ(panel.size(), QSize(60, 20)) << c.name;

        const QByteArray first = Saved(panel, dir.filePath(QStringLiteral("first.txt")));
        ASSERT_TRUE(first.contains("Left = " + QByteArray::number(c.at.x()) + "\r\n")) << c.name;
        TiPanel again;
        again.LoadPropertiesFromFile(dir.filePath(QStringLiteral("first.txt")));
        again.show();
        EXPECT_EQ(Saved(again, dir.filePath(QStringLiteral("again.txt"))), first) << c.name;
    }
}

} // namespace
