#pragma once
// Test support: a scratch folder to run in, and the files a test writes into
// it or reads from it.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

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

// The shortest number text that reads back as v (for fixtures written as
// files: Touchstone data lines).
std::string shortest(double v);

// The kvx.cfg line that picks English and leaves the rest at the defaults.
inline const char* englishConfiguration = "299.792,20,,e,32,32\r\n";

// The lines of a text file (a trace, a report) without their line ends;
// none when it cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& path);

// The chart's data folder of the build (where kvx.pic is).
std::string buildDataFolder();

// The names of the entries of a folder, sorted.
std::vector<std::string> folderNames(const std::filesystem::path& folder);

} // namespace velmora::test
