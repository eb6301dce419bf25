#include "instruments/framework/url_opener.h"

#include <QDesktopServices>

#include <utility>

namespace {

UrlOpener& CurrentOpener()
{
    // The desktop's own launcher (xdg-open on Linux): it takes the address as one argument and
    // never passes it through a shell.
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

bool OpenUrl(const QUrl& url)
{
    const UrlOpener& opener = CurrentOpener();
    return opener && opener(url);
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener opener)
    : previous_(std::exchange(CurrentOpener(), std::move(opener)))
{
}

ScopedUrlOpener::~ScopedUrlOpener()
{
    CurrentOpener() = std::move(previous_);
}
