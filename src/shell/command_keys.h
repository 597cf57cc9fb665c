#pragma once
// The main loop's command keys and the commands they run.

#include <string_view>

namespace velmora {

using CommandHandler = void (*)();

// The command of a key text, or nullptr when the key has none.
CommandHandler commandForKey(std::string_view keyText);
// The regulation key of element k (1..8) that raises or lowers its value, or
// its impedance parameter (the lower-case keys).
char regulationKey(int k, bool raise, bool impedanceParam);

} // namespace velmora
