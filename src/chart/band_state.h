#pragma once
// The band view's data: the band typed with ctrl-B, how a fixed load
// behaves over it, the locus of the end point evaluated over the band and
// the pixels it has on the screen now, with what they were drawn from.

#include "network/complex.h"
#include "network/network_state.h"
#include "platform/image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velmora {

// How a start point given in a fixed form (Γ, R+jX, G+jB) behaves over the
// band: not asked yet, constant as a sweep takes it, or the resistance
// (conductance) with the one C or L that gives its reactance (susceptance)
// at f0.
enum class BandLoadModel : int16_t { unanswered, fixed, element };

// One evaluated frequency of the locus.
struct BandLocusPoint {
    double fMHz = 0;
    Complex end;  // the network's end point there
    Complex load; // the start point there
};

// A pixel of the view in chart coordinates.
struct BandPixel {
    int16_t x = 0;
    int16_t y = 0;
};

// Everything the drawn view depends on, all doubles, compared bit for bit
// (a NaN left by a damaged file is the same as itself).
struct BandInputs {
    double lowMHz = 0;
    double highMHz = 0;
    double model = 0;
    double z0Ohm = 0;
    double f0MHz = 0;
    double lightSpeed = 0;
    double elementCount = 0;
    ElementTable elementTable{};
    ElementParamTable elementParams{};
    std::array<double, 3> startNode{};
    double startMode = 0;
    double startFormLetter = 0;
    double startUnitLetter = 0;
    double startRealPart = 0;
    double startValue = 0;
    double measuredPoints = 0; // the measured load's size and where it is held
    double measuredAddress = 0;
};

// The start point an answer about the load belongs to: a new start point
// asks again.
struct BandModelOwner {
    double startMode = -1;
    double startFormLetter = 0;
    double gammaRe = 0;
    double gammaIm = 0;
};

struct BandState {
    int16_t on = 0; // 1: the view is on the chart
    double lowMHz = 0;
    double highMHz = 0;
    BandLoadModel model = BandLoadModel::unanswered;
    BandModelOwner modelOwner;

    std::vector<BandLocusPoint> locus; // in increasing frequency, the edges included
    double worstSwr = 0;               // over the locus points; infinite for one without
    std::vector<BandPixel> drawn;      // every pixel of the view on the screen, each once
    int16_t drawnValid = 0;            // 1: drawn is on the screen, made from drawnFor
    BandInputs drawnFor;
    std::vector<uint32_t> pixelStamp; // per chart pixel: the last drawing that took it
    uint32_t stamp = 0;
    Image pixelImage; // one pixel of the view's colour, put by exclusive-or
};

} // namespace velmora
