#pragma once
// The one numeric entry field: a blinking block on one text row that takes
// the characters of a decimal number; results in g.ui.inputText and
// g.ui.inputValue.

#include <string_view>

namespace velmora {

void readNumber(int inputRow, int inputCol, int inputMaxCol = 79);

// The prompt area's second row blanked, the label at its start and a number
// read after it.
void readNumberAfterLabel(std::string_view label);

} // namespace velmora
