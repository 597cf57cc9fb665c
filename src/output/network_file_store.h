#pragma once
// Replacing a file so that it is never left half written.

#include <string>
#include <string_view>

namespace velmora {

// Writes bytes to a new file in the folder of `name` and renames it over
// `name` only once every byte is written and on the disk. False when any step
// fails; the file of that name is then exactly as it was (or still absent).
// A name that is a link is followed: the file it leads to is replaced.
bool replaceFileSafely(const std::string& name, std::string_view bytes);

} // namespace velmora
