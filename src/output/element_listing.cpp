// Not built yet: does nothing.

#include "output/element_listing.h"

namespace velmora {

void showElementListing() {}

} // namespace velmora
