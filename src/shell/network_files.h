#pragma once
// Saving (ctrl-S) and loading (ctrl-R) networks in numbered files.

namespace velmora {

void saveNetwork();
void loadNetwork();

} // namespace velmora
