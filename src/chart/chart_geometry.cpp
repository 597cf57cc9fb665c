/*
 * Converts chart pixels to reflection coefficients and back, negating y because pixel rows grow
 * downward: (466, 173) gives gamma 1.
 */
#include "chart/chart_geometry.h"

#include "chart/chart_state.h"

namespace velmora {

Complex gammaFromPixel(double x, double y) {
    return {(x - chartCentreX) / chartRadiusX, -(y - chartCentreY) / chartRadiusY};
}

void pixelFromGamma(Complex gamma, double& x, double& y) {
    x = chartRadiusX * gamma.re + chartCentreX;
    y = -gamma.im * chartRadiusY + chartCentreY;
}

} // namespace velmora
