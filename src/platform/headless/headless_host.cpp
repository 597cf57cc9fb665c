#include "platform/headless/headless_host.h"

#include "platform/headless/picture_files.h"
#include "platform/keyboard.h"
#include "program/program.h"

#include <cstdio>

namespace velmora {

HeadlessHost::HeadlessHost(ScriptFeeder feeder, long idlePolls, const std::string& tracePath,
                           ScreenWatch watch)
    : feeder_(std::move(feeder)), idlePollLimit_(idlePolls), watch_(watch) {
    openTrace(tracePath);
}

bool HeadlessHost::openTrace(const std::string& tracePath) {
    if (trace_) std::fclose(trace_);
    trace_ = nullptr;
    if (tracePath.empty()) return true;
    trace_ = std::fopen(tracePath.c_str(), "we");
    return trace_ != nullptr;
}

HeadlessHost::~HeadlessHost() {
    if (trace_) std::fclose(trace_);
}

// Only polls made after the script is used up count towards the end; the
// run ends at the first poll after the last counted one, so the pass that
// made it (a deferred readout, say) still runs.
void HeadlessHost::poll() {
    traceTitleChange();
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
    traceTitleChange();
    ++checks_;
    deliverScriptEvent();
    stopEndlessRun();
}

// No one is left to press ESC once the script is used up: a run that cannot
// end by itself gets one as if typed, at the check after idlePolls of its
// own, and the trace says so. The run takes it after the keys still queued;
// a full queue takes it at a later check.
void HeadlessHost::stopEndlessRun() {
    if (g.platform.keyboard.runEndless == 0) {
        endlessChecks_ = 0;
        endlessRunStopped_ = false;
        return;
    }
    if (!feeder_.finished() || endlessRunStopped_) return;
    if (++endlessChecks_ <= idlePollLimit_ || keyQueueFull()) return;
    pushKey("\x1b");
    endlessRunStopped_ = true;
    traceLine("stop endless-run");
}

// Nothing is shown before the end but F12's pictures.
bool HeadlessHost::checkShowsScreen() {
    return watch_ == ScreenWatch::everyCheck || feeder_.nextHostKey() == HostKey::f12;
}

// F12 is the host's own key, as in the window: the picture is saved at the
// poll or check that reaches it, whatever the program is doing, and the
// program never sees the key.
void HeadlessHost::deliverScriptEvent() {
    if (feeder_.deliverOne() == HostKey::f12)
        traceLine("picture " + savedPictureMessage(saveScreenPicture()));
}

void HeadlessHost::wait(double seconds) {
    traceTitleChange();
    virtualTime_ += seconds;
    char line[64];
    std::snprintf(line, sizeof line, "wait %g", seconds);
    traceLine(line);
}

void HeadlessHost::beep() {
    traceTitleChange();
    traceLine("beep");
}

void HeadlessHost::setKeyboardRepeat(int16_t rateCode) {
    repeatCodes_.push_back(rateCode);
}

void HeadlessHost::traceExit(const std::string& how) {
    traceTitleChange();
    traceLine("exit " + how);
}

// The program sets the title at most once between two calls of the host
// (after an evaluation, a restart, a load or a run, never during a run), so
// a look at every call finds each change in its place among the other lines.
void HeadlessHost::traceTitleChange() {
    const TitleState& title = g.platform.title;
    if (title.changeCount == tracedTitleChange_) return;
    tracedTitleChange_ = title.changeCount;
    traceLine("title " + title.text);
}

void HeadlessHost::traceLine(const std::string& line) {
    if (!trace_) return;
    std::fputs(line.c_str(), trace_);
    std::fputc('\n', trace_);
    std::fflush(trace_);
}

} // namespace velmora
