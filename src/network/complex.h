#pragma once
// A complex number as two doubles: reflection coefficients, normalised
// impedances and admittances.

namespace velmora {

struct Complex {
    double re = 0;
    double im = 0;
};

} // namespace velmora
