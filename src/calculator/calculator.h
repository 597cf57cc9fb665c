#pragma once
// The complex calculator screen ($).

namespace velmora {

// The calculator over the chart until $ is pressed again; the chart comes
// back exactly as it was.
void runCalculator();

} // namespace velmora
