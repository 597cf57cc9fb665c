#pragma once
// The program's constants. Its pi is 3.1415927, not the double nearest π:
// every 2π product of the transforms, the readout and the optimisers is taken
// with it, so that every arc point and every figure comes out the same.

namespace velmora {

inline constexpr double pi = 3.1415927;
inline constexpr double twoPi = 2 * pi;
inline constexpr double degPerRad = 57.29578;

} // namespace velmora
