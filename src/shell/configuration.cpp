// kvx.cfg: light speed, points per arc, data path, language and the two
// keyboard repeat-rate codes, in this order.

#include "shell/configuration.h"

#include "platform/failing_step.h"
#include "platform/text_file.h"
#include "program/program.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// A repeat-rate item: to the nearest whole number (halves to even), held to
// 0..32 before it is narrowed, so no value read can overflow the code.
int16_t repeatCode(double v) {
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), 0.0, 32.0));
}

} // namespace

// Each item goes where the folder that reads it keeps it: the light speed to
// the network, the points per arc to the chart, the data path to the
// network files, the language to the screen services.
void readConfiguration() {
    ShellState& s = g.shell;
    TextFile file;
    if (!file.openForReading("kvx.cfg")) return;
    double lightSpeed = 0, points = 0, rateRun = 0, rateExit = 0;
    // Reading stops at the first item the file does not hold. A number too
    // large for a double is never stored (the failing-step rule).
    if (!file.readNumberItem(lightSpeed)) return;
    assignFinite(g.network.lightSpeed, lightSpeed);
    if (!file.readNumberItem(points)) return;
    assignFinite(g.chart.cfgPointsPerArc, points);
    if (!file.readTextItem(g.output.dataPath)) return;
    if (!file.readTextItem(g.ui.language)) return;
    if (!file.readNumberItem(rateRun)) return;
    if (std::isfinite(rateRun)) s.kbdRateRun = repeatCode(rateRun);
    if (!file.readNumberItem(rateExit)) return;
    if (std::isfinite(rateExit)) s.kbdRateExit = repeatCode(rateExit);
}

void applyConfigurationRanges() {
    ShellState& s = g.shell;
    double& points = g.chart.cfgPointsPerArc;
    if (points < 1) points = 1;
    if (points > 100) points = 100;
    if (g.network.lightSpeed == 0) g.network.lightSpeed = 299.792;
    s.kbdRateRun = std::clamp<int16_t>(s.kbdRateRun, 0, 32);
    s.kbdRateExit = std::clamp<int16_t>(s.kbdRateExit, 0, 32);
}

} // namespace velmora
