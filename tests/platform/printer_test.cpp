// The printer sink: the three channels in order, appending, unreachable,
// failing and stalling targets, and a command as the target.

#include "platform/printer.h"

#include "platform/program_reset.h"
#include "platform/text_file.h"
#include "program/program.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

class PrinterTest : public testing::Test {
  protected:
    void SetUp() override {
        g.platform.printer = PrinterState{};
        std::filesystem::remove(outputPath);
    }
    void TearDown() override {
        closePrinter();
        std::filesystem::remove(outputPath);
    }
    static std::string printed(const std::string& p) {
        std::vector<uint8_t> bytes;
        if (!loadWholeFile(p, bytes)) return "(no file)";
        return {bytes.begin(), bytes.end()};
    }
    // Named after the test, so that tests run in parallel never share it.
    const std::string outputPath =
        (std::filesystem::path(testing::TempDir()) /
         ("velmora_printer_" +
          std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".prn"))
            .string();
};

TEST_F(PrinterTest, ThreeChannelsArriveInOrder) {
    setPrinterTarget(outputPath);
    printerSendByte(27);
    printerSendByte('@');
    printerPrintText("L1 = 1.0000E-01 uH");
    printerLineEnd();
    printerDeviceWrite("dropped: the device is not open");
    ASSERT_TRUE(printerDeviceOpen());
    printerDeviceWrite(std::string_view("\x1b*\0\x02", 4));
    printerSendByte(0);
    printerDeviceClose();
    printerPrintText("end");
    closePrinter();
    const std::string deviceBytes("\x1b*\0\x02", 4);
    EXPECT_EQ(printed(outputPath),
              "\x1b@L1 = 1.0000E-01 uH\r\n" + deviceBytes + std::string(1, '\0') + "end");
}

TEST_F(PrinterTest, LineEndsAndDeviceCloseReachTheFileAtOnce) {
    setPrinterTarget(outputPath);
    printerPrintText("row");
    printerLineEnd();
    EXPECT_EQ(printed(outputPath), "row\r\n");
    ASSERT_TRUE(printerDeviceOpen());
    printerDeviceWrite("band");
    printerDeviceClose();
    EXPECT_EQ(printed(outputPath), "row\r\nband");
}

TEST_F(PrinterTest, AppendsToWhatIsThere) {
    {
        std::FILE* f = std::fopen(outputPath.c_str(), "wb");
        std::fputs("earlier run\r\n", f);
        std::fclose(f);
    }
    setPrinterTarget(outputPath);
    printerPrintText("first");
    printerLineEnd();
    closePrinter();
    printerPrintText("second");
    printerLineEnd();
    closePrinter();
    EXPECT_EQ(printed(outputPath), "earlier run\r\nfirst\r\nsecond\r\n");
}

TEST_F(PrinterTest, NothingIsOpenedBeforeTheFirstByte) {
    setPrinterTarget(outputPath);
    closePrinter();
    EXPECT_FALSE(std::filesystem::exists(outputPath));
}

TEST_F(PrinterTest, AnUnreachableTargetMakesPrintingDoNothing) {
    for (const std::string& target :
         {(std::filesystem::path(testing::TempDir()) / "no_such_folder" / "x.prn").string(),
          std::string("|"), std::string("")}) {
        setPrinterTarget(target);
        printerSendByte('A');
        printerPrintText("text");
        printerLineEnd();
        EXPECT_FALSE(printerDeviceOpen()) << target;
        printerDeviceWrite("bytes");
        printerDeviceClose();
        EXPECT_EQ(g.platform.printer.sinkFailed, 1) << target;
        EXPECT_EQ(g.platform.printer.sink, nullptr) << target;
        closePrinter();
    }
    // A new target is tried afresh.
    setPrinterTarget(outputPath);
    printerPrintText("ok");
    closePrinter();
    EXPECT_EQ(printed(outputPath), "ok");
}

TEST_F(PrinterTest, ACommandReceivesTheBytes) {
    setPrinterTarget("|cat > '" + outputPath + "'");
    printerPrintText("piped");
    printerLineEnd();
    printerSendByte(0x0c);
    closePrinter(); // waits for the command
    EXPECT_EQ(printed(outputPath), "piped\r\n\x0c");
}

