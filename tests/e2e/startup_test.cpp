// Start-up, quit and restart through the real program on the scripted host.

#include "app/run_program.h"
#include "platform/host.h"
#include "program/program.h"
#include "shell/start_up.h"
#include "support/program_run.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::runHeadless;
using test::ScratchFolder;

// Past the help page, Z0 = 50 and f0 = 100: the chart screen.
const std::string toChart = " 50{Enter}100{Enter}{Idle 3}";

// The text may stand anywhere in the row, so a check through this function does not pin its
// column.
bool contains(const std::string& row, const std::string& text) {
    return row.find(text) != std::string::npos;
}

// The script is empty, so the run ends on its idle polls alone and the dump shows the page on
// which start-up waits for a key.
TEST(StartUp, WithConfigurationGoesStraightToTheEnglishHelpPage) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto run = runHeadless("", {"--idle-polls", "5"});
    EXPECT_EQ(run.status, 0);
    // A fatal check, because the rows are indexed right after it.
    ASSERT_EQ(run.screen.size(), 25u);
    EXPECT_TRUE(contains(run.screen[23], "press a key to continue")) << run.screen[23];
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front(), "beep");
    EXPECT_EQ(run.trace.back(), "exit script-end");
}

// The folder holds no kvx.cfg, which is what brings up the language question. The first run leaves
// the question unanswered and so dumps it.
TEST(StartUp, WithoutConfigurationAsksForTheLanguage) {
    ScratchFolder folder;
    const auto waiting = runHeadless("", {"--idle-polls", "5"});
    EXPECT_TRUE(contains(waiting.screen[14], "Language/Linguaggio   I=Italiano E=English"))
        << waiting.screen[14];
    // A single entry means that no beep came before the question, unlike the start with a
    // configuration, whose trace begins with one.
    EXPECT_TRUE(waiting.trace.size() == 1 && waiting.trace[0] == "exit script-end");

    const auto italian = runHeadless("xi", {"--idle-polls", "5"});
    EXPECT_TRUE(contains(italian.screen[23], "premere un tasto per continuare"))
        << italian.screen[23];
}

TEST(StartUp, ReachesTheChartAndQuitsOnConfirmation) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto run = runHeadless(toChart + "q{Idle 2}Y");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.trace.empty());
    // The last trace entry tells the two endings apart: "exit quit" after a confirmed q, "exit
    // script-end" when the keys merely run out. The rows checked below are still those of the
    // chart, since the dump shows the screen as it was at the end.
    EXPECT_EQ(run.trace.back(), "exit quit");
    EXPECT_TRUE(contains(run.screen[0], "Z0=50")) << run.screen[0];
    EXPECT_TRUE(contains(run.screen[1], "f0(MHz)=100")) << run.screen[1];
    EXPECT_TRUE(contains(run.screen[11], "Type Val Conn Key Sel")) << run.screen[11];
    EXPECT_TRUE(contains(run.screen[24], "q=quit r=new F4=help")) << run.screen[24];
}

// Compares pixels rather than text cells, so a trace of the prompt's box or colours left behind
// would also fail.
TEST(StartUp, RefusedQuitLeavesThePromptAreaAsItWas) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    runHeadless(toChart);
    // Kept before the loop, because the later runs draw on the same global screen.
    const auto before = g.platform.screen.pixels;
    // A second q is a refusal as well: it neither confirms the first nor opens a new prompt that
    // would still be on the screen at the end.
    for (const std::string answer : {"n", "{Esc}", "q"}) {
        const auto run = runHeadless(toChart + "q{Idle 2}" + answer + "{Idle 3}");
        EXPECT_EQ(run.trace.back(), "exit script-end") << answer;
        EXPECT_EQ(g.platform.screen.pixels, before) << answer;
    }
}

// Both kinds of line end, CR LF and LF alone, must yield no key. One of them stands between q and
// Y, where a key would be taken as the answer to the prompt, and the run would then not end with
// "exit quit".
TEST(StartUp, KeyFilesMayLayTheScriptOutOverLines) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    folder.write("keys.txt", " 50{Enter}\r\n100{Enter}\n{Idle 3}q{Idle 2}\nY\n");
    const auto run = runHeadless("", {"--keys-file", "keys.txt"});
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back(), "exit quit");
}

// The {Idle 3} at the end of toChart belongs to the script and does not use up the one poll
// allowed; otherwise the keys added after it would not be served.
TEST(StartUp, IdlePollsCountOnlyAfterTheScriptAndLetTheLastPassFinish) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    // With a single empty poll allowed, the readout after the cursor run
    // still comes up, and a function key typed last is still served.
    const auto moved = runHeadless(toChart + "{Right*50}", {"--idle-polls", "1"});
    EXPECT_TRUE(contains(moved.screen[2], " R = +7.7473E+01")) << moved.screen[2];
    const auto help = runHeadless(toChart + "{F4}", {"--idle-polls", "1"});
    EXPECT_TRUE(contains(help.screen[23], "press a key to exit")) << help.screen[23];
}

// The address space from now on limited to what is in use plus `room` bytes.
void limitAddressSpace(size_t room) {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const auto bytes =
        static_cast<rlim_t>(pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + room);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}

// A key file of the largest size accepted (16 MiB) that quits at once and
// types ordinary characters after that.
void writeLargestKeyFile(const ScratchFolder& folder) {
    std::string keys = toChart + "q{Idle 2}Y";
    keys.resize(size_t{16} << 20, 'a');
    folder.write("keys.txt", keys);
}

