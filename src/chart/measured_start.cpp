// The start point from a measured load.
//
//   askMeasuredStart ......... ctrl-T: the file number, the file read, the start
//   startFromMeasurement ..... the measurement named on the command line
//   refreshMeasuredStart ..... the point at f0, and the status cell
//   measuredFileName ......... data path, number as typed, ".s1p"
//   measurementLinkNumber .... the number a network file can name the file by
//   followMeasurementLink .... a loaded network's measurement read again
//
// A measurement is taken over only when its whole file has been read, so a
// refused file costs nothing: the network, the start point and the
// measurement held so far stay as they were.

#include "chart/measured_start.h"

#include "chart/cursor_readout.h"
#include "chart/measured_load.h"
#include "chart/start_point.h"
#include "output/network_file_number.h"
#include "output/touchstone_reader.h"
#include "platform/file_refusal.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "program/program.h"
#include "ui/screen_layout.h"
#include "ui/text_layout.h"

#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace velmora {

namespace {

constexpr double messageSeconds = 3;
constexpr int rangeColour = 12; // the start marker's colour: it is about the start point

bool isFileNumber(double number) {
    return number >= 1 && number <= highestFileNumber && number == std::floor(number);
}

// The plain digits of a file number.
std::string digitsOf(double number) {
    return std::to_string(static_cast<long>(number));
}

// The measurement file typed as `typed` read whole and taken over, or why
// not: the screen has room for a short message only, and the reason (for a
// damaged file in the words --s1p uses) goes with the refusal.
MeasurementRead readMeasurement(const std::string& typed) {
    const std::string name = measuredFileName(typed);
    TouchstoneReading reading;
    if (!name.empty()) {
        reading = readTouchstoneFile(name);
        if (takeMeasuredLoad(reading)) return {MeasurementLink::linked, {}};
    }
    std::error_code ec;
    if (name.empty() || !std::filesystem::exists(name, ec))
        return {MeasurementLink::missing, numberedFileProblem(typed, ".s1p")};
    return {MeasurementLink::refused, describeTouchstoneError(name, reading)};
}

// A file that gave no measurement: the refusal, then its message for three
// seconds.
void showMeasurementFailure(const MeasurementRead& read) {
    reportFileRefusal(read.problem);
    locateText(promptFirstRow, promptColumn);
    printText(read.link == MeasurementLink::refused ? g.ui.texts.textBadS1pFile
                                                    : g.ui.texts.textFileNotFound);
    waitSeconds(messageSeconds);
}

// The readout point: the start point as it stands, then the measurement's at
// f0 where there is one and it is a number (an active load whose impedance is
// -Z0 has no finite reflection coefficient).
void readoutPointAt(const MeasuredGamma& at) {
    const auto& start = g.network.nodeTable[0];
    g.chart.cursorGammaRe = start[node::gammaRe];
    g.chart.cursorGammaIm = start[node::gammaIm];
    if (at.range == MeasuredRange::none) return;
    if (!std::isfinite(at.gamma.re) || !std::isfinite(at.gamma.im)) return;
    g.chart.cursorGammaRe = at.gamma.re;
    g.chart.cursorGammaIm = at.gamma.im;
}

// |r| and phi of the start point, as F9 takes them from the readout: what a
// network file saves as the fixed point at its f0.
void rememberReflection() {
    StartSpec& s = g.chart.start;
    s.startMagnitude = s.shownMagnitude = g.chart.readout.gammaMagnitude;
    s.startPhaseDeg = s.shownPhaseDeg = g.chart.readout.phaseDeg;
}

// The status cell: "<" while f0 lies below the measured frequencies, ">"
// above them, a blank inside. It is written each time the start point is
// brought to f0 (F5, + and -, every step of a sweep), and the commands that
// clear the status cell clear it as they always did.
void showMeasuredRange(MeasuredRange range) {
    const std::string_view mark = range == MeasuredRange::below   ? "<"
                                  : range == MeasuredRange::above ? ">"
                                                                  : " ";
    setTextColour(rangeColour);
    locateText(statusRow, statusColumn);
    printText(mark);
    setTextColour(15);
}

// The measurement just taken becomes the start point, shown in the prompt
// area as a reflection coefficient.
void beginMeasuredStart(double number) {
    g.chart.startFromFile = 0;
    g.chart.measuredStartNumber = number;
    g.ui.promptAreaSaved = 1;
    g.chart.start.startMode = measuredStartMode;
    refreshMeasuredStart();
    showStartReflection();
}

} // namespace

void askMeasuredStart() {
    if (!askFileNumber(g.ui.texts.textMeasuredLoadTitle)) return;
    const std::string& typed = g.ui.inputText;
    const MeasurementRead read = readMeasurement(typed);
    if (read.link != MeasurementLink::linked) {
        showMeasurementFailure(read);
        restoreFileDialogArea();
        return;
    }
    beginMeasuredStart(measurementLinkNumber(typed, g.ui.inputValue));
}

void startFromMeasurement() {
    savePromptArea();
    beginMeasuredStart(0);
}

void refreshMeasuredStart() {
    const MeasuredGamma at = measuredGammaAt(g.network.f0MHz, g.network.z0Ohm);
    readoutPointAt(at);
    setStartPoint();
    rememberReflection();
    showMeasuredRange(at.range);
}

std::string measuredFileName(const std::string& typed) {
    return numberedFileName(typed, ".s1p");
}

double measurementLinkNumber(const std::string& typed, double value) {
    if (!isFileNumber(value)) return 0;
    return digitsOf(value) == typed ? value : 0;
}

MeasurementRead followMeasurementLink(double number) {
    if (!isFileNumber(number)) return {};
    MeasurementRead read = readMeasurement(digitsOf(number));
    if (read.link == MeasurementLink::linked) {
        g.chart.measuredStartNumber = number;
        g.chart.start.startMode = measuredStartMode;
    }
    return read;
}

void showMeasurementRefusal(const MeasurementRead& read) {
    if (read.link == MeasurementLink::missing || read.link == MeasurementLink::refused)
        showMeasurementFailure(read);
}

} // namespace velmora
