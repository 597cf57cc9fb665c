#pragma once
// The shortest text of a double that reads back as the same double, as the
// files of a sweep and the run reports write every number: the fewest
// significant digits, of those the one nearest the value (an exact tie to
// the even digit), plain or with an exponent, whichever is shorter (plain
// when both are as long) — byte for byte what the standard library's
// std::to_chars(first, last, v) writes, in a fraction of its time.

#include <string>

namespace velmora {

// The room writeShortestNumber needs: a text is at most 24 characters
// ("-2.2250738585072014e-308"), and the bytes after it may be written too.
inline constexpr int shortestNumberRoom = 48;

// Writes the text of v from out on (no terminating zero) and returns the end
// of it; out has room for shortestNumberRoom characters. Infinities and NaN
// come out as "inf", "-inf", "nan" and "-nan".
char* writeShortestNumber(char* out, double v);

// The same text appended to text.
void appendShortestNumber(std::string& text, double v);

} // namespace velmora
