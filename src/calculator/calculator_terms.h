#pragma once
// The two terms of the calculator and the keys that change them: the entry
// of the selected field, the copies of the result and the form toggles.

namespace velmora {

// The fields of term 0 (first) or term 1 (second) and its text row.
struct TermFields {
    double& a;    // real part or modulus
    double& b;    // imaginary part or phase in degrees
    double& mode; // 1 polar; any other value rectangular
    int row;
};
TermFields termFields(int term);
bool isPolar(double mode);

// Enter: the selected field cleared and read with the entry field.
void editSelectedField();
// N and D: the shown result into a term, in rectangular form.
void resultToFirstTerm();
void resultToSecondTerm();
// > and <: the term's values read in the other form, not converted.
void toggleFirstTermMode();
void toggleSecondTermMode();

} // namespace velmora
