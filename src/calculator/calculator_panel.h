#pragma once
// The calculator's panel over the chart: the box, the rows of the two terms,
// the operation and the selection of the field that Enter edits.

#include <string_view>

namespace velmora {

// Text rows of the panel.
inline constexpr int firstTermRow = 10;
inline constexpr int operationRow = 11;
inline constexpr int secondTermRow = 12;
inline constexpr int resultRectangularRow = 14;
inline constexpr int resultPolarRow = 16;
// The rows of the two "=" over the results.
inline constexpr int rectangularEqualsRow = 13;
inline constexpr int polarEqualsRow = 15;
// Text columns of the panel.
inline constexpr int fieldAColumn = 3;
inline constexpr int fieldBColumn = 33;
inline constexpr int formLetterColumn = 57;
inline constexpr int operationColumn = 28;
inline constexpr int equalsColumn = 29;
// What clears a term or result row from column 3 up to the form letter.
inline constexpr std::string_view rowBlanks =
    "                                                      "; // 54

// Clear the panel rectangle and draw its box and two rules (whole-screen
// viewport).
void drawCalculatorPanel();
// Row 10 (term 0) or row 12 (term 1): both values and the form letter.
void printTermRow(int term);
// The form letter of a term: "i" rectangular, "f" polar.
void printFormLetter(int term);
// The operation at row 11 and the two "=", then the computation.
void showOperation();

// Field selection; each moves the underline from the old field to the new.
void nextField();             // 0 -> 1 -> 2 -> 3 -> 0
void toggleFieldHorizontal(); // 0 <-> 1, 2 <-> 3
void toggleFieldVertical();   // 0 <-> 2, 1 <-> 3

} // namespace velmora
