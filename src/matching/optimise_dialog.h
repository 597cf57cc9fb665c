#pragma once
// ctrl-O: the band optimiser's dialog in the prompt area.

namespace velmora {

// Refused with a beep without a start point or an element. Asks the band's
// lower and upper frequency in MHz (an empty lower answer: f0 alone; an
// upper one not above the lower is asked again), optimises the element
// values over the band until done or ESC, showing the network as it
// improves, and shows the worst SWR reached and the Bode-Fano limit of the
// band; E then rounds every L and C to a neighbouring E24 value, the choice
// over all of them with the best band figures. A network with an L
// or C of finite Q is optimised for its worst loss, which is shown beside
// the worst SWR in place of the limit.
void optimiseBand();

} // namespace velmora
