#pragma once
// The element editor (F8): adds an element at the end of the cascade or
// replaces the selected one, through a dialog in the prompt area.

#include "chart/element_panel.h"

namespace velmora {

void editElement();
// The line impedance, velocity factor, loss and connection of a T element.
void askLineParameters();

} // namespace velmora
