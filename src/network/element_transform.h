#pragma once
// What a kind of element gives the evaluation: the arc of element k drawn
// from its input, and the same element's output at its full size computed
// without drawing (one point per arc, as a sweep step or the band optimiser
// evaluates it).

#include "network/complex.h"
#include "network/element_setting.h"

namespace velmora {

// Draws the arc of element k from gammaIn, leaves its node and its end.
using ElementArc = void (*)(int k, Complex gammaIn);

// An element as the tables hold it, apart from its kind.
struct ElementParts {
    double value = 0;
    double impedanceParam = 0;
    double velocityFactor = 0;
    double attenuationDbPerM = 0;
    char connection = '\0';
    double quality = 0; // Q of an L or C (element_quality.h); 0 is ideal
};

// Γ after the element at its full size, from gammaIn.
using ElementOutput = Complex (*)(const ElementParts& e, Complex gammaIn, const ElementSetting& at);

} // namespace velmora
