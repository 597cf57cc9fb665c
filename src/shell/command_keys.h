#pragma once
// The main loop's command keys and the commands they run.

#include <string_view>

namespace velmora {

using CommandHandler = void (*)();

// The command of a key text, or nullptr when the key has none.
CommandHandler commandForKey(std::string_view keyText);

} // namespace velmora
