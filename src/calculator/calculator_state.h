#pragma once
// The complex calculator's two terms, their forms and the last operation,
// with the field selection and the last result. It lives for the whole run:
// leaving the calculator or a restart keeps it; network files carry the
// terms, the forms and the operation.

#include <cstdint>
#include <string>

namespace velmora {

struct CalculatorState {
    double firstTermA = 0; // real part or modulus
    double firstTermB = 0; // imaginary part or phase in degrees
    double secondTermA = 0;
    double secondTermB = 0;
    double firstTermMode = 0; // 0 rectangular ("i"), 1 polar ("f")
    double secondTermMode = 0;
    std::string calcOperation = "+"; // "+", "-", "*", "/", "E" (EXP) or "L" (LN)
    int16_t selectedField = 0;       // 0 first A, 1 first B, 2 second A, 3 second B

    // The last result, for N and D
    double resultRe = 0;
    double resultIm = 0;
    int16_t resultShown = 0; // 1: the result rows show resultRe + j resultIm
};

} // namespace velmora
