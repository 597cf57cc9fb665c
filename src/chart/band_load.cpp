// The start point at a frequency of a band. A sweep step brings a start
// point that follows f0 there through the readout: the form's point, or
// where its arithmetic faults the start point as it stood, is nudged by the
// readout's display (trimForDisplay of both parts of Γ) and becomes node
// row 0. The same steps, without the screen:
//
//   seriesReactance ...... X of the series C or L at f
//   parallelSusceptance .. B of the parallel C or L at f
//   formPoint ............ the form's Γ at f, or the standing point
//   sweptStartPoint ...... that point with the readout's nudge
//   elementModelPoint .... a fixed point as R with its series C or L (G with
//                          its parallel C or L) at f
//   bandLoadAt ........... the one the band takes

#include "chart/band_load.h"

#include "chart/chart_state.h"
#include "chart/cursor_readout.h"
#include "chart/measured_load.h"
#include "chart/reference_settings.h"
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

double formLetterCode() {
    const std::string& letter = g.chart.start.startFormLetter;
    return letter.size() == 1 ? static_cast<unsigned char>(letter[0]) : 0;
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

Complex standingPoint() {
    const auto& row = g.network.nodeTable[0];
    return {row[node::gammaRe], row[node::gammaIm]};
}

// An inductive part grows with the frequency, a capacitive one falls.
double reactiveScale(double part, double fMHz) {
    const double f0 = g.network.f0MHz;
    return part > 0 ? part * fMHz / f0 : part * f0 / fMHz;
}

Complex elementModelPoint(double fMHz, Complex standing) {
    const bool parallel = g.chart.start.startMode == 1 && g.chart.start.startFormLetter == "A";
    const Complex z = gammaToImpedance(standing);
    if (parallel) {
        const Complex y = invertComplex(z);
        return finiteOr(admittanceToGamma({y.re, reactiveScale(y.im, fMHz)}), standing);
    }
    return finiteOr(impedanceToGamma({z.re, reactiveScale(z.im, fMHz)}), standing);
}

BandModelOwner currentOwner() {
    const Complex standing = standingPoint();
    return {g.chart.start.startMode, formLetterCode(), standing.re, standing.im};
}

bool sameOwner(const BandModelOwner& a, const BandModelOwner& b) {
    return a.startMode == b.startMode && a.startFormLetter == b.startFormLetter &&
           a.gammaRe == b.gammaRe && a.gammaIm == b.gammaIm;
}

} // namespace

BandLoadModel bandLoadModel() {
    const BandState& band = g.chart.band;
    if (!sameOwner(band.modelOwner, currentOwner())) return BandLoadModel::unanswered;
    return band.model;
}

void answerBandLoadModel(BandLoadModel model) {
    g.chart.band.model = model;
    g.chart.band.modelOwner = currentOwner();
}

bool bandLoadFollowsFrequency() {
    return startFollowsFrequency() || bandLoadModel() == BandLoadModel::element;
}

Complex sweptStartPoint(double fMHz) {
    const Complex standing = standingPoint();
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

Complex bandLoadAt(double fMHz) {
    if (startFollowsFrequency()) return sweptStartPoint(fMHz);
    const Complex standing = standingPoint();
    if (bandLoadModel() != BandLoadModel::element) return standing;
    return elementModelPoint(fMHz, standing);
}

} // namespace velmora
