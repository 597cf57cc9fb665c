#pragma once
// Reading a network file: every line taken from the file before anything of
// the program changes, the element rows it puts in use checked for kinds and
// connections of the program's own, and only then the items taken over.

#include "output/network_file_layout.h"

#include <array>
#include <cstddef>
#include <string>

namespace velmora {

class TextFile;

// The items of a file, line n at index n - 1: a number line's value in
// numbers, a text line's in texts.
struct NetworkFileItems {
    std::array<double, networkFileLineCount> numbers{};
    std::array<std::string, networkFileLineCount> texts{};
    size_t linesRead = 0; // lines 1..linesRead came from the file
};

// Lines from line 1 on, in order, each a number or a text as the layout's
// line is. The first item that cannot be read (the file has ended, or an
// item runs on past the reader's bound) ends the reading.
NetworkFileItems readNetworkFileItems(TextFile& file, const NetworkFileLayout& lines);

// Line 1 read and equal to the signature.
bool hasNetworkFileSignature(const NetworkFileItems& items, const std::string& signature);

// Where a file is damaged beyond what a load can hold: the line (0 for none)
// and what is wrong there.
struct NetworkFileDamage {
    size_t line = 0;
    std::string what;
};

// The first kind or connection code the file gives an element in use (rows
// 1..count, by the count the load takes) that is none of the program's: a
// kind Z, L, C or T, a connection S or P for Z, L and C, a digit 0..4 for T.
// Any other code is a character the listings would print raw, or no
// character at all.
NetworkFileDamage findElementDamage(const NetworkFileItems& items);

// "line N: ..." for a message that names the file before it.
std::string describeNetworkFileDamage(const NetworkFileDamage& damage);

// Lines 2..linesRead into the layout's items (line 1, the signature, is
// compared and never assigned); every later item keeps what it holds.
void takeNetworkFileItems(const NetworkFileItems& items, const NetworkFileLayout& lines);

} // namespace velmora
