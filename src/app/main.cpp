// VELMORA: impedance matching on the Smith chart.

#include "app/run_program.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The folder of the running executable, where the build puts kvx.pic.
std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : exe.parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::runProgram(args, executableFolder());
}
