// The regulation keys: each press multiplies an element's value or impedance
// parameter by 1 ± regulationStep/10000 and rewrites its list line; the
// evaluation is left to the main loop, which runs it once the keyboard is
// empty, from the lowest element any of the keys changed. Element 0 stands
// for the design frequency, which is stepped and applied at once.

#include "chart/regulation.h"

#include "chart/cursor_readout.h"
#include "chart/element_panel.h"
#include "chart/reference_settings.h"
#include "platform/failing_step.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/text_layout.h"

#include <algorithm>
#include <cstddef>

namespace velmora {

namespace {

enum class Direction { raise, lower };
enum class Target { value, impedanceParam };

double stepFactor(Direction direction) {
    const double step = g.network.regulationStep / 10000.0;
    return direction == Direction::raise ? step + 1 : 1 - step;
}

// A regulation key makes the evaluation due and clears the status cell;
// true when an evaluation was already due.
bool beginRegulation() {
    const bool wasPending = g.network.evalPending == 1;
    g.network.evalPending = 1;
    clearStatusCell();
    return wasPending;
}

// f0 moves by regulationStep/100 MHz and everything follows at once.
void stepDesignFrequency(Direction direction) {
    const double step = g.network.regulationStep / 100.0;
    double& f0 = g.network.f0MHz;
    assignFinite(f0, direction == Direction::raise ? f0 + step : f0 - step);
    locateText(f0Row, panelColumn);
    printUsing("#######.####", f0);
    printText(" MHz");
    applyDesignFrequency();
}

void regulate(int k, Direction direction, Target target) {
    if (g.network.elementCount < k) return;
    const bool wasPending = beginRegulation();
    if (k == 0) {
        stepDesignFrequency(direction);
        return;
    }
    returnReadoutToCursor(); // before an element changes under the readout
    const auto row = static_cast<size_t>(k);
    double& v = target == Target::value ? g.network.elementTable[row][field::value]
                                        : g.network.elementParams[row][param::impedanceParam];
    assignFinite(v, stepFactor(direction) * v);
    if (target == Target::value) {
        printElementLine(k);
    } else {
        printElementParamLine(k);
    }
    g.network.evalFirst = wasPending ? std::min(g.network.evalFirst, static_cast<double>(k)) : k;
    g.network.evalLast = g.network.elementCount;
}

} // namespace

void raiseValue(int k) {
    regulate(k, Direction::raise, Target::value);
}
void lowerValue(int k) {
    regulate(k, Direction::lower, Target::value);
}
void raiseImpedanceParam(int k) {
    regulate(k, Direction::raise, Target::impedanceParam);
}
void lowerImpedanceParam(int k) {
    regulate(k, Direction::lower, Target::impedanceParam);
}

void cycleRegulationStep() {
    beep();
    int16_t& step = g.network.regulationStep;
    if (step == 100) {
        step = 1000;
    } else if (step == 10) {
        step = 100;
    } else if (step == 1000) {
        step = 10;
    }
}

} // namespace velmora
