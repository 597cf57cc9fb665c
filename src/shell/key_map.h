#pragma once
// The key map: every key of the program in one table — the keys the main
// loop takes, the function keys the trap serves, and the pointer and F12,
// which are served elsewhere — each with its handler and the line of a help
// page that describes it in both languages.

#include "ui/ui_state.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

using CommandHandler = void (*)();

// How a key reaches the program.
enum class KeySource : int8_t {
    cursor,   // an extended key the main loop takes before it brings the readout up to date
    typed,    // a character the main loop takes
    extended, // another extended key (code 0 and a scan code) the main loop takes
    function, // F1..F10 through the trap, served where the program allows
    pointer,  // the mouse, turned into cursor moves and regulation keys
    host,     // taken by the host at any moment (F12)
};

struct KeyBinding {
    std::string_view name; // as the help pages and the documents name it
    KeySource source;
    int code;               // the character, the scan code or the function key's number
    CommandHandler handler; // nullptr for the keys served outside the map
    // The line that describes the key: a row of the first help page, or,
    // for a key the first page does not name (row 0), a line of the second.
    int firstPageRow;
    const KeyHelpLine* otherPageLine;
};

// Every binding, in the order of the help pages' lines.
std::span<const KeyBinding> keyMap();
// The binding the main loop has for a key text, or nullptr.
const KeyBinding* mainLoopKey(std::string_view keyText);
// The handler of function key n (1..10), or nullptr when it has none.
CommandHandler functionKeyHandler(int n);
// The regulation key of element k (1..8) that raises or lowers its value, or
// its impedance parameter (the lower-case keys).
char regulationKey(int k, bool raise, bool impedanceParam);
// The lines of the second help page: each line of the keys the first page
// does not name, once, in the map's order.
std::vector<KeyHelpLine> otherKeysPageLines();

} // namespace velmora
