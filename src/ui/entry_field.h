#pragma once
// The one numeric entry field: a blinking block on one text row that takes
// the characters of a decimal number; results in g.ui.inputText and
// g.ui.inputValue.

namespace velmora {

void readNumber(int inputRow, int inputCol, int inputMaxCol = 79);

} // namespace velmora
