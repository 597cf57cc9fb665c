#pragma once
// The marks of a sweep or a Monte Carlo run: the network's end point after an
// evaluation recorded in the mark buffer and marked on the chart.

namespace velmora {

// After an evaluation: the end point at the mark position recorded and
// marked, unless its pixel already shows a mark (or another light colour).
// True when this mark filled the buffer; the run then ends at once.
bool recordEndPointMark();

} // namespace velmora
