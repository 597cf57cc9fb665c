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

void HeadlessHost::poll() {
    ++polls_;
    feeder_.deliverOne();
}

void HeadlessHost::pollAnswered(bool foundKey) {
    if (foundKey || !feeder_.finished()) {
        idlePollsInRow_ = 0;
        return;
    }
    if (++idlePollsInRow_ >= idlePollLimit_) throw ProgramEnd{ProgramEnd::Reason::scriptEnd};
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
