#pragma once
// The scripted host: keys come from a key script, waits take no time, and
// beeps, waits, F12's pictures, the window title's changes and the end of
// the run are written to a trace.

#include "platform/headless/key_script.h"
#include "platform/host.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velmora {

// Who looks at the screen while a run goes on: a test may look at every key
// check, the command line's run only at F12's pictures and at the end.
enum class ScreenWatch { everyCheck, picturesOnly };

class HeadlessHost : public Host {
  public:
    // idlePolls: once the script is used up, the run ends after this many
    // polls in a row that found no key (at the poll that follows them). The
    // key checks of a running sweep or Monte Carlo run are no such polls: a
    // run that outlasts the script goes on to its end; one that cannot end
    // by itself (setRunEndless) is stopped as ESC stops it, at its check
    // after this many of its own checks. tracePath empty: no trace.
    HeadlessHost(ScriptFeeder feeder, long idlePolls, const std::string& tracePath,
                 ScreenWatch watch = ScreenWatch::everyCheck);
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Starts the trace at tracePath (replacing the file); false when it
    // cannot be written. An empty path keeps no trace.
    bool openTrace(const std::string& tracePath);

    void poll() override;
    void pollAnswered(bool foundKey) override;
    void check() override;
    bool checkShowsScreen() override;
    void wait(double seconds) override;
    double clockSeconds() override { return virtualTime_; }
    void beep() override;
    void setKeyboardRepeat(int16_t rateCode) override;

    // The last trace line, "exit quit" or "exit script-end".
    void traceExit(const std::string& how);

    double virtualTime() const { return virtualTime_; }
    long pollCount() const { return polls_; }
    long checkCount() const { return checks_; }
    const std::vector<int16_t>& repeatCodes() const { return repeatCodes_; }

  private:
    void deliverScriptEvent();
    void stopEndlessRun();
    void traceTitleChange();
    void traceLine(const std::string& line);

    ScriptFeeder feeder_;
    long idlePollLimit_;
    ScreenWatch watch_;
    long idlePollsInRow_ = 0;        // empty polls since the script was used up
    bool countingThisPoll_ = false;  // the poll under way came after the script
    long endlessChecks_ = 0;         // checks of an endless run since the script was used up
    bool endlessRunStopped_ = false; // its ESC is given
    long polls_ = 0;
    long checks_ = 0;
    double virtualTime_ = 0;
    std::vector<int16_t> repeatCodes_; // every repeat code the program set
    uint32_t tracedTitleChange_ = 0;   // the title's change count when last traced
    std::FILE* trace_ = nullptr;
};

} // namespace velmora
