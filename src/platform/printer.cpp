// The printer sink behind the three printer channels.
//
// The sink is opened when the first byte of a print job is sent (or the
// device stream is opened) and stays open until closePrinter ends the job,
// so that bytes of all three channels reach it in the order they were sent.
// Each job is one file append, or one run of the command, so that a spooler
// behind "|lp" gets every hardcopy as a job of its own when it is printed.
//
// A printer that cannot be reached must never stop the program: a sink that
// cannot be opened, a write that fails (a command that has ended, a full
// disk) and a sink that takes no byte for stallSeconds (a command that does
// not read, a device that is off line) all make the rest of the job do
// nothing. The descriptor is non-blocking and every write waits with a time
// limit. A command given up on that way is ended there and then (with all it
// started) and reaped, so the job ends at once and leaves no process; any
// other command is waited for after the job for no longer than the limit.
// The sink (platform_state.h) owns the stream, and through it the descriptor
// and the command: ending the job, or the state that holds it going, closes
// them.
//
//   sink / openFileSink / openCommandSink ... the sink, opened on demand
//   writeAll ..... the stream's writer: every byte, or failure
//   endCommand ... a stalled command: SIGTERM, SIGKILL after a grace, reaped
//   closeSink .... the stream's closer: the descriptor, then the command

#include "platform/printer.h"

#include "program/program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

PrinterState& printer() {
    return g.platform.printer;
}

PrinterSink& cookieSink(void* cookie) {
    return *static_cast<PrinterSink*>(cookie);
}

// How long a stalled command has to end after SIGTERM before SIGKILL.
constexpr std::chrono::milliseconds endGrace{1000};
constexpr std::chrono::milliseconds reapPoll{5};

std::chrono::milliseconds stallLimit(const PrinterSink& p) {
    const double seconds = p.stallSeconds > 0 ? p.stallSeconds : 0;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

enum class WaitResult : uint8_t { writable, stalled, failed };

// Wait until the descriptor takes bytes again; stalled once the stall limit
// has passed since the last byte was taken.
WaitResult waitUntilWritable(int fd, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return WaitResult::stalled;
        pollfd entry{fd, POLLOUT, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0) return WaitResult::writable;
        if (ready < 0 && errno != EINTR) return WaitResult::failed;
    }
}

// True once the command has been waited for (or is no child of ours).
bool reaped(pid_t pid) {
    const pid_t ended = waitpid(pid, nullptr, WNOHANG);
    return ended == pid || (ended < 0 && errno != EINTR);
}

// The command runs in a process group of its own (see openCommandSink), so
// the signal reaches whatever its shell started too. Once the command is
// reaped its number may only be signalled as a group: no other process can
// have it while the group still exists.
void signalCommand(pid_t pid, int signalNumber, bool commandReaped) {
    if (kill(-pid, signalNumber) != 0 && !commandReaped) kill(pid, signalNumber);
}

// Ends a command that was given up on: SIGTERM to it and all it started,
// SIGKILL to what is left after the grace (a command may ignore SIGTERM),
// and the command reaped. Bounded: a process that does not go even then is
// left, so that the program goes on.
void endCommand(PrinterSink& p) {
    if (p.childPid <= 0) return;
    const auto pid = static_cast<pid_t>(p.childPid);
    p.childPid = -1;
    signalCommand(pid, SIGTERM, false);
    bool gone = false;
    auto deadline = Clock::now() + endGrace;
    for (;;) {
        gone = gone || reaped(pid);
        if (gone && kill(-pid, 0) != 0) return; // the group is empty
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(reapPoll);
    }
    signalCommand(pid, SIGKILL, gone);
    deadline = Clock::now() + endGrace;
    while (!gone && Clock::now() < deadline) {
        std::this_thread::sleep_for(reapPoll);
        gone = reaped(pid);
    }
}

