// The ladder topologies and their element rows.
//
//   blockSize .......... one element or two
//   extend ............. every way to go on from a topology so far: each
//                        kind of block that still fits, the connection
//                        turning at every block
//   ladderTopologies ... every topology of each element count, series at
//                        the load first
//   ladderNotation ..... the blocks from the load, " | " between them
//   valueFor ........... the L in uH or the C in pF of a reactance at f0,
//                        with the program's 2π
//   ladderRows ......... the blocks' elements with their values

#include "matching/ladder_topologies.h"

#include "network/program_constants.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

constexpr std::array<LadderBlock, 3> blockKinds{LadderBlock::l, LadderBlock::c, LadderBlock::lc};

int blockSize(LadderBlock b) {
    return b == LadderBlock::lc ? 2 : 1;
}

// Appends to `out` every topology of exactly `elements` elements that
// begins with `soFar`.
void extend(const LadderTopology& soFar, int elements, std::vector<LadderTopology>& out) {
    if (soFar.elementCount == elements) {
        out.push_back(soFar);
        return;
    }
    for (const LadderBlock b : blockKinds) {
        if (soFar.elementCount + blockSize(b) > elements) continue;
        LadderTopology next = soFar;
        next.blocks[static_cast<size_t>(next.blockCount++)] = b;
        next.elementCount += blockSize(b);
        extend(next, elements, out);
    }
}

// Whether block i (from the load) is in series: the connection turns at
// every block.
bool inSeries(const LadderTopology& t, int i) {
    return t.seriesAtLoad == (i % 2 == 0);
}

double valueFor(char kind, double reactanceOhm, double f0MHz) {
    const double omega = twoPi * f0MHz; // rad/us
    return kind == kindInductor ? reactanceOhm / omega : 1e6 / (omega * reactanceOhm);
}

bool positiveFinite(double v) {
    return v > 0 && std::isfinite(v);
}

} // namespace

std::vector<LadderTopology> ladderTopologies(int largestElementCount) {
    std::vector<LadderTopology> all;
    const int largest = std::min(largestElementCount, maxLadderElements);
    for (int n = 1; n <= largest; ++n) {
        for (const bool seriesAtLoad : {true, false}) {
            LadderTopology start;
            start.seriesAtLoad = seriesAtLoad;
            extend(start, n, all);
        }
    }
    return all;
}

std::string ladderNotation(const LadderTopology& t) {
    std::string text;
    for (int i = 0; i < t.blockCount; ++i) {
        if (i > 0) text += " | ";
        const char* connection = inSeries(t, i) ? "s" : "p";
        switch (t.blocks[static_cast<size_t>(i)]) {
        case LadderBlock::l:
            text += std::string(connection) + "L";
            break;
        case LadderBlock::c:
            text += std::string(connection) + "C";
            break;
        case LadderBlock::lc:
            text += std::string(connection) + "L·" + connection + "C";
            break;
        }
    }
    return text;
}

std::optional<LadderRows> ladderRows(const LadderTopology& t, std::span<const double> reactanceOhm,
                                     double f0MHz) {
    if (reactanceOhm.size() != static_cast<size_t>(t.elementCount) || !positiveFinite(f0MHz))
        return std::nullopt;
    if (!std::all_of(reactanceOhm.begin(), reactanceOhm.end(), positiveFinite)) return std::nullopt;
    LadderRows r;
    const auto add = [&](char kind, char connection) {
        const double x = reactanceOhm[static_cast<size_t>(r.count)];
        r.rows[static_cast<size_t>(r.count++)] = {kind, connection, valueFor(kind, x, f0MHz)};
    };
    for (int i = 0; i < t.blockCount; ++i) {
        const char connection = inSeries(t, i) ? connectSeries : connectParallel;
        const LadderBlock b = t.blocks[static_cast<size_t>(i)];
        if (b != LadderBlock::c) add(kindInductor, connection);
        if (b != LadderBlock::l) add(kindCapacitor, connection);
    }
    return r;
}

} // namespace velmora
