#pragma once
// Test support for the sweep and the Monte Carlo run: a fresh program on the
// English chart screen, typed a key script by a scripted host that lets a
// test look at the program at every key check of a running run.

#include "chart/cursor_readout.h"
#include "platform/headless/headless_host.h"
#include "platform/program_reset.h"
#include "program/program.h"
#include "support/chart_screen.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

// The scripted host with a hook at each key check: a run checks once per
// frequency or trial, after its mark is recorded.
class ObservedHost : public HeadlessHost {
  public:
    ObservedHost(const std::string& script, const std::string& tracePath)
        : HeadlessHost(feederFor(script), 1000, tracePath) {}
    void check() override {
        HeadlessHost::check();
        if (onCheck) onCheck();
    }
    std::function<void()> onCheck;
};

// Z0 = 50, f0 = 100 MHz, 20 points per arc, the cursor at the chart centre;
// beeps and waits go to a trace in a scratch folder.
class RunSession {
  public:
    explicit RunSession(const std::string& script)
        : host_(script, (folder_.path() / "trace.txt").string()) {
        resetProgram(&host_);
        englishChartScreen(50, 100);
        placeCursor();
    }
    ~RunSession() { g.platform.host = nullptr; }
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    ObservedHost& host() { return host_; }
    void onCheck(std::function<void()> hook) { host_.onCheck = std::move(hook); }
    std::vector<std::string> trace() const { return readLines(folder_.path() / "trace.txt"); }

  private:
    ScratchFolder folder_;
    ScriptedProgram program_; // the fresh global state
    ObservedHost host_;
};

// The prompt area's pixels (rows 22 and 23 from column 60, and the top line
// of row 24), as the runs capture and put them back.
inline std::vector<uint8_t> promptAreaPixels() {
    std::vector<uint8_t> area;
    for (int y = 294; y <= 322; ++y)
        for (int x = 472; x <= 639; ++x)
            area.push_back(g.platform.screen.pixels[static_cast<size_t>(y * 640 + x)]);
    return area;
}

} // namespace velmora::test
