#pragma once
// The element editor (F8) and the element panel lines.

namespace velmora {

void editElement();
// The list line of element k at row 12 + k with its value, or with its
// impedance parameter in place of the value.
void printElementLine(int k);
void printElementParamLine(int k);

} // namespace velmora
