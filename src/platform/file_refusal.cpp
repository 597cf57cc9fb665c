#include "platform/file_refusal.h"

#include "platform/timing.h"
#include "platform/window_title.h"

#include <cstdio>
#include <string>

namespace velmora {

namespace {

// The title stays plain ASCII (see window_title.h): a name with other bytes
// shows them as "?" there; the standard error stream gets them as they are.
std::string asciiOnly(std::string_view text) {
    std::string ascii(text);
    for (char& c : ascii)
        if (c < ' ' || c > '~') c = '?';
    return ascii;
}

} // namespace

// The beep comes first: a title set just before (the loaded network's end
// point) is shown, and traced, before the reason takes its place.
void reportFileRefusal(std::string_view reason) {
    beep();
    std::fprintf(stderr, "velmora: %.*s\n", static_cast<int>(reason.size()), reason.data());
    setWindowTitle(asciiOnly(reason));
}

} // namespace velmora