TEST_F(PrinterTest, ACommandThatEndsEarlyDoesNotEndTheProgram) {
    setPrinterTarget("|true");
    const std::string block(65536, 'x');
    for (int i = 0; i < 64; ++i) {
        printerPrintText(block);
        printerLineEnd();
    }
    closePrinter();
    // Writes into the closed pipe failed quietly and printing goes on.
    setPrinterTarget(outputPath);
    printerPrintText("after");
    closePrinter();
    EXPECT_EQ(printed(outputPath), "after");
}

// A job as long as a hardcopy's, through all three channels.
void printHardcopySizedJob() {
    printerPrintText("elem    conn.");
    printerLineEnd();
    printerDeviceOpen();
    for (int row = 0; row < 925; ++row) {
        printerDeviceWrite("\x1b*b160W");
        for (int j = 0; j < 160; ++j) printerSendByte(static_cast<uint8_t>(j));
    }
    printerDeviceClose();
    printerPrintText("\x1b"
                     "E");
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(PrinterTest, AFailingPrinterNeverStopsTheProgram) {
    const std::filesystem::path fifo =
        std::filesystem::path(testing::TempDir()) / "velmora_printer_fifo_nobody_reads";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> targets{
        (std::filesystem::path(testing::TempDir()) / "no_such_folder" / "x.prn").string(),
        "|false",
        "|head -c 10 >/dev/null",
        "/dev/full",
        fifo.string(),
        "|exit 3",
    };
    // A limit no failing write could wait out on any machine: each target
    // fails by itself, long before.
    g.platform.printer.stallSeconds = 120;
    for (const std::string& target : targets) {
        const auto start = std::chrono::steady_clock::now();
        setPrinterTarget(target);
        printHardcopySizedJob();
        closePrinter();
        EXPECT_LT(secondsSince(start), g.platform.printer.stallSeconds) << target;
        EXPECT_EQ(g.platform.printer.sink, nullptr) << target;
    }
    std::filesystem::remove(fifo);
    setPrinterTarget(outputPath);
    printerPrintText("still printing");
    closePrinter();
    EXPECT_EQ(printed(outputPath), "still printing");
}

// A command that never reads nor ends: only the stall limit can end the
// job, and not before it has passed.
TEST_F(PrinterTest, ACommandThatStopsReadingIsGivenUpAfterTheStallLimit) {
    const test::TimeLimit limit;
    g.platform.printer.stallSeconds = 0.3;
    const auto start = std::chrono::steady_clock::now();
    setPrinterTarget("|sleep 1000");
    printHardcopySizedJob(); // far more than a pipe holds
    EXPECT_EQ(g.platform.printer.sinkFailed, 1);
    // Not before the limit (the poll counts in whole milliseconds).
    EXPECT_GE(secondsSince(start), g.platform.printer.stallSeconds - 0.01);
    closePrinter();
}

// A command that takes its time before it reads (a spooler starting up) is
// no stalled one: the job waits for it and it gets every byte. The pause is
// far shorter than the program's limit of 30 s.
TEST_F(PrinterTest, ACommandThatStartsReadingLateGetsTheWholeJob) {
    const std::string direct = outputPath + ".direct";
    setPrinterTarget(direct);
    printHardcopySizedJob();
    closePrinter();
    setPrinterTarget("|sleep 1; cat > '" + outputPath + "'");
    printHardcopySizedJob(); // far more than a pipe holds
    EXPECT_EQ(g.platform.printer.sinkFailed, 0);
    closePrinter(); // waits for the command
    const std::string whole = printed(direct);
    EXPECT_GT(whole.size(), size_t{65536});
    EXPECT_TRUE(printed(outputPath) == whole);
    std::filesystem::remove(direct);
}

// A process of the group that has not ended (a zombie has ended), found in
// /proc, so that a command's shell and what it started are all looked at.
bool livingProcessInGroup(pid_t group) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        std::getline(file, stat);
        const size_t nameEnd = stat.rfind(')'); // the name may hold blanks and parentheses
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        char state = 0;
        long parent = 0, processGroup = 0;
        if (!(fields >> state >> parent >> processGroup)) continue;
        if (processGroup == group && state != 'Z' && state != 'X') return true;
    }
    return false;
}

