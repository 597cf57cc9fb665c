// The whole program under a file size limit, as `ulimit -f` sets one: each
// run is a child process with the limit and the signal's default action, as
// a shell gives them. A write past the limit must fail like one to a full
// disk (the program's message, the old file as it was, nothing left of the
// attempt) and never end the program.

#include "app/run_program.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Names = std::vector<std::string>;

struct LimitedRun {
    int status = -1;     // the child's wait status
    std::string message; // what it wrote on stderr
};

// The program run headless in the current folder by a child process whose
// files may grow to `bytes` and no further.
LimitedRun runUnderLimit(rlim_t bytes, const std::string& keys,
                         const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--headless", "--keys", keys, "--idle-polls", "20"};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string dataFolder = test::buildDataFolder();
    int ends[2];
    if (::pipe(ends) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ends[1], STDERR_FILENO); // a pipe knows no size limit
        ::close(ends[0]);
        ::close(ends[1]);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(runProgram(args, dataFolder));
    }
    ::close(ends[1]);
    LimitedRun run;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0)
        run.message.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    if (pid > 0) ::waitpid(pid, &run.status, 0);
    return run;
}

void expectEndedNormally(const LimitedRun& run) {
    ASSERT_FALSE(WIFSIGNALED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.message;
}

// Past the help page, Z0 = 50, f0 = 100, the start point at the chart
// centre and a series L of 0.05 uH.
const std::string seriesL = " 50{Enter}100{Enter}{F9}{F8}L0.05{Enter}S";

// A sweep of 10 001 steps makes a report line of some 1.1 MB: it fails part
// of the way, and the report is cut back to the line it held.
TEST(FileSizeLimit, AReportLineIsWholeOrAbsent) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("runs.jsonl", "{\"earlier\":true}\n");
    const LimitedRun run = runUnderLimit(400000, seriesL + "!50{Enter}250{Enter}0.02{Enter}",
                                         {"--report", "runs.jsonl"});
    expectEndedNormally(run);
    EXPECT_NE(run.message.find("cannot append to report 'runs.jsonl': File too large"),
              std::string::npos)
        << run.message;
    EXPECT_EQ(folder.read("runs.jsonl"), "{\"earlier\":true}\n");
    EXPECT_EQ(test::folderNames(folder.path()), (Names{"kvx.cfg", "runs.jsonl"}));
}

// Where no file may grow at all, a save keeps the old network file and
// leaves no new file beside it; without the limit the same keys save.
TEST(FileSizeLimit, ASaveKeepsTheOldFileAndLeavesNoOther) {
    test::ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const std::string oldFile = "R.Velmora\r\n 42 \r\n an older network\r\n";
    folder.write("1.kvx", oldFile);
    const std::string save = seriesL + "{Ctrl-S}1{Enter}";
    expectEndedNormally(runUnderLimit(0, save, {}));
    EXPECT_EQ(folder.read("1.kvx"), oldFile);
    EXPECT_EQ(test::folderNames(folder.path()), (Names{"1.kvx", "kvx.cfg"}));

    expectEndedNormally(runUnderLimit(RLIM_INFINITY, save, {}));
    EXPECT_EQ(test::readLines(folder.path() / "1.kvx").size(), 127u);
}

} // namespace
} // namespace velmora
