// The cursor over the chart and the readout panel.
//
//   cursor moves ...... one pixel per key inside the chart's bounding box,
//                       two exclusive-or puts and the mark position; the
//                       pointer's moves made of them
//   readoutAtCursor ... the cursor pixel as readout point
//   showReadout ....... every quantity of the readout point, in order
//   panels ............ impedance rows 3-7, 10, 11 and the reflection rows 8, 9
//   display keys ...... O and P, and the status cell

#include "chart/cursor_readout.h"

#include "chart/chart_geometry.h"
#include "chart/reference_settings.h"
#include "network/program_constants.h"
#include "platform/failing_step.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "program/program.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace velmora {

namespace {

// The cursor stays inside the chart's bounding box.
constexpr double cursorMinX = 2;
constexpr double cursorMaxX = 466;
constexpr double cursorMinY = 1;
constexpr double cursorMaxY = 345;

// Stand-ins for the quantities that are infinite at the chart's singular
// points; printed they read as 1E+23 or 1E+25.
constexpr double openCircuitResistance = 1e23;
constexpr double tinyAdmittance = 9.99999e-24;
constexpr double hugeSwr = 9.99999e+24;
constexpr double hugeReactance = 9.99999e+24;
constexpr double hugeCapacitance = 9.9999999e+22;
constexpr double shortCircuitConductance = 1e23;
constexpr double shownAsZero = 1e-18;

constexpr std::string_view readoutFormat = "+#.####^^^^";
constexpr std::string_view phaseFormat = "+###.##";

void putCursorImage() {
    putImage(g.chart.cursorX, g.chart.cursorY, g.network.arcPointImage, PutMode::exclusiveOr);
}

// The cursor moves when its new place is inside the limits; the mark position
// follows the cursor in every case.
void moveCursorBy(double dx, double dy) {
    ChartState& c = g.chart;
    const double x = c.cursorX + dx;
    const double y = c.cursorY + dy;
    if (x >= cursorMinX && x <= cursorMaxX && y >= cursorMinY && y <= cursorMaxY) {
        putCursorImage(); // a second exclusive-or put erases it
        c.cursorX = x;
        c.cursorY = y;
        putCursorImage();
    }
    g.network.markX = c.cursorX;
    g.network.markY = c.cursorY;
}

// Room for the widest value text, the "%" form with a three-digit exponent;
// a shorter text is followed by blanks, so that no remnant of a wider one
// printed before it can make the row read as another number.
constexpr std::string_view panelValueBlanks = "             ";
static_assert(panelValueBlanks.size() == 13);

// The parts of a panel row go out as one print from column 60.
void printPanelLine(int row, std::initializer_list<std::string_view> parts) {
    char line[64];
    size_t length = 0;
    for (const std::string_view part : parts) {
        const size_t n = std::min(part.size(), sizeof line - length);
        std::copy_n(part.begin(), n, line + length);
        length += n;
    }
    locateText(row, panelColumn);
    printText(std::string_view(line, length));
}

void printPanelRow(int row, std::string_view label, double v) {
    const NumberText value = pictureText(readoutFormat, v);
    const size_t shown = std::min(value.view().size(), panelValueBlanks.size());
    printPanelLine(row, {label, value.view(), panelValueBlanks.substr(shown)});
}

// Angle of Γ counter-clockwise from the positive real axis, 0 <= φ < 360.
// Each rule overrides the one before it where both apply.
double phaseOf(double gr, double gi) {
    double theta = 90;
    if (std::fabs(gr) > 0) theta = std::atan(std::fabs(gi) / std::fabs(gr)) * degPerRad;
    double phi = 0;
    if (gr >= 0 && gi >= 0) phi = theta;
    if (gr < 0 && gi >= 0) phi = 180 - theta;
    if (gr <= 0 && gi <= 0) phi = theta + 180;
    if (gr > 0 && gi < 0) phi = 360 - theta;
    if (gr == 0 && gi == 0) phi = 0;
    return phi;
}

void trimImpedanceReadout(CursorReadout& r) {
    trimForDisplay(r.shownConductance);
    trimForDisplay(r.shownSusceptance);
    trimForDisplay(r.resistance);
    trimForDisplay(r.reactance);
    trimForDisplay(r.qFactor);
    trimForDisplay(r.impedanceMagnitude);
    trimForDisplay(r.swr);
    trimForDisplay(r.parallelInductance);
    trimForDisplay(r.parallelCapacitance);
    trimForDisplay(r.seriesInductance);
    trimForDisplay(r.seriesCapacitance);
}

void trimGammaReadout() {
    trimForDisplay(g.chart.readout.gammaMagnitude);
    trimForDisplay(g.chart.readout.phaseDeg);
    trimForDisplay(g.chart.cursorGammaRe);
    trimForDisplay(g.chart.cursorGammaIm);
}

} // namespace

