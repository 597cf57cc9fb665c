/*
 * Gives a test its own randomly named folder under the system's temporary folder and makes it the
 * process's current folder, so relative paths land there until the destructor goes back. The free
 * functions need no such object.
 */
#include "support/scratch_folder.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

namespace velmora::test {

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
    // The process leaves the folder before it is removed, and the error code keeps a filesystem
    // failure from throwing out of the destructor.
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

std::string shortest(double v) {
    char text[32];
    // to_chars writes no terminating zero, so the returned end pointer bounds the string: 0.5
    // gives three characters.
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string buildDataFolder() {
    return VELMORA_DATA_DIR;
}

std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace velmora::test
