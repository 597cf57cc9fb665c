#pragma once
// The band view (ctrl-B): the end point's locus over a band on the chart,
// redrawn whenever what it is evaluated from changes, and the worst SWR over
// the band in the window title.

#include <string>

namespace velmora {

// ctrl-B: the band's lower and upper frequency in MHz (an empty lower
// answer switches the view off), and for a start point in a fixed form how
// it behaves over the band, unless that is answered already. Before a start
// point: a beep.
void askBandView();
// Asks F)ixed E)lement for a start point in a fixed form whose answer is
// not given yet (every band dialog asks it so); nothing for the others.
void askBandLoadModelIfDue();
// While the view is on: the locus drawn again when the network, the start
// point, Z0, f0 or the band changed since it was drawn.
void redrawBandViewIfChanged();
// The view off the screen and off, its band and answer kept.
void switchBandViewOff();
// A fresh screen holds none of the view: it is off, with nothing to erase.
void forgetBandView();
// What the title adds while the view is on: ", band SWR 1.35 at 140-150
// MHz"; empty otherwise.
std::string bandTitleDetail();

} // namespace velmora