// --- cursor moves ----------------------------------------------------------------

void moveCursorUp() {
    moveCursorBy(0, -1);
}
void moveCursorDown() {
    moveCursorBy(0, 1);
}
void moveCursorLeft() {
    moveCursorBy(-1, 0);
}
void moveCursorRight() {
    moveCursorBy(1, 0);
}

void moveCursorToward(double x, double y) {
    const long across = std::lround(x - g.chart.cursorX);
    const long upDown = std::lround(y - g.chart.cursorY);
    for (long i = 0; i < std::labs(across); ++i) moveCursorBy(across > 0 ? 1 : -1, 0);
    for (long i = 0; i < std::labs(upDown); ++i) moveCursorBy(0, upDown > 0 ? 1 : -1);
    g.network.markX = g.chart.cursorX;
    g.network.markY = g.chart.cursorY;
}

void placeCursor() {
    putCursorImage();
    readoutAtCursor();
}

void readoutAtCursor() {
    clearStatusCell();
    if (g.network.selectedElement != 9) selectCursor();
    const Complex gamma = gammaFromPixel(g.chart.cursorX, g.chart.cursorY);
    g.chart.cursorGammaRe = gamma.re;
    g.chart.cursorGammaIm = gamma.im;
    showReadout();
}

// --- the readout ------------------------------------------------------------------

namespace {

// Every quantity of the readout of Γ = gr + j gi at the current Z0 and f0,
// in order. A division that fails leaves its quantity as r had it and every
// other step still runs: on the unit circle away from Γ = ±1, G is exactly 0,
// so Q and Rp keep their previous values there. True when no step failed, so
// that nothing of r as it was went into the result.
bool workOutQuantities(CursorReadout& r, double gr, double gi) {
    const double z0 = g.network.z0Ohm;
    bool fresh = true;
    const auto assign = [&fresh](double& target, double v) {
        if (!assignFinite(target, v)) fresh = false;
    };

    const double a = gi * gi;
    const double b = gr * gr;
    const double d = (1 - gr) * (1 - gr) + a;
    if (d == 0) { // Γ = 1, the open circuit
        r.resistance = openCircuitResistance;
        r.reactance = 0;
    } else {
        assign(r.resistance, (1 - (a + b)) * z0 / d);
        assign(r.reactance, 2 * z0 * gi / d);
    }

    // Where X² + R² overflows the step fails and G and B keep their previous
    // values: divided by an infinite m they would silently become 0.
    double m = 0;
    if (assignFinite(m, r.reactance * r.reactance + r.resistance * r.resistance)) {
        if (m != 0) {
            assign(r.conductance, r.resistance / m);
            assign(r.susceptance, -r.reactance / m);
        } else { // Z = 0, the short circuit
            r.conductance = tinyAdmittance;
            r.susceptance = tinyAdmittance;
        }
    } else {
        fresh = false;
    }

    assign(r.qFactor, std::fabs(r.susceptance / r.conductance));
    assign(r.gammaMagnitude, std::sqrt(a + b));
    if (r.gammaMagnitude != 1) {
        assign(r.swr, (r.gammaMagnitude + 1) / (1 - r.gammaMagnitude));
    } else {
        r.swr = hugeSwr;
    }
    r.phaseDeg = phaseOf(gr, gi);

    assign(r.parallelResistance, 1 / r.conductance);
    if (r.susceptance != 0) {
        assign(r.parallelReactance, -1 / r.susceptance);
    } else {
        r.parallelReactance = hugeReactance;
    }
    assign(r.impedanceMagnitude,
           std::sqrt(r.reactance * r.reactance + r.resistance * r.resistance));
    assign(r.omega, g.network.f0MHz * twoPi);
    assign(r.parallelInductance, r.parallelReactance / r.omega);
    assign(r.seriesInductance, r.reactance / r.omega);
    if (r.parallelReactance != 0) {
        assign(r.parallelCapacitance, -1000000 / (r.parallelReactance * r.omega));
    } else {
        r.parallelCapacitance = hugeCapacitance;
    }
    if (r.reactance != 0) {
        assign(r.seriesCapacitance, -1000000 / (r.reactance * r.omega));
    } else {
        r.seriesCapacitance = hugeCapacitance;
    }
    return fresh;
}

// G and B as the panel shows them, from Rp and Xp: where G = 0 kept Rp as it
// was, the conductance shown is the previous one. True when neither step
// failed.
bool workOutShownAdmittance(CursorReadout& r) {
    bool fresh = assignFinite(r.shownConductance, 1 / r.parallelResistance);
    fresh = assignFinite(r.shownSusceptance, -1 / r.parallelReactance) && fresh;
    if (r.resistance == 0 && r.reactance == 0) r.shownConductance = shortCircuitConductance;
    if (std::fabs(r.shownSusceptance) < shownAsZero) r.shownSusceptance = 0;
    if (std::fabs(r.shownConductance) < shownAsZero) r.shownConductance = 0;
    return fresh;
}

} // namespace

