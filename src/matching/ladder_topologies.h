#pragma once
// Ladder topologies of lumped L and C for a band match: cascades from the
// load to the source of blocks that alternate between series and shunt,
// starting with either; each block an L, a C, or an L with a C (in series a
// series resonator, in shunt a tank). A topology's element count is the sum
// of its block sizes.
//
// The notation writes the blocks from the load (left) to the source
// (right), separated by " | ", each element as its connection (s series, p
// shunt) and its kind, the two of a resonator or a tank joined by "·":
// `sL·sC | pC` is a series resonator at the load, then a shunt C toward the
// source.

#include "network/network_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int maxLadderElements = maxElements;

enum class LadderBlock : uint8_t { l, c, lc };

struct LadderTopology {
    bool seriesAtLoad = false; // the block next to the load is in series
    int blockCount = 0;
    std::array<LadderBlock, maxLadderElements> blocks{}; // from the load
    int elementCount = 0;
};

// Every topology of 1 to largestElementCount elements (held to 0..8; none
// for 0 or less), by element count, then those with a series block at the
// load first, then block by block from the load in the order L, C, L with C.
std::vector<LadderTopology> ladderTopologies(int largestElementCount);

// The topology in the notation above.
std::string ladderNotation(const LadderTopology& t);

// An element as the element table holds it: kind L (value in uH) or C (in
// pF), connection S or P.
struct LadderRow {
    char kind = '\0';
    char connection = '\0';
    double value = 0;
};

struct LadderRows {
    int count = 0;
    std::array<LadderRow, maxLadderElements> rows{}; // element 1 next to the load
};

// The topology's elements from the load, an L before the C of its block,
// each with the value whose reactance at f0MHz has the magnitude given
// (reactanceOhm[k] for element k + 1, taken in the same order). None when
// the count of reactances is not the topology's element count, or f0MHz or
// a reactance is no positive finite number.
std::optional<LadderRows> ladderRows(const LadderTopology& t, std::span<const double> reactanceOhm,
                                     double f0MHz);

} // namespace velmora
