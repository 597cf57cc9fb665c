#pragma once
// The complex calculator's two terms, their forms and the last operation.

#include <string>

namespace velmora {

struct CalculatorState {
    double firstTermA = 0; // real part or modulus
    double firstTermB = 0; // imaginary part or phase in degrees
    double secondTermA = 0;
    double secondTermB = 0;
    double firstTermMode = 0; // 0 rectangular, 1 polar
    double secondTermMode = 0;
    std::string calcOperation; // "+", "-", "*", "/", "E" or "L"
};

} // namespace velmora
