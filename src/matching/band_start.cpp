// The start point at a frequency. A sweep step brings a start point that
// follows f0 there through the readout: the form's point, or where its
// arithmetic faults the start point as it stood, is nudged by the readout's
// display (trimForDisplay of both parts of Γ) and becomes node row 0. The
// same steps, without the screen:
//
//   seriesReactance ...... X of the series C or L at f
//   parallelSusceptance .. B of the parallel C or L at f
//   formPoint ............ the form's Γ at f, or the standing point
//   startPointAt ......... that point with the readout's nudge

#include "matching/band_start.h"

#include "chart/chart_state.h"
#include "chart/cursor_readout.h"
#include "chart/measured_load.h"
#include "network/conversions.h"
#include "network/program_constants.h"
#include "platform/failing_step.h"
#include "program/program.h"

#include <cmath>
#include <string>

namespace velmora {

namespace {

char unitLetter() {
    const std::string& letter = g.chart.start.startUnitLetter;
    return letter.size() == 1 ? letter[0] : '\0';
}

double twoPiF(double fMHz) {
    return twoPi * fMHz;
}

double seriesReactance(double value, double fMHz) {
    double x = value;
    const char unit = unitLetter();
    if (unit == 'C') {
        const double susceptance = twoPiF(fMHz) * value * 1e-06;
        if (std::isfinite(susceptance)) assignFinite(x, -1 / susceptance);
    } else if (unit == 'L') {
        assignFinite(x, twoPiF(fMHz) * value);
    }
    return x;
}

double parallelSusceptance(double value, double fMHz) {
    double b = value;
    const char unit = unitLetter();
    if (unit == 'C') {
        assignFinite(b, twoPiF(fMHz) * value * 1e-06);
    } else if (unit == 'L') {
        const double reactance = twoPiF(fMHz) * value;
        if (std::isfinite(reactance)) assignFinite(b, -1 / reactance);
    }
    return b;
}

// A point that is no number leaves the standing one.
Complex finiteOr(Complex gamma, Complex standing) {
    if (!std::isfinite(gamma.re) || !std::isfinite(gamma.im)) return standing;
    return gamma;
}

Complex seriesPoint(double fMHz, Complex standing) {
    const StartSpec& s = g.chart.start;
    double r = s.startRealPart;
    double x = seriesReactance(s.startValue, fMHz);
    assignFinite(r, r / g.network.z0Ohm);
    assignFinite(x, x / g.network.z0Ohm);
    return finiteOr(impedanceToGamma({r, x}), standing);
}

Complex parallelPoint(double fMHz, Complex standing) {
    const StartSpec& s = g.chart.start;
    double conductance = s.startRealPart;
    double b = parallelSusceptance(s.startValue, fMHz);
    assignFinite(conductance, g.network.z0Ohm * conductance);
    assignFinite(b, g.network.z0Ohm * b);
    return finiteOr(admittanceToGamma({conductance, b}), standing);
}

Complex measuredPoint(double fMHz, Complex standing) {
    const MeasuredGamma at = measuredGammaAt(fMHz, g.network.z0Ohm);
    if (at.range == MeasuredRange::none) return standing;
    return finiteOr(at.gamma, standing);
}

} // namespace

Complex startPointAt(double fMHz) {
    const auto& row = g.network.nodeTable[0];
    const Complex standing{row[node::gammaRe], row[node::gammaIm]};
    const double mode = g.chart.start.startMode;
    Complex point;
    if (mode == 2 || mode == 3) {
        point = seriesPoint(fMHz, standing);
    } else if (mode == 4 || mode == 5) {
        point = parallelPoint(fMHz, standing);
    } else if (mode == measuredStartMode) {
        point = measuredPoint(fMHz, standing);
    } else {
        return standing; // fixed, or a form that nothing refreshes
    }
    trimForDisplay(point.re);
    trimForDisplay(point.im);
    return point;
}

} // namespace velmora