// The script is read as it is typed: the largest one, of single keys (the
// most events for its size), runs in little more memory than its own text.
TEST(StartUp, TheLargestKeyFileRunsInMemoryOfItsOwnSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves address space beyond any limit";
#endif
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    writeLargestKeyFile(folder);
    EXPECT_EXIT(
        {
            limitAddressSpace(size_t{256} << 20);
            const auto run = runHeadless("", {"--keys-file", "keys.txt"});
            const std::string last = run.trace.empty() ? "" : run.trace.back();
            std::fprintf(stderr, "status %d, trace ends '%s'\n", run.status, last.c_str());
            std::_Exit(run.status == 0 && last == "exit quit" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "status 0, trace ends 'exit quit'");
}

// The script stops at q, so the run ends with the question still open and the dump catches it.
TEST(StartUp, ConfirmationShowsItsPromptWhileWaiting) {
    ScratchFolder folder;
    folder.write("kvx.cfg", test::englishConfiguration);
    const auto run = runHeadless(toChart + "q", {"--idle-polls", "10"});
    EXPECT_TRUE(contains(run.screen[21], "Press <Y> to confirm")) << run.screen[21];
    EXPECT_TRUE(contains(run.screen[22], "■")) << run.screen[22];
}

// Start-up run in the test's own process, so the host's record of repeat
// codes can be read afterwards.
std::vector<int16_t> repeatCodesOfRun(const std::string& configuration, const std::string& script) {
    // The configuration must be in place before startUp() runs, as its last two fields decide
    // which codes are recorded.
    ScratchFolder folder;
    folder.write("kvx.cfg", configuration);
    // Has to live until the codes are read, since they are kept by its host; they are returned by
    // value and so outlast it.
    test::ScriptedProgram program(script, 20);
    // startUp() leaves by throwing ProgramEnd, on a confirmed quit as well as at the end of the
    // script. Catching it here lets the function go on to read the record.
    try {
        startUp();
    } catch (const ProgramEnd&) {
    }
    return program.host().repeatCodes();
}

// The last two fields of the configuration are the codes for the start and for the quit. With 5
// and 31 a run that quits records both, in that order, while a run whose script just ends records
// only the 5.
TEST(StartUp, KeyboardRepeatIsSetOnlyForCodesBelow32) {
    EXPECT_EQ(repeatCodesOfRun("299.792,20,,e,5,31", toChart + "q{Idle 2}Y"),
              (std::vector<int16_t>{5, 31}));
    EXPECT_EQ(repeatCodesOfRun("299.792,20,,e,5,31", toChart), (std::vector<int16_t>{5}));
    // 32 is the first value out of range, so neither code is set; the configuration in the next
    // check has no such fields at all, with the same result.
    EXPECT_TRUE(repeatCodesOfRun("299.792,20,,e,32,32", toChart + "q{Idle 2}Y").empty());
    EXPECT_TRUE(repeatCodesOfRun("299.792,20,,e", toChart + "q{Idle 2}Y").empty());
}

TEST(CommandLine, UsageErrorsExitTwoAndNameTheirToken) {
    ScratchFolder folder;
    // None of these inputs may make the program wait for a writer.
    const test::TimeLimit limit;
    ASSERT_EQ(::mkfifo("keys.pipe", 0600), 0);
    ASSERT_EQ(::mkfifo("keys.pipe.s1p", 0600), 0);
    std::filesystem::create_directory("keys.folder");
    folder.write("plain.txt", "");
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--headless", "--frobnicate"}, "--frobnicate"},
        {{"--headless", "--keys", "ab{Bogus}"}, "{Bogus}"},
        {{"--headless", "--idle-polls", "many"}, "many"},
        {{"--headless", "--keys"}, "--keys"},
        {{"--headless", "--keys-file", "missing.txt"}, "missing.txt"},
        // Only a regular file is a key script: no device, pipe or folder.
        {{"--headless", "--keys-file", "/dev/zero"}, "/dev/zero"},
        {{"--headless", "--keys-file", "keys.pipe"}, "keys.pipe"},
        {{"--headless", "--keys-file", "keys.folder"}, "keys.folder"},
        {{"--headless", "--s1p", "keys.pipe"}, "keys.pipe: the file cannot be opened"},
        {{"--headless", "keys.pipe.s1p"}, "keys.pipe.s1p: the file cannot be opened"},
        // One file at most: a network file or a measured load.
        {{"--headless", "a.kvx", "b.kvx"}, "'a.kvx' and 'b.kvx'"},
        {{"--headless", "a.kvx", "--s1p", "m.s1p"}, "'a.kvx' and 'm.s1p'"},
        {{"--headless", "M.S1P", "a.kvx"}, "'M.S1P' and 'a.kvx'"},
        // Files written at the end are checked before the run.
        {{"--headless", "--text-dump", "nowhere/screen.txt"},
         "cannot write text dump 'nowhere/screen.txt': the folder 'nowhere' does not exist"},
        {{"--headless", "--screenshot", "plain.txt/screen.png"},
         "cannot write screenshot 'plain.txt/screen.png': 'plain.txt' is not a folder"},
        {{"--headless", "--trace", "keys.folder"},
         "cannot write trace 'keys.folder': it is a folder"},
        {{"--headless", "--report", "plain.txt/deep/r.jsonl"}, "'plain.txt' is not a folder"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int status = velmora::runProgram(c.args, test::buildDataFolder());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.named;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
}

// Neither option needs --headless or a configuration. The version line is compared whole, with its
// line end; the help only by parts, so its wording can change as long as these remain.
TEST(CommandLine, VersionAndHelpAnswerAndExitZero) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(velmora::runProgram({"--version"}, test::buildDataFolder()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("velmora ") + VELMORA_VERSION + "\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(velmora::runProgram({"--help"}, test::buildDataFolder()), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* part :
         {"[FILE]", "--s1p", "--version", "--help", "exit status", "man velmora"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

} // namespace
} // namespace velmora
