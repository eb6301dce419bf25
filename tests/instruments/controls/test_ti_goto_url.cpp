// Opening an address: what reaches the opener, and the failure message.
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_goto_url.h"
#include "instruments/framework/url_opener.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TiGotoURL, AddressesReachTheOpenerWhole)
{
    struct Case
    {
        QString given;
        QUrl expected;
    };
    const Case cases[] = {
        {QStringLiteral("example.com"), QUrl(QStringLiteral("http://example.com"))},
        {QStringLiteral("https://example.com/a b\"c\"?q=%1&r=\"%1\""),
         QUrl(QStringLiteral("https://example.com/a b\"c\"?q=%1&r=\"%1\""))},
        {QStringLiteral("file:///tmp/read me.htm"), QUrl::fromLocalFile(QStringLiteral("/tmp/read me.htm"))},
    };
    for (const Case& c : cases) {
        std::vector<QUrl> opened;
        // Replaces the opener for as long as recorder lives. Returning true reports that the
        // address was opened.
        const ScopedUrlOpener recorder([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        TiGotoURL::Connect(c.given, ssShowNormal);
        ASSERT_EQ(opened.size(), 1u) << c.given.toStdString();
        EXPECT_EQ(opened[0], c.expected) << opened[0].toString().toStdString();
    }
}

TEST(TiGotoURL, BlanksQuotesAndPlaceholdersStayInTheAddress)
{
    QUrl opened;
    const ScopedUrlOpener recorder([&](const QUrl& url) {
        opened = url;
        return true;
    });
    // The show state does not touch the address; the blank and the trailing " x" end up in the
    // decoded query.
    TiGotoURL::Connect(QStringLiteral("http://example.com/a b\"c\"?q=%1&r=\"%1\" x"), ssHide);
    EXPECT_EQ(opened.host(), QStringLiteral("example.com"));
    EXPECT_EQ(opened.path(QUrl::FullyDecoded), QStringLiteral("/a b\"c\""));
    EXPECT_EQ(opened.query(QUrl::FullyDecoded), QStringLiteral("q=%1&r=\"%1\" x"));
}

TEST(TiGotoURL, RefusalRaisesTheMessage)
{
    // An opener that returns false makes Connect throw an InstrumentError carrying this exact
    // text. If nothing is thrown, the test fails.
    const ScopedUrlOpener refusing([](const QUrl&) { return false; });
    try {
        TiGotoURL::Connect(QStringLiteral("example.com"), ssShow);
        FAIL() << "no exception";
    } catch (const InstrumentError& e) {
        EXPECT_STREQ(e.what(), "Couldn't launch default browser");
    }
}

// Leaving the inner scope restores the outer opener, so each of the two openers is called once.
TEST(TiGotoURL, ScopedOpenerRestoresThePreviousOne)
{
    int outer = 0, inner = 0;
    const ScopedUrlOpener first([&](const QUrl&) { return ++outer, true; });
    {
        const ScopedUrlOpener second([&](const QUrl&) { return ++inner, true; });
        EXPECT_TRUE(OpenUrl(QUrl(QStringLiteral("http://a"))));
    }
    EXPECT_TRUE(OpenUrl(QUrl(QStringLiteral("http://b"))));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}
