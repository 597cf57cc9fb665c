// The lines of a network file, in their order: the signature, the reference
// settings and the bookkeeping, how the start point was given, the start
// point and its mark, the calculator, then every row of the parameter table
// and of the element table (rows 0..10, also those above the element count,
// so that what an earlier network left there survives a save and a load).
// A measured start point is saved as its fixed point at f0 and the number of
// its measurement in the spare field 3 of element row 0; that field of the
// other rows holds the quality factor of an L or C.

#include "shell/network_file_lines.h"

#include "chart/chart_state.h"
#include "program/program.h"

namespace velmora {

NetworkFileLayout networkFileLayout() {
    NetworkFileLayout lines{};
    size_t n = 0;
    const auto number = [&](double& v) { lines[n++].number = &v; };
    const auto text = [&](std::string& t) { lines[n++].text = &t; };

    NetworkState& net = g.network;
    StartSpec& start = g.chart.start;
    CalculatorState& calc = g.calculator;
    text(g.output.signature); // 1
    number(net.f0MHz);
    number(net.z0Ohm);
    number(net.elementCount);
    number(start.startMode); // 5
    number(net.evalFirst);
    number(net.evalLast);
    number(net.elementReadout);
    text(start.startUnitLetter);
    number(start.startValue); // 10
    number(start.startRealPart);
    number(start.shownMagnitude);
    number(start.shownPhaseDeg);
    text(start.startFormLetter);
    number(start.shownValue); // 15
    number(start.shownRealPart);
    number(net.nodeTable[0][node::gammaRe]);
    number(net.nodeTable[0][node::gammaIm]);
    number(net.nodeTable[0][node::drawn]);
    number(net.arcPixels[0][0]); // 20
    number(net.arcPixels[0][1]);
    number(calc.firstTermA);
    number(calc.firstTermB);
    number(calc.secondTermA);
    number(calc.secondTermB); // 25
    number(calc.secondTermMode);
    number(calc.firstTermMode);
    text(calc.calcOperation);
    for (auto& row : net.elementParams) // 29..61
        for (double& v : row) number(v);
    for (auto& row : net.elementTable) { // 62..127
        for (size_t f = 0; f < row.size(); ++f) {
            number(row[f]);
            // The quality factor of an L or C reads back exactly; a value
            // a file gave in at most 16 digits is written as before.
            lines[n - 1].exact = f == field::spare3;
        }
    }
    return lines;
}

namespace {

// What the file gets for the start mode and the link item, which say how the
// start point was given. The link item of a start point still as a network
// file gave it goes back as it was read, whatever another program put there.
double savedStartMode() {
    const double mode = g.chart.start.startMode;
    return mode == measuredStartMode ? 0 : mode;
}

double savedLinkItem() {
    const double mode = g.chart.start.startMode;
    if (mode == measuredStartMode) return g.chart.measuredStartNumber;
    // A fixed point given here follows no measurement.
    if (mode == 0 && g.chart.startFromFile == 0) return 0;
    return measurementLinkItem();
}

} // namespace

std::optional<std::string> networkFileText() {
    NetworkFileLayout lines = networkFileLayout();
    double mode = savedStartMode();
    double link = savedLinkItem();
    for (NetworkFileLine& line : lines) {
        if (line.number == &g.chart.start.startMode) line.number = &mode;
        if (line.number == &measurementLinkItem()) line.number = &link;
    }
    return networkFileTextOf(lines);
}

} // namespace velmora
