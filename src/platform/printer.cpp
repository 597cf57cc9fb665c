// The printer sink behind the three printer channels.
//
// The sink is opened when the first byte is printed (or the device stream
// is opened) and stays open until closePrinter, so that bytes of all three
// channels reach it in the order they were sent. A sink that cannot be
// opened, and any write that fails, does nothing.

#include "platform/printer.h"

#include "program/program.h"

#include <csignal>
#include <cstdio>
#include <utility>

namespace velmora {

namespace {

PrinterState& printer() {
    return g.platform.printer;
}

std::FILE* openPipe(const std::string& command) {
    if (command.empty()) return nullptr;
    std::FILE* pipe = popen(command.c_str(), "w");
    // A command that ends before reading everything must not end the
    // program: writes to it then fail quietly instead of raising SIGPIPE.
    if (pipe != nullptr) std::signal(SIGPIPE, SIG_IGN);
    return pipe;
}

// The open sink, or nullptr when there is none and none can be opened.
std::FILE* sink() {
    PrinterState& p = printer();
    if (p.sink != nullptr) return p.sink;
    if (p.sinkFailed != 0) return nullptr;
    const bool isPipe = !p.target.empty() && p.target.front() == '|';
    p.sink = isPipe ? openPipe(p.target.substr(1)) : std::fopen(p.target.c_str(), "ab");
    p.sinkIsPipe = isPipe ? 1 : 0;
    if (p.sink == nullptr) p.sinkFailed = 1;
    return p.sink;
}

void write(std::string_view bytes) {
    if (std::FILE* f = sink()) std::fwrite(bytes.data(), 1, bytes.size(), f);
}

void flush() {
    if (printer().sink != nullptr) std::fflush(printer().sink);
}

} // namespace

void setPrinterTarget(std::string target) {
    closePrinter();
    printer().target = std::move(target);
    printer().sinkFailed = 0;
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
    if (p.sink == nullptr) return;
    std::fflush(p.sink);
    if (p.sinkIsPipe != 0) {
        pclose(p.sink);
    } else {
        std::fclose(p.sink);
    }
    p.sink = nullptr;
    p.sinkIsPipe = 0;
}

} // namespace velmora
