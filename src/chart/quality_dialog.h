#pragma once
// The quality factor of L and C elements (ctrl-Q).

namespace velmora {

// With an element selected by F6: asks "Q=" for that element, when its kind
// has a quality factor (any other kind: a beep). With the cursor selected:
// asks "QL=" and then "QC=", the Q of every element of that kind and of
// those the session adds from then on. 0 is an ideal element; an empty
// answer leaves the element ideal, or at the cursor the Q as it was; a
// negative one is asked again with a beep. A change is evaluated as an
// edit of the element is.
void askQualityFactor();

} // namespace velmora
