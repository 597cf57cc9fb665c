// Export (ctrl-E).
//
//   exportBand ............ the band view's band, the last sweep's range or
//                           f0 ± 10 %
//   networkTwoPortPoints .. the cascade's chain matrix at each frequency
//   networkSpiceDeck ...... the elements from the source side, the load by
//                           the start point's form
//   exportNetwork ......... the question, the file number, the file, the
//                           message in the prompt area and the title

#include "analysis/network_export.h"

#include "chart/chart_state.h"
#include "network/conversions.h"
#include "network/network_state.h"
#include "network/table_element.h"
#include "output/network_file_number.h"
#include "output/network_file_store.h"
#include "output/touchstone_writer.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "platform/window_title.h"
#include "program/program.h"
#include "ui/language.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

constexpr double messageSeconds = 3;
constexpr double defaultHalfBand = 0.1; // of f0

bool isBand(double low, double high) {
    return std::isfinite(low) && std::isfinite(high) && low > 0 && high > low;
}

// Elements from the source side (the highest number) to the load.
std::vector<SpiceElement> spiceElements() {
    std::vector<SpiceElement> elements;
    for (int k = elementRowsInUse(g.network.elementCount); k >= 1; --k) {
        const double code = g.network.elementTable[static_cast<size_t>(k)][field::kindCode];
        const char kind = code >= 0 && code < 128 ? static_cast<char>(code) : '\0';
        elements.push_back({kind, tableElementParts(k)});
    }
    return elements;
}

double omega0() {
    const ElementSetting at = currentElementSetting();
    return 2 * at.pi * at.f0MHz * 1e6;
}

// A reactance at f0 (ohm) as a series C (pF) or L (uH).
void seriesReactive(SpiceLoad& load, double x) {
    if (x > 0) load = {load.form, load.resistanceOhm, 'L', x / omega0() * 1e6, true};
    if (x < 0) load = {load.form, load.resistanceOhm, 'C', -1 / (omega0() * x) * 1e12, true};
}
// A susceptance at f0 (siemens) as a parallel C or L.
void parallelReactive(SpiceLoad& load, double b) {
    if (b > 0) load = {load.form, load.resistanceOhm, 'C', b / omega0() * 1e12, true};
    if (b < 0) load = {load.form, load.resistanceOhm, 'L', -1 / (omega0() * b) * 1e6, true};
}

// A fixed start point as R and the L or C of its reactance at f0, in
// parallel for the admittance form.
SpiceLoad fixedLoad() {
    const double z0 = g.network.z0Ohm;
    const auto& row = g.network.nodeTable[0];
    const Complex z = gammaToImpedance({row[node::gammaRe], row[node::gammaIm]});
    SpiceLoad load;
    load.fixedAtF0 = true;
    if (g.chart.start.startMode == 1 && g.chart.start.startFormLetter == "A") {
        const Complex y = invertComplex(z);
        load.form = SpiceLoad::Form::parallel;
        load.resistanceOhm = z0 / y.re;
        parallelReactive(load, y.im / z0);
    } else {
        load.resistanceOhm = z.re * z0;
        seriesReactive(load, z.im * z0);
    }
    return load;
}

SpiceLoad startLoad() {
    const StartSpec& s = g.chart.start;
    const int mode = static_cast<int>(s.startMode);
    switch (mode) {
    case 2:
    case 3:
        return {SpiceLoad::Form::series, s.startRealPart, mode == 2 ? 'C' : 'L', s.startValue,
                false};
    case 4:
    case 5:
        return {SpiceLoad::Form::parallel, 1 / s.startRealPart, mode == 4 ? 'C' : 'L', s.startValue,
                false};
    default:
        if (s.startMode == measuredStartMode) return {SpiceLoad::Form::measured, 0, '\0', 0, false};
        return fixedLoad();
    }
}

// The message in the prompt area, and the same in the title.
void showExportMessage(const std::string& message, const std::string& title) {
    clearPromptArea();
    printPromptRow(promptFirstRow, message);
    setWindowTitle(title);
    waitSeconds(messageSeconds);
}

