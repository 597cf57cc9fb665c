#pragma once
// Test support: the whole program run through its command line on the
// scripted host, and what the run left behind.

#include "support/scripted.h"

#include <string>
#include <vector>

namespace velmora::test {

// What a whole run left behind.
struct RunResult {
    int status = -1;
    std::vector<std::string> screen; // the 25 rows of the text dump
    std::vector<std::string> trace;  // the trace lines
};

// Run the program headless in the current folder with the key script and
// extra options; dumps and trace go to files in the current folder.
RunResult runHeadless(const std::string& script, const std::vector<std::string>& extra = {});

// Columns column .. column + length - 1 (1-based) of a UTF-8 screen row, as
// UTF-8: every cell is one character, whatever its UTF-8 length.
std::string cellsOf(const std::string& utf8Row, int column, int length);

} // namespace velmora::test
