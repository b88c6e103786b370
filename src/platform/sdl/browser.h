// browser.h: opens a web address in the user's browser (xdg-open) without a
// shell: the address is one element of the argument vector given to
// posix_spawnp, so no character in it is ever interpreted. Only http: and
// https: addresses are opened. Part of the desktop backend (src/platform/sdl/).
#pragma once

#include <string>

namespace platform::sdl {

// Whether `url` may be handed to the browser: "http://" or "https://" (any
// case) followed by a host, with no blank, control character or byte above
// ASCII. `why` says what is wrong when it is not.
bool browser_url_allowed(const std::string& url, std::string* why = nullptr);

// Starts `xdg-open url` in the background and does not wait for it. False
// (and logged as "desktop.url_refused" or "desktop.url_failed") when the
// address is refused or the program could not be started.
bool open_in_browser(const std::string& url);

// Waits for (without blocking) the xdg-open processes that have ended, so
// none stays a zombie. The main loop calls it now and then.
void reap_browser_processes();

}  // namespace platform::sdl
