// VELMORA: impedance matching on the Smith chart.

#include "app/run_program.h"

#ifdef __EMSCRIPTEN__
#include "app/command_line.h"

#include <emscripten.h>
#endif

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

#ifdef __EMSCRIPTEN__
// In a browser page kvx.pic is one of the page's own files, in this folder.
std::string executableFolder() {
    return "/velmora";
}
#else
// The folder of the running executable, where the build puts kvx.pic.
std::string executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : exe.parent_path().string();
}
#endif

} // namespace

#ifdef __EMSCRIPTEN__
// The usage message, for the page's refusal of an address it cannot take
// as the command line (page.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_page_usage() {
    static const std::string text = velmora::usageText();
    return text.c_str();
}
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::runProgram(args, executableFolder());
}
