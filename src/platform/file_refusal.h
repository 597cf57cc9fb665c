#pragma once
// A file the user asked for that the program cannot use is refused the same
// way by every command that reads one: a beep, and the reason on the standard
// error stream and in the window title. What the prompt area shows stays each
// command's own.

#include <string_view>

namespace velmora {

// The beep, then "velmora: " and `reason` (the file's name, ": " and why) on
// the standard error stream, and `reason` in the window title, where it
// stands until the next evaluation puts the end point there again.
void reportFileRefusal(std::string_view reason);

} // namespace velmora
