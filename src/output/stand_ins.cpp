// Outputs that are not built yet: they do nothing.

#include "output/element_listing.h"
#include "output/hardcopy.h"
#include "output/network_files.h"

namespace velmora {

void saveNetwork() {}
void loadNetwork() {}
void printScreen() {}
void showElementListing() {}

} // namespace velmora
