/*
 * Prepares a run folder with its configuration, then times child processes started there one after
 * another. The argument list is built once for all iterations, and one wait yields both exit
 * status and peak memory.
 */
#include "support/process_run.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

extern char** environ;

namespace velmora::bench {

const std::filesystem::path& englishRunFolder(const std::string& name) {
    static std::map<std::string, std::filesystem::path> folders;
    // Only the first call for a name writes the folder; map nodes stay put, so references returned
    // earlier remain valid.
    auto [at, made] = folders.try_emplace(name);
    if (made) {
        at->second = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(at->second);
        std::ofstream(at->second / "kvx.cfg") << "299.792,20,,e,32,32\r\n";
    }
    return at->second;
}

void runProcesses(benchmark::State& state, const std::string& executable,
                  const std::filesystem::path& folder, const std::string& keys,
                  const std::vector<std::string>& options,
                  const std::vector<std::string>& written) {
    std::vector<std::string> args{executable, "--headless", "--idle-polls", "1", "--keys", keys};
    args.insert(args.end(), options.begin(), options.end());
    // These pointers lead into the strings of args, which must not change or grow from here on.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child inherits this working directory, and a relative executable path is resolved
    // against it too.
    std::filesystem::current_path(folder);
    long peakKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& file : written) std::filesystem::remove(folder / file);
        state.ResumeTiming();
        pid_t pid = 0;
        if (posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start velmora");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velmora did not exit 0");
            return;
        }
        // Linux gives ru_maxrss in KiB, so 2048 is reported as 2 MiB.
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peakRssMiB"] = static_cast<double>(peakKiB) / 1024;
}

} // namespace velmora::bench