// The name's last part, as the prompt area has room for it.
std::string shortName(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// One key, either case; nothing for any other.
char askExportKind() {
    clearPromptArea();
    printPromptRow(promptFirstRow, g.ui.texts.textExportChoice);
    const std::string key = readKey();
    const char c = key.size() == 1 ? key[0] : '\0';
    printPromptRow(promptSecondRow, std::string("     ->") + (c >= ' ' ? std::string(1, c) : ""));
    waitSeconds(1);
    if (c == 'S' || c == 's') return 'S';
    if (c == 'T' || c == 't') return 'T';
    return '\0';
}

} // namespace

ExportBand exportBand() {
    const BandState& band = g.chart.band;
    if (band.on == 1 && isBand(band.lowMHz, band.highMHz)) return {band.lowMHz, band.highMHz};
    const double a = g.analysis.sweepStartMHz;
    const double b = g.analysis.sweepStopMHz;
    if (isBand(std::fmin(a, b), std::fmax(a, b))) return {std::fmin(a, b), std::fmax(a, b)};
    const double f0 = g.network.f0MHz;
    return {f0 - f0 * defaultHalfBand, f0 + f0 * defaultHalfBand};
}

std::vector<double> exportFrequencies(const ExportBand& band) {
    std::vector<double> f;
    const int steps = exportPointCount - 1;
    for (int i = 0; i <= steps; ++i)
        f.push_back(i == steps ? band.highMHz
                               : band.lowMHz + (band.highMHz - band.lowMHz) * i / steps);
    return f;
}

std::vector<TwoPortPoint> networkTwoPortPoints(const ExportBand& band) {
    std::vector<TwoPortPoint> points;
    ElementSetting at = currentElementSetting();
    for (const double f : exportFrequencies(band)) {
        at.f0MHz = f;
        points.push_back({f, cascadeChainMatrix(at)});
    }
    return points;
}

SpiceDeck networkSpiceDeck(const ExportBand& band) {
    const ElementSetting at = currentElementSetting();
    SpiceDeck deck;
    deck.z0Ohm = at.z0Ohm;
    deck.f0MHz = at.f0MHz;
    deck.lightSpeed = at.lightSpeed;
    deck.pi = at.pi;
    deck.elements = spiceElements();
    deck.load = startLoad();
    deck.lowMHz = band.lowMHz;
    deck.highMHz = band.highMHz;
    deck.points = exportPointCount;
    return deck;
}

std::string writeNetworkTouchstone(const std::string& name) {
    const TouchstoneWriting written =
        writeTwoPortTouchstone(name, networkTwoPortPoints(exportBand()), g.network.z0Ohm);
    return written.ok ? std::string() : written.errorText;
}

std::string writeNetworkNetlist(const std::string& name) {
    const SpiceNetlist netlist = spiceNetlist(networkSpiceDeck(exportBand()));
    if (!netlist.text) return netlist.refusal;
    if (!replaceFileSafely(name, *netlist.text)) return "the file cannot be written";
    return {};
}

void exportNetwork() {
    if (elementRowsInUse(g.network.elementCount) < 1) {
        beep();
        return;
    }
    savePromptArea();
    const char kind = askExportKind();
    restoreFileDialogArea();
    if (kind == '\0') {
        beep();
        return;
    }
    const auto asked = askFileNumber(g.ui.texts.textExportTitle);
    if (!asked) return;
    const std::string name = numberedFileName(g.ui.inputText, kind == 'S' ? ".cir" : ".s2p");
    std::string problem = name.empty() ? "a file number holds no \".\"" : std::string();
    if (problem.empty())
        problem = kind == 'S' ? writeNetworkNetlist(name) : writeNetworkTouchstone(name);
    const std::string shown = name.empty() ? g.ui.inputText : shortName(name);
    if (problem.empty()) {
        showExportMessage(filledText(g.ui.texts.textExportWritten, {shown}),
                          filledText(g.ui.texts.textTitleExportWritten, {name}));
    } else {
        beep();
        showExportMessage(g.ui.texts.textFileNotSaved,
                          filledText(g.ui.texts.textTitleExportNotWritten, {name, problem}));
    }
    restoreFileDialogArea();
}

} // namespace velmora
