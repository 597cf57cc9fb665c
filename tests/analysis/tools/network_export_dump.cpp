// network_export_dump FOLDER Z0 F0 LOW HIGH FORM A B [KIND VALUE CONNECTION PARAM VF LOSS Q]...:
// a network exported as ctrl-E exports it, with the program's own figures
// to compare the files with. Z0 in ohm, F0 and the band view's band LOW..HIGH
// in MHz (LOW 0: no band view); the start point by its form: G (Γ = A + jB),
// Z (R + jX), Y (G + jB), RC, RL (R with a series C in pF or L in uH), GC,
// GL (G with a parallel one), M (the measured load of the Touchstone file A;
// B unused); then one group of seven per element from element 1 (at the
// load) on. Writes FOLDER/net.s2p and FOLDER/net.cir and prints one line
// per exported frequency, then one for f0 itself: the frequency in MHz, Γ
// of the start point there and the network's end point, each with 17
// significant digits. Wrong arguments exit with 2, a file not written with 1.

#include "analysis/network_export.h"
#include "chart/band_cascade.h"
#include "chart/band_load.h"
#include "chart/measured_load.h"
#include "network/conversions.h"
#include "network/network_state.h"
#include "output/touchstone_reader.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace velmora;

constexpr int elementFields = 7;
constexpr int fixedArguments = 9;

std::optional<double> number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0') return std::nullopt;
    return value;
}

// Element k from the seven arguments at a.
bool readElement(int k, char** a) {
    const std::string_view kind = a[0];
    const std::string_view connection = a[2];
    auto& row = g.network.elementTable[static_cast<size_t>(k)];
    auto& params = g.network.elementParams[static_cast<size_t>(k)];
    const auto value = number(a[1]);
    const auto param = number(a[3]);
    const auto vf = number(a[4]);
    const auto loss = number(a[5]);
    const auto q = number(a[6]);
    if (kind.size() != 1 || connection.size() != 1 || !value || !param || !vf || !loss || !q)
        return false;
    row[field::kindCode] = static_cast<unsigned char>(kind[0]);
    row[field::value] = *value;
    row[field::connectionCode] = static_cast<unsigned char>(connection[0]);
    row[field::spare3] = *q;
    params[param::impedanceParam] = *param;
    params[param::velocityFactor] = *vf;
    params[param::attenuationDbPerM] = *loss;
    return true;
}

void setStartGamma(Complex gamma) {
    g.network.nodeTable[0][node::gammaRe] = gamma.re;
    g.network.nodeTable[0][node::gammaIm] = gamma.im;
    g.network.nodeTable[0][node::drawn] = 1;
}

bool readMeasured(const char* name) {
    TouchstoneReading reading = readTouchstoneFile(name);
    if (!reading.ok || !takeMeasuredLoad(reading)) return false;
    g.chart.start.startMode = measuredStartMode;
    setStartGamma(sweptStartPoint(g.network.f0MHz));
    return true;
}

// The start point in its form, as the start-point dialog leaves it.
bool readStart(std::string_view form, const char* a, const char* b) {
    StartSpec& s = g.chart.start;
    if (form == "M") return readMeasured(a);
    const auto x = number(a);
    const auto y = number(b);
    if (!x || !y) return false;
    const double z0 = g.network.z0Ohm;
    if (form == "G") {
        s.startMode = 0;
        setStartGamma({*x, *y});
        return true;
    }
    s.startRealPart = *x;
    s.startValue = *y;
    if (form == "Z" || form == "Y") {
        s.startMode = 1;
        s.startFormLetter = form == "Z" ? "I" : "A";
        setStartGamma(form == "Z" ? impedanceToGamma({*x / z0, *y / z0})
                                  : admittanceToGamma({*x * z0, *y * z0}));
        return true;
    }
    const std::string_view forms[] = {"RC", "RL", "GC", "GL"};
    for (int i = 0; i < 4; ++i) {
        if (form != forms[i]) continue;
        s.startMode = 2 + i;
        s.startFormLetter = i < 2 ? "I" : "A";
        s.startUnitLetter = i % 2 == 0 ? "C" : "L";
        setStartGamma(sweptStartPoint(g.network.f0MHz));
        return true;
    }
    return false;
}

void printPoint(const BandCascade& cascade, double f) {
    const Complex load = bandLoadAt(f);
    const Complex end = bandCascadeEnd(cascade, load, f);
    std::printf("%.17g %.17g %.17g %.17g %.17g\n", f, load.re, load.im, end.re, end.im);
}

} // namespace

int main(int argc, char** argv) {
    const int elements = (argc - fixedArguments) / elementFields;
    const bool shaped = argc >= fixedArguments && (argc - fixedArguments) % elementFields == 0 &&
                        elements <= maxElements;
    const auto z0 = shaped ? number(argv[2]) : std::nullopt;
    const auto f0 = shaped ? number(argv[3]) : std::nullopt;
    const auto low = shaped ? number(argv[4]) : std::nullopt;
    const auto high = shaped ? number(argv[5]) : std::nullopt;
    bool ok = z0 && f0 && low && high && *z0 > 0 && *f0 > 0;
    if (ok) {
        g.network.z0Ohm = *z0;
        g.network.f0MHz = *f0;
        g.network.elementCount = elements;
        g.chart.band.on = *low > 0 ? 1 : 0;
        g.chart.band.lowMHz = *low;
        g.chart.band.highMHz = *high;
    }
    for (int k = 1; ok && k <= elements; ++k)
        ok = readElement(k, argv + fixedArguments + (k - 1) * elementFields);
    ok = ok && readStart(argv[6], argv[7], argv[8]);
    if (!ok) {
        std::fprintf(stderr, "usage: network_export_dump FOLDER Z0 F0 LOW HIGH FORM A B "
                             "[KIND VALUE CONNECTION PARAM VF LOSS Q]...\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const std::string& problem :
         {writeNetworkTouchstone(folder + "/net.s2p"), writeNetworkNetlist(folder + "/net.cir")}) {
        if (problem.empty()) continue;
        std::fprintf(stderr, "network_export_dump: %s\n", problem.c_str());
        return 1;
    }
    const BandCascade cascade = bandCascadeOfTables();
    for (const double f : exportFrequencies(exportBand())) printPoint(cascade, f);
    printPoint(cascade, *f0);
    return 0;
}
