#pragma once
// The picture of the five line connections, shown over the middle band of
// the chart while the editor asks for the connection of a line element.

namespace velmora {

// Save the band, then draw the five line symbols with their digits beneath.
void showConnectionPicture();
// Put the saved band back and set the chart viewport again.
void hideConnectionPicture();

} // namespace velmora
