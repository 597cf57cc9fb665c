#pragma once
// Test support: a fresh program on the scripted host (and, for the tests
// that use both, the scratch folder to run it in).

#include "platform/headless/headless_host.h"
#include "support/scratch_folder.h"

#include <memory>
#include <string>

namespace velmora::test {

// The events of a key script; a script that does not parse fails the test.
ScriptFeeder feederFor(const std::string& script);

// A fresh global state on a headless host that types `script`. The host
// stays installed until the object goes away.
class ScriptedProgram {
  public:
    explicit ScriptedProgram(const std::string& script = "", long idlePolls = 1000,
                             const std::string& tracePath = "");
    ~ScriptedProgram();
    ScriptedProgram(const ScriptedProgram&) = delete;
    ScriptedProgram& operator=(const ScriptedProgram&) = delete;

    HeadlessHost& host() { return *host_; }

  private:
    std::unique_ptr<HeadlessHost> host_;
};

} // namespace velmora::test