// Until the group has no living process, for at most a minute: a process
// that was sent SIGKILL may take a moment to go on a busy machine, one that
// was never sent a signal stays.
bool groupEnds(pid_t group) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (livingProcessInGroup(group)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A command that never reads is given up on after the stall limit; it is
// then ended with all it started, SIGKILL coming after a short grace for
// one that ignores SIGTERM, and reaped before the job goes on, so that the
// end of the job has nothing to wait for.
TEST_F(PrinterTest, ACommandGivenUpOnIsEndedAndReaped) {
    const test::TimeLimit limit;
    const double stall = 1;
    g.platform.printer.stallSeconds = stall;
    for (const std::string command :
         {"sleep 1000", "sleep 1000; true", "trap '' TERM; sleep 1000; true"}) {
        const auto start = std::chrono::steady_clock::now();
        setPrinterTarget("|" + command);
        printerPrintText("elem"); // starts the command
        ASSERT_NE(g.platform.printer.sink, nullptr) << command;
        const auto pid = static_cast<pid_t>(g.platform.printer.sink->childPid);
        ASSERT_GT(pid, 0) << command;
        printHardcopySizedJob();
        EXPECT_EQ(g.platform.printer.sinkFailed, 1) << command;
        EXPECT_GE(secondsSince(start), stall - 0.01) << command;
        // Reaped: no child of the program, not even a zombie (whatever
        // process has the number by now).
        errno = 0;
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << command;
        EXPECT_EQ(errno, ECHILD) << command;
        EXPECT_TRUE(groupEnds(pid)) << command;
        closePrinter();
        EXPECT_EQ(g.platform.printer.sink, nullptr) << command;
    }
}

long openDescriptors() {
    long n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        n += entry.exists();
    return n;
}

// A fresh program state ends the job that was open: what it had sent
// arrives, and neither its descriptor nor its command is left.
TEST_F(PrinterTest, AResetEndsAnOpenJobAndLeavesNoDescriptorAndNoChild) {
    for (const bool command : {false, true}) {
        SCOPED_TRACE(command ? "command" : "file");
        std::filesystem::remove(outputPath);
        const long before = openDescriptors();
        setPrinterTarget(command ? "|cat > '" + outputPath + "'" : outputPath);
        printerPrintText("before the reset");
        ASSERT_NE(g.platform.printer.sink, nullptr);
        const auto pid = static_cast<pid_t>(g.platform.printer.sink->childPid);
        EXPECT_EQ(pid > 0, command);
        EXPECT_GT(openDescriptors(), before);

        resetProgram(nullptr);
        EXPECT_EQ(g.platform.printer.sink, nullptr);
        EXPECT_EQ(openDescriptors(), before);
        if (command) {
            errno = 0;
            EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1); // reaped already
            EXPECT_EQ(errno, ECHILD);
        }
        EXPECT_EQ(printed(outputPath), "before the reset");
    }
}

TEST_F(PrinterTest, EveryJobTriesTheTargetAfresh) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "velmora_printer_later_folder";
    std::filesystem::remove_all(folder);
    setPrinterTarget((folder / "out.prn").string());
    printerPrintText("lost: the folder is not there yet");
    closePrinter();
    std::filesystem::create_directories(folder);
    printerPrintText("second job");
    closePrinter();
    EXPECT_EQ(printed((folder / "out.prn").string()), "second job");
    std::filesystem::remove_all(folder);
}

TEST_F(PrinterTest, TheCommandStartsWithTheDefaultSigpipeAction) {
    // The program ignores SIGPIPE once a command has been its printer; the
    // commands it starts must not inherit that, or a pipeline such as
    // "yes | lp" would never end.
    setPrinterTarget("|true");
    printerPrintText("x");
    closePrinter();
    setPrinterTarget("|awk '/^SigIgn/ {print $2}' /proc/self/status > '" + outputPath + "'");
    printerPrintText("x");
    closePrinter();
    const unsigned long ignored = std::stoul(printed(outputPath), nullptr, 16);
    EXPECT_EQ(ignored & (1UL << (SIGPIPE - 1)), 0UL);
}

} // namespace
} // namespace velmora
