// The band view (ctrl-B).
//
//   askBandLoadModelIfDue . F)ixed E)lement for a fixed start point
//   currentInputs ......... what the drawn view depends on
//   drawBandView .......... the old pixels off, the locus evaluated, the new on
//   redrawBandViewIfChanged, switchBandViewOff, forgetBandView
//   bandTitleDetail ....... the worst SWR over the band for the title

#include "chart/band_view.h"

#include "chart/band_cascade.h"
#include "chart/band_drawing.h"
#include "chart/band_load.h"
#include "chart/band_locus.h"
#include "chart/band_question.h"
#include "chart/end_point_title.h"
#include "chart/reference_settings.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/entry_field.h"
#include "ui/language.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

// Written over the second prompt row so that no earlier text stands under the load question.
constexpr std::string_view nineteenBlanks = "                   ";

BandState& band() {
    return g.chart.band;
}

bool startPointSet() {
    return g.network.nodeTable[0][node::drawn] == 1;
}

// The saved image is put with the whole screen as viewport, and the chart viewport is set again
// afterwards for the drawing that follows.
void putPromptAreaBack() {
    setViewportWhole();
    putImage(promptAreaLeft, promptAreaTop, g.ui.promptAreaImage, PutMode::replace);
    setChartViewport();
}

// A letter as a number, so that it can be compared with the other inputs; an empty or longer
// string gives 0.
double letterCode(const std::string& letter) {
    return letter.size() == 1 ? static_cast<unsigned char>(letter[0]) : 0;
}

BandInputs currentInputs() {
    BandInputs in;
    const BandState& b = band();
    in.lowMHz = b.lowMHz;
    in.highMHz = b.highMHz;
    // Read through bandLoadModel, not from the stored field, so an answer given for another start
    // point counts as unanswered.
    in.model = static_cast<double>(bandLoadModel());
    in.z0Ohm = g.network.z0Ohm;
    in.f0MHz = g.network.f0MHz;
    in.lightSpeed = g.network.lightSpeed;
    in.elementCount = g.network.elementCount;
    in.elementTable = g.network.elementTable;
    in.elementParams = g.network.elementParams;
    in.startNode = g.network.nodeTable[0];
    const StartSpec& s = g.chart.start;
    in.startMode = s.startMode;
    in.startFormLetter = letterCode(s.startFormLetter);
    in.startUnitLetter = letterCode(s.startUnitLetter);
    in.startRealPart = s.startRealPart;
    in.startValue = s.startValue;
    // The count and the buffer's address stand for the measured points; their values are not
    // compared.
    in.measuredPoints = static_cast<double>(g.chart.measuredLoad.points.size());
    in.measuredAddress =
        static_cast<double>(reinterpret_cast<uintptr_t>(g.chart.measuredLoad.points.data()));
    return in;
}

// Bit for bit, so that a NaN a damaged file left is the same as itself.
bool sameBits(double a, double b) {
    // Zero and minus zero differ here, which costs no more than a redraw.
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

template <size_t n> bool sameBits(const std::array<double, n>& a, const std::array<double, n>& b) {
    for (size_t i = 0; i < n; ++i)
        if (!sameBits(a[i], b[i])) return false;
    return true;
}

template <size_t n, size_t m>
bool sameBits(const std::array<std::array<double, m>, n>& a,
              const std::array<std::array<double, m>, n>& b) {
    // Each row goes to the overload for a plain array of doubles.
    for (size_t i = 0; i < n; ++i)
        if (!sameBits(a[i], b[i])) return false;
    return true;
}

// A field added to BandInputs has to be filled in currentInputs and compared here too, or a change
// in it will not bring a redraw.
bool sameInputs(const BandInputs& a, const BandInputs& b) {
    return sameBits(a.lowMHz, b.lowMHz) && sameBits(a.highMHz, b.highMHz) &&
           sameBits(a.model, b.model) && sameBits(a.z0Ohm, b.z0Ohm) && sameBits(a.f0MHz, b.f0MHz) &&
           sameBits(a.lightSpeed, b.lightSpeed) && sameBits(a.elementCount, b.elementCount) &&
           sameBits(a.elementTable, b.elementTable) && sameBits(a.elementParams, b.elementParams) &&
           sameBits(a.startNode, b.startNode) && sameBits(a.startMode, b.startMode) &&
           sameBits(a.startFormLetter, b.startFormLetter) &&
           sameBits(a.startUnitLetter, b.startUnitLetter) &&
           sameBits(a.startRealPart, b.startRealPart) && sameBits(a.startValue, b.startValue) &&
           sameBits(a.measuredPoints, b.measuredPoints) &&
           sameBits(a.measuredAddress, b.measuredAddress);
}

// Putting the list a second time takes the pixels off, so this has to happen before the list
// changes. With drawnValid at 0 the pixels are not on the screen, and putting them would draw them
// instead.
void eraseDrawn() {
    BandState& b = band();
    if (b.drawnValid == 1) putBandPixels();
    b.drawnValid = 0;
    b.drawn.clear();
}

// The order matters: the old pixels go while their list still exists, the locus is evaluated
// before the picture is collected from it, and drawnValid is set only once the new pixels are on
// the screen. One cascade serves both the locus and the ticks, so they agree.
void drawBandView(const BandInputs& inputs) {
    eraseDrawn();
    BandState& b = band();
    const BandCascade cascade = bandCascadeOfTables();
    evaluateBandLocus(cascade);
    collectBandPixels(cascade);
    putBandPixels();
    b.drawnValid = 1;
    b.drawnFor = inputs;
    // The title shows the worst SWR, which has just been worked out anew.
    g.network.titleDue = 1;
}

} // namespace

