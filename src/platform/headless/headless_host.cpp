#include "platform/headless/headless_host.h"

#include <cstdio>

namespace velmora {

HeadlessHost::HeadlessHost(ScriptFeeder feeder, long idlePolls, const std::string& tracePath)
    : feeder_(std::move(feeder)), idlePollLimit_(idlePolls), tracePath_(tracePath) {
    if (!tracePath_.empty()) trace_ = std::fopen(tracePath_.c_str(), "w");
}

HeadlessHost::~HeadlessHost() {
    if (trace_) std::fclose(trace_);
}

// Only polls made after the script is used up count towards the end; the
// run ends at the first poll after the last counted one, so the pass that
// made it (a deferred readout, say) still runs.
void HeadlessHost::poll() {
    ++polls_;
    countingThisPoll_ = feeder_.finished();
    if (countingThisPoll_ && idlePollsInRow_ >= idlePollLimit_)
        throw ProgramEnd{ProgramEnd::Reason::scriptEnd};
    feeder_.deliverOne();
}

void HeadlessHost::pollAnswered(bool foundKey) {
    if (foundKey || !countingThisPoll_)
        idlePollsInRow_ = 0;
    else
        ++idlePollsInRow_;
}

// The script goes on being typed, so an ESC in it stops a run; the count of
// empty polls is neither advanced nor reset.
void HeadlessHost::check() {
    ++checks_;
    feeder_.deliverOne();
}

void HeadlessHost::wait(double seconds) {
    virtualTime_ += seconds;
    char line[64];
    std::snprintf(line, sizeof line, "wait %g", seconds);
    traceLine(line);
}

void HeadlessHost::beep() {
    traceLine("beep");
}

void HeadlessHost::setKeyboardRepeat(int16_t rateCode) {
    repeatCodes_.push_back(rateCode);
}

void HeadlessHost::traceExit(const std::string& how) {
    traceLine("exit " + how);
}

void HeadlessHost::traceLine(const std::string& line) {
    if (!trace_) return;
    std::fputs(line.c_str(), trace_);
    std::fputc('\n', trace_);
    std::fflush(trace_);
}

} // namespace velmora
