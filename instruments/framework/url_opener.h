// Who opens a web address for the whole program: the desktop's default browser unless a test
// puts a recorder in its place. One per process, used on the GUI thread only.
#pragma once

#include <QUrl>

#include <functional>

// True when the address was handed to a browser.
using UrlOpener = std::function<bool(const QUrl&)>;

// Opens url with the opener in place.
bool OpenUrl(const QUrl& url);

// Puts another opener in place for its lifetime and restores the previous one when it goes.
class ScopedUrlOpener
{
public:
    explicit ScopedUrlOpener(UrlOpener opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

private:
    UrlOpener previous_;
};
