#pragma once
// What the band optimiser minimises: the network's end point at every
// frequency of the band, evaluated as a sweep step evaluates it (the start
// point at that frequency, every element at one point per arc) without
// drawing and without allocating, and the worst and mean SWR over the band.
//
// A network with an L or C of finite Q is judged instead by the power that
// reaches the load: the worst transducer loss -10·log10(G_T) over the band
// (ties: the mean loss), G_T and the end point at each frequency from the
// two-port of the cascade into the start point there. Every dissipation
// counts in it (the resistance of a Z, the attenuation of a line as well),
// but only a finite Q chooses it: a network of ideal L and C is optimised
// for its SWR exactly as before. For a lossless network G_T = 1 - |Γ|², so
// both judge it alike.

#include "network/complex.h"
#include "network/element_kinds.h"
#include "network/network_state.h"
#include "network/two_port.h"

#include <array>
#include <span>

namespace velmora {

// The band of the optimiser: this many equally spaced frequencies from its
// lower to its upper edge, both included; a band of f0 alone has one.
inline constexpr int bandFrequencyCount = 21;

// An element as the objective reads it; its value is given apart.
struct BandElement {
    char kind = '\0';                    // its code as a character
    const ElementKindRow* row = nullptr; // the kind's row; none for a code that names no kind
    ElementOutput output = nullptr;      // its output, as its kind and connection choose it
    char connection = '\0';
    double impedanceParam = 0;
    double velocityFactor = 0;
    double attenuationDbPerM = 0;
    double quality = 0; // of an L or C, from its spare3; 0 for an ideal element
};

// The element values the objective is evaluated at: values[k - 1] is the
// value of element k.
using ElementValues = std::array<double, maxElements>;

struct BandObjective {
    int elementCount = 0;
    std::array<BandElement, maxElements> elements{};
    ElementValues values{}; // the values in the tables when it was made
    double z0Ohm = 0;
    double pi = 0;
    double lightSpeed = 0;
    int frequencyCount = 0;
    std::array<double, bandFrequencyCount> fMHz{};
    std::array<Complex, bandFrequencyCount> start{}; // the start point at each
    bool byLoss = false; // some L or C has a finite Q: the loss is minimised
};

// The band's frequencies: bandFrequencyCount of them from lowMHz to highMHz
// (exactly both), or lowMHz alone when the two are the same.
int bandFrequencies(double lowMHz, double highMHz, std::span<double, bandFrequencyCount> fMHz);

// The network and the start point as they stand, at the given frequencies
// (at most bandFrequencyCount; more are left out).
BandObjective bandObjective(std::span<const double> fMHz);

struct BandFigures {
    double worstSwr = 0; // infinite when an end point has no finite SWR
    double meanSwr = 0;
    // Only where the loss is minimised (byLoss); infinite where no power
    // reaches the load, or where G_T is no number.
    double worstLossDb = 0;
    double meanLossDb = 0;
    bool byLoss = false;
};

struct BandEvaluation {
    // What the search holds below its bound at each frequency, NaN for no
    // number: |Γ| of the end point, or where the loss is minimised
    // √(1 - G_T), which is |Γ| again for a lossless network.
    std::array<double, bandFrequencyCount> magnitude{};
    BandFigures figures;
};

// Whether the start point has resistance to match at some frequency of the
// band (as ctrl-L asks of it at f0): without, no value of any element
// brings the end point inside the unit circle, and the search is refused.
bool bandHasResistanceToMatch(const BandObjective& o);

// The end point at frequency i of the band with the given element values.
Complex bandEndGamma(const BandObjective& o, const ElementValues& values, int i);
// The two-port of the cascade at frequency i of the band.
ChainMatrix bandChainMatrix(const BandObjective& o, const ElementValues& values, int i);
// |Γ| (or √(1 - G_T)) at every frequency, and the worst and mean SWR (and
// loss).
BandEvaluation evaluateBand(const BandObjective& o, const ElementValues& values);
// a before b: a lower worst SWR, or the same with a lower mean; where the
// loss is minimised (a.byLoss), the same by the loss.
bool betterFigures(const BandFigures& a, const BandFigures& b);

} // namespace velmora