void showReadout() {
    workOutQuantities(g.chart.readout, g.chart.cursorGammaRe, g.chart.cursorGammaIm);
    printImpedancePanel();
}

// Worked out on a copy: the readout itself is left as it is.
bool readoutIsFresh(double gr, double gi) {
    CursorReadout r = g.chart.readout;
    const bool quantities = workOutQuantities(r, gr, gi);
    return workOutShownAdmittance(r) && quantities;
}

// --- panels -------------------------------------------------------------------------

void printImpedancePanel() {
    CursorReadout& r = g.chart.readout;
    workOutShownAdmittance(r);
    trimImpedanceReadout(r);

    const int16_t mode = g.chart.impedancePanelMode;
    printPanelRow(readoutRow::conductance, " G = ", r.shownConductance);
    if (mode == 1) {
        printPanelRow(readoutRow::susceptance, " Cp= ", r.parallelCapacitance);
    } else if (mode == 2) {
        printPanelRow(readoutRow::susceptance, " Lp= ", r.parallelInductance);
    } else {
        printPanelRow(readoutRow::susceptance, " B = ", r.shownSusceptance);
    }
    printPanelRow(readoutRow::resistance, " R = ", r.resistance);
    if (mode == 1) {
        printPanelRow(readoutRow::reactance, " Cs= ", r.seriesCapacitance);
    } else if (mode == 2) {
        printPanelRow(readoutRow::reactance, " Ls= ", r.seriesInductance);
    } else {
        printPanelRow(readoutRow::reactance, " X = ", r.reactance);
    }
    printPanelRow(readoutRow::qFactor, "  Q= ", r.qFactor);
    printPanelRow(readoutRow::swr, g.ui.texts.textSwrLabel, r.swr);
    printPanelRow(readoutRow::impedanceMagnitude, "|z|= ", r.impedanceMagnitude);
    printGammaPanel();
}

void printGammaPanel() {
    trimGammaReadout();
    if (g.chart.gammaPanelMode == 1) {
        printPanelRow(readoutRow::gammaMagnitude, "Rer= ", g.chart.cursorGammaRe);
        printPanelRow(readoutRow::gammaPhase, "Imr= ", g.chart.cursorGammaIm);
        return;
    }
    printPanelRow(readoutRow::gammaMagnitude, "|r|= ", g.chart.readout.gammaMagnitude);
    const NumberText phase = pictureText(phaseFormat, g.chart.readout.phaseDeg);
    // The six blanks cover the end of the longer rectangular row.
    printPanelLine(readoutRow::gammaPhase, {"phi= ", phase.view(), "      "});
}

// Values printed with five significant digits whose fifth is a 9 are nudged
// up, in place, each time they are printed.
void trimForDisplay(double& v) {
    const NumberText t = numberText(v);
    if (t.length >= 7 && t.chars[6] == '9') assignFinite(v, v * 1.00002);
}

// --- display keys -------------------------------------------------------------------

void cycleImpedancePanelMode() {
    clearStatusCell();
    g.chart.impedancePanelMode = static_cast<int16_t>((g.chart.impedancePanelMode + 1) % 3);
    printImpedancePanel();
}

void toggleGammaPanelMode() {
    clearStatusCell();
    g.chart.gammaPanelMode = g.chart.gammaPanelMode == 0 ? int16_t{1} : int16_t{0};
    printGammaPanel();
}

void clearStatusCell() {
    for (int i = 0; i < 2; ++i) {
        locateText(statusRow, statusColumn);
        printText(" ");
    }
}

} // namespace velmora
