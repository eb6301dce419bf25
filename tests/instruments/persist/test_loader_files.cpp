// Files the loaders must not read and saves that must not end the program: pipes, devices,
// folders, files beyond a property file's size, and writes past the file-size limit.
#include "instruments/controls/ti_label.h"
#include "tests/instruments/persist/hostile_input.h"
#include "tests/support/file_size_limit.h"

#include <QDir>

#include <sys/stat.h>

namespace {

// A FIFO, a device, a folder and a file one byte over 256 KiB must each fail to open, with the
// reason appended to the message, and leave the label unchanged. A file of exactly 256 KiB still
// loads.
TEST_F(HostileFile, OnlyPlainFilesOfBoundedSizeAreRead)
{
    const QString fifo = Path("fifo.txt");
    // A named pipe would block a reader until a writer opens it, so it has to be refused by its
    // type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // One byte more than a property file may hold, and a file of exactly that much.
    const QByteArray line = "Tag = 7\r\n";
    QByteArray full;
    // Whole 9-byte "Tag = 7" lines are added while another still fits in 262144 bytes. That gives
    // 29127 lines, 262143 bytes, and one space of padding then makes the size exact.
    while (full.size() + line.size() <= 256 * 1024)
        full += line;
    full += QByteArray(256 * 1024 - full.size(), ' ');
    ASSERT_EQ(full.size(), 256 * 1024);
    const QString fits = Write("fits.txt", full);
    // One byte over the limit.
    const QString large = Write("large.txt", full + " ");

    struct Case
    {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "Not a plain file"},
        {QStringLiteral("/dev/zero"), "Not a plain file"},
        {Path("folder"), "Is a directory"},
        {large, "File too large"},
    };
    for (const Case& c : cases) {
        TiLabel label;
        const QStringList before = Everything(&label);
        EXPECT_EQ(MessageOf([&] { label.LoadPropertiesFromFile(c.path); }),
                  "Error Loading Properties - Cannot open file \"" + c.path.toStdString() + "\". " +
                      c.reason);
        // The failed load changed nothing the label exposes.
        EXPECT_EQ(Everything(&label), before);
    }
    TiLabel label;
    label.LoadPropertiesFromFile(fits);
    // The exact-size file loads, so the size limit is inclusive.
    EXPECT_EQ(label.GetTag(), 7);
}

// Under a 64-byte file-size limit, each writer fails with "File too large" and the earlier "old"
// content survives. No temporary file may be left beside it.
TEST_F(HostileFile, SavesBeyondTheFileSizeLimitFailAndLeaveTheOldFile)
{
    TiLabel label;
    label.SetCaption(QString(200, u'c'));
    label.iSetAutoSize(false);
    label.SetBounds(0, 0, 200, 200);
    const std::function<void(const QString&)> writers[] = {
        [&](const QString& path) { label.SavePropertiesToFile(path); },
        [&](const QString& path) { label.SaveImageToPNG(path, 0); },
        [&](const QString& path) { label.SaveImageToBitmap(path); },
    };
    for (const auto& write : writers) {
        const QString path = Write("old.txt", "old");
        std::string message;
        {
            // The limit lasts only for this block, so it is lifted before the old file is reopened
            // to check it.
            const FileSizeLimit limit(64);
            message = MessageOf([&] { write(path); });
        }
        EXPECT_NE(message.find("Cannot create file \"" + path.toStdString() + "\". File too large"),
                  std::string::npos)
            << message;
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        // Hidden files are listed too, so a leftover temporary file is counted even if its name
        // starts with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file left";
    }
}

} // namespace
