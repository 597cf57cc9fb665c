#include "chart/end_point_title.h"

#include "chart/band_view.h"
#include "network/end_point.h"
#include "network/network_loss.h"
#include "platform/number_text.h"
#include "platform/window_title.h"
#include "program/program.h"
#include "ui/language.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace velmora {

namespace {

// Five digits before the point at most; a wider value overflows the field
// and is written in the exponent form instead.
constexpr std::string_view fixedFormat = "+#####.##";
constexpr std::string_view exponentFormat = "+#.##^^^^";

// A field's text without its padding, its overflow mark "%" and a "+".
std::string_view bareNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '%' || text.front() == '+'))
        text.remove_prefix(1);
    return text;
}

struct Impedance {
    double r = 0;
    double x = 0;
};

// As the readout computes them; the open circuit (Γ = 1) has an infinite R.
Impedance impedanceOf(Complex gamma, double z0) {
    const double a = gamma.im * gamma.im;
    const double b = gamma.re * gamma.re;
    const double d = (1 - gamma.re) * (1 - gamma.re) + a;
    if (d == 0) return {std::numeric_limits<double>::infinity(), 0};
    return {(1 - (a + b)) * z0 / d, 2 * z0 * gamma.im / d};
}

bool startPointSet() {
    return g.network.nodeTable[0][node::drawn] == 1;
}

// The network's loss after the SWR, where an L or C has a finite Q; none
// where it is no number.
std::string lossTitle() {
    if (!networkHasFiniteQuality()) return {};
    const double loss = networkLossDb();
    if (std::isnan(loss)) return {};
    return filledText(g.ui.texts.textTitleLoss, {titleNumber(loss)});
}

} // namespace

std::string titleNumber(double v) {
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    NumberText field = pictureText(fixedFormat, v);
    if (field.view().front() == '%') field = pictureText(exponentFormat, v);
    const std::string_view text = bareNumber(field.view());
    if (text == "-0.00") return "0.00";
    return std::string(text);
}

std::string titleFrequency(double fMHz) {
    const NumberText number = numberText(fMHz);
    std::string text(number.view().substr(number.view().front() == ' ' ? 1 : 0));
    const size_t point = text.front() == '-' ? 1 : 0;
    if (text.size() > point && text[point] == '.') text.insert(point, "0");
    return text;
}

std::string endPointTitleDetail() {
    if (!startPointSet()) return {};
    const LanguageTexts& words = g.ui.texts;
    const std::string f0 = titleFrequency(g.network.f0MHz);
    const Complex gamma = endPointGamma();
    const Impedance z = impedanceOf(gamma, g.network.z0Ohm);
    if (std::isnan(z.r) || std::isnan(z.x))
        return filledText(words.textTitleEndPointUndefined, {f0});
    return filledText(words.textTitleEndPoint,
                      {titleNumber(z.r), titleNumber(z.x), titleNumber(endPointSwr(gamma)), f0}) +
           lossTitle() + bandTitleDetail();
}

void showDueEndPointTitle() {
    if (g.network.titleDue == 0) return;
    g.network.titleDue = 0;
    setWindowTitle(endPointTitleDetail());
}

} // namespace velmora