// The stream's writer: all bytes, or -1 and the job's sink marked failed.
ssize_t writeAll(void* cookie, const char* bytes, size_t size) {
    PrinterSink& p = cookieSink(cookie);
    if (p.failed != 0) return -1;
    size_t done = 0;
    auto deadline = Clock::now() + stallLimit(p);
    while (done < size) {
        const ssize_t n = ::write(p.fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            deadline = Clock::now() + stallLimit(p);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const WaitResult waited = waitUntilWritable(p.fd, deadline);
            if (waited == WaitResult::writable) continue;
            if (waited == WaitResult::stalled) endCommand(p);
        }
        p.failed = 1;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

// Wait for a command that was not given up on to end, for no longer than the
// stall limit; a command that takes longer is left to go on by itself.
void waitForCommand(PrinterSink& p) {
    if (p.childPid <= 0) return;
    const pid_t pid = static_cast<pid_t>(p.childPid);
    p.childPid = -1;
    const auto deadline = Clock::now() + stallLimit(p);
    for (;;) {
        const pid_t ended = waitpid(pid, nullptr, WNOHANG);
        if (ended != 0 && !(ended < 0 && errno == EINTR)) return;
        if (Clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The stream's closer.
int closeSink(void* cookie) {
    PrinterSink& p = cookieSink(cookie);
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
    waitForCommand(p);
    return 0;
}

// The sink over an open descriptor and the command that reads it (none:
// -1), with the job's stall limit; none when no stream can be made over it,
// and then the descriptor is closed and the command waited for.
std::unique_ptr<PrinterSink> sinkOver(int fd, pid_t childPid) {
    auto p = std::make_unique<PrinterSink>();
    p->fd = fd;
    p->childPid = static_cast<int32_t>(childPid);
    p->stallSeconds = printer().stallSeconds;
    const cookie_io_functions_t functions{nullptr, writeAll, nullptr, closeSink};
    p->stream = fopencookie(p.get(), "w", functions);
    if (p->stream == nullptr) {
        closeSink(p.get());
        return nullptr;
    }
    return p;
}

// Non-blocking, so that a FIFO nobody reads is refused at once and a device
// that stops taking bytes is noticed by the writer's time limit.
std::unique_ptr<PrinterSink> openFileSink(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return sinkOver(fd, -1);
}

// The command runs under /bin/sh with the pipe as its standard input, in a
// process group of its own, so that a stalled command can be ended with all
// it started. The program itself ignores SIGPIPE from then on (a command that
// ends before reading everything makes the writes fail instead of ending the
// program), and SIGXFSZ from its start, but the command starts with the
// default actions of both, as a shell pipeline expects.
std::unique_ptr<PrinterSink> openCommandSink(const std::string& command) {
    if (command.empty()) return nullptr;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    std::signal(SIGPIPE, SIG_IGN);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETPGROUP);

    std::string shell = "/bin/sh";
    std::string option = "-c";
    std::string text = command;
    char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[0]);
    if (failed != 0) {
        ::close(ends[1]);
        return nullptr;
    }
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    return sinkOver(ends[1], pid);
}

// The open sink, or nullptr when there is none and none can be opened in
// this job.
std::FILE* sink() {
    PrinterState& p = printer();
    if (p.sinkFailed != 0) return nullptr;
    if (p.sink != nullptr) return p.sink->stream;
    const bool isPipe = !p.target.empty() && p.target.front() == '|';
    p.sink = isPipe ? openCommandSink(p.target.substr(1)) : openFileSink(p.target);
    if (p.sink == nullptr) {
        p.sinkFailed = 1;
        return nullptr;
    }
    return p.sink->stream;
}

// A write the stream's writer could not do fails the rest of the job.
void noteWriteFailure() {
    PrinterState& p = printer();
    if (p.sink != nullptr && p.sink->failed != 0) p.sinkFailed = 1;
}

void write(std::string_view bytes) {
    if (std::FILE* f = sink()) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        noteWriteFailure();
    }
}

void flush() {
    if (printer().sink == nullptr || printer().sinkFailed != 0) return;
    std::fflush(printer().sink->stream);
    noteWriteFailure();
}

} // namespace

void setPrinterTarget(std::string target) {
    closePrinter();
    printer().target = std::move(target);
}

void printerSendByte(uint8_t byte) {
    const char c = static_cast<char>(byte);
    write(std::string_view(&c, 1));
}

void printerPrintText(std::string_view text) {
    write(text);
}

void printerLineEnd() {
    write("\r\n");
    flush();
}

// Opening the device opens the sink, so that the answer says whether the
// printer can be reached.
bool printerDeviceOpen() {
    if (sink() == nullptr) return false;
    printer().deviceOpen = 1;
    return true;
}

void printerDeviceWrite(std::string_view bytes) {
    if (printer().deviceOpen != 0) write(bytes);
}

void printerDeviceClose() {
    if (printer().deviceOpen == 0) return;
    printer().deviceOpen = 0;
    flush();
}

void closePrinter() {
    PrinterState& p = printer();
    p.deviceOpen = 0;
    p.sink.reset(); // bytes still buffered after a failure are dropped, not retried
    p.sinkFailed = 0;
}

} // namespace velmora
