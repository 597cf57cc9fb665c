#pragma once
// The calculator's own answers to a computation that has no result.

namespace velmora {

// The error text at rows 14 and 16, column 3.
void showCalcError();
// The handler of an arithmetic fault inside the calculator: the error text, a
// beep, one second, a beep; the result is not shown.
void calcFault();

} // namespace velmora
