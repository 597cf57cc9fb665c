#include "platform/headless/headless_host.h"

#include "platform/headless/picture_files.h"

#include <cstdio>

namespace velmora {

HeadlessHost::HeadlessHost(ScriptFeeder feeder, long idlePolls, const std::string& tracePath)
    : feeder_(std::move(feeder)), idlePollLimit_(idlePolls) {
    openTrace(tracePath);
}

bool HeadlessHost::openTrace(const std::string& tracePath) {
    if (trace_) std::fclose(trace_);
    trace_ = nullptr;
    if (tracePath.empty()) return true;
    trace_ = std::fopen(tracePath.c_str(), "w");
    return trace_ != nullptr;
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
    deliverScriptEvent();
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
    deliverScriptEvent();
}

// F12 is the host's own key, as in the window: the picture is saved at the
// poll or check that reaches it, whatever the program is doing, and the
// program never sees the key.
void HeadlessHost::deliverScriptEvent() {
    if (feeder_.deliverOne() == HostKey::f12)
        traceLine("picture " + savedPictureMessage(saveScreenPicture()));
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
