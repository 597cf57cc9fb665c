#include "support/scripted.h"

#include "app/run_program.h"
#include "platform/program_reset.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

namespace velmora::test {

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ScriptFeeder feederFor(const std::string& script) {
    std::string error;
    if (!checkKeyScript(script, error)) ADD_FAILURE() << error;
    return ScriptFeeder(script);
}

std::string shortest(double v) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

ScriptedProgram::ScriptedProgram(const std::string& script, long idlePolls,
                                 const std::string& tracePath) {
    host_ = std::make_unique<HeadlessHost>(feederFor(script), idlePolls, tracePath);
    resetProgram(host_.get());
}

ScriptedProgram::~ScriptedProgram() {
    g.platform.host = nullptr;
}

ScratchFolder::ScratchFolder() {
    previous_ = std::filesystem::current_path();
    std::random_device seed;
    std::mt19937_64 chance(seed());
    path_ = std::filesystem::temp_directory_path() / ("velmora-test-" + std::to_string(chance()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string cellsOf(const std::string& utf8Row, int column, int length) {
    // A UTF-8 character starts at every byte that is not a continuation byte.
    std::vector<size_t> starts;
    for (size_t i = 0; i < utf8Row.size(); ++i)
        if ((static_cast<unsigned char>(utf8Row[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(utf8Row.size());
    const size_t first = static_cast<size_t>(column - 1);
    const size_t last = std::min(first + static_cast<size_t>(length), starts.size() - 1);
    if (first >= last) return {};
    return utf8Row.substr(starts[first], starts[last] - starts[first]);
}

std::string buildDataFolder() {
    return VELMORA_DATA_DIR;
}

RunResult runHeadless(const std::string& script, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--headless",     "--keys",  script,         "--text-dump",
                                  "run-screen.txt", "--trace", "run-trace.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult result;
    result.status = runProgram(args, buildDataFolder());
    result.screen = readLines("run-screen.txt");
    result.trace = readLines("run-trace.txt");
    return result;
}

std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace velmora::test
