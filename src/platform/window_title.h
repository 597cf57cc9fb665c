#pragma once
// The window title: the program says what it shows, the hosts show it (the
// window in its title bar, the headless host in its trace). The title stays
// plain ASCII: SDL hands it to X in the locale's encoding as well, and in the
// C locale anything beyond ASCII comes out garbled in one of the window's two
// names and is not set at all in the other.

#include <string>
#include <string_view>

namespace velmora {

// "VELMORA" alone for an empty detail, else "VELMORA - " and the detail.
std::string titleWith(std::string_view detail);
// The title from now on is titleWith(detail); the change count advances only
// when that says something new.
void setWindowTitle(std::string_view detail);

} // namespace velmora
