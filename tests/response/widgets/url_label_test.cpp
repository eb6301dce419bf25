// The link label off screen: its look, caption and address, and what a click hands to the
// process-wide URL opener (a recorder here).
#include "instruments/framework/url_opener.h"
#include "response/widgets/url_label.h"
#include "tests/support/mouse.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void Click(QWidget& w, QPoint at = QPoint(3, 3), Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonPress, at, button);
    Mouse(w, QEvent::MouseButtonRelease, at, button);
}

// A path without a scheme, as the shell's open takes it: a file or folder from the working
// folder, whether it exists or not.
QUrl InWorkingFolder(const QString& path)
{
    return QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

struct Recorder
{
    Recorder()
        : opener([this](const QUrl& url) {
              events.push_back("open " + url.toString().toStdString());
              return false; // the label shows nothing whatever the answer
          })
    {
    }
    std::vector<std::string> events;
    ScopedUrlOpener opener;
};

TEST(TUnlURLLabel, LooksLikeALinkAndShowsItsText)
{
    TUnlURLLabel label;
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(label.GetURL().isEmpty());
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    label.SetURL(QStringLiteral("http://example.com/<b>x</b>"));
    label.adjustSize();
    const QImage shot = label.grab().toImage();
    // Ink is blue, and the underline is one run of it across most of the text.
    int longestRun = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            const bool ink = qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200;
            if (ink) {
                EXPECT_GE(qBlue(p), qRed(p)) << x << ", " << y;
                EXPECT_GE(qBlue(p), qGreen(p)) << x << ", " << y;
            }
            run = p == qRgb(0, 0, 255) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GT(longestRun, shot.width() / 2);
    // The address is plain text, markup and all.
    EXPECT_EQ(label.text(), QStringLiteral("http://example.com/<b>x</b>"));
}

TEST(TUnlURLLabel, CaptionChangesKeepTheAddress)
{
    TUnlURLLabel label;
    label.SetURL(QStringLiteral("mailto:desk@example.org"));
    EXPECT_EQ(label.text(), QStringLiteral("mailto:desk@example.org"));
    label.setText(QStringLiteral("Write to us"));
    EXPECT_EQ(label.GetURL(), QStringLiteral("mailto:desk@example.org"));
}

TEST(TUnlURLLabel, ClickRaisesOnClickThenOpensTheAddressOnce)
{
    struct Case
    {
        QString address;
        QUrl opened;
    };
    const Case cases[] = {
        {QStringLiteral("https://example.com/a?b=1"), QUrl(QStringLiteral("https://example.com/a?b=1"))},
        {QStringLiteral("www.example.com"), InWorkingFolder(QStringLiteral("www.example.com"))},
        {QStringLiteral("docs/readme.txt"), InWorkingFolder(QStringLiteral("docs/readme.txt"))},
        {QStringLiteral("../notes"), InWorkingFolder(QStringLiteral("../notes"))},
        {QStringLiteral("mailto:desk@example.org"), QUrl(QStringLiteral("mailto:desk@example.org"))},
        {QStringLiteral("/tmp/read me.txt"), QUrl::fromLocalFile(QStringLiteral("/tmp/read me.txt"))},
        {QStringLiteral("/tmp"), QUrl::fromLocalFile(QStringLiteral("/tmp"))},
        {QString(), QUrl()},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        TUnlURLLabel label;
        label.resize(100, 20);
        label.SetURL(c.address);
        QObject::connect(&label, &TUnlURLLabel::OnClick, [&](TUnlURLLabel* sender) {
            EXPECT_EQ(sender, &label);
            recorder.events.push_back("OnClick");
        });
        Click(label);
        const std::vector<std::string> expected = {"OnClick", "open " + c.opened.toString().toStdString()};
        EXPECT_EQ(recorder.events, expected) << c.address.toStdString();
    }
}

TEST(TUnlURLLabel, OnlyALeftPressAndReleaseInsideIsAClick)
{
    Recorder recorder;
    TUnlURLLabel label;
    label.resize(100, 20);
    label.SetURL(QStringLiteral("example.com"));
    Click(label, QPoint(3, 3), Qt::RightButton);
    Mouse(label, QEvent::MouseButtonPress, QPoint(3, 3));
    Mouse(label, QEvent::MouseButtonRelease, QPoint(150, 3)); // let go outside
    Mouse(label, QEvent::MouseButtonRelease, QPoint(3, 3));   // a release with no press
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
