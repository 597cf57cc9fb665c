#pragma once
// The window title after an evaluation: the network's end point at f0, as
// "VELMORA - end R 49.99 X 0.00 ohm, SWR 1.00 at 100 MHz" in the program's
// language; "VELMORA" alone before a start point. Numbers are written with a
// point in both languages, as the screen writes them.

#include <string>

namespace velmora {

// R, X and the SWR as the title writes them: two decimals while the value
// rounds to at most 99999.99 either way ("-12.35", never "-0.00"), beyond
// that the exponent form of the screen's fields with two decimals
// ("1.23E+05", "-4.00E+123"); "inf" or "-inf" for an infinite value.
std::string titleNumber(double v);
// f0 as the title writes it: the program's number text, up to 16
// significant digits without trailing zeros ("100", "100.3"), with a 0
// before a leading point ("0.5").
std::string titleFrequency(double fMHz);
// What the title says after the program's name: the end point's R and X in
// ohm and its SWR at f0, and where an L or C has a finite Q the network's
// whole loss (", loss 0.42 dB", network_loss.h); where the end point (or R
// or X) is no number, that it is undefined; empty before a start point.
std::string endPointTitleDetail();
// When an evaluation, a new f0 or a new network left the title due: the
// title shows the end point, and nothing is due any more.
void showDueEndPointTitle();

} // namespace velmora
