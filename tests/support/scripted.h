#pragma once
// Test support: a fresh program on the scripted host, a scratch folder to run
// in, and the whole program run through its command line.

#include "platform/headless/headless_host.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

// The events of a key script; a script that does not parse fails the test.
ScriptFeeder feederFor(const std::string& script);

// The shortest number text that reads back as v (for fixtures written as
// files: Touchstone data lines).
std::string shortest(double v);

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

// The current folder moved to a new empty folder for the object's lifetime.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Write a file in the folder (bytes as given).
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// What a whole run left behind.
struct RunResult {
    int status = -1;
    std::vector<std::string> screen; // the 25 rows of the text dump
    std::vector<std::string> trace;  // the trace lines
};

// Run the program headless in the current folder with the key script and
// extra options; dumps and trace go to files in the current folder.
RunResult runHeadless(const std::string& script, const std::vector<std::string>& extra = {});

// The kvx.cfg line that picks English and leaves the rest at the defaults.
inline const char* englishConfiguration = "299.792,20,,e,32,32\r\n";

// Columns column .. column + length - 1 (1-based) of a UTF-8 screen row, as
// UTF-8: every cell is one character, whatever its UTF-8 length.
std::string cellsOf(const std::string& utf8Row, int column, int length);

// The lines of a text file (a trace, a report) without their line ends;
// none when it cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& path);

// The chart's data folder of the build (where kvx.pic is).
std::string buildDataFolder();

// The names of the entries of a folder, sorted.
std::vector<std::string> folderNames(const std::filesystem::path& folder);

} // namespace velmora::test
