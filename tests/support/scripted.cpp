/*
 * Checks a key script, builds a headless host that types it and resets the global program state
 * onto that host.
 */
#include "support/scripted.h"

#include "platform/program_reset.h"
#include "program/program.h"

#include <gtest/gtest.h>

namespace velmora::test {

ScriptFeeder feederFor(const std::string& script) {
    std::string error;
    if (!checkKeyScript(script, error)) ADD_FAILURE() << error;
    return ScriptFeeder(script);
}

ScriptedProgram::ScriptedProgram(const std::string& script, long idlePolls,
                                 const std::string& tracePath) {
    host_ = std::make_unique<HeadlessHost>(feederFor(script), idlePolls, tracePath);
    resetProgram(host_.get());
}

ScriptedProgram::~ScriptedProgram() {
    // This body runs before host_ is destroyed, so the global pointer is cleared while the host
    // still exists.
    g.platform.host = nullptr;
}

} // namespace velmora::test
