#pragma once
// The calculator's computation: the result of the operation on the two
// terms, shown in rectangular and in polar form.

namespace velmora {

// Computes g.calculator.resultRe + j resultIm and prints rows 14 and 16; a
// zero divisor, the LN of 0 or an arithmetic fault leave the error text there
// instead, with resultShown 0 and the terms and the operation unchanged.
void calcCompute();

} // namespace velmora
