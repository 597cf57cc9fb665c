#pragma once
// The element parameter listing (U).

namespace velmora {

void showElementListing();

} // namespace velmora
