#pragma once
// The complex calculator screen ($).

namespace velmora {

void runCalculator();

} // namespace velmora
