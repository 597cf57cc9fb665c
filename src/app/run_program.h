#pragma once
// A whole run of the program: the host chosen by the options, start-up until
// the end, then the dumps. Returns the exit status.

#include <string>
#include <vector>

namespace velmora {

inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// args without the program name; dataFolder is where kvx.pic was installed.
int runProgram(const std::vector<std::string>& args, const std::string& dataFolder);

} // namespace velmora
