// touchstone_dump FILE Z0: a Touchstone file's measured load as the program
// reads it and uses it, for comparing with other readers. Prints one line
// per measured frequency: the frequency in MHz and the real and imaginary
// part of the reflection coefficient at Z0 ohm, each with 17 significant
// digits. A refused file prints the program's message on stderr and exits
// with 1; wrong arguments exit with 2.

#include "chart/measured_load.h"
#include "output/touchstone_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace velmora;
    char* end = nullptr;
    const double z0 = argc == 3 ? std::strtod(argv[2], &end) : 0;
    if (argc != 3 || end == argv[2] || *end != '\0' || !std::isfinite(z0) || !(z0 > 0)) {
        std::fprintf(stderr, "usage: touchstone_dump FILE Z0\n");
        return 2;
    }
    const std::string name = argv[1];
    TouchstoneReading reading = readTouchstoneFile(name);
    if (!reading.ok) {
        std::fprintf(stderr, "%s\n", describeTouchstoneError(name, reading).c_str());
        return 1;
    }
    std::vector<double> frequencies;
    for (const MeasuredPoint& point : reading.load.points) frequencies.push_back(point.fMHz);
    takeMeasuredLoad(reading);
    // At a measured frequency the program uses that point's own value.
    for (const double f : frequencies) {
        const MeasuredGamma at = measuredGammaAt(f, z0);
        std::printf("%.17g %.17g %.17g\n", f, at.gamma.re, at.gamma.im);
    }
    return 0;
}
