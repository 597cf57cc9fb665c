#pragma once
// The one numeric entry field: a blinking block on one text row that takes
// the characters of a decimal number; results in g.shell.inputText and
// g.shell.inputValue.

namespace velmora {

void readNumber(int inputRow, int inputCol, int inputMaxCol = 79);

} // namespace velmora
