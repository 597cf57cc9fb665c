// transducer_gain_dump Z0 F0 LOAD_RE LOAD_IM [KIND VALUE CONNECTION PARAM VF LOSS Q]...:
// the transducer gain of a network as the program computes it, for
// comparing with a circuit simulator. Z0 in ohm and F0 in MHz; the load is
// the start point's Γ; then one group of seven per element from element 1
// (at the load) on: kind letter, value, connection code, impedance
// parameter, velocity factor, loss in dB/m and Q. Prints G_T, the mismatch
// loss and the dissipated loss in dB, each with 17 significant digits.
// Wrong arguments exit with 2.

#include "network/network_state.h"
#include "network/two_port.h"
#include "program/program.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr int elementFields = 7;

std::optional<double> number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0') return std::nullopt;
    return value;
}

std::optional<char> letter(const char* text) {
    const std::string_view s = text;
    if (s.size() != 1) return std::nullopt;
    return s[0];
}

// Element k from the seven arguments at a.
bool readElement(int k, char** a) {
    using namespace velmora;
    const auto kind = letter(a[0]);
    const auto connection = letter(a[2]);
    auto& row = g.network.elementTable[static_cast<size_t>(k)];
    auto& params = g.network.elementParams[static_cast<size_t>(k)];
    const auto value = number(a[1]);
    const auto param = number(a[3]);
    const auto vf = number(a[4]);
    const auto loss = number(a[5]);
    const auto q = number(a[6]);
    if (!kind || !connection || !value || !param || !vf || !loss || !q) return false;
    row[field::kindCode] = static_cast<unsigned char>(*kind);
    row[field::value] = *value;
    row[field::connectionCode] = static_cast<unsigned char>(*connection);
    row[field::spare3] = *q;
    params[param::impedanceParam] = *param;
    params[param::velocityFactor] = *vf;
    params[param::attenuationDbPerM] = *loss;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    const int elements = (argc - 5) / elementFields;
    const bool shaped = argc >= 5 && (argc - 5) % elementFields == 0 && elements <= maxElements;
    const auto z0 = shaped ? number(argv[1]) : std::nullopt;
    const auto f0 = shaped ? number(argv[2]) : std::nullopt;
    const auto re = shaped ? number(argv[3]) : std::nullopt;
    const auto im = shaped ? number(argv[4]) : std::nullopt;
    bool ok =
        z0 && f0 && re && im && std::isfinite(*z0) && *z0 > 0 && std::isfinite(*f0) && *f0 > 0;
    for (int k = 1; ok && k <= elements; ++k)
        ok = readElement(k, argv + 5 + (k - 1) * elementFields);
    if (!ok) {
        std::fprintf(stderr, "usage: transducer_gain_dump Z0 F0 LOAD_RE LOAD_IM "
                             "[KIND VALUE CONNECTION PARAM VF LOSS Q]...\n");
        return 2;
    }
    g.network.z0Ohm = *z0;
    g.network.f0MHz = *f0;
    g.network.elementCount = elements;
    g.network.nodeTable[0][node::gammaRe] = *re;
    g.network.nodeTable[0][node::gammaIm] = *im;
    const TransducerLoss loss = networkTransducerLoss();
    std::printf("%.17g %.17g %.17g\n", loss.gain, loss.mismatchDb, loss.dissipatedDb);
    return 0;
}
