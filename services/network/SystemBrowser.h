// Opens a web page in the player's own browser (the desktop sign-in's first step), through
// xdg-open started directly, never through a shell, so nothing in the URL is ever run.
#pragma once

#include <string>

namespace services::network {

class SystemBrowser {
public:
    // True when the opener could be started; the browser itself reports nothing back.
    static bool Open(const std::string& url);
};

}  // namespace services::network
