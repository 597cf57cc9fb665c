#pragma once
// The element list in the right-hand column: element k on row 12 + k from
// column 60, its kind, a number, its connection.

namespace velmora {

// The list line of element k (1..8) with its value, or with its impedance
// parameter in place of the value.
void printElementLine(int k);
void printElementParamLine(int k);
// The element whose list line holds screen pixel (x, y), the legend of its
// keys included; 0 for a pixel elsewhere.
int elementAtListPixel(int x, int y);

} // namespace velmora