// Asks only for a start point that does not follow the frequency by itself and has no answer yet.
// Other keys than F and E beep, and there is no way out without an answer.
void askBandLoadModelIfDue() {
    if (startFollowsFrequency() || bandLoadModel() != BandLoadModel::unanswered) return;
    printPromptRow(promptFirstRow, g.ui.texts.textBandLoadModel);
    printAt(promptSecondRow, promptColumn, nineteenBlanks);
    for (;;) {
        const std::string key = readKey();
        if (key == "F" || key == "f") return answerBandLoadModel(BandLoadModel::fixed);
        if (key == "E" || key == "e") return answerBandLoadModel(BandLoadModel::element);
        beep();
    }
}

void askBandView() {
    if (!startPointSet()) {
        beep();
        return;
    }
    savePromptArea();
    clearPromptArea();
    const std::optional<BandEdges> edges = askBandEdges();
    // An empty lower answer is how the user switches the view off.
    if (!edges) {
        putPromptAreaBack();
        switchBandViewOff();
        return;
    }
    // Asked while the prompt area is still cleared; the area is put back only after this second
    // question.
    askBandLoadModelIfDue();
    putPromptAreaBack();
    BandState& b = band();
    b.lowMHz = edges->lowMHz;
    b.highMHz = edges->highMHz;
    b.on = 1;
    // Typing the same band again with nothing else changed leaves the picture as it is.
    redrawBandViewIfChanged();
}

void redrawBandViewIfChanged() {
    const BandState& b = band();
    if (b.on != 1 || !startPointSet()) return;
    const BandInputs inputs = currentInputs();
    // drawnFor means something only while drawnValid is 1; after an erase the view is drawn again
    // even for equal inputs.
    if (b.drawnValid == 1 && sameInputs(inputs, b.drawnFor)) return;
    drawBandView(inputs);
}

void switchBandViewOff() {
    eraseDrawn();
    // Checked before the flag is cleared, so the title is renewed only when the view was really
    // on.
    if (band().on == 1) g.network.titleDue = 1;
    band().on = 0;
}

// Unlike switchBandViewOff this leaves the screen alone. It suits a chart that no longer carries
// the view's pixels, where another exclusive-or would draw them.
void forgetBandView() {
    BandState& b = band();
    b.drawnValid = 0;
    b.drawn.clear();
    b.on = 0;
}

std::string bandTitleDetail() {
    const BandState& b = band();
    // worstSwr belongs to the band shown only once that band has been drawn; until then the title
    // gets no detail.
    if (b.on != 1 || b.drawnValid != 1 || !startPointSet()) return {};
    return filledText(g.ui.texts.textTitleBand, {titleNumber(b.worstSwr), titleFrequency(b.lowMHz),
                                                 titleFrequency(b.highMHz)});
}

} // namespace velmora
