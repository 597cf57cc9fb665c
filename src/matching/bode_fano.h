#pragma once
// The Bode–Fano limit: the smallest worst-case |Γ| that any lossless
// matching network can reach over a whole band, for a load taken as a
// resistance with one reactive element.

#include "network/complex.h"

#include <optional>

namespace velmora {

// How the load is taken: a resistance with a series C or L (R + jX), or a
// conductance with a parallel C or L (G + jB).
enum class LoadModel { series, parallel };

struct BodeFanoLoad {
    Complex gamma; // the load at f0, referenced to z0Ohm
    LoadModel model = LoadModel::series;
    double z0Ohm = 0;
    double f0MHz = 0;
    double pi = 0; // the constant of every 2π product
};

// The limit's |Γ| for the band lowMHz..highMHz: with R the resistance (the
// inverse of the conductance for the parallel model), the reactive element
// the one that gives the load's reactance (susceptance) at f0, and ω1, ω2
// the band's angular frequencies,
//   series RC    exp(−π·R·C·ω1·ω2 / (ω2 − ω1))
//   series RL    exp(−π·R / (L·(ω2 − ω1)))
//   parallel RC  exp(−π / (R·C·(ω2 − ω1)))
//   parallel RL  exp(−π·(L/R)·ω1·ω2 / (ω2 − ω1)).
// None for a single frequency (no band above its lower edge), a purely
// resistive load, a resistance that is not positive, or a load that is no
// number.
std::optional<double> bodeFanoGamma(const BodeFanoLoad& load, double lowMHz, double highMHz);

// The load model of the start point as it was given: parallel for the
// admittance forms (G + jB, G with a parallel C or L), series for the
// impedance forms, reflection coefficients and measured loads.
LoadModel startLoadModel();

} // namespace velmora
