#pragma once
// The loss of the network as the program shows it. An ideal network's
// screens, title and reports stay as they are; once an L or C has a finite
// quality factor, the program shows the whole transducer loss
// −10·log10(G_T) of the cascade from a source of Z0 into the start point:
// the mismatch and everything the network dissipates (the Q of L and C,
// the resistance of Z elements, the attenuation of lines).

namespace velmora {

// An L or C of the rows in use holds a finite Q in its spare3.
bool networkHasFiniteQuality();
// −10·log10(G_T) in dB at the current setting, into node row 0.
double networkLossDb();

} // namespace velmora
