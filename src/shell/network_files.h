#pragma once
// Saving (ctrl-S) and loading (ctrl-R) networks in numbered files.

#include <string>

namespace velmora {

void saveNetwork();
void loadNetwork();

// Loads the network file `name` as ctrl-R does once its number is typed:
// nothing happens (false) when the file cannot be opened or has another
// first line.
bool loadNetworkFile(const std::string& name);

// Why `name` cannot be loaded as a network file ("no such file", "not a
// regular file", "not a network file: its first line is not ..."); empty
// when it can.
std::string networkFileProblem(const std::string& name);

} // namespace velmora
