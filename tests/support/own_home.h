#pragma once

// A test process's own home: HOME and the XDG folders of configuration, cache, data and state
// point into a fresh temporary folder, removed with this object. What libraries keep for a
// user (Qt's dialog history, a window manager's log, a font cache) then never reaches the home
// of whoever runs the tests, and no test sees what a user keeps there.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

class OwnHome
{
public:
    OwnHome()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dsp-test-home-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("dsp tests: no home of their own");
            return;
        }
        root = pattern;
        ::setenv("HOME", root.c_str(), 1);
        const struct
        {
            const char* variable;
            const char* folder;
        } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                       {"XDG_CACHE_HOME", ".cache"},
                       {"XDG_DATA_HOME", ".local/share"},
                       {"XDG_STATE_HOME", ".local/state"}};
        for (const auto& f : folders) {
            const std::filesystem::path path = root / f.folder;
            std::error_code error;
            std::filesystem::create_directories(path, error);
            ::setenv(f.variable, path.c_str(), 1);
        }
    }
    ~OwnHome()
    {
        std::error_code error;
        if (!root.empty()) std::filesystem::remove_all(root, error);
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

    // False when no folder could be made: the caller stops rather than run in the user's home.
    bool Made() const { return !root.empty(); }

private:
    std::filesystem::path root;
};
