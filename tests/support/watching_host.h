#pragma once
// Test support: a scripted host that notes what the first prompt row shows at
// every wait (a message stands there for its seconds) and counts the beeps.

#include "platform/headless/headless_host.h"
#include "support/screen_cells.h"

#include <string>
#include <vector>

namespace velmora::test {

class WatchingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void wait(double seconds) override {
        shownAtWaits.push_back(cells(22, 60, 19));
        HeadlessHost::wait(seconds);
    }
    void beep() override {
        ++beeps;
        HeadlessHost::beep();
    }
    std::vector<std::string> shownAtWaits;
    int beeps = 0;
};

} // namespace velmora::test
