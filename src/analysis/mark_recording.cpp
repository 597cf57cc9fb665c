// Recording the end point of a run.
//
//   recordEndPointMark .. colour test, buffer entry, advance warnings, mark
//   showBufferFull ...... the message at the 5000th mark

#include "analysis/mark_recording.h"

#include "analysis/run_display.h"
#include "chart/marks.h"
#include "network/deferred_arcs.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/text_layout.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace velmora {

namespace {

// The evaluation has just put the end point's arc point (colour 15) by
// exclusive-or: a pixel that was dark before reads 8 or more, one that
// already carries a mark (10 over black) reads 5 and is passed over, so a
// second hit never takes the first mark off. Outside the chart the pixel
// reads -1, and the position is recorded though no mark can be drawn there.
bool pixelTakesMark(int colour) {
    return colour < 0 || colour > 7;
}

// A coordinate as a buffer entry holds it: to the nearest whole pixel,
// halves to even. After a singular element value the end point may be no
// number at all, or so far off the chart that no 16-bit entry can hold it;
// false for such a coordinate, which is then not recorded.
bool markCoordinate(double v, int16_t& entry) {
    const double pixel = std::nearbyint(v);
    if (!(pixel >= std::numeric_limits<int16_t>::min() &&
          pixel <= std::numeric_limits<int16_t>::max()))
        return false;
    entry = static_cast<int16_t>(pixel);
    return true;
}

// A beep as the buffer nears its end, at 4000, 4500 and 4999 marks.
bool advanceWarning(double count) {
    return count == 4000 || count == 4500 || count == markBufferCapacity - 1;
}

// The buffer-full message in the prompt area, held for two seconds, over
// the step's own display.
void showBufferFull() {
    showHeldDisplay();
    beep();
    setTextColour(12);
    locateText(promptSecondRow, promptColumn);
    printText(g.ui.texts.textBufferFull);
    setTextColour(15);
    waitSeconds(2);
}

} // namespace

bool recordEndPointMark() {
    const double markX = g.network.markX;
    const double markY = g.network.markY;
    if (!pixelTakesMark(readPixelAsDrawn(markX, markY))) return false;
    ChartState& a = g.chart;
    // The count never passes the capacity: every run ends at the full buffer.
    if (!(a.markCount >= 0 && a.markCount < markBufferCapacity)) return false;
    int16_t x = 0;
    int16_t y = 0;
    if (!markCoordinate(markX, x) || !markCoordinate(markY, y)) return false;
    auto& entry = a.markBuffer[static_cast<size_t>(a.markCount)];
    entry = {x, y};
    a.markCount += 1;
    if (advanceWarning(a.markCount)) beep();
    markPoint();
    if (a.markCount < markBufferCapacity) return false;
    showBufferFull();
    return true;
}

} // namespace velmora
