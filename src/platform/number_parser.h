#pragma once
// The one number parser: typed entries and number items of files.

#include <string_view>

namespace velmora {

// Leading blanks, tabs and line feeds skipped; then an optional sign, digits,
// optionally "." and digits, optionally "E" or "D" (either case) with an
// optional sign and digits. The value of the longest leading part of that
// form; 0 when there is none.
double parseNumber(std::string_view text);

} // namespace velmora
