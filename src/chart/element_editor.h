#pragma once
// The element editor (F8) and the element panel lines.

namespace velmora {

void editElement();
void printElementLine(int k);

} // namespace velmora
