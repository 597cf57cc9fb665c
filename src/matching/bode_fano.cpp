// The Bode–Fano limit of the load.
//
//   bodeFanoGamma ... R with its C or L from the load at f0, then the
//                     integral's bound spread evenly over the band
//   startLoadModel .. the model by the start point's form

#include "matching/bode_fano.h"

#include "network/conversions.h"
#include "program/program.h"

#include <cmath>

namespace velmora {

namespace {

struct Reactive {
    double r = 0;        // ohm
    double reactive = 0; // X in ohm (series) or B in siemens (parallel) at f0
};

Reactive loadParts(const BodeFanoLoad& load) {
    const Complex z = gammaToImpedance(load.gamma);
    if (load.model == LoadModel::series) return {z.re * load.z0Ohm, z.im * load.z0Ohm};
    const Complex y = invertComplex(z);
    return {load.z0Ohm / y.re, y.im / load.z0Ohm};
}

} // namespace

std::optional<double> bodeFanoGamma(const BodeFanoLoad& load, double lowMHz, double highMHz) {
    if (!(highMHz > lowMHz)) return std::nullopt;
    const Reactive parts = loadParts(load);
    const double r = parts.r;
    const double x = parts.reactive;
    if (!std::isfinite(r) || !std::isfinite(x) || !(r > 0) || x == 0) return std::nullopt;
    const double twoPi = load.pi * 2;
    const double w0 = twoPi * load.f0MHz * 1e6;
    const double w1 = twoPi * lowMHz * 1e6;
    const double w2 = twoPi * highMHz * 1e6;
    const double band = w2 - w1;
    double exponent = 0;
    if (load.model == LoadModel::series && x < 0) {
        const double c = -1 / (w0 * x);
        exponent = -load.pi * r * c * w1 * w2 / band;
    } else if (load.model == LoadModel::series) {
        const double l = x / w0;
        exponent = -load.pi * r / (l * band);
    } else if (x > 0) {
        const double c = x / w0;
        exponent = -load.pi / (r * c * band);
    } else {
        const double l = -1 / (w0 * x);
        exponent = -load.pi * (l / r) * w1 * w2 / band;
    }
    const double gamma = std::exp(exponent);
    if (!std::isfinite(gamma)) return std::nullopt;
    return gamma;
}

LoadModel startLoadModel() {
    const StartSpec& s = g.chart.start;
    const bool admittance =
        s.startMode == 4 || s.startMode == 5 || (s.startMode == 1 && s.startFormLetter == "A");
    return admittance ? LoadModel::parallel : LoadModel::series;
}

} // namespace velmora
