#pragma once
// Del: an element taken out of the cascade.

namespace velmora {

// The element selected with F6, or the last one while the cursor is
// selected, is deleted: the later elements move up a row, the trajectory is
// evaluated again from the deleted position, the list shows the shorter
// cascade and the selection and readout go back to the cursor. A beep when
// there is no element.
void deleteElement();

} // namespace velmora
