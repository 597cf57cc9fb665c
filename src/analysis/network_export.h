#pragma once
// Export (ctrl-E): the matching network as a SPICE netlist (N.cir) or as a
// two-port Touchstone file (N.s2p) in the data path, over the band of the
// band view, else the range of the last sweep, else f0 ± 10 %.

#include "output/spice_netlist.h"
#include "output/two_port_touchstone.h"

#include <string>
#include <vector>

namespace velmora {

// The frequencies written, at least this many, evenly over the band.
inline constexpr int exportPointCount = 101;

struct ExportBand {
    double lowMHz = 0;
    double highMHz = 0;
};
ExportBand exportBand();
// The frequencies of the band, the lower edge first and the upper last.
std::vector<double> exportFrequencies(const ExportBand& band);

// The network as it stands over the band.
std::vector<TwoPortPoint> networkTwoPortPoints(const ExportBand& band);
SpiceDeck networkSpiceDeck(const ExportBand& band);

// The two files, each replaced safely; empty when written, else why not.
std::string writeNetworkTouchstone(const std::string& name);
std::string writeNetworkNetlist(const std::string& name);

// ctrl-E: S)pice or T)ouchstone, the file number, the file, a message.
void exportNetwork();

} // namespace velmora
